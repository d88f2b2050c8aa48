/*
 * Paints a keyboard key in one pass: background, translucent face, outline, toggled fill, then the
 * note name. The font height and the name's area come from the two static helpers, which share the
 * key's one-pixel inset. Colours, font size and name are read from the button at each paint.
 */
#include "lookandfeel/LvCLAF_ScaleKeyButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

// The side is the smaller inner dimension, measured up from the bottom edge. A 32 × 102 key gives
// side 30 and the area { 1, 71, 30, 30 }; a key wider than tall keeps its full inner width.
juce::Rectangle<int> LvCLAF_ScaleKeyButton::getNoteArea (int width, int height)
{
    const auto w2 = (float) juce::jmax (0, width - 2);
    const auto h2 = (float) juce::jmax (0, height - 2);
    const auto side = juce::jmin (w2, h2);

    return { 1, juce::roundToInt (h2 + 1.0f - side), juce::roundToInt (w2), juce::roundToInt (side) };
}

float LvCLAF_ScaleKeyButton::getNoteFontHeight (const juce::Component& key)
{
    return LvStyle::readDecimal (key, LvStyleProp::fontsize, 0.68) * (float) juce::jmax (0, key.getWidth() - 2);
}

void LvCLAF_ScaleKeyButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));

    const auto w2 = (float) juce::jmax (0, button.getWidth() - 2);
    const auto h2 = (float) juce::jmax (0, button.getHeight() - 2);
    const juce::Rectangle<float> key (1.0f, 1.0f, w2, h2);
    const auto enabled = button.isEnabled();
    const auto toggled = button.getToggleState();

    if (enabled)
    {
        // Alpha 0xcc is 80 %, so the background shows through the face of an untoggled key.
        g.setColour (withAlphaByte (buttonColour (button), 0xcc));
        g.fillRoundedRectangle (key, 1.0f);
        g.setColour (shouldDrawButtonAsHighlighted ? onColour (button) : buttonColour (button));
        g.drawRoundedRectangle (key, 1.0f, 1.0f);

        // Covers the face and the inner half of the outline, so hovering hardly changes a toggled
        // key.
        if (toggled)
        {
            g.setColour (onColour (button));
            g.fillRoundedRectangle (key, 1.0f);
        }
    }
    else
    {
        g.setColour (juce::Colour (0xff303030));
        g.drawRoundedRectangle (key, 1.0f, 1.0f);
    }

    // The name of a disabled key would be drawn at alpha 0: nothing to draw.
    if (! enabled)
        return;

    if (const auto font = makeFont ("Medium", getNoteFontHeight (button)))
    {
        g.setColour (toggled ? textOnColour (button) : textOffColour (button));
        drawFittedLine (g, LvStyle::readText (button, LvStyleProp::dispnote, "-"), *font,
                        getNoteArea (button.getWidth(), button.getHeight()), 0.5f);
    }
}

// Empty because the background pass has already drawn the name; the button's own text must not
// appear over it.
void LvCLAF_ScaleKeyButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
