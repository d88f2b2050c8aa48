#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The step-editing buttons ("left", "right", "up", "down", "dice"): a framed
    face that squares its corners where it joins its neighbours, with a thin
    chevron or the die on top.
*/
class LvCLAF_StepCtrlButton : public LvCLAF_Base
{
public:
    LvCLAF_StepCtrlButton() = default;
    ~LvCLAF_StepCtrlButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Where the icon for that text is fitted; "up" and "down" are kept flatter. */
    static juce::Rectangle<float> getIconArea (const juce::String& text, int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_StepCtrlButton)
};
