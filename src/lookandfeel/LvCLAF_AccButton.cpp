/*
 * Paints the button in layers, each over the one before: background, on fill or thin frame, icon,
 * hover frame. Everything happens in drawButtonBackground, so the button's text is never shown.
 */
#include "lookandfeel/LvCLAF_AccButton.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_AccButton::LvCLAF_AccButton() = default;

void LvCLAF_AccButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto enabled = button.isEnabled();
    const auto pressed = isPressed (button);
    const auto iconArea = getReducedIconArea (button, 0.01);

    fillLayeredBackground (g, button);

    if (enabled)
    {
        // Pressed and idle exclude each other: the on colour floods the whole button, while the
        // idle state only adds a translucent frame. A disabled button gets neither.
        if (pressed)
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

    // Drawn after the fill, which would otherwise cover it, and for disabled buttons too.
    drawInsetIcon (g, button, LvIconLib::getIcon ("lightning"), iconArea, pressed);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (withAlpha (LvStyle::findColour (button, juce::TextButton::buttonOnColourId), 0xe6));
        drawFrame (g, button, 1.0f);
    }
}

void LvCLAF_AccButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
