#pragma once

#include "lookandfeel/LvIconPathButtonLook.h"

/** The "Key" button of the Euclidean circle display: a piano keyboard one
    pixel inside the bounds over the button colour, lit on hover and press.
    It looks the same whether enabled or not.

    The keyboard is fitted in place on every paint, so iconPath holds the
    transform of the last button drawn; each paint fits it afresh.
*/
class LvCLAF_KeyButton : public LvIconPathButtonLook
{
public:
    LvCLAF_KeyButton();
    ~LvCLAF_KeyButton() override = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_KeyButton)
};
