/*
 * Paints a tab-shaped face and then, in the separate text pass, a label whose size reacts to
 * hovering. The toggle outline appears only on an enabled button, and disabling also fades the
 * label.
 */
#include "lookandfeel/LvCLAF_TrkSelButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

void LvCLAF_TrkSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));

    const auto w2 = (float) juce::jmax (0, button.getWidth() - 2);
    const auto h2 = (float) juce::jmax (0, button.getHeight() - 2);

    juce::Path tab;
    // The four flags are top left, top right, bottom left and bottom right, so the lower corners
    // stay square.
    tab.addRoundedRectangle (0.5f, 0.5f, w2, h2, 4.0f, 4.0f, true, true, false, false);

    g.setColour (buttonColour (button));
    g.fillPath (tab);

    if (button.getToggleState() && button.isEnabled())
    {
        g.setColour (onColour (button));
        g.strokePath (tab, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_TrkSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool)
{
    const auto area = innerArea (button);
    // Hovering scales the font height by 1.2: an inner height of 20 gives 12 by default and 14.4
    // under the mouse.
    const auto grow = shouldDrawButtonAsHighlighted ? 1.2f : 1.0f;
    const auto height = (float) area.getHeight() * LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.6) * grow;

    if (const auto font = makeFont (LvStyle::readText (button, LvStyleProp::fontface, "SemiBold"), height))
    {
        const auto colour = isDown (button) ? textOnColour (button) : textOffColour (button);
        // 0x61 is about 38% alpha.
        g.setColour (withAlphaByte (colour, button.isEnabled() ? 0xff : 0x61));
        drawFittedLine (g, button.getButtonText(), *font, area, 0.3f);
    }
}
