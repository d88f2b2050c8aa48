#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The step-mode switch: a small rounded badge with the letter "S", sized by
    the width of its text area.
*/
class LvCLAF_StepModeButton : public LvCLAF_Base
{
public:
    LvCLAF_StepModeButton();
    ~LvCLAF_StepModeButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_StepModeButton)
};
