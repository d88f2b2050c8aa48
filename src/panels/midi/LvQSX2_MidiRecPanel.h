#pragma once

#include "editor/LvPlaceholderPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Stand-in for the MIDI recording strip at the right of the top bar. */
class LvQSX2_MidiRecPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_MidiRecPanel();

    void attachParameters (juce::AudioProcessorValueTreeState& parameters);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MidiRecPanel)
};
