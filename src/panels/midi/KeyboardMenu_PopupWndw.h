#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_CloseButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "panels/midi/KeyboardMenu_OctButton.h"
#include "panels/midi/KeyboardMenu_PopupWndw_KeyPanel.h"

#include <array>
#include <memory>

class KeyboardMenu;
class KeyboardMenu2;

/** The keyboard pop-up of a keyboard note menu: twelve keys, the octave row,
    the buttons "-12", "-1", "Clear", "+1", "+12" and "Close".

    Every click selects the matching item of the menu that opened it at once,
    with an asynchronous notification, so the menu's listeners and
    attachments hear one change per click and read the final note. Closing
    writes nothing. The pop-up works with item indexes only: the value of
    MIDI note 0 is firstNoteIndex (the key panel's), index 0 is what an unlit
    keyboard writes.

    A call-out box owns the pop-up; the pop-up holds its menu by safe pointer
    and writes nothing once the menu is gone (the editor closed, or the panel
    holding the menu was rebuilt).
*/
class KeyboardMenuPopupBase : public LvQsx2_GuiBase
{
public:
    ~KeyboardMenuPopupBase() override;

    enum RowButtonIndex
    {
        octaveDownButton = 0,
        noteDownButton,
        clearButton,
        noteUpButton,
        octaveUpButton,
        numRowButtons
    };

    /** Selects in the menu the item of the lit key in the lit octave, or
        index 0 with no key lit; an index the menu lacks selects nothing. */
    void writeNoteToMenu();

    /** Moves the lit key a semitone, carrying into the next octave while
        there is one, then writes the note; with no key lit it writes index 0. */
    void shiftNote (bool up);

    KeyboardMenuKeyPanelBase& getKeyPanel() noexcept          { return *keyPanel; }
    KeyboardMenu_OctButton& getOctaveStepper() noexcept       { return octaveStepper; }
    juce::TextButton& getRowButton (int index)                { return rowButtons[(size_t) index]; }
    juce::TextButton& getCloseButton() noexcept               { return closeButton; }
    int getOpeningIndex() const noexcept                      { return openingIndex; }

    /** The menu written to, or nullptr once it is gone. */
    juce::ComboBox* getOwner() const noexcept                 { return owner.getComponent(); }

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    KeyboardMenuPopupBase (std::unique_ptr<KeyboardMenuKeyPanelBase> keyPanel, juce::ComboBox& owner,
                           int openingIndex, juce::Colour keyColour, bool withClear);

private:
    void setUpRowButton (juce::TextButton& button, const juce::String& text, int connectedEdges);

    juce::SharedResourcePointer<LvCLAF_DirButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_CloseButton> closeLook;
    std::unique_ptr<KeyboardMenuKeyPanelBase> keyPanel;
    KeyboardMenu_OctButton octaveStepper;
    juce::Component::SafePointer<juce::ComboBox> owner;
    std::array<juce::TextButton, numRowButtons> rowButtons;
    juce::TextButton closeButton;
    const int openingIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenuPopupBase)
};

/** The pop-up of a KeyboardMenu (chord notes): index 0 is no note, index
    n + 1 note n. "Clear" selects the no-note item. */
class KeyboardMenu_PopupWndw : public KeyboardMenuPopupBase
{
public:
    KeyboardMenu_PopupWndw (KeyboardMenu& owner, int openingIndex, int trackIndex, juce::Colour keyColour);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_PopupWndw)
};

/** The pop-up of a KeyboardMenu2 (a grid track's output note): index n is
    note n. There is no "Clear": its place in the row stays empty. */
class KeyboardMenu_PopupWndw2 : public KeyboardMenuPopupBase
{
public:
    KeyboardMenu_PopupWndw2 (KeyboardMenu2& owner, int openingIndex, int trackIndex, juce::Colour keyColour);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_PopupWndw2)
};
