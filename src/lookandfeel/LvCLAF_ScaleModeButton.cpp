/*
 * Draws a flat rectangular switch in two passes: the background with fill and frame, then the
 * caption on top. Both passes read the enabled and toggle states afresh from the button. Hover and
 * press are ignored.
 */
#include "lookandfeel/LvCLAF_ScaleModeButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

void LvCLAF_ScaleModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));

    const juce::Rectangle<float> face (1.0f, 1.0f, (float) juce::jmax (0, button.getWidth() - 2),
                                       (float) juce::jmax (0, button.getHeight() - 2));
    const auto enabled = button.isEnabled();

    if (enabled)
    {
        g.setColour (button.getToggleState() ? onColour (button) : buttonColour (button));
        g.fillRect (face);
    }

    // The frame takes the on colour at 35 % alpha, or 25 % when disabled, so it merges into the
    // fill of a toggled button.
    g.setColour (withAlphaByte (onColour (button), enabled ? 0x59 : 0x40));
    g.drawRect (face, 1.0f);
}

void LvCLAF_ScaleModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // The margin is a tenth of the height on all four sides, truncated: a height of 24 gives 2, a
    // text area 20 high and a point height of 13.
    const auto d = (int) (0.1f * (float) button.getHeight());
    const juce::Rectangle<int> area (d, d, juce::jmax (0, button.getWidth() - 2 * d),
                                     juce::jmax (0, button.getHeight() - 2 * d));

    g.setColour (button.getToggleState() ? textOnColour (button) : textOffColour (button));
    drawFittedLine (g, button.getButtonText(), makeFontWithPointHeight ("SemiBold", 0.65f * (float) area.getHeight()),
                    area, 0.3f);
}
