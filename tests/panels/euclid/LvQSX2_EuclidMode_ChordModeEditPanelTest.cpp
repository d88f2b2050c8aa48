/*
 * Tests the chord edit window that a track's chord panel opens. The window has five note slots,
 * each holding a note number plus one, or 0 for none. Changes travel from a slot to the track's
 * parameter and on to the panel's menus, and back from the parameter to the slot, partly through
 * the message loop, which is why many checks wait. The tests cover note operations, layout,
 * colours, capture of played notes, preset files and octave names. Capture is shared state in the
 * processor: while a track owns it, incoming notes go to the window instead of the sequencer.
 */
#include "panels/euclid/ChordFixture.h"

#include "plugin/SafeXmlFile.h"

#include <functional>

using ChordEditWindowTest = ChordFixture;

TEST_F (ChordEditWindowTest, NoteOperationsOnTheFiveSlots)
{
    auto& window = openWindow();

    const auto generate = [] (int root, int octave, int type)
    {
        // Captures by value, because the returned action runs after generate has ended and its
        // arguments are gone.
        return [=] (Window& w)
        {
            w.getRootMenu().setSelectedItemIndex (root, juce::dontSendNotification);
            w.getOctaveMenu().setSelectedItemIndex (octave, juce::dontSendNotification);

            // ID 0 is a ComboBox's "nothing selected", so a negative type leaves the window
            // without a chord type.
            if (type < 0)
                w.getChordTypeMenu().setSelectedId (0, juce::dontSendNotification);
            else
                w.getChordTypeMenu().setSelectedItemIndex (type, juce::dontSendNotification);

            // The menus were set without notification; the chord is made only here, from what they
            // then show.
            w.generateChord();
        };
    };

    struct Case
    {
        const char* name;
        Slots before;
        std::function<void (Window&)> action;
        Slots after;
    };

    // A generated root is octave × 12 + root + 1. D in octave 5 is 60 + 2 + 1 = 63, and a minor
    // 7th adds 3, 7 and 10. B in octave 9 is 120; the upper notes of the 9th would pass 128 and
    // are left out. Shifts wrap within 1..128: 121 + 12 = 133 becomes 5, and 1 - 1 becomes 128,
    // while empty slots stay 0. Root Inv lifts the lowest note by 12 and sorts, so 61 65 68
    // becomes 65 68 73; a lone note stays, and equal notes are kept.
    const Case cases[] {
        { "Sort", { 0, 65, 0, 61, 68 }, [] (Window& w) { w.sortNotes(); }, { 61, 65, 68, 0, 0 } },
        { "Root Inv of C E G", { 61, 65, 68, 0, 0 }, [] (Window& w) { w.invertRoot(); }, { 65, 68, 73, 0, 0 } },
        { "Root Inv of one note", { 0, 61, 0, 0, 0 }, [] (Window& w) { w.invertRoot(); }, { 0, 61, 0, 0, 0 } },
        { "Root Inv from note 115", { 116, 120, 0, 0, 0 }, [] (Window& w) { w.invertRoot(); }, { 116, 120, 0, 0, 0 } },
        { "Root Inv of two Cs", { 61, 73, 0, 0, 0 }, [] (Window& w) { w.invertRoot(); }, { 73, 73, 0, 0, 0 } },
        { "+12 wraps", { 121, 0, 61, 0, 0 }, [] (Window& w) { w.shiftNotes (12); }, { 5, 0, 73, 0, 0 } },
        { "-1 wraps", { 1, 0, 0, 128, 0 }, [] (Window& w) { w.shiftNotes (-1); }, { 128, 0, 0, 127, 0 } },
        { "Generate D Minor 7th", { 5, 5, 5, 5, 5 }, generate (2, 5, 6), { 63, 66, 70, 73, 0 } },
        { "Generate B Major 9th at the top", { 0, 0, 0, 0, 9 }, generate (11, 9, 3), { 120, 124, 127, 0, 0 } },
        { "Generate without a chord type", { 61, 65, 68, 0, 0 }, generate (0, 5, -1), { 0, 0, 0, 0, 0 } },
        { "Eraser", { 61, 65, 68, 73, 77 }, [] (Window& w) { w.clearNotes(); }, { 0, 0, 0, 0, 0 } },
        { "Initialize", { 61, 65, 68, 73, 77 }, [] (Window& w) { w.handlePresetMenuResult (LvMidiFxPanelBase::initialiseId); },
          { 0, 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        // All five slots are written anew, so no case depends on the one before it.
        writeSlots (window, c.before);
        c.action (window);
        EXPECT_EQ (slotsOf (window), c.after) << c.name;
    }

    // The buttons run the same operations.
    writeSlots (window, { 61, 0, 0, 0, 0 });
    // The two clicks together add 12 - 1 = 11, from 61 to 72.
    click (window.getShiftButton (3));
    click (window.getShiftButton (1));
    EXPECT_EQ (slotsOf (window), (Slots { 72, 0, 0, 0, 0 }));
}

TEST_F (ChordEditWindowTest, StartsOnCOctavePlusThreeMajorAndGeneratesFromThere)
{
    auto& window = openWindow();

    EXPECT_EQ (window.getRootMenu().getText(), juce::String ("C"));
    EXPECT_EQ (window.getOctaveMenu().getText(), juce::String ("+3"));
    EXPECT_EQ (window.getChordTypeMenu().getText(), juce::String ("Major"));
    EXPECT_EQ (window.getChordTypeMenu().getNumItems(), 15);
    EXPECT_EQ (window.getKeyButton().getToggleState(), false);

    // Root C is index 0 and "+3" is octave index 5, so the root is 5 × 12 + 0 + 1 = 61; Major adds
    // 4 and 7.
    click (window.getGenerateButton());
    EXPECT_EQ (slotsOf (window), (Slots { 61, 65, 68, 0, 0 }));
}

TEST_F (ChordEditWindowTest, SlotsLightTheirKeysAndReachTheOpenerAtOnce)
{
    // The panel is made first, for track 2, and the notes are set before the window opens: the
    // window has to pick them up as it opens. openWindow then uses the same panel.
    chordPanel (2);
    setChordValue (2, 0, 61.0f);
    setChordValue (2, 1, 65.0f);
    setChordValue (2, 2, 68.0f);
    auto& window = openWindow (2);

    std::vector<int> litWhite, litBlack;

    for (int i = 0; i < Window::numWhiteKeys; ++i)
        if (window.getWhiteKey (i).getToggleState())
            litWhite.push_back (i);

    for (int i = 0; i < Window::numBlackKeys; ++i)
        if (window.getBlackKey (i).getToggleState())
            litBlack.push_back (i);

    // An octave has 7 white keys, so note 60 is white key 5 × 7 = 35; E and G are two and four
    // further on.
    EXPECT_EQ (litWhite, (std::vector<int> { 35, 37, 39 }));
    EXPECT_TRUE (litBlack.empty());

    // Note 61 (C#) in slot 4, picked as the keyboard pop-up picks it.
    window.getNoteMenu (3).setSelectedItemIndex (62, juce::sendNotificationAsync);
    EXPECT_FALSE (window.getBlackKey (25).getToggleState()) << "the keyboard follows 100 ms later";

    // The menu notifies asynchronously, so the parameter changes only once messages run.
    EXPECT_TRUE (MessagePump::until ([&] { return chordValue (2, 3) == 62.0f; }));
    EXPECT_EQ (panel->getNoteMenu (3).getSelectedItemIndex(), 62);
    EXPECT_TRUE (MessagePump::until ([&] { return window.getBlackKey (25).getToggleState(); }));

    // And the other way: the host moves a parameter, the window follows.
    setChordValue (2, 4, 128.0f);
    // 128 is note 127, the top G: ten octaves of 7 white keys and four more make it key 74, the
    // last.
    EXPECT_TRUE (MessagePump::until ([&] { return window.readSlot (4) == 128; }));
    EXPECT_TRUE (MessagePump::until ([&] { return window.getWhiteKey (74).getToggleState(); }));
}

TEST_F (ChordEditWindowTest, LaysOutAtTheEditorsBaseSize)
{
    auto& window = openWindow();
    // The numbers below hold only for this size.
    ASSERT_EQ (window.getBounds().getWidth(), 1222);
    ASSERT_EQ (window.getHeight(), 314);

    EXPECT_EQ (window.getWhiteKey (0).getBounds().getWidth(), 14);
    EXPECT_EQ (window.getWhiteKey (0).getHeight(), 75);
    // White keys are 14 px wide and 15 apart, which leaves a 1 px gap.
    EXPECT_EQ (window.getWhiteKey (1).getX() - window.getWhiteKey (0).getX(), 15);
    EXPECT_EQ (window.getBlackKey (0).getWidth(), 12);
    EXPECT_EQ (window.getBlackKey (0).getHeight(), 45);
    EXPECT_EQ (window.getBlackKey (0).getX(), window.getWhiteKey (0).getX() + 9);
    // C# and D# are black keys 0 and 1. E has none after it, so black key 2 belongs to F, white
    // key 3.
    EXPECT_EQ (window.getBlackKey (2).getX(), window.getWhiteKey (3).getX() + 9) << "F# sits after F";
    EXPECT_EQ (window.getOctaveLabelArea (0).getHeight(), 20);
    EXPECT_EQ (window.getOctaveLabelArea (0).getWidth(), 7 * 15);
    // The top octave ends at G, so its label spans five white keys, 70 to 74, instead of seven.
    EXPECT_EQ (window.getOctaveLabelArea (10).getRight(), window.getWhiteKey (74).getRight());
    EXPECT_EQ (window.getCloseButton().getBounds(), juce::Rectangle<int> (1218 - 12 - 25 + 2, 12 + 290 - 25, 25, 25));

    // The controls share a grid: columns are multiples of 88 px from x = 391, and rows are 32 px
    // apart, 26 px high with a 6 px gap.
    EXPECT_EQ (window.getRootMenu().getBounds(), juce::Rectangle<int> (391, 133, 88, 26));
    EXPECT_EQ (window.getChordTypeMenu().getBounds(), juce::Rectangle<int> (391 + 176, 133, 176, 26));
    EXPECT_EQ (window.getGenerateButton().getBounds(), juce::Rectangle<int> (391 + 352, 133, 88, 26));
    EXPECT_EQ (window.getShiftButton (0).getBounds(), juce::Rectangle<int> (391, 165, 88, 26));
    EXPECT_EQ (window.getRootInvButton().getBounds(), juce::Rectangle<int> (391 + 176, 165, 88, 26));
    EXPECT_EQ (window.getPresetButton().getBounds(), juce::Rectangle<int> (391, 197, 264, 26));
    EXPECT_EQ (window.getPrevButton().getBounds(), juce::Rectangle<int> (391 + 264, 197, 44, 26));
    EXPECT_EQ (window.menuButton.getBounds(), juce::Rectangle<int> (391 + 352, 197, 88, 26));

    EXPECT_EQ (window.getNoteLabel (0).getBounds(), juce::Rectangle<int> (347, 242, 91, 23));
    EXPECT_EQ (window.getNoteMenu (0).getBounds(), juce::Rectangle<int> (347, 267, 91, 23));
    // The five slots are 91 px wide and 109 apart.
    EXPECT_EQ (window.getNoteMenu (4).getX(), 347 + 4 * 109);
    EXPECT_EQ (window.getKeyButton().getBounds(), juce::Rectangle<int> (347 - 11 - 36, 267, 36, 23));
    EXPECT_EQ (window.getSortButton().getBounds(), juce::Rectangle<int> (347 + 5 * 109, 267, 36, 23));
    EXPECT_EQ (window.getEraserButton().getBounds(), juce::Rectangle<int> (347 + 5 * 109 + 36 + 11, 267, 36, 23));
}

TEST_F (ChordEditWindowTest, OpensAtTheEditButtonInTheTrackColour)
{
    const juce::Colour colour (0xff3090c0);
    // Set before the window opens, since both the box and the lit keys are expected to take their
    // colours from it.
    editor->setTrackColour (1, colour);
    auto& window = openWindow (1);
    auto* b = box();
    ASSERT_NE (b, nullptr);

    EXPECT_EQ (b->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff121212));
    // The outline is the track colour with each channel at two thirds: 0x30, 0x90, 0xc0 become
    // 0x20, 0x60, 0x80.
    EXPECT_EQ (b->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff206080));
    // Each channel moves about a tenth of its way towards 255, so 0x30 (48) becomes 0x42 (66).
    EXPECT_EQ (window.getWhiteKey (0).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff429ac5))
        << "the lit keys are the track colour, lighter";

    click (window.getCloseButton());
    // The box goes through the message loop, not within the click.
    EXPECT_TRUE (MessagePump::until ([&] { return box() == nullptr; }));
}

//==============================================================================
TEST_F (ChordEditWindowTest, PlayedNotesBecomeTheChordAndNeverReachTheSequencer)
{
    auto& window = openWindow (2);
    // Stands for a track that is waiting for a played pitch. Two inputs must not wait for the
    // keyboard at once, so Key has to end this one.
    processor->pitchKeyTrack = 4;

    click (window.getKeyButton());
    ASSERT_TRUE (window.getKeyButton().getToggleState());
    // Tracks count from 0 here, and -1 means that nobody is capturing.
    EXPECT_EQ (processor->chordCaptureTrack.load(), 2);
    EXPECT_EQ (processor->pitchKeyTrack.load(), -1) << "the waiting track-pitch input was cancelled";

    // Seven notes, unsorted and with 60 twice. The repeat is dropped, and the rest go in ascending
    // order, each plus one, until the five slots are full; 79 finds no room.
    playNotes ({ 64, 60, 67, 60, 72, 76, 79 });
    EXPECT_EQ (notesPassedOn(), 0);

    // processBlock only stores the notes; the window takes them later, while messages run.
    EXPECT_TRUE (MessagePump::until ([&] { return slotsOf (window) == Slots { 61, 65, 68, 73, 77 }; }));
    EXPECT_TRUE (MessagePump::until ([&] { return panelSlots() == Slots { 61, 65, 68, 73, 77 }; }));
    EXPECT_EQ (chordValue (2, 4), 77.0f);

    // Key stays on: the next chord replaces the slots.
    playNotes ({ 74, 62 });
    // Two notes fill two slots, and the other three are emptied, so nothing of the longer chord
    // before it remains.
    EXPECT_TRUE (MessagePump::until ([&] { return slotsOf (window) == Slots { 63, 75, 0, 0, 0 }; }));

    click (window.getKeyButton());
    EXPECT_EQ (processor->chordCaptureTrack.load(), -1);
    // With capture off, the note counts as passed on to the sequencer.
    playNotes ({ 60 });
    EXPECT_EQ (notesPassedOn(), 1);
}

TEST_F (ChordEditWindowTest, ClosingTheWindowEndsItsCapture)
{
    // The ways a window can go: by its own button, after its panel has already been destroyed, or
    // together with the editor while the panel still lives.
    enum class How { closeButton, ownerGoneFirst, editorClosed };

    for (const auto how : { How::closeButton, How::ownerGoneFirst, How::editorClosed })
    {
        SCOPED_TRACE ((int) how);

        if (editor == nullptr)
            openEditor().setSize (1260, 785);

        auto& window = openWindow (5);
        click (window.getKeyButton());
        ASSERT_EQ (processor->chordCaptureTrack.load(), 5);

        // Notes played but not yet taken must not turn up in a later capture.
        playNotes ({ 50 });
        ASSERT_EQ (notesPassedOn(), 0);

        if (how == How::closeButton)
        {
            click (window.getCloseButton());
            ASSERT_TRUE (MessagePump::until ([&] { return box() == nullptr; }));
        }
        else if (how == How::ownerGoneFirst)
        {
            // The panel goes first, so the window has to end the capture without the help of its
            // opener.
            panel.reset();
            editor->getPopupKeeper().closeAll();
        }
        else
        {
            // Here the window goes first, along with the editor's other pop-ups.
            closeEditor();
            panel.reset();
        }

        // All three traces of a capture must be gone: its track, the ready flag and the stored
        // notes, such as the 50 played above.
        EXPECT_EQ (processor->chordCaptureTrack.load(), -1);
        EXPECT_FALSE ((bool) processor->euclidData.chordCaptureReady);

        juce::Array<int> left;
        processor->euclidData.takeChordCaptureNotes (left);
        EXPECT_TRUE (left.isEmpty());

        playNotes ({ 60 });
        EXPECT_EQ (notesPassedOn(), 1) << "the sequencer hears the keyboard again";

        // chordPanel makes a panel only when there is none, so one left over from this round would
        // be used again in the next.
        panel.reset();
    }
}

// A closing window may end the capture only if the capture is still its own track's. Clearing it
// regardless would cut off the window that has taken over and lose the notes already stored for
// it.
TEST_F (ChordEditWindowTest, AClosingWindowLeavesAnotherTracksCaptureAlone)
{
    auto& window = openWindow (1);
    click (window.getKeyButton());

    // Another chord panel's window took the capture over meanwhile.
    processor->chordCaptureTrack = 6;
    processor->euclidData.pushChordCaptureNote (40);

    panel.reset();
    editor->getPopupKeeper().closeAll();

    EXPECT_EQ (processor->chordCaptureTrack.load(), 6);
    juce::Array<int> kept;
    processor->euclidData.takeChordCaptureNotes (kept);
    EXPECT_EQ (kept, juce::Array<int> ({ 40 }));
    // No window stands behind track 6 in this test, so the capture is ended by hand.
    processor->chordCaptureTrack = -1;
}

//==============================================================================
TEST_F (ChordEditWindowTest, SavesTheFiveSlotsAsAChordPreset)
{
    const auto presets = folder.folder().getChildFile ("Chord");
    ASSERT_TRUE (presets.createDirectory());
    editor->getContext().settings.chordPresetFolder = presets.getFullPathName();

    auto& window = openWindow();
    writeSlots (window, { 61, 65, 68, 0, 0 });

    const auto file = presets.getChildFile ("Triad.chord");
    // With a current path set, Save writes to that file without asking for a name.
    window.currentPresetPath = file.getFullPathName();
    window.saveUnitPreset (LvMidiFxPanelBase::saveId);

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    // Once each CR LF pair is taken out, a line feed can remain only if it stood without a
    // carriage return.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends in CR LF";

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), juce::String ("Preset"));

    // The order counts as well as the values. Slots are stored as they are, note plus one, with 0
    // for an empty one.
    const std::pair<const char*, const char*> attributes[] { { "presetname", "Triad" }, { "chordnote1", "61" },
                                                             { "chordnote2", "65" }, { "chordnote3", "68" },
                                                             { "chordnote4", "0" }, { "chordnote5", "0" } };
    ASSERT_EQ (xml->getNumAttributes(), 6);

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (xml->getAttributeName (i), juce::String (attributes[i].first));
        EXPECT_EQ (xml->getAttributeValue (i), juce::String (attributes[i].second));
    }

    // The label takes the file's name without its extension.
    EXPECT_EQ (window.presetLabel.getText(), juce::String ("Triad"));
}

TEST_F (ChordEditWindowTest, LoadsOnlyTheFiveNotesAndRefusesUnsafeFiles)
{
    const auto presets = folder.folder().getChildFile ("Chord");
    ASSERT_TRUE (presets.createDirectory());
    editor->getContext().settings.chordPresetFolder = presets.getFullPathName();

    // The names begin with a, b and c, so that the scan lists them as presets 0, 1 and 2. This one
    // has an unexpected tag, which does not matter, and values that test the reading: " 61abc"
    // gives 61, "+65" gives 65, and "note" gives 0.
    presets.getChildFile ("a odd.chord")
        .replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Anything presetname=\"x\" chordnote1=\" 61abc\" "
                          "chordnote2=\"+65\" chordnote4=\"200\" chordnote5=\"note\"/>\r\n");
    // If the entity were expanded, slot 1 would read 73.
    presets.getChildFile ("b doctype.chord")
        .replaceWithText ("<?xml version=\"1.0\"?><!DOCTYPE Preset [<!ENTITY a \"73\">]>"
                          "<Preset chordnote1=\"&a;\"/>");

    juce::String big ("<Preset chordnote1=\"90\" pad=\"");
    // The padding alone is as long as the limit, so the whole file is over it.
    big << juce::String::repeatedString ("x", (int) SafeXmlFile::plainFileLimit) << "\"/>";
    presets.getChildFile ("c big.chord").replaceWithText (big);

    chordPanel (0);
    auto& window = openWindow();
    juce::PopupMenu list;
    // Fills presetPaths, which loadPresetAt indexes, so it has to run before any preset is loaded.
    window.scanPresetFolder (list, presets.getFullPathName());
    ASSERT_EQ (window.presetPaths.size(), 3);

    // Slot 4 held a note, then none: no item reads "-" (parameter 0) in the
    // track's own menus either way.
    for (const auto before : { 10, 0 })
    {
        writeSlots (window, { 10, 10, 10, before, 10 });
        // The slot changes must have reached the parameters first; otherwise a late one could land
        // after the load and overwrite it.
        ASSERT_TRUE (MessagePump::until ([&] { return chordValue (0, 4) == 10.0f && chordValue (0, 3) == (float) before; }));

        window.loadPresetAt (0);
        // 200 matches no menu item, so the window's slot has no selection, which reads as -1. The
        // parameter and the track's menu fall back to 0, checked below.
        EXPECT_EQ (slotsOf (window), (Slots { 61, 65, 0, -1, 0 })) << "missing or not a number: empty; outside 0..128: no item";

        EXPECT_TRUE (MessagePump::until ([&] { return panelSlots() == Slots { 61, 65, 0, 0, 0 }; })) << before;
        EXPECT_EQ (panel->getNoteMenu (3).getText(), juce::String ("-"));
        EXPECT_EQ (chordValue (0, 3), 0.0f);
        EXPECT_EQ (chordValue (0, 1), 65.0f);
    }

    // A known note in slot 1, which either refused file would replace: with 73 from the entity or
    // 90 from the large file.
    writeSlots (window, { 30, 0, 0, 0, 0 });
    window.loadPresetAt (1);
    window.loadPresetAt (2);
    EXPECT_EQ (slotsOf (window), (Slots { 30, 0, 0, 0, 0 })) << "refused files change nothing";
}

TEST (ChordPresetValues, ReadTheLeadingDecimalInteger)
{
    // Reading stops at the first character that is not a digit, and large numbers are held at
    // 1000000. 4294967357 is 2 to the 32nd plus 61: in a 32-bit integer that wrapped it would come
    // out as 61, a valid slot value.
    const std::pair<const char*, int> cases[] { { "61", 61 }, { "  7x", 7 }, { "+12", 12 }, { "-3", -3 }, { "", 0 },
                                                { "abc", 0 }, { "99999999999999", 1000000 }, { "4294967357", 1000000 } };

    for (const auto& [text, value] : cases)
        EXPECT_EQ (LvQSX2_EuclidMode_ChordModeEditPanel::parseSlotValue (text), value) << text;
}

//==============================================================================
// The host decides the octave numbering; the name table is built by the
// processor, its first holder, so the host is set before it exists.
class ChordWindowHostTest : public EditorFixture
{
};

TEST_F (ChordWindowHostTest, OctaveSelectorFollowsTheHostsNumbering)
{
    using Host = juce::PluginHostType;

    struct Case
    {
        Host::HostType host;
        const char* first;
        const char* last;
        const char* initial;
    };

    // The selected item is index 5 for every host and only its name moves: -2 + 5 = +3, -1 + 5 =
    // +4, 0 + 5 = +5. The last of the ten is the first plus 9.
    const Case cases[] { { Host::UnknownHost, "-2", "+7", "+3" },
                         { Host::Reaper, "-1", "+8", "+4" },
                         { Host::FruityLoops, "0", "+9", "+5" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.first);
        // Comes before openEditor, so that the processor finds the new host when it builds the
        // name table.
        HostTypeQuery::overrideForTesting (c.host);
        openEditor().setSize (1260, 785);

        {
            LvQSX2_EuclidMode_ChordModePanel chords (&processor->euclidData);
            chords.attachParameters (editor->getContext().parameters, {}, 0);
            mainPanel().addAndMakeVisible (chords);
            chords.openChordEditWindow();

            auto* window = openCallOutContent<LvQSX2_EuclidMode_ChordModeEditPanel>();
            ASSERT_NE (window, nullptr);
            auto& octave = window->getOctaveMenu();
            ASSERT_EQ (octave.getNumItems(), 10);
            EXPECT_EQ (octave.getItemText (0), juce::String (c.first));
            EXPECT_EQ (octave.getItemText (9), juce::String (c.last));
            EXPECT_EQ (octave.getText(), juce::String (c.initial));
            EXPECT_EQ (window->getOctaveLabel (0), juce::String (c.first));

            // The window goes while its opener still exists; chords is destroyed at the end of
            // this block.
            editor->getPopupKeeper().closeAll();
        }

        // The editor goes before its processor, and dropping the processor releases the name
        // table, so the next host's names are built anew.
        closeEditor();
        processor.reset();
    }
}
