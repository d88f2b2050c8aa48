#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** Plain text buttons drawn the framework's way, with text that keeps its
    share of the button's height however large the button: the framework's
    own stops growing at 16 pixels, which in a zoomed editor left the text
    small in a large button.
*/
class LvCLAF_PlainTextButton : public LvCLAF_Base
{
public:
    LvCLAF_PlainTextButton() = default;
    ~LvCLAF_PlainTextButton() override = default;

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_PlainTextButton)
};
