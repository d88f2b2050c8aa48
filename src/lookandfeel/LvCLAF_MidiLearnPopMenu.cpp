/*
 * Paints popup menus in fixed greys, first the background and frame, then one item per call. An
 * item settles its colour, then cuts a single rectangle down from the left: side inset, icon
 * column, gap after an icon. Whatever is left goes to the submenu arrow and the text, so the order
 * of the cuts is the layout.
 */
#include "lookandfeel/LvCLAF_MidiLearnPopMenu.h"

#include "lookandfeel/LvPopupMenuParts.h"

void LvCLAF_MidiLearnPopMenu::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colour (0xff101010));
    g.setColour (juce::Colour (0xff808080));
    g.drawRect (0, 0, width, height, 2);
}

void LvCLAF_MidiLearnPopMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                 bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                                 bool hasSubMenu, const juce::String& text,
                                                 const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                                 const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        LvPopupMenuParts::drawSeparator (g, area, findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        return;
    }

    const auto textColour = textColourToUse != nullptr ? *textColourToUse
                                                       : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    // Tested before the highlight, so an inactive item under the mouse only gets half-alpha text.
    // The colour left set here also fills the tick, which is why the highlight branch sets it
    // again after painting its bar.
    if (! isActive)
    {
        g.setColour (textColour.withMultipliedAlpha (0.5f));
    }
    else if (isHighlighted)
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.fillRect (r);
        g.setColour (juce::Colour (0xff202020));
    }
    else
    {
        g.setColour (textColour);
    }

    // Narrow items get a smaller side inset: 60 pixels wide gives 3, and from 100 on it stays at
    // 5.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;

    // The font only ever shrinks: a row 26 high leaves 24 after the inset, which caps it at about
    // 18.5.
    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    // Taken off even without an icon or a tick, so that the texts of plain and ticked items line
    // up.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getWidth(), juce::roundToInt (maxFontHeight))).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea,
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    // Asks for the menu font again, so the arrow keeps its size when a low row has shrunk the
    // text.
    if (hasSubMenu)
        LvPopupMenuParts::drawSubMenuArrow (g, r, 0.6f * getPopupMenuFont().getAscent());

    LvPopupMenuParts::drawItemText (g, r, text, shortcutKeyText, font);
}
