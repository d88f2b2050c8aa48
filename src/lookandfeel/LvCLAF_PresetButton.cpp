/*
 * Paints a face, then an icon or a label over it. The button's text is the key: it is looked up in
 * a small table that gives the icon's name and inset, and a text without an entry is written out
 * as it stands. Changing a button's text can therefore turn its icon into a label.
 */
#include "lookandfeel/LvCLAF_PresetButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

namespace
{
    // The inset is a share of the height taken off the top and the bottom; icons keep the full width.
    constexpr IconChoice presetIconChoices[] = {
        { "<",    "bold left chevron",  0.25f },
        { ">",    "bold right chevron", 0.25f },
        { "Menu", "menu bars",          0.25f },
        { "Undo", "undo",               0.17f },
        { "Redo", "redo",               0.17f },
    };

    // Null means the text has no icon; both callers test for it.
    const IconChoice* findIcon (const juce::String& text)
    {
        return findIconChoice (presetIconChoices, text);
    }
}

juce::Rectangle<float> LvCLAF_PresetButton::getIconArea (const juce::String& text, int width, int height)
{
    const auto* choice = findIcon (text);

    if (choice == nullptr)
        return {};

    // Rounded down to whole pixels: "Menu" at height 30 gives 7 and a band 16 high, "Undo" gives 5
    // and a band 20 high.
    const auto d = (int) (choice->inset * (float) height);
    return { 0.0f, (float) d, (float) juce::jmax (width, 0), (float) juce::jmax (height - 2 * d, 0) };
}

void LvCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "0xff202020"));

    // A size of one pixel or less leaves no face to build; the background is already filled by
    // then.
    if (button.getWidth() - 1 <= 0 || button.getHeight() - 1 <= 0)
        return;

    const auto enabled = button.isEnabled();
    const auto toggled = button.getToggleState();
    const auto face = makeConnectedFace (button, 4.0f);

    if (toggled)
        g.setColour (enabled ? onColour (button) : onColour (button).darker (0.38f));
    else
        g.setColour (buttonColour (button));

    g.fillPath (face);

    g.setColour (LvStyle::readColour (button, LvStyleProp::outlinecolor, "0xff707070"));
    g.strokePath (face, juce::PathStrokeType (1.0f));

    // The second fill covers the inner half of the outline, so the outline has to be stroked
    // again, now in the on colour.
    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (toggled ? onColour (button).darker (0.2f) : buttonColour (button).darker (0.55f));
        g.fillPath (face);
        g.setColour (onColour (button));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto toggled = button.getToggleState();
    const auto text = button.getButtonText();
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    // Despite its name, "svgoncolor" also colours the label of a toggled button that has no icon.
    if (toggled)
        g.setColour (LvStyle::readColour (button, LvStyleProp::svgoncolor, "0xff616263"));
    else
        g.setColour (isDown (button) ? textOnColour (button) : textOffColour (button));

    if (const auto* choice = findIcon (text))
    {
        LvButtonLookParts::drawIcon (g, LvIconLib::getIcon (choice->icon), getIconArea (text, w, h), true);
        return;
    }

    // A share of the height, 13 for the default at height 20. A result that isn't finite never
    // reaches the font, and the label is left out.
    const auto pointHeight = LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.65) * (float) h;

    if (std::isfinite (pointHeight))
        drawFittedLine (g, text, makeFontWithPointHeight ("Medium", pointHeight), button.getLocalBounds(), 0.3f);
}
