#include "lookandfeel/LvCLAF_ChordModeButton.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvInsetButtonParts.h"

LvCLAF_ChordModeButton::LvCLAF_ChordModeButton()
    : iconPath (LvIconLib::getIcon ("three figures"))
{
}

void LvCLAF_ChordModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto toggled = button.getToggleState();
    drawInsetIcon (g, button, iconPath, getReducedIconArea (button, 0.03), toggled);

    // The frame shows the toggle state even while disabled; only the hover frame needs a live button.
    g.setColour (button.findColour (toggled ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    drawFrame (g, button, 1.0f);

    if (shouldDrawButtonAsHighlighted && button.isEnabled())
    {
        g.setColour (withAlpha (button.findColour (juce::TextButton::textColourOffId), 0x80));
        drawFrame (g, button, 1.0f);
    }
}

void LvCLAF_ChordModeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
