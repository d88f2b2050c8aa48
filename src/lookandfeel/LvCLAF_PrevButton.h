#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The "Ear" preview button of a grid track: an ear over whatever lies behind
    (no face of its own). A disabled button draws nothing at all.
*/
class LvCLAF_PrevButton : public LvCLAF_Base
{
public:
    LvCLAF_PrevButton();
    ~LvCLAF_PrevButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_PrevButton)
};
