#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The step-edit button of a step-mode panel, three zones stacked: the fixed
    caption "Step Mode", a bar graph stretched to fill its zone, and the
    button's text. Only the bars show the on state.
*/
class LvCLAF_StepModeStepEditButton : public LvCLAF_Base
{
public:
    LvCLAF_StepModeStepEditButton();
    ~LvCLAF_StepModeStepEditButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_StepModeStepEditButton)
};
