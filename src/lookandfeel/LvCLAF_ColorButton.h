#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The track colour buttons: the colour sign on a face that turns into a
    disc under the mouse.
*/
class LvCLAF_ColorButton : public LvCLAF_Base
{
public:
    LvCLAF_ColorButton() = default;
    ~LvCLAF_ColorButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ColorButton)
};
