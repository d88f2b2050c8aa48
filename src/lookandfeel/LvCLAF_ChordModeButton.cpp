/*
 * Names its icon once, at construction, then hands iconPath and the hover flag to a shared routine
 * on each paint; the pressed flag is ignored.
 */
#include "lookandfeel/LvCLAF_ChordModeButton.h"

#include "lookandfeel/LvInsetButtonParts.h"

LvCLAF_ChordModeButton::LvCLAF_ChordModeButton()
    : LvIconPathButtonLook ("three figures")
{
}

void LvCLAF_ChordModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    LvInsetButtonParts::drawToggleFramedIcon (g, button, iconPath, shouldDrawButtonAsHighlighted);
}
