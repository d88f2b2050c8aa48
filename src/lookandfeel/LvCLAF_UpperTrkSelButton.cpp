/*
 * Paints a flat background, then translucent washes of the on colour for hover and toggle, then
 * two side bars while toggled; the label follows in the text pass. Hover and toggle are tested
 * separately, so a toggled button under the mouse gets both washes, one over the other.
 */
#include "lookandfeel/LvCLAF_UpperTrkSelButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

void LvCLAF_UpperTrkSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));

    const auto inner = innerArea (button).toFloat();
    const auto w2 = inner.getWidth();
    const auto h2 = inner.getHeight();
    const auto on = onColour (button);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (withAlphaByte (on, 0x33));
        g.fillRect (inner);
    }

    if (button.getToggleState())
    {
        g.setColour (withAlphaByte (on, 0x1a));
        g.fillRect (inner);

        g.setColour (on);
        g.drawLine (1.0f, 1.0f, 1.0f, h2 + 1.0f, 1.5f);
        g.drawLine (w2 + 1.0f, 1.0f, w2 + 1.0f, h2 + 1.0f, 1.5f);
    }
}

void LvCLAF_UpperTrkSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The margin is a tenth of the height, truncated: a height of 25 gives d = 2, an area 21 high
    // and a font height of 18.9. Below a height of 10 there is no margin.
    const auto d = (int) (0.1f * (float) button.getHeight());
    const juce::Rectangle<int> area (d, d, juce::jmax (0, button.getWidth() - 2 * d),
                                     juce::jmax (0, button.getHeight() - 2 * d));

    g.setColour (button.getToggleState() ? textOnColour (button) : textOffColour (button));

    if (const auto font = makeFont ("Medium", 0.9f * (float) area.getHeight()))
        drawFittedLine (g, button.getButtonText(), *font, area, 0.3f);
}
