#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The track-order button of the Euclidean circle display: two sort icons side
    by side, the left (down arrow) lit while off and the right (up arrow) while
    toggled.

    Both icons are fitted in place on every paint, like LvCLAF_KeyButton's.
*/
class LvCLAF_EuclidTrkOrderButton : public LvCLAF_Base
{
public:
    LvCLAF_EuclidTrkOrderButton();
    ~LvCLAF_EuclidTrkOrderButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Path leftIconPath;
    juce::Path rightIconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_EuclidTrkOrderButton)
};
