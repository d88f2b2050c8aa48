#pragma once

#include "lookandfeel/LvCLAF_Base.h"

#include <utility>

/** The block page switch: two dots, the upper lit for pages 1 to 4 (not
    toggled), the lower for pages 5 to 8 (toggled).
*/
class LvCLAF_BlkPageButton : public LvCLAF_Base
{
public:
    LvCLAF_BlkPageButton() = default;
    ~LvCLAF_BlkPageButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The upper and the lower dot of a button of that size; either may be empty. */
    static std::pair<juce::Rectangle<float>, juce::Rectangle<float>> getDots (int width, int height);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_BlkPageButton)
};
