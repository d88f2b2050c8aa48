#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** Solid left ("<") and right (any other text) arrows on the button colour. */
class LvCLAF_ArrowButton : public LvCLAF_Base
{
public:
    LvCLAF_ArrowButton() = default;
    ~LvCLAF_ArrowButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Where the arrow is fitted on a button of that size. */
    static juce::Rectangle<float> getIconArea (int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ArrowButton)
};
