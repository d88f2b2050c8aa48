/*
 * Checks the track setting panels from both ends: a change to a parameter or the loaded state must
 * show in the controls, and a use of the controls must reach the parameters, the saved state and
 * the MIDI output. Much of that travels through the message loop, so the helpers change something
 * and then pump messages until the effect appears. The audio tests call startProcessing first, and
 * runBlock gathers the output of successive blocks in one stream for the note pairing check. Two
 * tests build a panel without any editor, to show what it does on its own.
 */
#include "panels/grid/GridFixture.h"

#include "lookandfeel/HeadlessDisplay.h"
#include "model/Qsx2GlobalData.h"
#include "panels/grid/LvGridColours.h"
#include "panels/midi/KeyboardMenu_PopupWndw.h"
#include "support/NotePairing.h"
#include "support/PeerMouse.h"

/** The track setting panels of the real grid view: layout, note and channel
    bound to their parameters, the shift arrows, "Ear" and the stored name. */
class TrkSetting : public GridFixture
{
protected:
    TrkSettingPanel& setting (int track)   { return row (track).getCtrlPanel().getSettingPanel(); }

    float parameter (const juce::String& id)
    {
        auto* p = processor->valueTreeState.getParameter (id);
        // The parameter object keeps its value normalised to 0..1, so it is converted back to the
        // real range, such as 0..127 for a note.
        return p->convertFrom0to1 (p->getValue());
    }

    /** Waits for the note parameter of the track to read note. */
    bool noteReaches (int track, int note)
    {
        // Tracks count from 0 here but from 1 in parameter ids: track 0 is "trk1_note".
        const auto id = "trk" + juce::String (track + 1) + "_note";
        return MessagePump::until ([&] { return (int) parameter (id) == note; });
    }

    /** Sets a note and waits for the menu to show it. */
    void selectNote (int track, int note)
    {
        setParameter ("trk" + juce::String (track + 1) + "_note", (float) note);
        // The menu lists one item per note from 0 up, so its item index is the note number. The
        // wait makes sure that a following click starts from this note.
        ASSERT_TRUE (MessagePump::until ([&] { return setting (track).getNoteMenu().getSelectedItemIndex() == note; }));
    }

    /** A click on "Ear" as the button handles one, then the panel's answer. */
    void pressEar (int track)
    {
        auto& ear = setting (track).getEarButton();
        // The state is flipped before the notification goes out, so the panel's listener sees the
        // button on, as after a real click.
        ear.setToggleState (! ear.getToggleState(), juce::sendNotification);
        // The panel answers by switching the button off again, and that answer arrives through the
        // message loop.
        ASSERT_TRUE (MessagePump::until ([&] { return ! ear.getToggleState(); }));
        MessagePump::drain();
    }

    /** Types a name into the label as a user ends an edit. */
    static void typeName (TrkSettingPanel& panel, const juce::String& name)
    {
        auto& label = panel.getNameLabel();
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText (name, false);
        // False keeps the typed text; true would throw the edit away.
        label.hideEditor (false);
    }

    juce::MidiBuffer runBlock()
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        // The buffer goes in empty, so each event found in it afterwards comes from the processor.
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);
        // Sample positions restart at 0 in each block. Adding the running position puts them on
        // one time line, so a note-on can be paired with a note-off blocks later: the third block
        // starts at 1024.
        NotePairing::appendBlock (stream, midi, streamPosition);
        streamPosition += blockSize;
        return midi;
    }

    void startProcessing()
    {
        processor->setNonRealtime (true);
        processor->prepareToPlay (44100.0, blockSize);
    }

    /** The "in" attribute of node "tk<track>te" in the next saved state. */
    juce::String savedName (int track)
    {
        // Reads the name out of the binary state rather than the live tree, so it proves that the
        // name is really saved. The two fallback texts tell a missing attribute from a missing
        // node.
        juce::MemoryBlock chunk;
        processor->getStateInformation (chunk);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        auto* tree = xml != nullptr ? xml->getChildByName ("maintree") : nullptr;
        auto* node = tree != nullptr ? tree->getChildByName ("tk" + juce::String (track + 1) + "te") : nullptr;
        return node != nullptr ? node->getStringAttribute ("in", "<none>") : "<no node>";
    }

    static constexpr int blockSize = 512;
    // Output of all blocks run so far, in order, with streamPosition as the start of the next
    // block.
    std::vector<NotePairing::TimedMessage> stream;
    juce::int64 streamPosition = 0;
};

//==============================================================================
TEST (TrkSettingPanelAlone, LayoutAtTheControlPanelsSize)
{
    TrkSettingPanel panel;
    panel.setSize (145, 57);

    // The part is held by reference, so the second loop below reads the bounds after the panel has
    // been resized.
    struct Case
    {
        const char* what;
        juce::Component& part;
        juce::Rectangle<int> bounds;
    };

    // The "up" and "down" bounds are relative to the arrows component: "up" at 2, 2 lies at 94, 28
    // in the panel.
    auto& arrows = panel.getShiftArrows();
    const Case cases[] {
        { "Inst", panel.getInstCaption(), { 4, 5, 42, 17 } },
        { "name", panel.getNameLabel(), { 5, 26, 40, 22 } },
        { "Note", panel.getNoteCaption(), { 48, 5, 33, 17 } },
        { "Ear", panel.getEarButton(), { 82, 3, 26, 18 } },
        { "note menu", panel.getNoteMenu(), { 49, 26, 42, 22 } },
        { "arrows", arrows, { 92, 26, 14, 22 } },
        { "up", arrows.getArrow (NoteShiftArrow::up), { 2, 2, 10, 8 } },
        { "down", arrows.getArrow (NoteShiftArrow::down), { 2, 12, 10, 8 } },
        { "CH", panel.getChannelCaption(), { 110, 5, 30, 17 } },
        { "channel box", panel.getChannelBox(), { 110, 26, 30, 22 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.part.getBounds(), c.bounds) << c.what;

    EXPECT_FLOAT_EQ (panel.getNameLabel().getFont().getHeight(), 26.0f * 0.6f);
    EXPECT_EQ (panel.getNoteCaption().getText(), "Note");
    EXPECT_EQ (panel.getEarButton().getButtonText(), "Ear");
    EXPECT_EQ (arrows.getArrow (NoteShiftArrow::up).getButtonText(), "up");

    // Too small to hold anything: every part collapses instead of going negative.
    panel.setSize (3, 3);

    for (const auto& c : cases)
        EXPECT_TRUE (c.part.getWidth() >= 0 && c.part.getHeight() >= 0) << c.what;
}

TEST (TrkSettingPanelAlone, WithoutAnEditorTheColoursAreThePalettesAndEarAsksNobody)
{
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    TrkSettingPanel panel;
    // The track has to be set first, since the colour is looked up by track.
    panel.setTrack (2);
    panel.updateTrackColours();

    const auto colour = palette->getTrackColour (2);
    EXPECT_EQ (panel.getNoteMenu().findColour (juce::ComboBox::textColourId), colour);
    EXPECT_EQ (panel.getChannelBox().findColour (juce::ComboBox::arrowColourId), colour.withAlpha ((juce::uint8) 0x80));
    EXPECT_EQ (panel.getNameLabel().findColour (juce::Label::textColourId), colour);
    EXPECT_EQ (panel.getNoteMenu().keyColour, colour);
    // The arrows take a scaled form of the track colour, while the boxes and the label take it
    // unchanged.
    EXPECT_EQ (panel.getShiftArrows().getArrow (0).findColour (juce::TextButton::textColourOffId),
               LvGridColour::scaled (colour, 0.7692308f));

    // In the grid view the panel would switch the button off again; here it must stay on even
    // after all messages have run.
    panel.getEarButton().setToggleState (true, juce::sendNotification);
    MessagePump::drain();
    EXPECT_TRUE (panel.getEarButton().getToggleState()) << "no editor: the request is never made";
}

//==============================================================================
TEST_F (TrkSetting, NoteItemsFollowTheHostsOctaveNumbering)
{
    // The fixture already holds a processor, and its name table would keep the earlier numbering.
    // The editor goes first because it works on the processor.
    closeEditor();
    processor.reset();

    struct Case
    {
        std::optional<juce::PluginHostType::HostType> host;
        const char* note0;
        const char* note24;
        const char* note60;
    };

    // The octave is the note divided by 12, less an offset per host: note 60 gives 5, and offsets
    // 0, 1 and 2 make C5, C4 and C3. A minus sign stands before the letter. The empty host comes
    // last, so no particular host stays set after the loop.
    const Case cases[] {
        { juce::PluginHostType::FruityLoops, "C0", "C2", "C5" },
        { juce::PluginHostType::Reaper, "-C1", "C1", "C4" },
        { juce::PluginHostType::BitwigStudio, "-C2", "C0", "C3" },
        { std::nullopt, "-C2", "C0", "C3" },
    };

    for (const auto& c : cases)
    {
        // The name table is built by its first holder, the processor.
        HostTypeQuery::overrideForTesting (c.host);
        makeProcessor();
        openEditor();

        auto& menu = setting (0).getNoteMenu();
        ASSERT_EQ (menu.getNumItems(), 128);
        EXPECT_EQ (menu.getItemText (0), c.note0);
        EXPECT_EQ (menu.getItemText (24), c.note24);
        EXPECT_EQ (menu.getItemText (60), c.note60);
        // Ids are the note plus 1, because a combo box keeps id 0 for "nothing selected".
        EXPECT_EQ (menu.getItemId (60), 61);
        EXPECT_EQ (menu.getItemId (127), 128);

        closeEditor();
        processor.reset();
    }
}

TEST_F (TrkSetting, NoteAndChannelFollowTheirOwnTracksParameters)
{
    auto& channels = setting (4).getChannelBox();
    ASSERT_EQ (channels.getNumItems(), 16);
    EXPECT_EQ (channels.getItemText (0), "1");
    EXPECT_EQ (channels.getItemText (15), "16");
    EXPECT_EQ (channels.getItemId (15), 16);
    EXPECT_EQ (channels.getTooltip(), "Selects the output midi channel of this track");
    EXPECT_EQ (setting (4).getNoteMenu().getTooltip(), "Selects the output midi note of this track");
    EXPECT_EQ (setting (4).getNoteMenu().trackIndex, 4);

    // The channel parameter holds 0..15 for channels 1..16.
    setParameter ("trk5_ch", 8.0f);
    setParameter ("trk5_note", 72.0f);
    // Parameter value 8 must read "9" in the box. Waiting for both controls also gives a wrongly
    // connected neighbour time to change before the next check.
    ASSERT_TRUE (MessagePump::until ([&] { return channels.getText() == "9" && setting (4).getNoteMenu().getSelectedItemIndex() == 72; }));
    EXPECT_NE (setting (3).getChannelBox().getText(), "9");

    // The synchronous notification lets the parameter be read at once. Id 12 is stored as
    // parameter value 11, while the global data holds the channel itself, 12.
    channels.setSelectedId (12, juce::sendNotificationSync);
    EXPECT_EQ ((int) parameter ("trk5_ch"), 11);
    EXPECT_EQ (processor->globalData.channel[4].load(), 12);
}

//==============================================================================
TEST_F (TrkSetting, ShiftArrowsStepTheNoteWithinItsRange)
{
    struct Case
    {
        int start;
        int direction;
        int expected;
    };

    // One step each way inside the range, then one at each end, where the note must stay put and
    // not wrap round to the other end.
    const Case cases[] {
        { 60, NoteShiftArrow::up, 61 },
        { 60, NoteShiftArrow::down, 59 },
        { 127, NoteShiftArrow::up, 127 },
        { 0, NoteShiftArrow::down, 0 },
    };

    for (const auto& c : cases)
    {
        const auto where = juce::String (c.start) + (c.direction == NoteShiftArrow::up ? " up" : " down");
        auto& menu = setting (2).getNoteMenu();
        selectNote (2, c.start);
        // The click is delivered through the message loop, so the result is awaited rather than
        // read straight away.
        setting (2).getShiftArrows().getArrow (c.direction).triggerClick();
        EXPECT_TRUE (noteReaches (2, c.expected)) << where;
        EXPECT_EQ (menu.getSelectedItemIndex(), c.expected) << where;
    }

    // A menu showing no note (the note menu cannot be emptied from outside) steps to the first one.
    EXPECT_EQ (NoteShiftArrow::shiftedIndex (-1, NoteShiftArrow::up), 0);
    EXPECT_EQ (NoteShiftArrow::shiftedIndex (-1, NoteShiftArrow::down), 0);

    // Outside a setting panel the arrows reach no menu.
    NoteShiftArrow loose;
    // There is nothing to compare: the test passes when the call returns without a menu to act on.
    loose.shift (NoteShiftArrow::up);
}

TEST_F (TrkSetting, HoldingAnArrowStepsAtOnceThenAfter350MsThenEvery180Ms)
{
    // The repeat depends on a button that is really held down, so the mouse events go through the
    // editor's native window.
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto mouse = std::make_unique<PeerMouse> (*editor);
    ASSERT_NE (mouse->getPeer(), nullptr);

    auto& arrow = setting (0).getShiftArrows().getArrow (NoteShiftArrow::up);
    std::vector<double> shifts;
    const auto original = arrow.onClick;
    // Wraps the arrow's own handler: the time is noted first, then the original shift still runs,
    // so the note moves as usual.
    arrow.onClick = [&]
    {
        shifts.push_back (juce::Time::getMillisecondCounterHiRes());
        original();
    };

    // The first callback starts from note 30 with an empty log, so the logged steps and the final
    // note belong to the same press. The second ends the hold once three steps are logged.
    const auto pressed = mouse->holdUntil (arrow,
                                           [&]
                                           {
                                               selectNote (0, 30);
                                               shifts.clear();
                                           },
                                           [&] { return shifts.size() >= 3; });
    mouse.reset();

    ASSERT_GE (shifts.size(), 3u);
    // The framework's timers may fire a little early; the bounds tell the steps apart.
    EXPECT_LT (shifts[0] - pressed, 100.0) << "the press steps at once";
    // 300 lies well above the 180 ms of later repeats, so a first repeat at the short interval
    // would fail. There is no upper bound, which lets a slow machine pass.
    EXPECT_GE (shifts[1] - shifts[0], 300.0) << "the first repeat waits 350 ms";
    EXPECT_GE (shifts[2] - shifts[1], 150.0) << "then every 180 ms";
    // Three steps from 30 end at 33. A further shift on release would be logged too, but one that
    // bypassed the handler would show as a different note.
    EXPECT_TRUE (noteReaches (0, 30 + (int) shifts.size())) << "one semitone per step, none on release";
}

TEST_F (TrkSetting, AKeyChosenInTheNotePopupSetsTheNoteParameter)
{
    auto& menu = setting (1).getNoteMenu();
    selectNote (1, 60);

    // The width is measured in the editor's coordinates because the target is given in them too.
    // Without scaling, 42 pixels become 504.
    const auto own = editor->getLocalArea (&menu, menu.getLocalBounds());
    EXPECT_EQ (menu.getCallOutTarget (*editor).getWidth(), own.getWidth() * 12);

    // Built directly on the menu, without a call-out box, from the values that the menu holds at
    // this moment.
    KeyboardMenu_PopupWndw2 popup (menu, menu.getSelectedItemIndex(), menu.trackIndex, menu.keyColour);
    popup.setSize (226, 157);
    // Keys count semitones from the start of the selected note's octave: with 60 selected, key 4
    // gives 64.
    popup.getKeyPanel().getKey (4).triggerClick();
    EXPECT_TRUE (noteReaches (1, 64));
}

//==============================================================================
TEST_F (TrkSetting, EarPlaysTheSelectedNoteOnceOnTheTracksChannelAndSwitchesOff)
{
    startProcessing();
    selectNote (0, 60);
    setParameter ("trk1_ch", 2.0f);
    // Parameter value 2 means channel 3. The wait makes sure the global data has it before "Ear"
    // is pressed.
    ASSERT_TRUE (MessagePump::until ([&] { return processor->globalData.channel[0].load() == 3; }));

    // Two presses before a block: the second request replaces the first.
    pressEar (0);
    // No block runs between the presses, so both requests are made before the processor can act on
    // either.
    pressEar (0);

    const auto first = runBlock();
    auto ons = 0;

    for (const auto metadata : first)
    {
        const auto m = metadata.getMessage();

        // Other events in the block are passed over; whether the note also ends is checked on the
        // whole stream below.
        if (! m.isNoteOn())
            continue;

        ++ons;
        EXPECT_EQ (metadata.samplePosition, 0);
        EXPECT_EQ (m.getNoteNumber(), 60);
        EXPECT_EQ (m.getVelocity(), 114);
        EXPECT_EQ (m.getChannel(), 3);
    }

    EXPECT_EQ (ons, 1);
    EXPECT_FALSE (setting (0).getEarButton().getToggleState());

    // Twelve blocks of 512 samples are 6144 samples, about 139 ms at 44100 Hz, in which the note
    // has to end.
    for (int i = 0; i < 12; ++i)
        runBlock();

    const auto report = NotePairing::check (stream);
    EXPECT_TRUE (report.isClean()) << report.describe();

    // Nothing selected: nothing plays, and the button still switches off.
    setting (0).getNoteMenu().setSelectedItemIndex (-1, juce::dontSendNotification);
    // The helper itself asserts that the button goes off again, so only the silent block is left
    // to check.
    pressEar (0);
    EXPECT_EQ (runBlock().getNumEvents(), 0);
}

TEST_F (TrkSetting, AnAuditionEndsEvenWhenTheNoteTheChannelOrTheEditorGoAway)
{
    startProcessing();
    selectNote (5, 48);
    pressEar (5);
    // Sends the note-on before anything is changed, so the changes below meet a note that is
    // already sounding.
    runBlock();

    // Everything the panel knew changes while the note sounds.
    selectNote (5, 50);
    // Moves the track to channel 7. A note-off built from the current note and channel would now
    // miss the sounding 48.
    setParameter ("trk6_ch", 6.0f);
    closeEditor();

    for (int i = 0; i < 12; ++i)
        runBlock();

    const auto report = NotePairing::check (stream);
    EXPECT_TRUE (report.isClean()) << report.describe();
    ASSERT_FALSE (stream.empty());
    // Shows that the stream starts with the auditioned note, so a clean report cannot come from
    // some other note.
    EXPECT_EQ (stream.front().message.getNoteNumber(), 48);
}

//==============================================================================
TEST_F (TrkSetting, ATypedNameIsStoredAndSavedAndALoadedNameIsShown)
{
    auto& panel = setting (2);
    EXPECT_EQ (panel.getNameLabel().getText(), "");
    EXPECT_TRUE (panel.getNameLabel().isEditableOnSingleClick());
    EXPECT_FALSE (panel.getNameLabel().isEditableOnDoubleClick());

    // Starts from an empty history, so that canUndo below can only speak of the typed name.
    processor->valueTreeState.undoManager->clearUndoHistory();
    typeName (panel, "Bass");
    const auto trackNode = processor->mainTree.getChildWithName ("tk3te");
    EXPECT_EQ (trackNode.getProperty ("in").toString(), "Bass");
    EXPECT_FALSE (processor->valueTreeState.undoManager->canUndo()) << "a name is no undo step";
    EXPECT_EQ (savedName (2), "Bass");

    // A state whose track 3 holds another name, loaded with the editor open.
    juce::MemoryBlock chunk;
    // The saved state is taken as a template and only the name is changed, so the load differs
    // from the current state in that one attribute.
    processor->getStateInformation (chunk);
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    xml->getChildByName ("maintree")->getChildByName ("tk3te")->setAttribute ("in", "Lead");
    juce::MemoryBlock loaded;
    juce::AudioProcessor::copyXmlToBinary (*xml, loaded);
    processor->setStateInformation (loaded.getData(), (int) loaded.getSize());

    // The label is refreshed through the message loop after the load. Its own text was "Bass"
    // until then, so "Lead" can only come from the loaded state.
    ASSERT_TRUE (MessagePump::until ([&] { return panel.getNameLabel().getText() == "Lead"; }));
    EXPECT_EQ (setting (0).getNameLabel().getText(), "");

    // The load put new track nodes in place: a name typed now must reach them.
    typeName (panel, "Pad");
    // The node is looked up again from the main tree, since trackNode still refers to the one from
    // before the load.
    EXPECT_EQ (processor->mainTree.getChildWithName ("tk3te").getProperty ("in").toString(), "Pad");
    EXPECT_EQ (savedName (2), "Pad");

    // A tree without the track's node: the name stays in the label only.
    TrkSettingPanel loose;
    // Track index 2 needs node "tk3te", but the tree below holds only "tk1te".
    loose.setTrack (2);
    juce::ValueTree root ("maintree");
    root.appendChild (juce::ValueTree ("tk1te"), nullptr);
    loose.attachToState (processor->valueTreeState, root);
    typeName (loose, "Keys");
    // Loading finds no node to read from and must leave the label's text alone.
    loose.loadInstName();
    EXPECT_EQ (loose.getNameLabel().getText(), "Keys");
    // Typing must neither create the missing node nor write the name into another track's node.
    EXPECT_EQ (root.getNumChildren(), 1);
    EXPECT_EQ (root.getChild (0).getNumProperties(), 0);
}

//==============================================================================
TEST_F (TrkSetting, TrackColoursReachTheBoxesTheLabelTheArrowsAndThePopup)
{
    const juce::Colour c (0xff336699);
    // Writing the colour changes nothing on screen by itself; the grid has to be told to hand it
    // on to its rows.
    processor->trackColours[6] = c.getARGB();
    grid().updateTrackColours();

    auto& panel = setting (6);
    const auto half = c.withAlpha ((juce::uint8) 0x80);

    // The list holds pointers because an initializer list cannot hold references.
    for (auto* box : std::initializer_list<juce::ComboBox*> { &panel.getNoteMenu(), &panel.getChannelBox() })
    {
        EXPECT_EQ (box->findColour (juce::ComboBox::textColourId), c);
        EXPECT_EQ (box->findColour (juce::ComboBox::arrowColourId), half);
    }

    EXPECT_EQ (panel.getNameLabel().findColour (juce::Label::textColourId), c);
    EXPECT_EQ (panel.getNoteMenu().keyColour, c);

    for (int i = 0; i < 2; ++i)
    {
        auto& arrow = panel.getShiftArrows().getArrow (i);
        EXPECT_EQ (arrow.findColour (juce::TextButton::buttonOnColourId), LvGridColour::scaled (c, 0.7692308f));
        EXPECT_EQ (arrow.findColour (juce::TextButton::textColourOffId), LvGridColour::scaled (c, 0.7692308f));
    }
}
