/*
 * Paints a two-dot switch in place of a text button's usual face. The paint method takes both dot
 * rectangles from getDots, lets the toggle state decide which gets the lit colour, and adds two
 * bars on hover. Nothing is cached, so each paint follows the button's current size and style.
 */
#include "lookandfeel/LvCLAF_BlkPageButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

// For 20 x 52 the column is 18 wide and 30 high from y = 11: the upper dot spans 11 to 29, the
// lower gets the remaining 12, 29 to 41.
std::pair<juce::Rectangle<float>, juce::Rectangle<float>> LvCLAF_BlkPageButton::getDots (int width, int height)
{
    const auto w2 = (float) juce::jmax (0, width - 2);
    const auto h2 = (float) juce::jmax (0, height - 2);
    const juce::Rectangle<float> column (1.0f, 1.0f + 0.2f * h2, w2, 0.6f * h2);

    // Each dot is a circle of the column's width while the column is tall
    // enough for two; a squat column gives the upper dot all of its height.
    const auto upperHeight = juce::jmin (column.getHeight(), w2);
    // Taking only what the upper dot left keeps the two from overlapping; in a squat column this
    // is 0.
    const auto lowerHeight = juce::jmin (column.getHeight() - upperHeight, w2);

    return { { 1.0f, column.getY(), w2, upperHeight },
             { 1.0f, column.getBottom() - lowerHeight, w2, lowerHeight } };
}

void LvCLAF_BlkPageButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));

    const auto toggled = button.getToggleState();
    const auto alpha = button.isEnabled() ? 0xff : 0x61;
    const auto lit = withAlphaByte (onColour (button), alpha);
    const auto unlit = withAlphaByte (buttonColour (button), alpha);
    const auto [upper, lower] = getDots (button.getWidth(), button.getHeight());

    g.setColour (toggled ? unlit : lit);
    g.fillEllipse (upper);
    g.setColour (toggled ? lit : unlit);
    g.fillEllipse (lower);

    if (shouldDrawButtonAsHighlighted)
    {
        // Same one-pixel inset as getDots; at 6% and 94% the bars lie outside the dots' 20% to 80%
        // band.
        const auto w2 = (float) juce::jmax (0, button.getWidth() - 2);
        const auto h2 = (float) juce::jmax (0, button.getHeight() - 2);

        g.setColour (withAlphaByte (onColour (button), 0x80));
        g.drawLine (1.0f, 1.0f + 0.06f * h2, w2 + 1.0f, 1.0f + 0.06f * h2, 1.5f);
        g.drawLine (1.0f, 1.0f + 0.94f * h2, w2 + 1.0f, 1.0f + 0.94f * h2, 1.5f);
    }
}

void LvCLAF_BlkPageButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
