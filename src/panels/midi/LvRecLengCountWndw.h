#pragma once

#include "editor/LvCountEntryWndw.h"

/** The recording length entry that the length control opens in a call-out
    box: a prompt over a text field. Return takes the number at the start of
    the text (not a number counts 0), clamps it to 0..128 bars and sets the
    length control with notification, so the parameter follows; an empty
    field just closes. Either way the box around it is dismissed.

    It holds the control by safe pointer: with the editor closed first it
    sets nothing. Message thread only.
*/
class LvRecLengCountWndw : public LvCountEntryWndw
{
public:
    LvRecLengCountWndw (const juce::String& prompt, juce::Colour backgroundColour, juce::Colour textColour,
                        juce::Slider* lengthControl);
    ~LvRecLengCountWndw() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvRecLengCountWndw)
};
