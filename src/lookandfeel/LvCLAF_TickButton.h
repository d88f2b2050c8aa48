#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** An on/off option drawn as a small rounded tick box with its label beside it.

    It draws text buttons that way and also replaces the framework's tick-box
    drawing for toggle buttons, including the width they take to fit their
    text. Colours come from the juce::ToggleButton colour IDs for both kinds of
    button; the enabled state changes nothing.
*/
class LvCLAF_TickButton : public LvCLAF_Base
{
public:
    LvCLAF_TickButton();
    ~LvCLAF_TickButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton&) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Font makeTickLabelFont (int buttonHeight);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_TickButton)
};
