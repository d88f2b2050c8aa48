#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The note-shift buttons: an up chevron when the button's text is exactly
    "up", a down chevron for any other text.
*/
class LvCLAF_UpDownArrowButton : public LvCLAF_Base
{
public:
    LvCLAF_UpDownArrowButton();
    ~LvCLAF_UpDownArrowButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_UpDownArrowButton)
};
