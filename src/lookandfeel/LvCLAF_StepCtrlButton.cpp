/*
 * Draws the step-editing buttons in two passes: the face, then an icon on top. The button's text
 * is a key that selects the icon and is never shown as words. The same key also adjusts the icon's
 * area, so a new direction may need a change in both helpers.
 */
#include "lookandfeel/LvCLAF_StepCtrlButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

namespace
{
    // The match is exact and case-sensitive. Any other text yields an empty path, leaving the
    // button without an icon.
    juce::Path stepCtrlIconFor (const juce::String& text)
    {
        if (text == "right")  return LvIconLib::getIcon ("thin right chevron");
        if (text == "left")   return LvIconLib::getIcon ("thin left chevron");
        if (text == "up")     return LvIconLib::getIcon ("thin up chevron");
        if (text == "down")   return LvIconLib::getIcon ("thin down chevron");
        if (text == "dice")   return LvIconLib::getIcon ("die");

        return {};
    }
}

juce::Rectangle<float> LvCLAF_StepCtrlButton::getIconArea (const juce::String& text, int width, int height)
{
    auto area = insetArea ((float) width, (float) height, 2.0f);

    // The flat up and down chevrons would otherwise fill the whole height and look heavier than the sideways ones.
    if (text == "up" || text == "down")
    {
        const auto h = area.getHeight();
        // The height shrinks to 70 % with 15 % trimmed from each end, so the icon stays centred:
        // for h = 20 it starts at 5 and is 14 high. The 2 repeats the inset passed above and must
        // change with it.
        area = { area.getX(), 2.0f + 0.15f * h, area.getWidth(), juce::jmax (0.0f, 0.7f * h) };
    }

    return area;
}

void LvCLAF_StepCtrlButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));

    // The background is already filled, so a button one pixel wide or high still covers its area.
    if (button.getWidth() - 1 <= 0 || button.getHeight() - 1 <= 0)
        return;

    const auto face = makeConnectedFace (button, 2.0f);

    // The fill follows the press, not the toggle state. A disabled button gets neither fill nor
    // hover ring, just a darkened outline.
    if (button.isEnabled())
    {
        g.setColour (shouldDrawButtonAsDown ? onColour (button) : buttonColour (button));
        g.fillPath (face);

        if (shouldDrawButtonAsHighlighted)
        {
            g.setColour (onColour (button).brighter (0.1f));
            strokeHighlightRing (g, face, 1.0f);
        }
    }
    else
    {
        g.setColour (onColour (button).darker (0.7f));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_StepCtrlButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool,
                                            bool shouldDrawButtonAsDown)
{
    const auto text = button.getButtonText();

    // The enabled state is not checked here, so a disabled button still shows its icon inside the
    // outline.
    g.setColour (shouldDrawButtonAsDown ? textOnColour (button) : textOffColour (button));
    LvButtonLookParts::drawIcon (g, stepCtrlIconFor (text), getIconArea (text, button.getWidth(), button.getHeight()), true);
}
