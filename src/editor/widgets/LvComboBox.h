#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's combo box. Its popup opens at the mouse, sized from the
    editor's width (LvMidiLearnTarget::getEditorWidthForMenu), in as many columns as its item count asks for (1 up to 8
    items, 2 up to 16, else 4), with the selected item ticked, drawn with the
    box's own look. Without an editor above it, no popup opens.
*/
class LvComboBox : public juce::ComboBox
{
public:
    /** A non-empty tooltip goes on the box and on its label. */
    explicit LvComboBox (const juce::String& tooltip = {});
    ~LvComboBox() override;

    void showPopup() override;

    /** Readies the box's own item menu and returns the menu to show: an
        empty box gets one disabled "----" item (once, for good); otherwise
        the selected item is ticked, in submenus too. */
    juce::PopupMenu preparePopupMenu();

    juce::PopupMenu::Options createPopupOptions (const juce::Component& editor);

    /** The chosen item (0 when dismissed), for a box that may be gone. */
    static void popupFinished (int result, LvComboBox* box);

    /** 1, 2 or 4: the fewest columns the popup uses for the box's items. */
    int getMinimumPopupColumns() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvComboBox)
};
