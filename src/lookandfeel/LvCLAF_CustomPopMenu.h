#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The popup menus of the grid-mode track control panel: near black with a
    grey frame and fixed light text in the "Medium" face; it draws no icons,
    ticks or shortcut texts.
*/
class LvCLAF_CustomPopMenu : public LvCLAF_Base
{
public:
    LvCLAF_CustomPopMenu() = default;
    ~LvCLAF_CustomPopMenu() override = default;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    /** The face and height of an item's text: about two thirds of the item's inner height. */
    static juce::Font getItemFont (const juce::Rectangle<int>& itemArea);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_CustomPopMenu)
};
