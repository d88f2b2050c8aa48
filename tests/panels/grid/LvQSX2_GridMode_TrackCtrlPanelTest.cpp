/*
 * Drives the control panel of a grid row inside a real editor and checks what reaches the cells,
 * the step tree, the parameters and the model. Changes enter as clicks, command messages, menu
 * results, drops or parameter values. Many of their effects arrive later, through timers or posted
 * messages, so the tests pump messages until one effect shows and then assert the rest. Where a
 * delay itself is under test, a ManualClock replaces real time. Track, block and step arguments
 * count from 0, while parameter ids and tree property names count from 1.
 */
#include "panels/grid/GridFixture.h"

#include "plugin/LvParamBase.h"
#include "support/HeldStateLock.h"
#include "support/ManualClock.h"
#include "support/Settled.h"

/** The track control panels of the real grid view: "R", "E" and its reset
    menu, the master-chainer source, the snapshot panel and the row reload. */
class TrackCtrl : public GridFixture
{
protected:
    LvQSX2_GridMode_TrackCtrlPanel& ctrl (int track)      { return row (track).getCtrlPanel(); }
    SnapshotPanel& snapPanel (int track)                   { return ctrl (track).getSnapshotPanel(); }
    SnapButton& snaps (int track)                          { return snapPanel (track).getSnapButton(); }
    ChannerSrcButton& chainers (int track)                 { return ctrl (track).getMasterChainerSource(); }

    // Gives the value in the parameter's own units: getValue() is normalised to 0 to 1, and
    // convertFrom0to1() maps it back, so "trk5_masterchainer" reads as 4 and not as a fraction.
    // The id must name an existing parameter, since the pointer is used unchecked.
    float parameter (const juce::String& id)
    {
        auto* p = processor->valueTreeState.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    /** Which of the row's 8 buttons are on, "1" and "0". */
    template <class Row>
    static juce::String lit (Row& r)
    {
        // Character i belongs to button i, so button 2 alone gives "00100000". Comparing the whole
        // string also shows that no second button is lit.
        juce::String states;

        for (int i = 0; i < 8; ++i)
            states << (r.getButton (i).getToggleState() ? "1" : "0");

        return states;
    }

    /** The snapshot track's step sliders show, in every block. */
    bool stepSlidersShow (int track, int snapshot)
    {
        // One block that lags behind makes the answer false, so a wait on this ends only when all
        // 8 units have switched.
        for (int b = 0; b < 8; ++b)
            if (grid().getUpperPanel().getStepSliderPanel (track).getUnit (b).getSnapshot() != snapshot)
                return false;

        return true;
    }

    /** Every block of the track shows snapshot, its reload done. */
    bool rowShows (int track, int snapshot)
    {
        // Asks the step rows and not the parameter, because the parameter holds the new snapshot
        // before the rows have reloaded.
        for (int b = 0; b < 8; ++b)
            if (steps (track, b).getSnapshot() != snapshot)
                return false;

        return true;
    }

    /** Sets a snapshot parameter and waits for the row's reload and the lit button. */
    void playSnapshot (int track, int snapshot)
    {
        setParameter ("trk" + juce::String (track + 1) + "_snap", (float) snapshot);
        // The row and the button follow on separate delays, so waiting for one alone would let the
        // other change in the middle of the caller's next step. A failed ASSERT returns from this
        // helper only: the test is marked as failed, but its caller runs on.
        ASSERT_TRUE (MessagePump::until ([&] { return rowShows (track, snapshot) && snaps (track).getSelectedIndex() == snapshot; }));
    }
};

TEST_F (TrackCtrl, LayoutOfTheControlPanelAndItsParts)
{
    auto& c = ctrl (0);
    // The rectangles below hold for a panel of this size, so any other size stops the test here.
    ASSERT_EQ (c.getBounds().getWidth(), 363);
    ASSERT_EQ (c.getBounds().getHeight(), 57);

    EXPECT_EQ (c.getRandomiseButton().getBounds(), juce::Rectangle<int> (2, 2, 20, 24));
    EXPECT_EQ (c.getInitialiseButton().getBounds(), juce::Rectangle<int> (2, 30, 20, 19));
    // The three large parts lie side by side with 1 px between them: 24 + 64 = 88, then 89 + 128 =
    // 217, then 218 + 144 = 362, which leaves 1 px at the right of the 363.
    EXPECT_EQ (c.getMasterChainerSource().getBounds(), juce::Rectangle<int> (24, 2, 64, 53));
    EXPECT_EQ (c.getSnapshotPanel().getBounds(), juce::Rectangle<int> (89, 2, 128, 53));
    EXPECT_EQ (c.getSettingPanel().getBounds(), juce::Rectangle<int> (218, 1, 144, 55));

    // The master-chainer source alone: cells 25 × 20 in two rows of four.
    ChannerSrcButton source;
    // A border of 1 px leaves 100 × 40, which divides into cells of 25 × 20. Button 3 therefore
    // starts at 1 + 3 × 25 = 76, and button 4 opens the second row at 1 + 20 = 21.
    source.setSize (102, 42);
    EXPECT_EQ (source.getButton (0).getBounds(), juce::Rectangle<int> (1, 1, 25, 20));
    EXPECT_EQ (source.getButton (3).getBounds(), juce::Rectangle<int> (76, 1, 25, 20));
    EXPECT_EQ (source.getButton (4).getBounds(), juce::Rectangle<int> (1, 21, 25, 20));

    // Track 1 has no link toggle and leaves its place empty; track 3 shows it.
    EXPECT_EQ (snapPanel (0).getLinkButton().getParentComponent(), nullptr);
    EXPECT_EQ (snapPanel (2).getLinkButton().getParentComponent(), &snapPanel (2));
    EXPECT_TRUE (snapPanel (2).getLinkButton().isVisible());
    EXPECT_EQ (snapPanel (2).getLinkButton().getBounds(), juce::Rectangle<int> (70, 6, 51, 13));
    EXPECT_EQ (snapPanel (2).getLinkButton().getButtonText(), "Link To Trk1");
    // Equal bounds show that leaving out track 1's toggle does not move the caption.
    EXPECT_EQ (snapPanel (0).getCaption().getBounds(), snapPanel (2).getCaption().getBounds());
    EXPECT_EQ (snapPanel (0).getCaption().getText(), "Snapshot");
    EXPECT_EQ (snapPanel (2).getSnapButton().getBounds(), juce::Rectangle<int> (1, 23, 126, 29));
    // The buttons follow each other without a gap, so the last one starts at 3 + 7 × 15 = 108.
    EXPECT_EQ (snaps (2).getButton (0).getBounds(), juce::Rectangle<int> (3, 2, 15, 24));
    EXPECT_EQ (snaps (2).getButton (7).getBounds(), juce::Rectangle<int> (108, 2, 15, 24));
    EXPECT_EQ (snaps (2).getButton (5).getButtonText(), "F");
}

TEST_F (TrackCtrl, EachRowIsBoundToItsOwnTrack)
{
    for (int t = 0; t < 8; ++t)
    {
        const auto n = juce::String (t + 1);
        EXPECT_EQ (ctrl (t).getRandomiseButton().getParamID(), "grid_rnd" + n);
        // The id names the track's parameter, not the button's place in the row. The cast is to a
        // reference, so a button that is no LvMidiLearnTarget would throw instead of giving null.
        EXPECT_EQ (dynamic_cast<LvMidiLearnTarget&> (chainers (t).getButton (7)).getParamID(), "trk" + n + "_masterchainer");
        EXPECT_EQ (snaps (t).getButton (3).getParamID(), "trk" + n + "_snap");
        EXPECT_EQ (snaps (t).getButton (3).getTrackIndex(), t);
        EXPECT_TRUE (snaps (t).getButton (3).getGridFlag());
        // replaceSection() overwrites one character at position t, so track 3 (t = 2) expects
        // "00100000".
        EXPECT_EQ (lit (chainers (t)), juce::String ("00000000").replaceSection (t, 1, "1")) << "each track starts on its own chainer";
    }

    EXPECT_EQ (snapPanel (4).getLinkButton().getParamID(), "trk5_snaplink");
}

//==============================================================================
TEST_F (TrackCtrl, RandomiseDrawsOnlyTheStepsInUseAboutFortyFivePercentOn)
{
    // Leaves 4 of the 8 steps in use in block 1 of track 2, which gives the test both steps that
    // must be drawn and steps that must be left alone.
    grid().setBlockSize (1, 0, 4);
    auto on = 0, drawn = 0;

    // A round has at most 4 + 7 × 8 = 60 steps in use, too few to bring the share reliably within
    // 0.05 of 0.45. Sixty rounds give enough draws for that.
    for (int seed = 1; seed <= 60; ++seed)
    {
        // The seed changes from round to round but not from run to run, so the measured share is
        // repeatable.
        processor->randomSeedSource = [seed] { return (juce::int64) seed * 7919; };
        // Steps 5 to 8 start as a mix, 1011, so a stray set and a stray clear would both show. The
        // pattern is put back each round because the previous draw has changed steps 1 to 4.
        setCells (steps (1, 0), "00001011");
        // Calling the handler directly passes by the message queue, so the cells can be read on
        // the next line without pumping.
        ctrl (1).handleCommandMessage (LvRndRstButton::randomiseCommand);

        const auto states = cellStates (steps (1, 0));
        ASSERT_EQ (states.substring (4), juce::String ("1011")) << "steps 5 to 8 keep their states";

        // The step count of each block bounds the inner loop, so unused steps enter neither total.
        // drawn advances together with s.
        for (int b = 0; b < 8; ++b)
            for (int s = 0; s < steps (1, b).getStepCount(); ++s, ++drawn)
                on += steps (1, b).getCell (s).getToggleState() ? 1 : 0;
    }

    const auto share = (double) on / (double) drawn;
    EXPECT_NEAR (share, 0.45, 0.05);

    // Compares the cells left by the last seed with the model, over all 8 steps of block 1 and so
    // over the undrawn ones too.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (modelStep (1, 0, 0, i), steps (1, 0).getCell (i).getToggleState()) << "written through: " << i;
}

TEST_F (TrackCtrl, TheRButtonRandomisesUndoablyAndItsInitializeClears)
{
    // A fixed seed makes the draw the same in every run, so the checks for lit steps cannot fail
    // by chance.
    processor->randomSeedSource = [] { return (juce::int64) 42; };
    auto& r = ctrl (2).getRandomiseButton();

    // Parameter values still on their way into the tree would be recorded in
    // whatever undo step is open when they arrive.
    ASSERT_TRUE (MessagePump::until ([&] { return Settled::parametersInTree (processor->valueTreeState); }));
    processor->undoManager.beginNewTransaction();

    // The press alone starts the randomise: no mouseUp is sent.
    r.mouseDown (mouseAt (r, { 5, 5 }));
    ASSERT_TRUE (MessagePump::until ([&] { return cellStates (steps (2, 0)) != "00000000"; }));
    EXPECT_NE (storedStep (2, 0, 0, 0) + storedStep (2, 0, 0, 1) + storedStep (2, 0, 0, 2) + storedStep (2, 0, 0, 3), 0);

    // The randomise's step closes 30 quiet ms after its writes.
    ASSERT_TRUE (MessagePump::until ([&] { return processor->undoManager.getNumActionsInCurrentTransaction() == 0; }));
    // The count above falls to 0 once a new transaction has begun, and only then does undo() take
    // back the randomise as one complete step.
    processor->undoManager.undo();

    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE (modelStep (2, 0, 0, i)) << "undone: " << i;

    // Fills all 8 blocks first, so that any block the initialise misses would still show lit
    // cells.
    for (int b = 0; b < 8; ++b)
        setCells (steps (2, b), "11111111");

    // Hands the result straight to the button, as if the item had been picked, without opening a
    // menu.
    r.handleMidiLearnMenuResult (LvRndRstButton::initialiseItem);
    ASSERT_TRUE (MessagePump::until ([&] { return cellStates (steps (2, 7)) == "00000000"; }));

    for (int b = 0; b < 8; ++b)
        EXPECT_EQ (storedStep (2, 0, b, 6), 0) << b;
}

//==============================================================================
TEST_F (TrackCtrl, ResetMenuResults)
{
    struct Case
    {
        int item;
        bool cellsCleared, controlsReset;
    };

    // 0 is what a popup menu returns when it is dismissed without a choice, and 7 belongs to no
    // action here, so both must leave everything alone. 1000 clears the cells only, and 1001
    // resets the controls as well.
    const Case cases[] { { 0, false, false }, { 7, false, false }, { 1000, true, false }, { 1001, true, true } };
    // A marker on track 1. The resets below run on track 2, and one that reached this block would
    // turn the 6 into a 3.
    setParameter ("trk1_size1", 6.0f);

    for (const auto& c : cases)
    {
        // Off the reset values on every page; the roll bars start at 1, so 5 there.
        const double before[] { 7, 7, 5, 7, 5, 5 };
        // Indexed by page like the values before. No entry equals its counterpart there, so a bar
        // that was reset cannot be mistaken for one that was left alone.
        const double reset[] { 100, 50, 0, 100, 0, 1 };
        auto& stepSliders = grid().getUpperPanel().getStepSliderPanel (1);

        for (int b = 0; b < 8; ++b)
        {
            setCells (steps (1, b), "11110000");
            // Puts the cells into the tree right away, so that storedStep() starts from 1 and a 0
            // afterwards can only come from the clear. The whole setup is repeated for each case
            // because the cases that act destroy it.
            steps (1, b).writeStepsToTree();
            setParameter ("trk2_size" + juce::String (b + 1), 5.0f);
            setParameter ("trk2_dir" + juce::String (b + 1), 2.0f);

            for (int p = 0; p < 6; ++p)
                stepSliders.getUnit (b).getPageRow (p).getBar (0).setValue (before[p], juce::dontSendNotification);
        }

        ctrl (1).handleResetMenuResult (c.item);

        for (int b = 0; b < 8; ++b)
        {
            const auto n = juce::String (b + 1);
            EXPECT_EQ (storedStep (1, 0, b, 0), c.cellsCleared ? 0 : 1) << c.item << " block " << b;
            // Item 1001 takes the size from 5 to 3 and the direction from 2 to 0. Item 1000 must
            // leave both at their setup values although it clears the cells.
            EXPECT_EQ (parameter ("trk2_size" + n), c.controlsReset ? 3.0f : 5.0f) << c.item << " block " << b;
            EXPECT_EQ (parameter ("trk2_dir" + n), c.controlsReset ? 0.0f : 2.0f) << c.item << " block " << b;
        }

        // The six pages of every block take 100, 50, 0, 100, 0 and 0, which the roll bars show as 1.
        for (int b = 0; b < 8; ++b)
            for (int p = 0; p < 6; ++p)
                EXPECT_EQ (stepSliders.getUnit (b).getPageRow (p).getBar (0).getValue(), c.controlsReset ? reset[p] : before[p])
                    << c.item << " block " << b << " page " << p;
    }

    EXPECT_EQ (parameter ("trk1_size1"), 6.0f) << "other tracks untouched";
}

TEST_F (TrackCtrl, TheResetMenuOpensAtTheMouseAndDiesWithTheEditor)
{
    // Building the options opens no menu, so its measures can be read before the click below opens
    // a real one.
    const auto options = ctrl (3).createResetMenuOptions (1260);
    EXPECT_EQ (options.getMinimumWidth(), 163);
    EXPECT_EQ (options.getStandardItemHeight(), 28);
    EXPECT_EQ (options.getMaximumNumColumns(), 16);
    EXPECT_EQ (options.getTargetComponent(), &ctrl (3).getInitialiseButton());

    auto& keeper = editor->getPopupKeeper();
    ctrl (3).getInitialiseButton().triggerClick();
    // triggerClick() only posts the click, so the menu opens while messages are pumped.
    ASSERT_TRUE (MessagePump::until ([&] { return keeper.getNumOpen() == 1; }));
    EXPECT_EQ (ctrl (3).getInitialiseButton().getState(), juce::Button::buttonNormal);

    // The editor goes with the menu open: the menu goes at once and its answer changes nothing.
    setCells (steps (3, 0), "10000000");
    // The step has to be in the processor before the editor goes, since the cells no longer exist
    // when modelStep() is read at the end.
    steps (3, 0).writeStepsToTree();
    closeEditor();
    // Delivers whatever the closing menu has posted, now that its panel is gone.
    MessagePump::drain();
    EXPECT_TRUE (modelStep (3, 0, 0, 0));
}

//==============================================================================
TEST_F (TrackCtrl, MasterChainerSourceClicksAndAutomation)
{
    grid().setFocusedTrack (0);

    // The lit button: nothing, and no refocus.
    chainers (4).getButton (4).triggerClick();
    // A check that nothing happened proves little while work is still pending, so the row is given
    // time to follow first.
    ASSERT_TRUE (Settled::rowFollowed (chainers (4).getRow()));
    EXPECT_EQ (parameter ("trk5_masterchainer"), 4.0f);
    EXPECT_EQ (grid().getFocusedTrack(), 0);
    EXPECT_EQ (litChainer(), 0) << "no other chainer shown";

    // Track 5 starts on chainer index 4, so button 2 is a real change: unlike the click above, it
    // writes the parameter and moves the focus.
    chainers (4).getButton (2).triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return parameter ("trk5_masterchainer") == 2.0f; }));
    EXPECT_EQ (lit (chainers (4)), juce::String ("00100000"));
    EXPECT_EQ (grid().getFocusedTrack(), 4);
    EXPECT_EQ (row (4).getMasterChainerIndex(), 2);

    // Automation lights its button about 100 ms after the last change, on a
    // clock the test steps.
    setParameter ("trk3_masterchainer", 0.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return chainers (2).getButton (0).getToggleState(); }));
    // Made only after the wait above, which needs real time to pass.
    ManualClock clock;
    setParameter ("trk3_masterchainer", 3.0f);
    MessagePump::drain();
    // Counting from the first change, its period would end at 100 ms. The second change at 50 ms
    // moves the end to 150, so the advance by 99 stops at 149 and the last 1 ms completes it.
    clock.advance (50.0);
    setParameter ("trk3_masterchainer", 5.0f);
    const auto changed = clock.nowMs();

    // Past the first change's period, 1 ms short of the last's: the timer
    // comes round and nothing follows yet.
    clock.advance (99.0);
    MessagePump::drain();
    ASSERT_TRUE (Settled::delayedCallsRun (chainers (2).getRow().getFollowPeriodMs()));
    EXPECT_EQ (lit (chainers (2)), juce::String ("10000000"));

    clock.advance (1.0);
    ASSERT_TRUE (MessagePump::until ([&] { return chainers (2).getButton (5).getToggleState(); }));
    EXPECT_GE (clock.nowMs() - changed, 90.0);
    // Only index 5 is lit: the 3 from the start of the burst was passed over.
    EXPECT_EQ (lit (chainers (2)), juce::String ("00000100"));
}

//==============================================================================
TEST_F (TrackCtrl, AutomatedSnapshotReloadsTheRowAfterTheLastChange)
{
    // A reload presses its snapshot's master chainer: one at snapshot 3 would show as chainer 7.
    struct Heard : juce::AudioProcessorValueTreeState::Listener
    {
        // Keeps the values in order, because reading the parameter at the end would show only the
        // last and hide an intermediate one.
        void parameterChanged (const juce::String&, float value) override   { values.add (value); }
        juce::Array<float> values;
    } heard;

    processor->gridData.tracks[1].snapshots[3].masterChainer = 6;
    processor->gridData.tracks[1].snapshots[4].masterChainer = 2;
    processor->valueTreeState.addParameterListener ("trk2_masterchainer", &heard);

    // The reload waits for 50 quiet ms on the clock, stepped here: a loaded
    // machine that runs the pump long must not end the burst early.
    ManualClock clock;
    setParameter ("trk2_snap", 3.0f);
    MessagePump::drain();
    // With the first change at 0 and the second at 30 ms, the quiet period ends at 80 and not at
    // 50. The advances below lead to 75, then to 80 for the reload, then to 130 for the buttons.
    clock.advance (30.0);
    setParameter ("trk2_snap", 4.0f);
    const auto changed = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (snapPanel (1).isReloadPending());

    // The panel's timer (its only one) comes round, finds the burst not yet
    // quiet and waits on for the rest of the 50 ms.
    clock.advance (45.0);
    // The rest is 50 − 45 = 5 ms, so an interval under 50 is the sign that the timer has fired and
    // restarted. Without this wait the two checks below could pass before it had run at all.
    ASSERT_TRUE (MessagePump::until ([&] { return snapPanel (1).getTimerInterval (0) < 50; }));
    EXPECT_FALSE (rowShows (1, 4));
    EXPECT_TRUE (snapPanel (1).isReloadPending());

    clock.advance (5.0);
    ASSERT_TRUE (MessagePump::until ([&] { return rowShows (1, 4); }));
    EXPECT_TRUE (stepSlidersShow (1, 4));

    // The snapshot buttons follow 100 ms after the last change.
    clock.advance (50.0);

    ASSERT_TRUE (MessagePump::until ([&] { return snaps (1).getButton (4).getToggleState(); }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - changed, 90.0);
    EXPECT_EQ (lit (snaps (1)), juce::String ("00001000"));

    // The chainer's button passes its index on asynchronously.
    // A second would come from another reload, or from a second posted index.
    ASSERT_TRUE (MessagePump::until ([&] { return ! heard.values.isEmpty(); }));
    ASSERT_TRUE (MessagePump::until ([&] { return ! snapPanel (1).isReloadPending(); }));
    MessagePump::drain();
    // heard is a local object, so it has to leave the listener list before it goes out of scope.
    processor->valueTreeState.removeParameterListener ("trk2_masterchainer", &heard);
    EXPECT_EQ (heard.values, juce::Array<float> (2.0f)) << "one reload for the burst";
}

TEST_F (TrackCtrl, AClickOnANewSnapshotSelectsAndFocusesTheLitOneDoesNothing)
{
    // Starts the focus on another track, so that a refocus by the click on track 7 would show.
    grid().setFocusedTrack (0);
    snaps (6).getButton (0).triggerClick();
    ASSERT_TRUE (Settled::rowFollowed (snaps (6).getRow()));
    EXPECT_FALSE (snapPanel (6).isReloadPending());
    EXPECT_EQ (grid().getFocusedTrack(), 0);

    // Track 7 starts on chainer index 6, so a 1 here makes the press by the reload visible.
    processor->gridData.tracks[6].snapshots[2].masterChainer = 1;
    snaps (6).getButton (2).triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return rowShows (6, 2); }));
    EXPECT_EQ (parameter ("trk7_snap"), 2.0f);
    EXPECT_EQ (grid().getFocusedTrack(), 6);
    ASSERT_TRUE (MessagePump::until ([&] { return parameter ("trk7_masterchainer") == 1.0f; }))
        << "the reload presses the snapshot's master chainer";
    EXPECT_EQ (lit (chainers (6)), juce::String ("01000000"));
}

TEST_F (TrackCtrl, AnEditPendingAcrossASnapshotChangeLandsNowhereAndTheRowShowsTheNewSnapshot)
{
    setParameter ("trk2_snap", 3.0f);
    // No message is pumped between the change and the click, which keeps the panel in the gap
    // where the parameter already says 3 and the cells still belong to snapshot 0.
    ASSERT_TRUE (snapPanel (1).isReloadPending());

    // The row still shows snapshot A when the click arrives.
    auto& g = steps (1, 0);
    g.mouseDown (mouseAt (g, cellCentre (g, 1)));
    g.mouseUp (mouseAt (g, {}));

    // Checks both snapshots that could have taken the edit: 0, which the cells showed, and 3,
    // which the parameter named.
    for (const auto snapshot : { 0, 3 })
    {
        EXPECT_FALSE (modelStep (1, snapshot, 0, 1)) << snapshot;
        EXPECT_NE (storedStep (1, snapshot, 0, 1), 1) << snapshot;
    }

    ASSERT_TRUE (MessagePump::until ([&] { return stepSlidersShow (1, 3); }));
    // Read without a further wait, so the step rows must have switched no later than the sliders
    // above them.
    EXPECT_TRUE (rowShows (1, 3));
}

//==============================================================================
TEST_F (TrackCtrl, TrackOneReloadPressesItsSnapshotInTheLinkedTracksOnly)
{
    for (const auto* id : { "trk3_snaplink", "trk5_snaplink" })
        setParameter (id, 1.0f);

    // The linked rows' reloads and buttons settle first.
    ASSERT_TRUE (MessagePump::until ([&]
    {
        // A track with pending work answers false before drain() is reached, so the wait can end
        // only with all eight tracks at rest.
        for (int t = 0; t < 8; ++t)
            if (snapPanel (t).isReloadPending() || snaps (t).getRow().isFollowPending())
                return false;

        return MessagePump::drain();
    }));

    setParameter ("trk1_snap", 6.0f);
    // Track 1's own reload is what presses the snapshot in the linked tracks, so once it has run
    // their parameters can be read at once.
    ASSERT_TRUE (MessagePump::until ([&] { return stepSlidersShow (0, 6); }));

    EXPECT_EQ (parameter ("trk3_snap"), 6.0f);
    EXPECT_EQ (parameter ("trk5_snap"), 6.0f);
    EXPECT_EQ (parameter ("trk2_snap"), 0.0f);
    EXPECT_EQ (parameter ("trk4_snap"), 0.0f);
    EXPECT_TRUE (grid().isTimerRunning (LvQSX2_GridMode_MainPanel::linkFocusTimer));
    // Checked while the timer is still running, which may be over by the time the focus has come
    // back.
    EXPECT_EQ (grid().getTimerInterval (LvQSX2_GridMode_MainPanel::linkFocusTimer), 300);

    ASSERT_TRUE (MessagePump::until ([&] { return rowShows (2, 6) && rowShows (4, 6); }));
    EXPECT_TRUE (rowShows (3, 0));
    ASSERT_TRUE (MessagePump::until ([&] { return grid().getFocusedTrack() == 0; })) << "the focus comes back to track 1";
}

TEST_F (TrackCtrl, LinkingFollowsTrackOneAndUnlinkingKeepsTheSnapshot)
{
    // Moves track 1 off snapshot 0 first, because track 3 starts there too and following it to 0
    // would not show.
    playSnapshot (0, 2);

    setParameter ("trk3_snaplink", 1.0f);
    // Linking hides the buttons, lights the toggle, takes over track 1's snapshot and writes the
    // model without a wait in the test. Only the reload of the row comes later.
    EXPECT_FALSE (snaps (2).isVisible());
    EXPECT_TRUE (snapPanel (2).getLinkButton().getToggleState());
    EXPECT_EQ (parameter ("trk3_snap"), 2.0f);
    EXPECT_TRUE (processor->gridData.tracks[2].snapLink);
    ASSERT_TRUE (MessagePump::until ([&] { return rowShows (2, 2); }));

    setParameter ("trk3_snaplink", 0.0f);
    EXPECT_TRUE (snaps (2).isVisible());
    // Lets the pending work finish, so that a late return to track 3's earlier snapshot 0 would be
    // caught.
    ASSERT_TRUE (Settled::rowFollowed (snaps (2).getRow()));
    ASSERT_TRUE (MessagePump::until ([&] { return ! snapPanel (2).isReloadPending(); }));
    EXPECT_EQ (parameter ("trk3_snap"), 2.0f);

    // A click on the toggle does the same as the parameter.
    playSnapshot (0, 5);
    // Track 4 has not been linked before and is still at snapshot 0, so the 5 it takes can come
    // only from this click.
    snapPanel (3).getLinkButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return parameter ("trk4_snaplink") == 1.0f; }));
    EXPECT_EQ (parameter ("trk4_snap"), 5.0f);
    EXPECT_FALSE (snaps (3).isVisible());
}

//==============================================================================
TEST_F (TrackCtrl, SnapshotDroppedOnAnotherTrackCopiesAndReloadsIt)
{
    // The target snapshot has to be the one on show, or the reload after the copy would change no
    // visible cell.
    playSnapshot (2, 5);
    // Sets the step directly in the source's tree node. The name counts from 1, so "oo3" is the
    // cell with index 2.
    snapshotNode (0, 0).setProperty ("tk1_bk1_oo3", 1, nullptr);
    ASSERT_FALSE (steps (2, 0).getCell (2).getToggleState());

    auto& a1 = snaps (0).getButton (0);
    auto& f3 = snaps (2).getButton (5);
    a1.setDragSourceProperties();
    // Plays the drop without a real drag: the source button sets its drag properties first, then
    // the target gets the drop. The copy itself starts with confirm().
    f3.itemDropped (juce::DragAndDropTarget::SourceDetails (SnapButtonBase::dragDescription, &a1, {}));

    auto* question = openCallOutContent<SnapButtonBase::LvConfirmWndw>();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->getMessage(), "Copy Snapshot from A into F ?");
    question->confirm();

    ASSERT_TRUE (MessagePump::until ([&] { return steps (2, 0).getCell (2).getToggleState(); }));
    EXPECT_EQ (storedStep (2, 5, 0, 2), 1);
    EXPECT_TRUE (modelStep (2, 5, 0, 2));
    EXPECT_NE (storedStep (2, 0, 0, 2), 1) << "only snapshot F";
}

TEST_F (TrackCtrl, ACopyWhileAHostThreadHoldsTheStateLockReloadsOnlyAfterIt)
{
    playSnapshot (2, 5);
    snapshotNode (0, 0).setProperty ("tk1_bk1_oo3", 1, nullptr);

    // Taken after the setup, so that only the copy meets the held lock.
    HeldStateLock host (processor->stateLock);

    auto& a1 = snaps (0).getButton (0);
    a1.setDragSourceProperties();
    snaps (2).getButton (5).itemDropped (juce::DragAndDropTarget::SourceDetails (SnapButtonBase::dragDescription, &a1, {}));
    auto* question = openCallOutContent<SnapButtonBase::LvConfirmWndw>();
    ASSERT_NE (question, nullptr);
    question->confirm();
    MessagePump::drain();
    // Without this wait the two checks below could pass merely because the copy had not been tried
    // again yet.
    ASSERT_TRUE (Settled::stateLockRetried());

    EXPECT_NE (storedStep (2, 5, 0, 2), 1);
    EXPECT_FALSE (steps (2, 0).getCell (2).getToggleState());

    // Nothing confirms the copy a second time, so after the release the pending retry alone has to
    // finish it.
    host.release();

    ASSERT_TRUE (MessagePump::until ([&] { return steps (2, 0).getCell (2).getToggleState(); }));
    EXPECT_EQ (storedStep (2, 5, 0, 2), 1);
}

//==============================================================================
TEST_F (TrackCtrl, TrackColoursReachButtonsSnapshotsAndChainers)
{
    processor->trackColours[2] = 0xff6496c8;
    // Writing the array changes no component by itself. This call hands the new colour on.
    grid().updateTrackColours();

    const auto colour = juce::Colour (0xff6496c8);
    const auto on = [] (juce::Component& c) { return c.findColour (juce::TextButton::buttonOnColourId).getARGB(); };

    EXPECT_EQ (on (ctrl (2).getRandomiseButton()), colour.getARGB());
    EXPECT_EQ (on (ctrl (2).getInitialiseButton()), colour.getARGB());
    EXPECT_EQ (ctrl (2).getRandomiseButton().findColour (juce::TextButton::textColourOffId).getARGB(), colour.getARGB());
    // The channels are cut, not rounded: 100, 150 and 200 times 0.9090909 give 90.9, 136.4 and
    // 181.8, which become 90, 136 and 181, or 5a, 88 and b5.
    EXPECT_EQ (on (snaps (2).getButton (1)), 0xff5a88b5u) << "scaled by 0.9090909";
    // The unlit background keeps the track's channels and gets an alpha of 13 out of 255. The
    // unlit text below is opaque and darker, at 76, 115 and 153.
    EXPECT_EQ (snaps (2).getButton (1).findColour (juce::TextButton::buttonColourId).getARGB(), 0x0d6496c8u);
    EXPECT_EQ (snaps (2).getButton (1).findColour (juce::TextButton::textColourOffId).getARGB(), 0xff4c7399u);
    EXPECT_EQ (on (snapPanel (2).getLinkButton()), colour.getARGB());
    EXPECT_EQ (on (chainers (6).getButton (2)), 0xff5a88b5u) << "chainer 3 in track 3's colour, in every row";

    // The lit snapshot A shows the shade.
    auto& a = snaps (2).getButton (0);
    // findColour() shows only which colour was set, so the button is also painted to show that the
    // painting uses it.
    const auto image = render (a);
    const auto area = image.getBounds();
    EXPECT_LT (countInk (image, area, juce::Colour (0xff5a88b5)), area.getWidth() * area.getHeight() / 2);
}
