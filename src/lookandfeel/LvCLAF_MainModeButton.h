#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The grid/Euclidean mode switch: the grid on the left lit while the button
    is off, the dot ring on the right lit while it is on.
*/
class LvCLAF_MainModeButton : public LvCLAF_Base
{
public:
    LvCLAF_MainModeButton() = default;
    ~LvCLAF_MainModeButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Where the grid and the dot ring are fitted on a button of that size. */
    static juce::Rectangle<float> getGridArea (int width, int height);
    static juce::Rectangle<float> getDotRingArea (int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MainModeButton)
};
