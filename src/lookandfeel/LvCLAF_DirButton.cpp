/*
 * Paints a selector or switch button in two passes: first the face with its outline and hover
 * stroke, then an icon or a line of text. Both passes work out the lit state in the same way, from
 * the toggle state or a press, and read colours and style properties from the button at paint
 * time. drawsIcon decides between icon and text, and the icon itself is looked up in the table by
 * the button's text.
 */
#include "lookandfeel/LvCLAF_DirButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

namespace
{
    // The inset is a share of the text area taken off each side.
    constexpr IconChoice dirIconChoices[] = {
        { ">",     "bold right chevron", 0.25f },
        { "<",     "bold left chevron",  0.25f },
        { "Menu",  "menu bars",          0.25f },
        { "Edit",  "pencil outline",     0.05f },
        { "power", "power",              0.05f },
    };
}

bool LvCLAF_DirButton::drawsIcon (const juce::Button& button)
{
    const auto text = button.getButtonText();

    if (text == ">" || text == "<" || text == "power")
        return true;

    // Other texts take the icon route when the flag is 1; a text missing from dirIconChoices then
    // paints nothing, since drawButtonText returns without falling back to text.
    return LvStyle::readInteger (button, LvStyleProp::svgflag, 0) == 1;
}

void LvCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    if (button.getWidth() - 1 <= 0 || button.getHeight() - 1 <= 0)
        return;

    const auto enabled = button.isEnabled();
    const auto on = button.getToggleState() || isDown (button);
    const auto face = makeConnectedFace (button, 2.0f);

    g.setColour (enabled && on ? onColour (button) : buttonColour (button));
    g.fillPath (face);

    // Most of these buttons have no outline: stroking the face in a clear
    // colour would cost as much as filling it and change no pixel.
    const auto outline = LvStyle::readColour (button, LvStyleProp::outlinecolor, "0");

    if (! outline.isTransparent())
    {
        g.setColour (outline);
        g.strokePath (face, juce::PathStrokeType (0.8f));
    }

    if (enabled && shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour (button).brighter (0.1f));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // The margin is cut to whole pixels: a height of 30 gives 2, so the area is 26 high and the
    // default text height is 0.65 × 26 = 16.9.
    const auto u = (int) (0.08f * (float) button.getHeight());
    const juce::Rectangle<int> area (u, u, juce::jmax (button.getWidth() - 2 * u, 0),
                                     juce::jmax (button.getHeight() - 2 * u, 0));
    const auto on = button.getToggleState() || isDown (button);
    const auto text = button.getButtonText();

    g.setColour (on ? textOnColour (button) : textOffColour (button));

    if (drawsIcon (button))
    {
        if (const auto* choice = findIconChoice (dirIconChoices, text))
        {
            const auto r = area.toFloat();
            // An inset of 0.25 on a 26 pixel side removes 6.5 at each end and leaves 13.
            LvButtonLookParts::drawIcon (g, LvIconLib::getIcon (choice->icon),
                      r.reduced (choice->inset * r.getWidth(), choice->inset * r.getHeight()), true);
        }

        return;
    }

    const auto height = LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.65) * (float) area.getHeight();

    if (const auto font = makeFont ("Medium", height))
        drawFittedLine (g, text, *font, area, 0.3f);
}
