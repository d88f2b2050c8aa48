/*
 * Checks that the grid view shows what the processor holds after a state load, an initialise, a
 * randomise command, a full refresh, a focus change or a new track colour. A test changes the
 * state or the tree, pumps messages until the delayed refreshes are over, then reads the widgets
 * and, where it edits, the model or the saved XML. load() has to come before
 * waitForStateLoadRefresh(), because it sets the mark that the wait looks for. Indices in the code
 * count from 0, while names such as "tk3te" and "oo4" count from 1.
 */
#include "panels/grid/GridFixture.h"

#include "model/Qsx2GridModeChainerData.h"
#include "panels/grid/ChainerColours.h"
#include "support/BusyGridState.h"
#include "support/HeldStateLock.h"
#include "support/Settled.h"

#include <thread>

namespace
{
/** Counts every change "maintree" reports to its listeners. */
struct TreeChangeCounter : public juce::ValueTree::Listener
{
    // A listener belongs to the ValueTree handle it was added to, not to the shared node, so the
    // counter keeps a handle of its own for as long as it listens. Changes in nested nodes are
    // reported here too, so the root covers tracks, snapshots and chainers.
    explicit TreeChangeCounter (juce::ValueTree t) : tree (t) { tree.addListener (this); }
    ~TreeChangeCounter() override { tree.removeListener (this); }

    // An entry is the property's name, or the child's type with "+" or "-" in front, so the list
    // tells what was written and in which order.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override { changes.add (p.toString()); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& c) override { changes.add ("+" + c.getType().toString()); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& c, int) override { changes.add ("-" + c.getType().toString()); }

    juce::ValueTree tree;
    juce::StringArray changes;
};
} // namespace

// The row's snapshot button and the slider units in the upper panel each keep a snapshot index of
// their own, so the helpers read both and the tests compare them.
class GridViewRefresh : public GridFixture
{
protected:
    LvQSX2_GridMode_ChainerPanel& chainers() { return grid().getUpperPanel().getChainerPanel(); }
    LvQSX2_GridMode_Upper_StepSliderUnit& stepUnit (int track, int block) { return grid().getUpperPanel().getStepSliderPanel (track).getUnit (block); }
    int shownSnapshot (int track) { return row (track).getCtrlPanel().getSnapshotPanel().getSnapButton().getSelectedIndex(); }
    juce::String instrumentName (int track) { return row (track).getCtrlPanel().getSettingPanel().getNameLabel().getText(); }

    void load (const juce::MemoryBlock& state, bool fromHostThread)
    {
        // The mark has to be set before the load, or the wait that follows could take an earlier
        // refresh for the one this load causes.
        markEuclidView();

        // The thread is joined at once, so `state` outlives its use. The calling thread is blocked
        // meanwhile: a setStateInformation() that waited for the message thread would hang here.
        if (fromHostThread)
            std::thread ([&] { processor->setStateInformation (state.getData(), (int) state.getSize()); }).join();
        else
            processor->setStateInformation (state.getData(), (int) state.getSize());
    }

    /** Waits for the view's refresh after a load and for every delay it starts. */
    void waitForStateLoadRefresh()
    {
        // Both conditions are needed, one for the processor's side of the load and one for the
        // view's. A failed ASSERT leaves this helper only, so the calling test still runs its own
        // checks afterwards.
        ASSERT_TRUE (MessagePump::until ([&] { return ! processor->isStateLoadPending() && euclidViewRefreshed(); }));
        waitForQuietView();
    }

    void waitForQuietView()
    {
        // Pending work is spread over two timers of the grid, one of the chainer panel and two
        // delays in each of the eight rows. One that is still running is enough to count as busy.
        const auto busy = [&]
        {
            auto pending = grid().isTimerRunning (0) || grid().isTimerRunning (1) || chainers().isTimerRunning (0);

            // A snapshot row lights its button a period after the last change.
            for (int t = 0; t < 8; ++t)
            {
                auto& snapshots = row (t).getCtrlPanel().getSnapshotPanel();
                pending = pending || snapshots.isReloadPending() || snapshots.getSnapButton().getRow().isFollowPending();
            }

            return pending;
        };

        // A message served by the drains may start one more timer (a reload
        // that moved the focus): the view is quiet once the drains leave it so.
        ASSERT_TRUE (MessagePump::until ([&]
        {
            if (busy())
                return false;

            MessagePump::drain();
            MessagePump::drain();
            return ! busy();
        }));
    }

    /** The saved state as a host would store it now. */
    std::unique_ptr<juce::XmlElement> savedState()
    {
        // The result is the root element, with "maintree" as one of its children.
        // getXmlFromBinary() returns null for a block without JUCE's XML header.
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }

    // The numbers mirror what makeBusyGridState() puts in. EXPECT is used throughout, so that one
    // wrong widget does not hide the others.
    void expectBusyStateShown()
    {
        EXPECT_EQ (grid().getFocusedTrack(), 2);
        EXPECT_EQ (grid().getUpperPanel().getSelectedTrack(), 2);
        EXPECT_EQ (litChainer(), 2) << "track 3's master chainer";
        EXPECT_EQ (chainers().getShownChainer(), 2);

        for (int t = 0; t < 8; ++t)
        {
            // Track index 1 gives 2 ("C"), indices 0, 2 and 4 give 1 ("B"), and the rest, such as
            // 3, give 0 ("A").
            const auto snapshot = t == 1 ? 2 : (t == 0 || t == 2 || t == 4 ? 1 : 0);
            EXPECT_EQ (shownSnapshot (t), snapshot) << t;
            EXPECT_EQ (section (t).getTrkSelPanel().getFocusButton().getToggleState(), t == 2) << t;

            // The units of tracks that are not selected count as well: one left on its old
            // snapshot would show and edit the wrong values once its track is chosen.
            for (int b = 0; b < 8; ++b)
                EXPECT_EQ (stepUnit (t, b).getSnapshot(), snapshot) << t << " " << b;
        }

        // The strings read from cell 1 to cell 8, so "10000000" is the first step of track 1's
        // second block. Track 4 has no step on and shows that nothing spills over.
        EXPECT_EQ (cellStates (steps (0, 1)), juce::String ("10000000"));
        EXPECT_EQ (cellStates (steps (1, 0)), juce::String ("00100000"));
        EXPECT_EQ (cellStates (steps (2, 0)), juce::String ("01000000"));
        EXPECT_EQ (cellStates (steps (4, 0)), juce::String ("00000001"));
        EXPECT_EQ (cellStates (steps (3, 0)), juce::String ("00000000"));

        // Track 2's sliders show its "C", track 3's its "B".
        EXPECT_EQ (stepUnit (1, 0).getPageRow (5).getBar (2).getValue(), 4.0);
        // Page row 0 holds the velocities and bars count from 0, so bar 2 is step 3, the step that
        // is on in track 2's cells. An initialised grid shows 100 here, so 77 can only come from
        // the load.
        EXPECT_EQ (stepUnit (1, 0).getPageRow (0).getBar (2).getValue(), 77.0);
        EXPECT_EQ (stepUnit (2, 0).getPageRow (0).getBar (1).getValue(), 33.0);
        EXPECT_TRUE (stepUnit (1, 0).getPageRow (0).getBar (2).getOnOffValue().getValue());

        auto& chainer = chainers().getChainer (2);
        EXPECT_EQ (chainer.getCurrentSnapshot(), 1);
        EXPECT_EQ (chainer.getGridPanel().getGrid().getValue (0), 6);
        EXPECT_EQ (chainer.getGridPanel().getGrid().getValue (1), 8);
        EXPECT_EQ (chainer.getGridPanel().getStepSnapshot (2), 4);
        // The neighbouring chainer still reads 0, the value an initialised grid has, so the loaded
        // steps went to chainer 3 alone.
        EXPECT_EQ (chainers().getChainer (1).getGridPanel().getGrid().getValue (0), 0);

        EXPECT_EQ (instrumentName (1), juce::String ("Bass"));
        EXPECT_EQ (instrumentName (2), juce::String ("Lead"));
        EXPECT_EQ (instrumentName (0), juce::String());
    }
};

// Both ways of loading must end in the same picture. The edits afterwards prove that the widgets
// are bound to the loaded snapshot and do not merely display it.
TEST_F (GridViewRefresh, ABusyStateLoadedFromEitherThreadShowsAndTakesEdits)
{
    const auto busy = makeBusyGridState();

    for (const auto fromHostThread : { false, true })
    {
        SCOPED_TRACE (fromHostThread ? "loaded on a host thread" : "loaded on the message thread");
        // Each pass gets a new processor and editor, so the second cannot succeed on what the
        // first left behind. The editor is closed first because it works on the processor.
        closeEditor();
        processor.reset();
        openEditor();
        // The new view has its own delayed first focus. Waiting for it here keeps it from arriving
        // in the middle of the load.
        ASSERT_TRUE (MessagePump::until ([this] { return grid().getFocusedTrack() >= 0; }));

        load (busy, fromHostThread);
        waitForStateLoadRefresh();
        expectBusyStateShown();

        // A click on track 3's "B" and a new name for track 2.
        auto& cells = steps (2, 0);
        cells.mouseDown (mouseAt (cells, cellCentre (cells, 3)));
        cells.mouseUp (mouseAt (cells, cellCentre (cells, 3)));
        // The synchronous notification runs the label's listeners before setText() returns, so the
        // new name is there when the state is saved below.
        row (1).getCtrlPanel().getSettingPanel().getNameLabel().setText ("Keys", juce::sendNotificationSync);

        // The click belongs to "B" (snapshot 1), which the row shows; "A" must keep its step off.
        EXPECT_TRUE (modelStep (2, 1, 0, 3));
        EXPECT_FALSE (modelStep (2, 0, 0, 3));

        const auto saved = savedState();
        ASSERT_NE (saved, nullptr);
        const auto* tree = saved->getChildByName ("maintree");
        ASSERT_NE (tree, nullptr);
        // Track 2, snapshot 1, block 0 and step 3 become "tk3te", "sp2te" and "tk3_bk1_oo4" in the
        // saved names.
        EXPECT_EQ (tree->getChildByName ("tk3te")->getChildByName ("sp2te")->getIntAttribute ("tk3_bk1_oo4"), 1);
        // getIntAttribute() also gives 0 for a missing attribute, so a step that is off passes
        // whether it is stored or left out.
        EXPECT_EQ (tree->getChildByName ("tk3te")->getChildByName ("sp1te")->getIntAttribute ("tk3_bk1_oo4"), 0);
        EXPECT_EQ (tree->getChildByName ("tk2te")->getStringAttribute ("in"), juce::String ("Keys"));
    }
}

// The counter catches a write even if it is undone later, the saved text covers the whole state,
// and the preset name shows whether the session was marked as modified.
TEST_F (GridViewRefresh, OpeningAndClosingTheEditorOnALoadedStateChangesNothing)
{
    closeEditor();
    const auto busy = makeBusyGridState();
    processor->setStateInformation (busy.getData(), (int) busy.getSize());

    // The load's own window ends 300 ms after it; the commands it posts for an
    // editor and the loaded values on their way into the parameter tree follow.
    using Timers = Lvqsx2AudioProcessor::TimerIds;
    // The processor must be at rest before the reference is taken. A late write of its own would
    // otherwise be blamed on the editor.
    ASSERT_TRUE (MessagePump::until ([&]
    {
        auto& p = *processor;
        return ! p.isStateLoadPending() && ! p.isTimerRunning (Timers::stateLoadEndTimer) && ! p.isTimerRunning (Timers::showTrackCommandTimer)
            && ! p.isTimerRunning (Timers::scaleCommandTimer) && ! p.isTimerRunning (Timers::presetModifiedTimer)
            && Settled::parametersInTree (p.valueTreeState);
    }));
    MessagePump::drain();

    const auto before = savedState()->toString();
    const auto name = processor->presetNameValue.toString();
    // Attached after the reference save and before the editor opens, so it records only what
    // happens from here on.
    TreeChangeCounter counter (processor->mainTree);

    openEditor();
    ASSERT_TRUE (MessagePump::until ([this] { return grid().getFocusedTrack() >= 0; }));
    waitForQuietView();
    // Track 3 is the loaded state's focus. This shows that the view really took up the state,
    // since one that ignored it would write nothing either.
    EXPECT_EQ (grid().getFocusedTrack(), 2);
    // The editor and its timers are gone: what it posted is served, and the
    // mark of a write it made lands.
    closeEditor();
    MessagePump::drain();
    ASSERT_TRUE (Settled::presetMark (*processor));

    EXPECT_EQ (counter.changes, juce::StringArray());
    EXPECT_EQ (savedState()->toString(), before);
    EXPECT_EQ (processor->presetNameValue.toString(), name) << "no \"*\"";
}

TEST_F (GridViewRefresh, InitialiseQueuedBehindAHeldStateLockShowsTheInitialisedGrid)
{
    const auto busy = makeBusyGridState();
    load (busy, false);
    waitForStateLoadRefresh();
    // The focus must start away from track 1, or its return there would prove nothing.
    ASSERT_EQ (grid().getFocusedTrack(), 2);

    {
        // The braces set how long the lock is held. The command is given inside them and may take
        // effect only after the closing one.
        HeldStateLock held (processor->stateLock);
        editor->handleMenuCommand (100000003);
        MessagePump::drain();
        // Waiting for a retry makes the next check meaningful: the command has by then met the
        // held lock, and the cells still show the loaded step.
        ASSERT_TRUE (Settled::stateLockRetried());
        EXPECT_EQ (cellStates (steps (1, 0)), juce::String ("00100000")) << "nothing before the lock is free";
    }

    ASSERT_TRUE (MessagePump::until ([&] { return grid().getFocusedTrack() == 0 && cellStates (steps (1, 0)) == "00000000"; }));
    waitForQuietView();

    EXPECT_EQ (grid().getFocusedTrack(), 0);
    EXPECT_EQ (grid().getUpperPanel().getSelectedTrack(), 0);

    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ (shownSnapshot (t), 0) << t;
        EXPECT_EQ (stepUnit (t, 0).getSnapshot(), 0) << t;

        for (int b = 0; b < 8; ++b)
            EXPECT_EQ (cellStates (steps (t, b)), juce::String ("00000000")) << t << " " << b;
    }

    // The loaded 77 has given way to the default velocity of 100.
    EXPECT_EQ (stepUnit (1, 0).getPageRow (0).getBar (2).getValue(), 100.0);
    EXPECT_EQ (chainers().getChainer (2).getCurrentSnapshot(), 0);
    EXPECT_EQ (chainers().getChainer (2).getGridPanel().getGrid().getValue (0), 0);
    EXPECT_EQ (processor->presetNameValue.toString(), juce::String ("init*"));
}

TEST_F (GridViewRefresh, RefreshAllGivesEachTracksSlidersTheSnapshotItsRowShows)
{
    // Track 2 plays "C" now, with a velocity of its own there.
    processor->gridData.tracks[1].snap = 2;
    // Written straight into the tree and not through a widget. Snapshot index 2 is "C", and "oo3"
    // and "v3" belong to step index 2.
    snapshotNode (1, 2).setProperty ("tk2_bk1_oo3", 1, nullptr);
    snapshotNode (1, 2).setProperty ("tk2_bk1_v3", 77.0, nullptr);
    // Moves the focus off track 1, so that its return there through refreshAll() can be seen
    // below.
    grid().setFocusedTrack (4);

    grid().refreshAll();

    EXPECT_EQ (cellStates (steps (1, 0)), juce::String ("00100000"));

    for (int b = 0; b < 8; ++b)
    {
        // Track 2 moves to "C" while track 1 stays on "A": each track's units follow their own
        // row, not the focused track.
        EXPECT_EQ (stepUnit (1, b).getSnapshot(), 2) << b;
        EXPECT_EQ (stepUnit (0, b).getSnapshot(), 0) << b;
    }

    EXPECT_EQ (stepUnit (1, 0).getPageRow (0).getBar (2).getValue(), 77.0);
    EXPECT_EQ (grid().getFocusedTrack(), 0);
    // Only the start of the chainer panel's delayed show is checked; the test does not wait for it
    // to run.
    EXPECT_TRUE (chainers().isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer));

    // A slider edit lands in "C", as a cell edit of the row does.
    stepUnit (1, 0).setStepValue (90.0f, "v", 2);
    EXPECT_EQ ((float) processor->gridData.tracks[1].snapshots[2].blocks[0].velocity[2], 90.0f);
    // "A" keeps the default of 100, so the edit did not go to the first snapshot.
    EXPECT_EQ ((float) processor->gridData.tracks[1].snapshots[0].blocks[0].velocity[2], 100.0f);
}

// Setting the focus to the track that already has it does nothing, while forcing it applies
// everything again, including the track's master chainer.
TEST_F (GridViewRefresh, FocusAppliesOnceAndForcingRefreshesTheUpperPanel)
{
    closeEditor();
    setParameter ("trk4_masterchainer", 5.0f);
    openEditor();
    // No messages may be pumped between openEditor() and this line, or the delayed focus could
    // already have replaced the -1.
    EXPECT_EQ (grid().getFocusedTrack(), -1) << "right after construction";

    grid().setFocusedTrack (0);
    EXPECT_EQ (grid().getFocusedTrack(), 0);
    EXPECT_TRUE (section (0).getTrkSelPanel().getFocusButton().getToggleState());

    // The view's own delayed focus, 100 ms after it was built, has come and done nothing.
    ASSERT_TRUE (Settled::delayedCallsRun (100));
    EXPECT_EQ (grid().getFocusedTrack(), 0);

    grid().setFocusedTrack (3);
    // The parameter's plain value is the chainer's 0-based index: 5 set for track 4 lights chainer
    // index 5.
    ASSERT_EQ (litChainer(), 5);

    // Another chainer shown meanwhile stays through a focus on the same track.
    chainers().selectChainer (1);
    grid().setFocusedTrack (3);
    EXPECT_EQ (litChainer(), 1);

    grid().forceFocusedTrack (3);
    EXPECT_EQ (litChainer(), 5);
}

// The tree is changed beneath all rows, sliders and chainers alike. A panel that reloads reveals
// the new values, and one that does not keeps the old, so a reload too many is found as well as a
// missing one.
TEST_F (GridViewRefresh, RandomiseCommandsReloadOnlyTheirPanels)
{
    MessagePump::drain();
    const auto& names = StateTreeNames::get();

    // The records and the tree change under the panels, as a randomise does.
    const auto changeUnderThePanels = [&]
    {
        for (int t = 0; t < 8; ++t)
        {
            const auto prefix = "tk" + juce::String (t + 1) + "_bk1_";
            snapshotNode (t, 0).setProperty (prefix + "oo2", 1, nullptr);
            snapshotNode (t, 0).setProperty (prefix + "v2", 11.0 + t, nullptr);
            // The cells are blanked after the tree is written and without a notification. They can
            // then show "01000000" only through a later reload, and the blanking itself is not
            // written back.
            setCells (steps (t, 0), "00000000");
        }

        for (int c = 0; c < 8; ++c)
            processor->mainTree.getChildWithName (names.chainerNode).getChildWithName (names.trackNode[(size_t) c])
                .getChildWithName (names.snapshotNode[0]).setProperty ("c" + juce::String (c + 1) + "_sbk1", 5, nullptr);
    };

    struct Case
    {
        // Commands sent together in one case, followed by the 0-based panels that must reload; an
        // empty list means none of that kind.
        std::vector<int> commands;
        std::vector<int> reloadedTracks, reloadedChainers, reloadedSliders;
    };

    setParameter ("trksel", 2.0f);
    // Commands 8, 9 and 11 stand for rows 0, 1 and 3. The slider case expects index 2, the track
    // "trksel" selects. The last case sends two commands in a row, and the second must not
    // displace the first.
    const Case cases[] {
        { { 11 }, { 3 }, {}, {} },
        { { 19 }, {}, { 3 }, {} },
        { { 24 }, {}, {}, { 2 } },
        { { 8, 9 }, { 0, 1 }, {}, {} },
    };

    for (const auto& c : cases)
    {
        // Back to the tree's defaults, shown.
        processor->initialiseAll();
        mainPanel().refreshAfterInitialise();
        waitForQuietView();
        // An initialise takes the focus back to track 1, so the selection is made anew for each
        // case.
        setParameter ("trksel", 2.0f);
        changeUnderThePanels();

        for (const auto command : c.commands)
            editor->handleCommandMessage (command);

        const auto contains = [] (const std::vector<int>& v, int i) { return std::find (v.begin(), v.end(), i) != v.end(); };
        const auto what = juce::String (c.commands.front());

        // The editor forwards the commands 30 ms after the last; then every reload has arrived.
        ASSERT_TRUE (MessagePump::until ([&]
        {
            // Starts as true, so an empty list asks for nothing and only the expected reloads are
            // waited for.
            auto all = true;

            for (const auto t : c.reloadedTracks)
                all = all && cellStates (steps (t, 0)) == "01000000";

            for (const auto t : c.reloadedSliders)
                all = all && stepUnit (t, 0).getPageRow (0).getBar (1).getValue() == 11.0 + t;

            for (const auto ch : c.reloadedChainers)
                all = all && chainers().getChainer (ch).getGridPanel().getGrid().getValue (0) == 5;

            return all;
        })) << what;

        // Gives a reload that should not happen the chance to show before the checks below look
        // for it.
        MessagePump::drain();
        MessagePump::drain();

        for (int t = 0; t < 8; ++t)
        {
            // Two booleans are compared, so the check works in both directions: after command 11,
            // row 3 must show "01000000" and the other seven must not. For sliders the value is 11
            // + t, which is 13 for track index 2.
            EXPECT_EQ (cellStates (steps (t, 0)) == "01000000", contains (c.reloadedTracks, t)) << what << " track " << t;
            EXPECT_EQ (stepUnit (t, 0).getPageRow (0).getBar (1).getValue() == 11.0 + t, contains (c.reloadedSliders, t))
                << what << " sliders " << t;
        }

        for (int ch = 0; ch < 8; ++ch)
            EXPECT_EQ (chainers().getChainer (ch).getGridPanel().getGrid().getValue (0) == 5, contains (c.reloadedChainers, ch))
                << what << " chainer " << ch;
    }
}

TEST_F (GridViewRefresh, ATrackColourRecoloursEveryGridWidgetOfTheTrack)
{
    const auto colour = juce::Colour (0xff3366cc);
    const auto times = [] (juce::Colour c, float k) { return ChainerColours::multiplied (c, k); };

    // The arguments are state, step, block and track: cell 1 of track 4's first block goes on, the
    // cell whose pixel is read at the end.
    grid().setBlockStep (true, 1, 0, 3);
    setParameter ("trk4_masterchainer", 3.0f);
    grid().forceFocusedTrack (3);
    editor->setTrackColour (3, colour);

    auto& chner4 = chainerButton (3);
    // The button's colour is the sign that the change has reached the view. The table below reads
    // its colours as it is built, so it has to come after this wait.
    ASSERT_TRUE (MessagePump::until ([&] { return chner4.findColour (juce::TextButton::buttonOnColourId) == times (colour, 0.9009009f); }));
    ASSERT_TRUE (chner4.getToggleState());

    auto& led = blockPanel (3, 0).getLed();
    auto& snapshotButton = row (3).getCtrlPanel().getSnapshotPanel().getSnapButton().getButton (0);
    auto& bar = stepUnit (3, 0).getPageRow (0).getBar (1);

    struct Case
    {
        const char* what;
        juce::Colour shown, expected;
    };

    // Each widget derives its own shade from the one colour. The comparison uses the packed ARGB
    // value, so a wrong alpha fails too.
    const Case cases[] {
        { "LED marker", led.getMarkerColour(), ChainerColours::brightened (colour, 0.6666667f).withAlpha ((juce::uint8) 0x99) },
        { "track 4's R", row (3).getCtrlPanel().getRandomiseButton().findColour (juce::TextButton::textColourOffId), colour },
        { "snapshot A", snapshotButton.findColour (juce::TextButton::buttonOnColourId), times (colour, 0.9090909f) },
        { "step bar", bar.findColour (juce::Slider::trackColourId), colour.withAlpha ((juce::uint8) 0x4a) },
        { "Chner4", chner4.findColour (juce::TextButton::buttonOnColourId), times (colour, 0.9009009f) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.shown.getARGB(), c.expected.getARGB()) << c.what;

    // What is drawn: the on cell's raised face and the lit snapshot button.
    const auto image = render (grid());
    const auto at = [&] (juce::Component& component)
    {
        // Turns a screen position into a pixel of the rendered grid: with the grid at (10, 20), a
        // cell centred on (510, 320) is read at (500, 300).
        const auto p = component.getScreenBounds().getCentre() - grid().getScreenPosition();
        return image.getPixelAt (p.x, p.y);
    };

    EXPECT_EQ (at (steps (3, 0).getCell (1)).getARGB(), colour.darker (0.1f).getARGB());
    // Cells 0 and 1 of track 3 are both off and must look alike; a step or colour meant for track
    // 4 would make them differ.
    EXPECT_EQ (at (steps (2, 0).getCell (1)).getARGB(), at (steps (2, 0).getCell (0)).getARGB()) << "other tracks unchanged";
}
