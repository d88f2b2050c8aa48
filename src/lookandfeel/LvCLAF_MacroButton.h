#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The macro buttons: a rounded face, filled while toggled or held, with the
    button's text at "fontsize" (default 0.58) of the height.
*/
class LvCLAF_MacroButton : public LvCLAF_Base
{
public:
    LvCLAF_MacroButton();
    ~LvCLAF_MacroButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MacroButton)
};
