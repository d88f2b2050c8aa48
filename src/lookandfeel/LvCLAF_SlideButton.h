#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** A two-position slide switch: a round knob at the left showing "1", at the
    right (toggled) showing "2", the label always on the side away from the knob.
*/
class LvCLAF_SlideButton : public LvCLAF_Base
{
public:
    LvCLAF_SlideButton();
    ~LvCLAF_SlideButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_SlideButton)
};
