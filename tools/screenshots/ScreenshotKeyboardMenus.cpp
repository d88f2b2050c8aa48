/*
 * Renders note menus and their keyboard pop-ups, both alone and together on one sheet. Both ways
 * go through setUpMenu, which gives a menu its items, selection, track and colour, and then
 * createPopup, which builds the keyboard from that state. The single pictures keep the menu and
 * pop-up as locals, while the sheet takes over its menus and the editor's popup keeper gets the
 * pop-ups and the item list.
 */
#include "ScreenshotViews.h"
#include "gallery/GalleryHelpers.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "panels/euclid/ChordNoteItems.h"
#include "panels/midi/KeyboardMenu.h"
#include "panels/midi/KeyboardMenu_PopupWndw.h"

namespace
{
    // Tall and narrow, as the chord panels place their note menus.
    const juce::Rectangle<int> chordArea { 135, 70, 34, 44 };
    const juce::Rectangle<int> outputArea { 445, 70, 34, 44 };
    const juce::Rectangle<int> listArea { 730, 70, 34, 44 };

    const juce::Colour trackOneColour { 0xffa1d8e6 };
    const juce::Colour trackThreeColour { 0xffe8b04a };

    // A chord note E3 on track 1, an output note G#1 on track 3.
    constexpr int chordIndex = 65;
    // A zero-based item index: fillItems gives note 44 the id 45, and index 44 selects it.
    constexpr int outputIndex = 44;

    void fillItems (KeyboardMenu& menu)   { ChordNoteItems::fill (menu); }

    void fillItems (KeyboardMenu2& menu)
    {
        const juce::SharedResourcePointer<NoteNameTable> names;

        // Ids start at 1 because a juce::ComboBox keeps 0 for "nothing selected". In a menu that
        // starts empty, the item index and the note number stay equal.
        for (int n = 0; n < NoteNameTable::numNotes; ++n)
            menu.addItem (names->getName (n), n + 1);
    }

    /** A menu filled as its owner fills it, on its note and in a track's colour. */
    template <class MenuType>
    void setUpMenu (MenuType& menu, int selectedIndex, int track, juce::Colour colour)
    {
        // The items come first: an index selected in a combo box without items would select
        // nothing.
        fillItems (menu);
        menu.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
        // Counted from 0: the callers here pass 0 for track 1 and 2 for track 3.
        menu.trackIndex = track;
        menu.setKeyColour (colour);
    }

    template <class PopupType, class MenuType>
    std::unique_ptr<PopupType> createPopup (MenuType& menu)
    {
        // The selection, track and colour are read from the menu at this point, so setUpMenu must
        // have run before.
        return std::make_unique<PopupType> (menu, menu.getSelectedItemIndex(), menu.trackIndex, menu.keyColour);
    }

    // PopupType appears in no argument and cannot be deduced, so callers name it. With
    // keyboardOpen false the menu is added and styled but gets no pop-up.
    template <class PopupType, class MenuType>
    MenuType& addMenuWithKeyboard (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor, juce::LookAndFeel& look,
                                   juce::Rectangle<int> area, const juce::String& caption,
                                   int selectedIndex, int track, juce::Colour colour, bool keyboardOpen = true)
    {
        auto& menu = sheet.add (std::make_unique<MenuType>(), area, caption);
        menu.setLookAndFeel (&look);
        menu.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff121212));
        menu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff454545));
        menu.setColour (juce::ComboBox::textColourId, juce::Colour (0xffd0d0d0));
        setUpMenu (menu, selectedIndex, track, colour);

        if (keyboardOpen)
        {
            auto popup = createPopup<PopupType> (menu);
            popup->setSize (ScreenshotRender::keyboardPopupSize.x, ScreenshotRender::keyboardPopupSize.y);
            // The size is set before the move, which leaves popup null. The sheet is the parent
            // given for the box, so the rectangle that placed the menu also serves as the box's
            // target.
            menu.styleCallOutBox (editor.getPopupKeeper().launchCallOutBox (std::move (popup), area, &sheet));
        }

        return menu;
    }

    /** A chord-note menu and an output-note menu with their keyboards open,
        and a chord-note menu with its item list open. */
    void buildKeyboardMenuSheet (GallerySheet& sheet, Lvqsx2AudioProcessorEditor& editor)
    {
        // One look serves the three menus and the item list. setLookAndFeel takes no ownership, so
        // the look is held with the sheet instead of being a local that ends with this function.
        auto& look = GalleryHelpers::hold<LvCLAF_ChordNoteMenu> (sheet);

        addMenuWithKeyboard<KeyboardMenu_PopupWndw, KeyboardMenu> (sheet, editor, look, chordArea,
                                                                   "KeyboardMenu (chord note E3, track 1)",
                                                                   chordIndex, 0, trackOneColour);
        addMenuWithKeyboard<KeyboardMenu_PopupWndw2, KeyboardMenu2> (sheet, editor, look, outputArea,
                                                                     "KeyboardMenu2 (output note G#1, track 3)",
                                                                     outputIndex, 2, trackThreeColour);
        auto& listed = addMenuWithKeyboard<KeyboardMenu_PopupWndw, KeyboardMenu> (sheet, editor, look, listArea,
                                                                                  "chord-note item list", 0, 0,
                                                                                  trackOneColour, false);

        // The owner's list, drawn on the sheet; the editor's keeper removes
        // it as the editor closes.
        auto items = *listed.getRootMenu();
        // items is a copy of the menu's list, so this look applies to the list shown here and not
        // to the one in the combo box.
        items.setLookAndFeel (&look);
        // JUCE expects the target area in screen coordinates, hence the conversion from the sheet.
        // The empty callback drops the result: the list is only there to be seen.
        editor.getPopupKeeper().showMenuAsync (items,
                                               juce::PopupMenu::Options()
                                                   .withParentComponent (&sheet)
                                                   .withTargetScreenArea (sheet.localAreaToGlobal (listArea))
                                                   .withMinimumWidth (80)
                                                   .withStandardItemHeight (20),
                                               [] (int) {});
    }

    // The menu is declared before the pop-up built on it, so it is destroyed after it. The scale
    // goes into the size: at scale 2 the pop-up is laid out twice as wide and high.
    template <class PopupType, class MenuType>
    juce::Image renderPopup (int scale, int selectedIndex, int track, juce::Colour colour)
    {
        MenuType menu;
        setUpMenu (menu, selectedIndex, track, colour);
        auto popup = createPopup<PopupType> (menu);

        // Laid out at the size the editor gives it at this scale.
        return ScreenshotRender::renderComponent (*popup, ScreenshotRender::keyboardPopupSize * scale, 1);
    }
}

namespace ScreenshotRender
{
juce::Image renderKeyboardPopup (int scale)
{
    return renderPopup<KeyboardMenu_PopupWndw, KeyboardMenu> (scale, chordIndex, 0, trackOneColour);
}

juce::Image renderKeyboardPopup2 (int scale)
{
    return renderPopup<KeyboardMenu_PopupWndw2, KeyboardMenu2> (scale, outputIndex, 2, trackThreeColour);
}

juce::Image renderKeyboardMenuSheet (int scale)
{
    return renderSheetInEditor ("Keyboard note menus: the two keyboard pop-ups and the chord-note item list",
                                keyboardMenuSheetSize, scale, buildKeyboardMenuSheet);
}
} // namespace ScreenshotRender
