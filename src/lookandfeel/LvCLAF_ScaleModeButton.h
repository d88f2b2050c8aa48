/*
 * Declares a look that adds no fields to its base: what it paints follows from the button passed
 * in. The background hook draws fill and frame, and the text hook adds the caption over them.
 */
#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The scale type switch ("Type1", "Type2"); a disabled button shows only its frame. */
class LvCLAF_ScaleModeButton : public LvCLAF_Base
{
public:
    LvCLAF_ScaleModeButton() = default;
    ~LvCLAF_ScaleModeButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ScaleModeButton)
};
