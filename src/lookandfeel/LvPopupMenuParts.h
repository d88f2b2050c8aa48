#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Pieces that the editor's two dark popup-menu looks draw alike. */
namespace LvPopupMenuParts
{
    /** One faint line across the middle of a separator item. */
    inline void drawSeparator (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour lineColour)
    {
        auto r = area.reduced (5, 0);
        r.removeFromTop (juce::jmin (r.getHeight(), juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f)));

        g.setColour (lineColour);
        g.fillRect (r.removeFromTop (1));
    }

    /** An open chevron at the right of r, taken out of r; arrowH sets its size. */
    inline void drawSubMenuArrow (juce::Graphics& g, juce::Rectangle<int>& r, float arrowH)
    {
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto centreY = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, centreY - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, centreY);
        arrow.lineTo (x, centreY + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    /** The item's text on the left of r, after a 3-pixel right margin, and its
        shortcut key, smaller, at the right; font is the item's font, already set. */
    inline void drawItemText (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& text,
                              const juce::String& shortcutKeyText, const juce::Font& font)
    {
        r.removeFromRight (3);
        g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

        if (shortcutKeyText.isNotEmpty())
        {
            auto shortcutFont = font;
            shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
            shortcutFont.setHorizontalScale (0.95f);
            g.setFont (shortcutFont);
            g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
        }
    }
}
