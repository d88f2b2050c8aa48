#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The chainer's per-step snapshot buttons: the label is chosen by "ssp",
    0 for "-" and 1 to 8 for "A" to "H"; the button's own text is not shown.
*/
class LvCLAF_StepSnapButton : public LvCLAF_Base
{
public:
    LvCLAF_StepSnapButton();
    ~LvCLAF_StepSnapButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The label for that "ssp" value; empty outside 0 to 8, which draws no label. */
    juce::String getLabel (int ssp) const;

private:
    juce::String labels[9];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_StepSnapButton)
};
