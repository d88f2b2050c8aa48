/*
 * Plays MIDI into the processor and clicks keys while the key panel of a step is open, and checks
 * what the panel's owner is told. Opening the panel sets a waiting flag in the Euclidean model;
 * while it is set, played notes are kept from the sequencer, and the panel's timer picks them up
 * and reports them. A clicked key is reported without waiting for a poll. The owner records a note
 * as 1000 plus its number and the closing of the panel as 2000 plus the step, so one log shows
 * both the events and their order. Closing must clear the flag in every way tested here, or the
 * sequencer would stay deaf to the keyboard.
 */
#include "panels/midi/CommandRecorder.h"
#include "panels/midi/LvKeyPanel.h"

#include "editor/widgets/WidgetFixture.h"
#include "model/Qsx2EuclidModeData.h"

#include <memory>
#include <set>

namespace
{
using Log = CommandRecorder::Log;

/** The key panel of a step, opened over the real editor for a recording
    owner, and MIDI played into the processor while it is open. */
class KeyPanelTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        owner = std::make_unique<CommandRecorder>();
        inEditor (*owner, { 200, 300, 26, 247 });
        // Holding a share of the log keeps it readable after a test has destroyed the owner.
        log = owner->log;
    }

    void TearDown() override
    {
        // The editor goes first, because a panel still open reports its closing to the owner.
        // Tests that have already reset the owner are fine, as resetting an empty pointer does
        // nothing.
        closeEditor();
        owner.reset();
        WidgetFixture::TearDown();
    }

    // Reaches through the processor, so it must not be called once a test has reset that.
    Qsx2EuclidModeData& model()   { return processor->euclidData; }

    LvKeyPanel* open (int note, int step)
    {
        // The panel gets the owner's area in the editor's coordinates as the place to point at.
        // The note only says which key is lit at first; the step comes back in the closing report.
        LvKeyPanel::open (*owner, note, step, &model(), editor->getLocalArea (owner.get(), owner->getLocalBounds()));
        return openCallOutContent<LvKeyPanel>();
    }

    /** One block of incoming MIDI through the processor. */
    void play (std::initializer_list<juce::MidiMessage> messages)
    {
        // Preparation happens once per test and only when MIDI is first played, so later blocks
        // continue with the same processor state.
        if (! prepared)
        {
            processor->setNonRealtime (true);
            processor->prepareToPlay (48000.0, 512);
            prepared = true;
        }

        juce::MidiBuffer midi;
        int at = 0;

        // Each message gets its own sample position in list order, so on (64), off (64) arrive at
        // samples 0 and 1.
        for (const auto& m : messages)
            midi.addEvent (m, at++);

        juce::AudioBuffer<float> audio (2, 512);
        processor->processBlock (audio, midi);
    }

    // Velocity 0 is allowed on purpose: MIDI treats such a note-on as a note-off.
    static juce::MidiMessage on (int note, int velocity = 100)   { return juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity); }
    static juce::MidiMessage off (int note)                      { return juce::MidiMessage::noteOff (1, note, (juce::uint8) 0); }

    /** How many of the last block's notes went on to the sequencer. */
    int notesPassedOn() const   { return processor->globalData.numMidiTrigEvents; }

    /** One poll of the panel, and what it posted delivered. */
    static void tick (LvKeyPanel& panel)
    {
        // Calling the timer directly spares the test the wait for the real one and makes the
        // number of polls exact.
        panel.timerCallback (LvKeyPanel::pollTimer);
        MessagePump::drain();
    }

    static void click (juce::Button& button)
    {
        // JUCE delivers a triggered click as a message, so nothing has happened until the queue is
        // drained.
        button.triggerClick();
        MessagePump::drain();
    }

    std::unique_ptr<CommandRecorder> owner;
    std::shared_ptr<Log> log;
    bool prepared = false;
};
}

TEST_F (KeyPanelTest, LaysOutAtTheEditorsBaseSize)
{
    auto* panel = open (60, 4);
    ASSERT_NE (panel, nullptr);
    // 75 white keys at a pitch of 16 px make 1200, and a margin of 11 on both sides gives 1222.
    ASSERT_EQ (panel->getBounds().getWidth(), 1222);
    ASSERT_EQ (panel->getHeight(), 157);

    EXPECT_EQ (panel->getCloseButton().getBounds(), juce::Rectangle<int> (1191, 10, 17, 17));
    EXPECT_EQ (panel->getHintArea(), juce::Rectangle<int> (6, 2, 1177, 32));
    EXPECT_FALSE (panel->getHint().getPath().isEmpty());
    // The hint is drawn as a path with fractional bounds, hence the tolerance of one pixel.
    EXPECT_TRUE (panel->getHintArea().toFloat().expanded (1.0f).contains (panel->getHint().getPath().getBounds()));

    for (const int k : { 0, 1, 37, 74 })
        EXPECT_EQ (panel->getWhiteKey (k).getBounds(), juce::Rectangle<int> (11 + 16 * k, 35, 15, 95)) << k;

    struct Case
    {
        int blackKey, whiteKeyOnItsLeft;
    };

    // Black keys are counted on their own, five to an octave, and skip the gap between E and F.
    // Key 2 is therefore F sharp, right of white key 3. Key 52 is 10 * 5 + 2, the F sharp of the
    // last octave, right of white key 10 * 7 + 3 = 73.
    for (const auto c : { Case { 0, 0 }, Case { 1, 1 }, Case { 2, 3 }, Case { 4, 5 }, Case { 52, 73 } })
        EXPECT_EQ (panel->getBlackKey (c.blackKey).getBounds(),
                   juce::Rectangle<int> (panel->getWhiteKey (c.whiteKeyOnItsLeft).getX() + 9, 35, 13, 57)) << c.blackKey;

    // An octave is seven white keys wide, 7 * 16 = 112.
    for (int o = 0; o < 10; ++o)
        EXPECT_EQ (panel->getOctaveLabelArea (o), juce::Rectangle<int> (11 + 112 * o, 130, 112, 25)) << o;

    // The eleventh octave stops at G, so its label spans only white keys 70 to 74.
    EXPECT_EQ (panel->getOctaveLabelArea (10).getX(), panel->getWhiteKey (70).getX());
    EXPECT_EQ (panel->getOctaveLabelArea (10).getRight(), panel->getWhiteKey (74).getRight());
    EXPECT_EQ (panel->getLabelFontHeight(), 16);
}

TEST_F (KeyPanelTest, KeysCoverTheNotesAndTheLabelsTheHostsOctaves)
{
    auto* panel = open (60, 0);
    ASSERT_NE (panel, nullptr);

    EXPECT_EQ (&panel->getKeyForNote (0), &panel->getWhiteKey (0));
    EXPECT_EQ (&panel->getKeyForNote (1), &panel->getBlackKey (0));
    // 127 is 10 * 12 + 7, a G, and so white key 10 * 7 + 4 = 74. One note lower is the F sharp at
    // black key 52.
    EXPECT_EQ (&panel->getKeyForNote (127), &panel->getWhiteKey (74));
    EXPECT_EQ (&panel->getKeyForNote (126), &panel->getBlackKey (52));

    // Every note has its own key, and each key names its note.
    std::set<juce::Button*> keys;

    for (int n = 0; n < 128; ++n)
    {
        auto& key = panel->getKeyForNote (n);
        keys.insert (&key);
        const char* names[12] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
        EXPECT_EQ (key.getProperties()["dispnote"].toString(), juce::String (names[n % 12])) << n;
        EXPECT_EQ ((int) key.getProperties()["wkeyflag"], (n % 12 == 1 || n % 12 == 3 || n % 12 == 6 || n % 12 == 8
                                                           || n % 12 == 10) ? 0 : 1) << n;
    }

    // The set holds addresses, so 128 entries mean that no two notes share a key.
    EXPECT_EQ (keys.size(), 128u);

    // The last octave: G at its top, five white and three black keys.
    int lastOctaveWhite = 0, lastOctaveBlack = 0;

    // The conditional selects which of the two counters is incremented.
    for (int n = 120; n < 128; ++n)
        (panel->getKeyForNote (n).getProperties()["wkeyflag"].equals (1) ? lastOctaveWhite : lastOctaveBlack)++;

    EXPECT_EQ (lastOctaveWhite, 5);
    EXPECT_EQ (lastOctaveBlack, 3);

    // The label is the octave's index less two, with a plus sign above zero: 60 / 12 is 5, which
    // reads "+3".
    EXPECT_EQ (panel->getOctaveLabel (0), juce::String ("-2"));
    EXPECT_EQ (panel->getOctaveLabel (2), juce::String ("0"));
    EXPECT_EQ (panel->getOctaveLabel (5), juce::String ("+3")) << "note 60's octave";
    EXPECT_EQ (panel->getOctaveLabel (10), juce::String ("+8"));

    EXPECT_TRUE (panel->getKeyForNote (60).getToggleState()) << "the step's own pitch is lit";
}

TEST_F (KeyPanelTest, PlayedNotesAreReportedInsteadOfPlayed)
{
    auto* panel = open (60, 4);
    ASSERT_NE (panel, nullptr);
    EXPECT_TRUE ((bool) model().stepKeyWaiting);

    // A key pressed and released: two events, one note.
    play ({ on (64), off (64) });
    EXPECT_EQ (notesPassedOn(), 0) << "the sequencer hears nothing while the panel listens";
    // The second poll finds the same note again and must not add another entry to the log.
    tick (*panel);
    tick (*panel);
    EXPECT_EQ (*log, (Log { 1064 }));
    EXPECT_TRUE (panel->getKeyForNote (64).getToggleState());
    EXPECT_FALSE (panel->getKeyForNote (60).getToggleState()) << "one key lit at a time";

    // A note-on at velocity 0 is a note-off and is taken too.
    log->clear();
    play ({ on (50), on (67, 0) });
    tick (*panel);
    EXPECT_EQ (*log, (Log { 1067 })) << "two notes within one poll: only the later";

    // The real timer polls by itself.
    log->clear();
    // No tick follows here; only the panel's own timer can fill the log.
    play ({ on (72) });
    EXPECT_TRUE (MessagePump::until ([&] { return ! log->empty(); }));
    EXPECT_EQ (*log, (Log { 1072 }));
}

TEST_F (KeyPanelTest, TheStoredNoteCountsAsReportedAtOpening)
{
    // Set before opening, because the panel takes this note as its last known one at that moment.
    // The lit key comes from the step's note instead, so the two can differ, here 64 and 60.
    model().stepKeyNote = 64;
    auto* panel = open (60, 4);
    ASSERT_NE (panel, nullptr);

    EXPECT_TRUE (panel->getKeyForNote (60).getToggleState());
    EXPECT_EQ (panel->getCurrentNote(), 64);

    play ({ on (64), off (64) });
    tick (*panel);
    EXPECT_TRUE (log->empty()) << "the same note as stored is no news, whatever the step holds";
    EXPECT_TRUE (panel->getKeyForNote (60).getToggleState());
}

TEST_F (KeyPanelTest, ClickedKeysAreReportedAndStored)
{
    auto* panel = open (60, 4);
    ASSERT_NE (panel, nullptr);

    click (panel->getKeyForNote (61));
    EXPECT_EQ (*log, (Log { 1061 }));
    // Storing the clicked note in the model is what keeps the next poll from reporting it a second
    // time.
    EXPECT_EQ ((int) model().stepKeyNote, 61);
    EXPECT_TRUE (panel->getKeyForNote (61).getToggleState());
    EXPECT_FALSE (panel->getKeyForNote (60).getToggleState());

    // The poll sees its own click as old news.
    tick (*panel);
    EXPECT_EQ (*log, (Log { 1061 }));

    // A click is not compared with the last note, unlike a poll, so choosing the same pitch again
    // still reaches the owner.
    click (panel->getKeyForNote (61));
    EXPECT_EQ (*log, (Log { 1061, 1061 })) << "the lit key reports again";
    EXPECT_TRUE (panel->getKeyForNote (61).getToggleState());
}

TEST_F (KeyPanelTest, ClosingEndsTheListeningAndTellsTheOwnerTheStep)
{
    enum class How { closeButton, clickOutside };

    // Both ways run on the same editor, so the second round also shows that the panel can be
    // opened again after a close.
    for (const auto how : { How::closeButton, How::clickOutside })
    {
        SCOPED_TRACE ((int) how);
        log->clear();

        auto* panel = open (60, 7);
        ASSERT_NE (panel, nullptr);
        ASSERT_TRUE ((bool) model().stepKeyWaiting);

        if (how == How::closeButton)
            panel->getCloseButton().triggerClick();
        else
            box()->inputAttemptWhenModal();

        // Either way of closing may finish later through the message queue, so the flag and the
        // report are each waited for.
        EXPECT_TRUE (MessagePump::until ([&] { return ! (bool) model().stepKeyWaiting; }));
        EXPECT_TRUE (MessagePump::until ([&] { return ! log->empty(); }));
        EXPECT_EQ (*log, (Log { 2007 }));
        EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 0);

        play ({ on (60) });
        EXPECT_EQ (notesPassedOn(), 1) << "the sequencer hears the keyboard again";
    }
}

TEST_F (KeyPanelTest, AnOwnerGoneFirstIsSentNothing)
{
    auto* panel = open (60, 3);
    ASSERT_NE (panel, nullptr);
    click (panel->getKeyForNote (62));
    ASSERT_EQ (*log, (Log { 1062 }));

    // The panel is still open at this point and has to notice that its owner is gone, both when it
    // polls a new note and when it closes.
    owner.reset();
    play ({ on (65) });
    panel->timerCallback (LvKeyPanel::pollTimer);
    editor->getPopupKeeper().closeAll();
    MessagePump::drain();

    EXPECT_EQ (*log, (Log { 1062 }));
    EXPECT_FALSE ((bool) model().stepKeyWaiting);
}

TEST_F (KeyPanelTest, ClosingTheEditorWithThePanelOpenEndsTheListening)
{
    ASSERT_NE (open (60, 2), nullptr);
    ASSERT_TRUE ((bool) model().stepKeyWaiting);

    // The flag is checked before the queue is drained, so it has to be cleared during the closing
    // itself. The owner's report is only looked for after the drain.
    closeEditor();
    EXPECT_FALSE ((bool) model().stepKeyWaiting) << "cleared while the processor still exists";
    MessagePump::drain();
    EXPECT_EQ (*log, (Log { 2002 }));

    play ({ on (60) });
    EXPECT_EQ (notesPassedOn(), 1);

    // Nothing the panel left behind may reach the processor once it is gone.
    owner.reset();
    processor.reset();
    MessagePump::drain();
    EXPECT_EQ (*log, (Log { 2002 }));
}
