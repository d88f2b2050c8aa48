/*
 * Shows a note's pitch class on twelve keys and reports a newly picked one. Everything hangs on a
 * key coming on: the radio group puts the previous key out, and the new key's onClick finds the
 * pop-up above and has it write the note. The menu's value comes in through setSelectedKey, which
 * subtracts firstNoteValue and lights the key of the remainder. The two constructors at the end
 * differ in that offset alone.
 */
#include "panels/midi/KeyboardMenu_PopupWndw_KeyPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/midi/KeyboardMenu_PopupWndw.h"

namespace
{
    // Radio groups work among the children of one parent, so two panels can share this id without
    // putting out each other's keys.
    constexpr int keyRadioGroup = 1000;
}

KeyboardMenuKeyPanelBase::KeyboardMenuKeyPanelBase (int track, juce::Colour keyColour, int firstValue)
    : trackIndex (track),
      firstNoteValue (firstValue)
{
    for (auto& key : whiteKeys)
        setUpKey (key, true, keyColour);

    // Added after the white keys, so they lie above them.
    for (auto& key : blackKeys)
        setUpKey (key, false, keyColour);
}

KeyboardMenuKeyPanelBase::~KeyboardMenuKeyPanelBase()
{
    // The shared look is deleted with its last SharedResourcePointer, so the keys drop their
    // pointers to it first.
    for (auto& key : whiteKeys)
        key.setLookAndFeel (nullptr);

    for (auto& key : blackKeys)
        key.setLookAndFeel (nullptr);
}

void KeyboardMenuKeyPanelBase::setUpKey (juce::TextButton& key, bool white, juce::Colour keyColour)
{
    addAndMakeVisible (key);
    key.setButtonText ({});
    key.setRadioGroupId (keyRadioGroup);
    key.setLookAndFeel (&keyLook.getObject());
    // Together with the radio group id this makes a click turn the key on and never off, so a
    // click on the lit key still passes the toggle check in onClick.
    key.setClickingTogglesState (true);
    key.setTooltip ({});
    key.getProperties().set (LvStyleProp::bgcolor, "ff121212");
    key.getProperties().set ("wkeyflag", white ? 1 : 0);

    key.setColour (juce::TextButton::buttonOnColourId, keyColour);
    key.setColour (juce::TextButton::buttonColourId, juce::Colour (white ? 0xff787878 : 0xff121212));
    key.setColour (juce::TextButton::textColourOffId, juce::Colour (white ? 0xff202020 : 0xff656565));
    key.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));

    // A key that goes off because another came on clicks too: only the key
    // that is now lit has a note to write.
    key.onClick = [this, &key]
    {
        if (! key.getToggleState())
            return;

        if (auto* popup = findParentComponentOfClass<KeyboardMenuPopupBase>())
            popup->writeNoteToMenu();
    };
}

juce::TextButton& KeyboardMenuKeyPanelBase::getKey (int pitchClass)
{
    // The clamp turns 12 into 11 and -1 into 0. The two note tables cover 0 to 11 between them, so
    // one of the loops finds a match: 6 is missing from whiteNotes and is blackNotes[2].
    const auto pc = juce::jlimit (0, numKeys - 1, pitchClass);

    for (size_t i = 0; i < whiteNotes.size(); ++i)
        if (whiteNotes[i] == pc)
            return whiteKeys[i];

    for (size_t i = 0; i < blackNotes.size(); ++i)
        if (blackNotes[i] == pc)
            return blackKeys[i];

    jassertfalse;
    return whiteKeys[0];
}

void KeyboardMenuKeyPanelBase::setSelectedKey (int value, juce::NotificationType notification)
{
    lastValue = value;
    const auto note = value - firstNoteValue;

    // This case must come before the remainder: -1 % 12 is -1 in C++, which getKey would clamp to
    // 0 and light C. No key takes over here, so each is put out by hand, silently, and nothing
    // gets written.
    if (note < 0)
    {
        for (auto& key : whiteKeys)
            key.setToggleState (false, juce::dontSendNotification);

        for (auto& key : blackKeys)
            key.setToggleState (false, juce::dontSendNotification);
    }
    else
    {
        // Value 61 is note 60 with firstNoteValue 1 and lights C; with firstNoteValue 0 it is note
        // 61 and lights C#. The radio group puts out the key that was lit.
        getKey (note % numKeys).setToggleState (true, notification);
    }

    refreshKeyLabels();
}

int KeyboardMenuKeyPanelBase::getSelectedKey() const
{
    for (size_t i = 0; i < whiteKeys.size(); ++i)
        if (whiteKeys[i].getToggleState())
            return whiteNotes[i];

    for (size_t i = 0; i < blackKeys.size(); ++i)
        if (blackKeys[i].getToggleState())
            return blackNotes[i];

    return -1;
}

void KeyboardMenuKeyPanelBase::refreshKeyLabels()
{
    for (int pc = 0; pc < numKeys; ++pc)
    {
        auto& key = getKey (pc);
        key.getProperties().set (LvStyleProp::dispnote, noteNames[(size_t) pc]);
        key.repaint();
    }
}

void KeyboardMenuKeyPanelBase::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
}

void KeyboardMenuKeyPanelBase::resized()
{
    const auto iw = getWidth() < 5 ? 0 : getWidth() - 4;
    const auto ih = getHeight() < 5 ? 0 : getHeight() - 4;
    const auto kw = (int) (0.131 * iw);
    // The 12 is six gaps of 2 pixels. At width 214, iw is 210, kw 27, the seven keys take 201, and
    // half of the 9 left over puts x0 at 6.
    const auto x0 = 2 + (iw - 7 * kw - 12) / 2;

    for (size_t i = 0; i < whiteKeys.size(); ++i)
        whiteKeys[i].setBounds (x0 + (int) i * (kw + 2), 2, kw, ih);

    // Each black key sits right of the middle of C, D, F, G and A in turn.
    constexpr std::array<size_t, 5> whiteKeyOnTheLeft { 0, 1, 3, 4, 5 };
    // With kw 27 a black key is 25 wide and starts 15 pixels into its white key, so it straddles
    // the gap to the next one.
    const auto bw = kw < 3 ? 0 : kw - 2;
    const auto bh = ih - (int) (0.4 * ih);

    for (size_t i = 0; i < blackKeys.size(); ++i)
        blackKeys[i].setBounds (whiteKeys[whiteKeyOnTheLeft[i]].getX() + kw / 2 + 2, 2, bw, bh);
}

//==============================================================================
KeyboardMenu_PopupWndw_KeyPanel::KeyboardMenu_PopupWndw_KeyPanel (int track, juce::Colour keyColour)
    : KeyboardMenuKeyPanelBase (track, keyColour, 1)
{
}

KeyboardMenu_PopupWndw_KeyPanel2::KeyboardMenu_PopupWndw_KeyPanel2 (int track, juce::Colour keyColour)
    : KeyboardMenuKeyPanelBase (track, keyColour, 0)
{
}
