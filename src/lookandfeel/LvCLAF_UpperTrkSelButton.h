#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The track and chainer selectors of the upper panel: washes of the on
    colour under the mouse and while toggled, and side bars while toggled.
*/
class LvCLAF_UpperTrkSelButton : public LvCLAF_Base
{
public:
    LvCLAF_UpperTrkSelButton() = default;
    ~LvCLAF_UpperTrkSelButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_UpperTrkSelButton)
};
