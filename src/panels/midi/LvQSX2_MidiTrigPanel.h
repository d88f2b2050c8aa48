#pragma once

#include "editor/LvPlaceholderPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Stand-in for the MIDI trigger panel: the main panel builds and binds it
    but gives it no area. Its track colours are the panel base's (none). */
class LvQSX2_MidiTrigPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_MidiTrigPanel();

    void attachParameters (juce::AudioProcessorValueTreeState& parameters);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MidiTrigPanel)
};
