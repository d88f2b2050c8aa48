#include "panels/midi/LvQSX2_MidiTrigPanel.h"

LvQSX2_MidiTrigPanel::LvQSX2_MidiTrigPanel()
    : LvPlaceholderPanel ("LvQSX2_MidiTrigPanel")
{
}

void LvQSX2_MidiTrigPanel::attachParameters (juce::AudioProcessorValueTreeState&)
{
    record ("attachParameters");
}
