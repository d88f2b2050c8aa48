/*
 * Paints a flat button with a triangle chosen from its text, then a translucent border on hover.
 * The text serves only for that choice, so drawButtonText draws nothing.
 */
#include "lookandfeel/LvCLAF_ArrowButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"

using namespace LvButtonLookParts;

juce::Rectangle<float> LvCLAF_ArrowButton::getIconArea (int width, int height)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // Two insets of 1 % are taken in turn, the first at least one pixel. For a 20 by 20 button i1
    // = 1, r1 is 18 by 18 and i2 = 0.18, which rounds to (1, 1, 18, 18).
    const auto i1 = juce::jmax (1.0f, 0.01f * h);
    const auto r1 = insetArea (w, h, i1);
    const auto i2 = 0.01f * r1.getHeight();

    // Whole pixels keep the small arrows crisp.
    return { (float) juce::roundToInt (i1 + i2),
             (float) juce::roundToInt (i1 + i2),
             (float) juce::roundToInt (juce::jmax (0.0f, r1.getWidth() - 2.0f * i2)),
             (float) juce::roundToInt (juce::jmax (0.0f, r1.getHeight() - 2.0f * i2)) };
}

void LvCLAF_ArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (buttonColour (button));

    const auto enabled = button.isEnabled();
    const auto icon = LvIconLib::getIcon (button.getButtonText() == "<" ? "solid left triangle"
                                                                         : "solid right triangle");

    // The pressed state is read from the button, as the paint flag is ignored. A disabled button
    // shows an outlined triangle instead of a solid one.
    g.setColour (isDown (button) ? textOnColour (button) : textOffColour (button));
    LvButtonLookParts::drawIcon (g, icon, getIconArea (button.getWidth(), button.getHeight()), enabled);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (withAlphaByte (textOffColour (button), 0x80));
        g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
    }
}

void LvCLAF_ArrowButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
