#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The on/off switches of the panels: the power sign in the text colour of
    the toggle state, with a thin frame in the on-text colour under the mouse.
*/
class LvCLAF_PowerButton : public LvCLAF_Base
{
public:
    LvCLAF_PowerButton();
    ~LvCLAF_PowerButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    juce::Path powerIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_PowerButton)
};
