/*
 * Hands the base entry window the longest record length as its upper limit; the rest is the base
 * class's work.
 */
#include "panels/midi/LvRecLengCountWndw.h"

#include "model/MidiRecData.h"

LvRecLengCountWndw::LvRecLengCountWndw (const juce::String& promptText, juce::Colour background, juce::Colour text,
                                        juce::Slider* control)
    : LvCountEntryWndw (promptText, background, text, control, (float) MidiRecData::maxRecordLength)
{
}

LvRecLengCountWndw::~LvRecLengCountWndw() = default;
