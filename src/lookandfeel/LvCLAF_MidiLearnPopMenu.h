#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The right-click MIDI-learn menus of the mappable widgets: near black with a
    grey frame and a light-grey highlight. Inactive items are never highlighted.
*/
class LvCLAF_MidiLearnPopMenu : public LvCLAF_Base
{
public:
    LvCLAF_MidiLearnPopMenu() = default;
    ~LvCLAF_MidiLearnPopMenu() override = default;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MidiLearnPopMenu)
};
