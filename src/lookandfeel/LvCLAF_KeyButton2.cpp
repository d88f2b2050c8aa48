/*
 * Hands painting to the shared toggle-framed icon routine, passing the keyboard path and the hover
 * state; the pressed state is ignored.
 */
#include "lookandfeel/LvCLAF_KeyButton2.h"

#include "lookandfeel/LvInsetButtonParts.h"

LvCLAF_KeyButton2::LvCLAF_KeyButton2()
    : LvIconPathButtonLook ("keyboard")
{
}

void LvCLAF_KeyButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    LvInsetButtonParts::drawToggleFramedIcon (g, button, iconPath, shouldDrawButtonAsHighlighted);
}
