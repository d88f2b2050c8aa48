/*
 * Paints a flat face with an up or down icon and, on an enabled button under the mouse, a frame.
 * The button's text is a direction selector rather than a caption, so it is compared here and the
 * text pass draws nothing.
 */
#include "lookandfeel/LvCLAF_UpDownArrowButton.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_UpDownArrowButton::LvCLAF_UpDownArrowButton() = default;

void LvCLAF_UpDownArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto enabled = button.isEnabled();

    // The margin is 1% of the height but at least one pixel, so it only grows once the button is
    // taller than 100.
    const auto m = juce::jmax (0.01f * h, 1.0f);
    const auto innerW = max0 (w - 2.0f * m);
    const auto innerH = max0 (h - 2.0f * m);

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();

    // A further 1% inset, then rounding to whole pixels: a 20 by 20 button has m = 1 and k = 0.18,
    // so the icon sits at 1 and is 18 across.
    const auto k = 0.01f * innerH;
    const juce::Rectangle<float> iconArea ((float) juce::roundToInt (m + k), (float) juce::roundToInt (m + k),
                                           (float) juce::roundToInt (max0 (innerW - 2.0f * k)),
                                           (float) juce::roundToInt (max0 (innerH - 2.0f * k)));

    g.setColour (LvStyle::findColour (button, isPressed (button) ? juce::TextButton::textColourOnId
                                                                 : juce::TextButton::textColourOffId));

    const auto* name = button.getButtonText() == "up" ? "note shift up" : "note shift down";
    LvInsetButtonParts::drawIcon (g, LvIconLib::getIcon (name), iconArea, enabled);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (withAlpha (LvStyle::findColour (button, juce::TextButton::textColourOffId), 0x80));
        drawFrame (g, button, 1.0f);
    }
}

void LvCLAF_UpDownArrowButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
