#pragma once

#include "editor/Lvqsx2AudioProcessorEditor.h"

/** Sets a parameter to a plain value, as a host would, for views that show a
    panel in a given state. */
inline void setPlain (juce::AudioProcessorValueTreeState& state, const juce::String& id, float value)
{
    auto* p = state.getParameter (id);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

inline void setParameter (Lvqsx2AudioProcessorEditor& editor, const juce::String& id, float value)
{
    setPlain (editor.getContext().parameters, id, value);
}
