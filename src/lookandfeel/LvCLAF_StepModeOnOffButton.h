#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The "Step Mode" on/off buttons: a dark face ("bgcolor", default opaque
    black), faintly tinted with the on colour while toggled, with the button's
    text. The hover outline shows even on a disabled button.
*/
class LvCLAF_StepModeOnOffButton : public LvCLAF_Base
{
public:
    LvCLAF_StepModeOnOffButton();
    ~LvCLAF_StepModeOnOffButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_StepModeOnOffButton)
};
