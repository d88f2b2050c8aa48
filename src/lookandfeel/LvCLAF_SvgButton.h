#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** A button showing the icon its "svgname" property names ("power",
    "minimize", "menu"), scaled about its centre by "scale".
*/
class LvCLAF_SvgButton : public LvCLAF_Base
{
public:
    LvCLAF_SvgButton() = default;
    ~LvCLAF_SvgButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_SvgButton)
};
