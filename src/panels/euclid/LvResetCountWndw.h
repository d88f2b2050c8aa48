#pragma once

#include "editor/LvCountEntryWndw.h"

class ResetKnob;

/** The reset-count entry that the reset knob opens: "Enter the reset count
    (0~1024)" over a text field. Return sets the knob's main slider to the
    typed count, clamped to 0..1024 (not a number counts 0), whose interval
    of 1 rounds it to a whole count; an empty field only closes.

    The knob is held by safe pointer: once the editor has closed and taken
    the knob along, Return writes nothing.
*/
class LvResetCountWndw : public LvCountEntryWndw
{
public:
    LvResetCountWndw (const juce::String& title, juce::Colour backgroundColour, juce::Colour textColour, ResetKnob* knob);
    ~LvResetCountWndw() override;

    static constexpr float maxCount = 1024.0f;

    ResetKnob* getKnob() const noexcept   { return knob.getComponent(); }

private:
    juce::Component::SafePointer<ResetKnob> knob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvResetCountWndw)
};
