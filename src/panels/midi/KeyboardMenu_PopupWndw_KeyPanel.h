#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_ScaleKeyButton.h"

#include <array>

/** One octave of twelve keys in a keyboard note menu's pop-up: it shows the
    pitch class of the menu's note and picks a new one.

    The keys form one radio group, so at most one is lit. A click on a key
    (the lit one too) has the pop-up above write its note to the menu; so does
    lighting a key with setSelectedKey and sendNotification. The two menus
    number their items differently, so each pop-up has its own twin of this
    panel: the value a panel takes is the item index of its menu, and
    firstNoteValue is the value of MIDI note 0 (1 when index 0 is "no note").
*/
class KeyboardMenuKeyPanelBase : public LvQsx2_GuiBase
{
public:
    ~KeyboardMenuKeyPanelBase() override;

    static constexpr int numKeys = 12;

    /** Lights the key of an item index, or no key for an index below
        firstNoteValue. With sendNotification a key that comes on clicks, and
        so writes its note; a key already on does nothing. */
    void setSelectedKey (int value, juce::NotificationType notification);

    /** The lit key's pitch class, 0 to 11, or -1 when none is lit. */
    int getSelectedKey() const;

    /** Puts each key's note name where the key look reads it. */
    void refreshKeyLabels();

    /** The last value given to setSelectedKey. */
    int getLastValue() const noexcept      { return lastValue; }
    int getTrackIndex() const noexcept     { return trackIndex; }
    int getFirstNoteValue() const noexcept { return firstNoteValue; }

    /** The key of pitch class 0 to 11. */
    juce::TextButton& getKey (int pitchClass);

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    KeyboardMenuKeyPanelBase (int trackIndex, juce::Colour keyColour, int firstNoteValue);

private:
    void setUpKey (juce::TextButton& key, bool white, juce::Colour keyColour);

    juce::SharedResourcePointer<LvCLAF_ScaleKeyButton> keyLook;
    std::array<juce::TextButton, 7> whiteKeys;
    std::array<juce::TextButton, 5> blackKeys;
    static constexpr std::array<int, 7> whiteNotes { 0, 2, 4, 5, 7, 9, 11 };
    static constexpr std::array<int, 5> blackNotes { 1, 3, 6, 8, 10 };
    static constexpr std::array<const char*, numKeys> noteNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    int lastValue = 0;
    const int trackIndex;
    const int firstNoteValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenuKeyPanelBase)
};

/** The keys of KeyboardMenu_PopupWndw: value 0 is no note, value n + 1 note n. */
class KeyboardMenu_PopupWndw_KeyPanel : public KeyboardMenuKeyPanelBase
{
public:
    KeyboardMenu_PopupWndw_KeyPanel (int trackIndex, juce::Colour keyColour);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_PopupWndw_KeyPanel)
};

/** The keys of KeyboardMenu_PopupWndw2: value n is note n, below 0 no note. */
class KeyboardMenu_PopupWndw_KeyPanel2 : public KeyboardMenuKeyPanelBase
{
public:
    KeyboardMenu_PopupWndw_KeyPanel2 (int trackIndex, juce::Colour keyColour);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_PopupWndw_KeyPanel2)
};
