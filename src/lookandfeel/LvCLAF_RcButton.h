#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The randomise ("R": a die) and initialise (any other text: an eraser)
    buttons of the step editors; no face of their own.
*/
class LvCLAF_RcButton : public LvCLAF_Base
{
public:
    LvCLAF_RcButton();
    ~LvCLAF_RcButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::Path dieIcon;
    juce::Path eraserIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_RcButton)
};
