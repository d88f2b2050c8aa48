#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The grid track panels' buttons: a tab with rounded top corners, outlined
    in the on colour while toggled; the text grows under the mouse.
*/
class LvCLAF_TrkSelButton : public LvCLAF_Base
{
public:
    LvCLAF_TrkSelButton() = default;
    ~LvCLAF_TrkSelButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_TrkSelButton)
};
