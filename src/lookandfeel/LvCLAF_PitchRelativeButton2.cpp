/*
 * Fills the background, lays a rounded face over it and finally writes the button's own text.
 * Colours are looked up on the button at each paint, so changes show at the next repaint.
 */
#include "lookandfeel/LvCLAF_PitchRelativeButton2.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

void LvCLAF_PitchRelativeButton2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                        bool shouldDrawButtonAsHighlighted, bool)
{
    // The fallback has zero alpha, so without "bgcolor" whatever lies behind stays visible around
    // the face.
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "0x00202020"));

    const auto h = (float) button.getHeight();
    const auto face = insetArea ((float) button.getWidth(), h, 0.03f * h);

    // 0x1f is 31 of 255, about 12% opacity.
    g.setColour (button.getToggleState() ? onColour (button) : withAlphaByte (onColour (button), 0x1f));
    g.fillRoundedRectangle (face, 2.0f);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour (button));
        g.drawRoundedRectangle (face, 2.0f, 1.0f);
    }
}

void LvCLAF_PitchRelativeButton2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A margin of 5% on both sides, rounded down: a width of 50 gives 2 and leaves 46 for the
    // text.
    const auto d = (int) (0.05f * (float) button.getWidth());
    const juce::Rectangle<int> area (d, 0, juce::jmax (0, button.getWidth() - 2 * d), button.getHeight());

    g.setColour (button.getToggleState() ? textOnColour (button) : textOffColour (button));

    // makeFont can come back empty, and the text is then skipped.
    if (const auto font = makeFont ("Medium", 0.71f * (float) area.getHeight()))
        drawFittedLine (g, button.getButtonText(), *font, area, 0.3f);
}
