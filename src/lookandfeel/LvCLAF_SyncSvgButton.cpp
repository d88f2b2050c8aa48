/*
 * Draws the metronome icon, which the constructor names for the base class, over a face that
 * depends on state: the on colour when enabled and toggled, a thin frame when enabled and off,
 * neither when disabled. The hover frame goes on last so that it lies over the fill and the icon.
 */
#include "lookandfeel/LvCLAF_SyncSvgButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_SyncSvgButton::LvCLAF_SyncSvgButton()
    : LvIconPathButtonLook ("metronome")
{
}

void LvCLAF_SyncSvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto enabled = button.isEnabled();
    const auto toggled = button.getToggleState();
    const auto iconArea = getReducedIconArea (button, 0.03);

    if (enabled)
    {
        if (toggled)
        {
            g.setColour (LvStyle::findColour (button, juce::TextButton::buttonOnColourId));
            g.fillAll();
        }
        else
        {
            g.setColour (withAlpha (LvStyle::findColour (button, juce::TextButton::textColourOffId), 0x99));
            drawFrame (g, button, 0.5f);
        }
    }

    // The toggle state is passed on even for a disabled button, whose face shows no fill.
    drawInsetIcon (g, button, iconPath, iconArea, toggled);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (withAlpha (LvStyle::findColour (button, juce::TextButton::buttonOnColourId), 0xe6));
        drawFrame (g, button, 1.0f);
    }
}
