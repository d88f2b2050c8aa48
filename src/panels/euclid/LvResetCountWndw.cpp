/*
 * Hands the knob's main slider and the upper limit to the shared count entry, or a null slider
 * when there is no knob.
 */
#include "panels/euclid/LvResetCountWndw.h"

#include "panels/euclid/ResetKnob.h"

LvResetCountWndw::LvResetCountWndw (const juce::String& title, juce::Colour background, juce::Colour text,
                                    ResetKnob* resetKnob)
    : LvCountEntryWndw (title, background, text, resetKnob != nullptr ? &resetKnob->mainKnob : nullptr, maxCount),
      knob (resetKnob)
{
}

LvResetCountWndw::~LvResetCountWndw() = default;
