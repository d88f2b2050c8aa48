#include "panels/midi/LvQSX2_MidiRecPanel.h"

LvQSX2_MidiRecPanel::LvQSX2_MidiRecPanel()
    : LvPlaceholderPanel ("LvQSX2_MidiRecPanel")
{
}

void LvQSX2_MidiRecPanel::attachParameters (juce::AudioProcessorValueTreeState&)
{
    record ("attachParameters");
}
