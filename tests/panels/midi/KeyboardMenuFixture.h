#pragma once

#include "editor/widgets/WidgetFixture.h"
#include "engine/NoteNameTable.h"
#include "panels/euclid/ChordNoteItems.h"
#include "panels/midi/KeyboardMenu.h"
#include "panels/midi/KeyboardMenu_PopupWndw.h"

#include <memory>

/** Keyboard note menus filled as their owners fill them, inside the open
    editor, and pop-ups built straight onto them. Clicks go through the
    buttons' own click messages, as a user's would. */
class KeyboardMenuFixture : public WidgetFixture
{
protected:
    /** A chord-note menu: "-" and the notes in octave submenus. */
    KeyboardMenu& chordMenu (int selectedIndex)
    {
        auto& menu = *chordMenus.add (new KeyboardMenu());
        ChordNoteItems::fill (menu);
        inEditor (menu);
        menu.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
        return menu;
    }

    /** A track's output-note menu: 128 flat items, id n + 1 for note n;
        -1 leaves nothing selected. */
    KeyboardMenu2& outputNoteMenu (int selectedIndex)
    {
        auto& menu = *outputMenus.add (new KeyboardMenu2());
        const juce::SharedResourcePointer<NoteNameTable> names;

        for (int n = 0; n < 128; ++n)
            menu.addItem (names->getName (n), n + 1);

        inEditor (menu);

        if (selectedIndex >= 0)
            menu.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);

        return menu;
    }

    template <class PopupType, class MenuType>
    PopupType& openOn (MenuType& menu)
    {
        auto popup = std::make_unique<PopupType> (menu, menu.getSelectedItemIndex(), 2, juce::Colour (0xffa1d8e6));
        popup->setSize (226, 157);
        auto& ref = *popup;
        popups.push_back (std::move (popup));
        return ref;
    }

    KeyboardMenu_PopupWndw& popupOf (KeyboardMenu& menu)     { return openOn<KeyboardMenu_PopupWndw> (menu); }
    KeyboardMenu_PopupWndw2& popupOf (KeyboardMenu2& menu)   { return openOn<KeyboardMenu_PopupWndw2> (menu); }

    /** A click as the user makes it: toggling, radio group and click message. */
    static void click (juce::Button& button)
    {
        button.triggerClick();
        MessagePump::drain();
    }

    static int litOctave (KeyboardMenuPopupBase& popup)
    {
        auto lit = -1;

        for (int i = 0; i < KeyboardMenu_OctButton::numOctaves; ++i)
            if (popup.getOctaveStepper().getOctaveButton (i).getToggleState())
            {
                EXPECT_EQ (lit, -1) << "two octave buttons lit";
                lit = i;
            }

        EXPECT_EQ (lit, popup.getOctaveStepper().currentOctave);
        return lit;
    }

    /** Counts the menu's change notifications. */
    struct ChangeCount : public juce::ComboBox::Listener
    {
        explicit ChangeCount (juce::ComboBox& b) : box (b)    { box.addListener (this); }
        ~ChangeCount() override                               { box.removeListener (this); }
        void comboBoxChanged (juce::ComboBox*) override       { ++changes; }

        juce::ComboBox& box;
        int changes = 0;
    };

    void TearDown() override
    {
        popups.clear();
        chordMenus.clear();
        outputMenus.clear();
        WidgetFixture::TearDown();
    }

    std::vector<std::unique_ptr<KeyboardMenuPopupBase>> popups;
    juce::OwnedArray<KeyboardMenu> chordMenus;
    juce::OwnedArray<KeyboardMenu2> outputMenus;
};
