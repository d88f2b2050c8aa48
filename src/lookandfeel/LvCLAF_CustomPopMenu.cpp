/*
 * Draws popup menus in fixed greys with a two-pixel frame. A separator row ends early; other rows
 * choose fill and text colour first, then trim one rectangle step by step until it holds just the
 * text.
 */
#include "lookandfeel/LvCLAF_CustomPopMenu.h"

#include "lookandfeel/LvPopupMenuParts.h"

void LvCLAF_CustomPopMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff101010));
    g.setColour (juce::Colour (0xff858585));
    g.drawRect (0, 0, width, height, 2);
}

// Tick state, shortcut text, icon and per-item text colour are ignored, so setting them on an item
// changes nothing here.
void LvCLAF_CustomPopMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                              bool isSeparator, bool isActive, bool isHighlighted, bool,
                                              bool hasSubMenu, const juce::String& text, const juce::String&,
                                              const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        LvPopupMenuParts::drawSeparator (g, area, findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        return;
    }

    auto r = area.reduced (1);

    // An inactive row gets no highlight even under the mouse, just half-transparent text.
    if (isActive && isHighlighted)
    {
        g.setColour (juce::Colour (0xffb0b0b0));
        g.fillRect (r);
        g.setColour (juce::Colour (0xff202020));
    }
    else if (isActive)
    {
        g.setColour (juce::Colour (0xffd0d0d0));
    }
    else
    {
        g.setColour (juce::Colour (0xffd0d0d0).withAlpha ((juce::uint8) 128));
    }

    g.setFont (getItemFont (area));

    // A 200 x 28 row leaves r at 198 x 26; 5 go from each side, then 20 (26 / 1.3) from the left,
    // so text starts 26 pixels in.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);
    r.removeFromLeft (juce::jmin (r.getWidth(), juce::roundToInt ((float) r.getHeight() / 1.3f)));

    if (hasSubMenu)
        LvPopupMenuParts::drawSubMenuArrow (g, r, 0.6f * getPopupMenuFont().getAscent());

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);
}

juce::Font LvCLAF_CustomPopMenu::getItemFont (const juce::Rectangle<int>& itemArea)
{
    const auto inner = itemArea.reduced (1);
    const auto maxFontHeight = (float) inner.getHeight() / 1.3f;

    // The cast drops the fraction: an inner height of 26 gives 17.42, hence a height of 17.
    juce::Font font ("Medium", (float) (int) ((float) inner.getHeight() * 0.67f), juce::Font::bold);

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    return font;
}
