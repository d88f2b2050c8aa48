/*
 * Clicks the keys, octave buttons and row buttons of pop-ups and checks which item index each
 * click writes into the menu. For a key in an octave that index is octave * 12 + key in the
 * output-note menu, and one more in the chord menu, whose index 0 is "-". A pop-up takes its
 * opening note from the menu when it is built, so a test selects first and calls popupOf
 * afterwards. A selection changed behind the pop-up's back, such as index 50 or 30, then serves as
 * a marker: it survives only if a click writes nothing.
 */
#include "panels/midi/KeyboardMenuFixture.h"

using KeyboardMenuPopup = KeyboardMenuFixture;

TEST_F (KeyboardMenuPopup, LaysOutKeysCloseStepperAndRow)
{
    auto& popup = popupOf (chordMenu (0));

    EXPECT_EQ (popup.getKeyPanel().getBounds(), juce::Rectangle<int> (29, 14, 168, 64));
    EXPECT_EQ (popup.getCloseButton().getBounds(), juce::Rectangle<int> (201, 10, 23, 17));
    EXPECT_EQ (popup.getOctaveStepper().getBounds(), juce::Rectangle<int> (9, 85, 208, 34));

    // Left to right, in the order of the row button numbers. Each place is 40 wide and each button
    // 39, so one pixel stays free between neighbours; "+1" is number 3 and starts at 13 + 120 =
    // 133.
    const char* texts[] { "-12", "-1", "Clear", "+1", "+12" };

    for (int i = 0; i < KeyboardMenuPopupBase::numRowButtons; ++i)
    {
        EXPECT_EQ (popup.getRowButton (i).getBounds(), juce::Rectangle<int> (13 + 40 * i, 126, 39, 17)) << i;
        EXPECT_EQ (popup.getRowButton (i).getButtonText(), juce::String (texts[i]));
        EXPECT_EQ (popup.getRowButton (i).getParentComponent(), &popup);
    }

    EXPECT_EQ (popup.getRowButton (KeyboardMenuPopupBase::clearButton).getTooltip(), juce::String ("Clear selected note"));
    EXPECT_EQ (popup.getCloseButton().getButtonText(), juce::String ("Close"));

    // The second family leaves the place of "Clear" empty.
    auto& popup2 = popupOf (outputNoteMenu (0));
    // The button object still exists in this family but has no parent, so it isn't shown. The
    // others don't close the gap: "+1" stays at 133.
    EXPECT_EQ (popup2.getRowButton (KeyboardMenuPopupBase::clearButton).getParentComponent(), nullptr);
    EXPECT_EQ (popup2.getRowButton (KeyboardMenuPopupBase::noteUpButton).getBounds(), juce::Rectangle<int> (133, 126, 39, 17));
}

TEST_F (KeyboardMenuPopup, OpensOnTheMenusNoteOrOnOctaveFiveWithoutOne)
{
    struct Case
    {
        bool outputMenu;
        int index;
        int key, octave;
    };

    // Key -1 means that no key is lit. Chord index 60 and output index 59 are the same note, 59 =
    // 4 * 12 + 11, so both light B in octave 4. Note 127 = 10 * 12 + 7 is the highest and lights G
    // in octave 10. Chord index 0 and output index -1 hold no note and give octave 5.
    const Case cases[] {
        { false, 0, -1, 5 }, { false, 60, 11, 4 }, { false, 61, 0, 5 }, { false, 1, 0, 0 }, { false, 128, 7, 10 },
        { true, 0, 0, 0 }, { true, -1, -1, 5 }, { true, 59, 11, 4 }, { true, 127, 7, 10 },
    };

    for (const auto& c : cases)
    {
        // The two pop-up types differ, so both branches are cast to the common base to give the
        // conditional one type.
        auto& popup = c.outputMenu ? static_cast<KeyboardMenuPopupBase&> (popupOf (outputNoteMenu (c.index)))
                                   : static_cast<KeyboardMenuPopupBase&> (popupOf (chordMenu (c.index)));
        const auto where = juce::String (c.outputMenu ? "output menu " : "chord menu ") + juce::String (c.index);

        EXPECT_EQ (popup.getOpeningIndex(), c.index) << where;
        EXPECT_EQ (popup.getKeyPanel().getSelectedKey(), c.key) << where;
        // litOctave also fails the test if two octave buttons are lit or if the lit one differs
        // from currentOctave.
        EXPECT_EQ (litOctave (popup), c.octave) << where;
    }
}

TEST_F (KeyboardMenuPopup, SemitoneStepsCarryIntoTheNextOctaveWhileThereIsOne)
{
    struct Case
    {
        const char* name;
        int startIndex;
        int octaveClick;   // an octave button clicked first, or -1
        int rowButton;
        int key, octave, index;
    };

    using P = KeyboardMenuPopupBase;
    // At either end of the octaves a semitone step wraps the key and keeps the octave: "C0 -1"
    // gives B in octave 0, index 0 * 12 + 11 + 1 = 12. In between it carries: "B4 +1" goes from
    // index 60 to 5 * 12 + 0 + 1 = 61. An octave step keeps the key, so "E5 +12" gives 6 * 12 + 4
    // + 1 = 77. "G10 +12" has no octave above and stays at 128.
    const Case cases[] {
        // B in octave 10 writes note 127; "+1" gives C in octave 10, note 120.
        { "B10 +1", 120, 10, P::noteUpButton, 0, 10, 121 },
        { "C0 -1", 1, -1, P::noteDownButton, 11, 0, 12 },
        { "B4 +1", 60, -1, P::noteUpButton, 0, 5, 61 },
        { "C5 -1", 61, -1, P::noteDownButton, 11, 4, 60 },
        { "E5 +12", 65, -1, P::octaveUpButton, 4, 6, 77 },
        { "E5 -12", 65, -1, P::octaveDownButton, 4, 4, 53 },
        { "G10 +12", 128, -1, P::octaveUpButton, 7, 10, 128 },
    };

    for (const auto& c : cases)
    {
        auto& menu = chordMenu (c.startIndex);
        auto& popup = popupOf (menu);

        if (c.octaveClick >= 0)
        {
            click (popup.getOctaveStepper().getOctaveButton (c.octaveClick));
            // B in octave 10 would be note 10 * 12 + 11 = 131, so 127 is written, which is index
            // 128 here. Only the written note is clamped. B stays lit, and the following step
            // counts from B and not from G.
            EXPECT_EQ (menu.getSelectedItemIndex(), 128) << c.name << ": clamped to note 127";
        }

        click (popup.getRowButton (c.rowButton));
        EXPECT_EQ (popup.getKeyPanel().getSelectedKey(), c.key) << c.name;
        EXPECT_EQ (litOctave (popup), c.octave) << c.name;
        EXPECT_EQ (menu.getSelectedItemIndex(), c.index) << c.name;
    }
}

TEST_F (KeyboardMenuPopup, TheSecondFamilyCountsNotesFromIndexZero)
{
    auto& menu = outputNoteMenu (0);
    auto& popup = popupOf (menu);

    // There is no octave below 0, so the step from C wraps to B in the same octave: 0 * 12 + 11 =
    // 11, without the extra one of the chord menu.
    click (popup.getRowButton (KeyboardMenuPopupBase::noteDownButton));
    EXPECT_EQ (menu.getSelectedItemIndex(), 11) << "C in octave 0 goes to B, note 11";

    click (popup.getKeyPanel().getKey (4));
    click (popup.getOctaveStepper().getOctaveButton (10));
    // E is kept from the key click and the octave comes from the button: 10 * 12 + 4 = 124.
    EXPECT_EQ (menu.getSelectedItemIndex(), 124);

    click (popup.getKeyPanel().getKey (9));
    // 10 * 12 + 9 = 129 lies above the last note.
    EXPECT_EQ (menu.getSelectedItemIndex(), 127) << "A in octave 10 is clamped to note 127";
    // The item's name says octave 8 while the pop-up's button is octave 10, so the note names and
    // the octave buttons don't count from the same start.
    EXPECT_EQ (menu.getText(), juce::String ("G8"));
}

TEST_F (KeyboardMenuPopup, OctaveStepsAtTheEndsChangeAndWriteNothing)
{
    // Note 120 lies in octave 10 and note 3 in octave 0, the two ends. The casts to int give both
    // pairs one type, which the braced list needs.
    for (const auto& [startNote, button] : { std::pair { 120, (int) KeyboardMenuPopupBase::octaveUpButton },
                                             std::pair { 3, (int) KeyboardMenuPopupBase::octaveDownButton } })
    {
        auto& menu = outputNoteMenu (startNote);
        ChangeCount count (menu);
        auto& popup = popupOf (menu);
        const auto octave = litOctave (popup);

        // Anything written would show here.
        menu.setSelectedItemIndex (50, juce::dontSendNotification);
        click (popup.getRowButton (button));

        EXPECT_EQ (litOctave (popup), octave) << startNote;
        EXPECT_EQ (menu.getSelectedItemIndex(), 50) << startNote;
        // The menu reports changes asynchronously, so waiting messages have to run before a count
        // of zero means anything.
        MessagePump::drain();
        EXPECT_EQ (count.changes, 0) << startNote;
    }
}

TEST_F (KeyboardMenuPopup, WithNoKeyLitEveryRowStepWritesIndexZero)
{
    using P = KeyboardMenuPopupBase;

    for (const auto button : { (int) P::noteUpButton, (int) P::noteDownButton, (int) P::octaveUpButton, (int) P::octaveDownButton })
    {
        auto& menu = chordMenu (0);
        auto& popup = popupOf (menu);
        // The pop-up was built on index 0 and has no key lit. Moving the menu to 50 afterwards
        // makes the write of index 0 visible, because 0 was selected already.
        menu.setSelectedItemIndex (50, juce::dontSendNotification);

        click (popup.getRowButton (button));
        EXPECT_EQ (popup.getKeyPanel().getSelectedKey(), -1) << button;
        EXPECT_EQ (menu.getSelectedItemIndex(), 0) << button;
        EXPECT_EQ (menu.getText(), juce::String ("-")) << button;

        // Index 0 isn't the same thing here: this menu has no "-" item, so a step without a lit
        // key selects note 0. Starting from -1 makes that write visible.
        auto& output = outputNoteMenu (-1);
        auto& popup2 = popupOf (output);
        click (popup2.getRowButton (button));
        EXPECT_EQ (output.getSelectedItemIndex(), 0) << button << ": note 0 in the output menu";
    }

    // The octave steps still move the octave.
    auto& menu = chordMenu (0);
    auto& popup = popupOf (menu);
    click (popup.getRowButton (KeyboardMenuPopupBase::octaveUpButton));
    // Without a note the pop-up opens on octave 5, so one step up lights 6 even though no key is
    // lit.
    EXPECT_EQ (litOctave (popup), 6);
}

TEST_F (KeyboardMenuPopup, ClearKeepsTheOctaveAndSelectsNoNote)
{
    auto& menu = chordMenu (65);
    auto& popup = popupOf (menu);

    click (popup.getRowButton (KeyboardMenuPopupBase::clearButton));
    EXPECT_EQ (popup.getKeyPanel().getSelectedKey(), -1);
    // Clear turns the key off but leaves the octave, which the next key click relies on.
    EXPECT_EQ (litOctave (popup), 5);
    EXPECT_EQ (menu.getSelectedItemIndex(), 0);

    // A key after Clear lands in the kept octave.
    click (popup.getKeyPanel().getKey (2));
    EXPECT_EQ (menu.getSelectedItemIndex(), 5 * 12 + 2 + 1);
}

TEST_F (KeyboardMenuPopup, KeyAndOctaveClicksWriteTheNoteAndTheLitOctaveWritesNothing)
{
    auto& menu = chordMenu (61);
    auto& popup = popupOf (menu);

    click (popup.getKeyPanel().getKey (4));
    EXPECT_EQ (menu.getSelectedItemIndex(), 65);

    menu.setSelectedItemIndex (30, juce::dontSendNotification);
    // Octave 5 is lit since opening, so this click must leave the marker 30 in place.
    click (popup.getOctaveStepper().getOctaveButton (5));
    EXPECT_EQ (menu.getSelectedItemIndex(), 30) << "the lit octave writes nothing";

    click (popup.getOctaveStepper().getOctaveButton (2));
    EXPECT_EQ (menu.getSelectedItemIndex(), 2 * 12 + 4 + 1);
    EXPECT_EQ (litOctave (popup), 2);

    menu.setSelectedItemIndex (30, juce::dontSendNotification);
    click (popup.getKeyPanel().getKey (4));
    // Keys and octave buttons differ here: a click on a key that is already lit still writes,
    // replacing the marker 30 by 2 * 12 + 4 + 1 = 29.
    EXPECT_EQ (menu.getSelectedItemIndex(), 29) << "the lit key writes its note again";
}

TEST_F (KeyboardMenuPopup, TheMenusListenerHearsOneAsynchronousChangePerClick)
{
    auto& menu = chordMenu (120);
    ChangeCount count (menu);
    auto& popup = popupOf (menu);

    // B in octave 9 with "+1": the octave carry and the key each write first.
    popup.getRowButton (KeyboardMenuPopupBase::noteUpButton).onClick();
    // C in octave 10 is 10 * 12 + 0 + 1 = 121. The menu's selection changes at once; only the
    // notification waits.
    EXPECT_EQ (menu.getSelectedItemIndex(), 121);
    EXPECT_EQ (count.changes, 0) << "not heard synchronously";
    EXPECT_TRUE (MessagePump::until ([&] { return count.changes >= 1; }));
    // Waiting for the first change isn't enough: a second one still in the queue has to get its
    // chance to be counted. The count of one shows that the writes of a single click are merged
    // into one notification.
    MessagePump::drain();
    EXPECT_EQ (count.changes, 1);

    click (popup.getKeyPanel().getKey (3));
    EXPECT_TRUE (MessagePump::until ([&] { return count.changes >= 2; }));
    MessagePump::drain();
    EXPECT_EQ (count.changes, 2);
    EXPECT_EQ (menu.getSelectedItemIndex(), 124);
}

TEST_F (KeyboardMenuPopup, APopupWhoseMenuIsGoneWritesNothing)
{
    auto& menu = chordMenu (61);
    auto& popup = popupOf (menu);
    // Deletes the menu only; the pop-up belongs to the fixture's own list and lives on with its
    // owner reading as null.
    chordMenus.removeObject (&menu);

    EXPECT_EQ (popup.getOwner(), nullptr);
    click (popup.getKeyPanel().getKey (4));
    click (popup.getRowButton (KeyboardMenuPopupBase::noteUpButton));
    click (popup.getRowButton (KeyboardMenuPopupBase::clearButton));
    click (popup.getOctaveStepper().getOctaveButton (7));
    EXPECT_EQ (litOctave (popup), 7) << "the pop-up itself still works";
}
