/*
 * Checks the grid view inside a running editor, from pixel layout and colours to the way tracks
 * react to input. Changes come in through host parameters, tree properties, records, clicks or
 * direct calls on the grid, and the tests follow them to the cells and back to the stored data.
 * Tracks, blocks and steps count from 0 in calls but from 1 in property names. Clicks and many
 * parameter changes arrive through the message loop, so those tests pump messages before they
 * look.
 */
#include "panels/grid/GridFixture.h"

using GridMainPanel = GridFixture;

TEST_F (GridMainPanel, LayoutFromTheViewDownToTheCells)
{
    ASSERT_EQ (grid().getBounds(), juce::Rectangle<int> (0, 0, 1258, 726));

    struct Case
    {
        const char* what;
        juce::Component* component;
        juce::Rectangle<int> bounds;
    };

    auto& sel = section (0).getTrkSelPanel();
    auto& block = blockPanel (0, 0);
    // Bounds are relative to each parent. Rows are 60 pixels apart with the highest track on top,
    // so track t sits at y = 243 + 60 * (7 - t), which puts track 1 at 663. Blocks are 205 apart
    // from x = 44 and start over at block 5; the cells of a 4-step block are 48 apart from x = 2.
    const Case cases[] {
        { "upper area", &grid().getUpperPanel(), { 1, 2, 1256, 236 } },
        { "track 8 on top", &row (7), { 2, 243, 1254, 59 } },
        { "track 7", &row (6), { 2, 303, 1254, 59 } },
        { "track 1 at the bottom", &row (0), { 2, 663, 1254, 59 } },
        { "section", &section (0), { 1, 1, 876, 57 } },
        { "control area", &row (0).getCtrlPanel(), { 884, 1, 363, 57 } },
        { "track select", &sel, { 1, 1, 36, 55 } },
        { "page button", &section (0).getBlockPageButton(), { 863, 1, 12, 55 } },
        { "block 1", &blockPanel (0, 0), { 44, 1, 197, 55 } },
        { "block 2", &blockPanel (0, 1), { 249, 1, 197, 55 } },
        { "block 3", &blockPanel (0, 2), { 454, 1, 197, 55 } },
        { "block 4", &blockPanel (0, 3), { 659, 1, 197, 55 } },
        { "block 5 shares block 1's place", &blockPanel (0, 4), { 44, 1, 197, 55 } },
        { "LED", &block.getLed(), { 1, 1, 195, 4 } },
        { "cells", &block.getStepGrid(), { 1, 6, 195, 24 } },
        { "strip", &block.getCtrlPanel(), { 1, 32, 195, 22 } },
        { "cell 1", &steps (0, 0).getCell (0), { 2, 1, 46, 22 } },
        { "cell 2", &steps (0, 0).getCell (1), { 50, 1, 46, 22 } },
        { "cell 4", &steps (0, 0).getCell (3), { 146, 1, 46, 22 } },
        { "focus", &sel.getFocusButton(), { 1, 1, 34, 21 } },
        { "power", &sel.getPowerButton(), { 1, 24, 34, 14 } },
        { "mute", &sel.getMuteButton(), { 1, 40, 17, 14 } },
        { "solo", &sel.getSoloButton(), { 18, 40, 17, 14 } },
        { "latency box", &grid().getLatencyBox(), {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.what;

    EXPECT_FALSE (steps (0, 0).getCell (4).isVisible()) << "a 4-step block hides cells 5 to 8";

    // The section scales with the row: 70 percent of the width left after a one-pixel border on
    // each side. Here that is 0.7 * 800 = 560, and in the editor 0.7 * 1252 gives 876.
    LvQSX2_GridMode_TrackPanel wide (editor->getContext(), 2);
    wide.setSize (802, 59);
    EXPECT_EQ (wide.getGridSection().getWidth(), 560);
}

TEST_F (GridMainPanel, BackgroundAndTrackColoursShow)
{
    // Lit without notification, so the cell changes its look and no listener is told.
    steps (0, 0).getCell (1).setToggleState (true, juce::dontSendNotification);
    const auto image = render (grid());

    EXPECT_EQ (argbAt (image, 600, 1), 0xff181818u) << "above";
    // Track 8's row covers y 243 to 301 and track 7's starts at 303, so 302 is the single line of
    // background between them.
    EXPECT_EQ (argbAt (image, 600, 302), 0xff3b3b3bu) << "between two rows";
    EXPECT_EQ (argbAt (image, 1, 500), 0xff3b3b3bu) << "beside the rows";

    // Cell 2 of track 1's first block, inside its raised face.
    const auto cell = steps (0, 0).getCell (1).getScreenBounds().getCentre() - grid().getScreenPosition();
    const auto colour = juce::Colour (processor->trackColours[0]).darker (0.1f);
    EXPECT_EQ (image.getPixelAt (cell.x, cell.y).getARGB(), colour.getARGB());
}

TEST_F (GridMainPanel, FocusSetsOneFocusButtonAndShowsTheTrackAbove)
{
    EXPECT_EQ (grid().getFocusedTrack(), 0) << "the \"trksel\" track after construction";
    setParameter ("trk4_masterchainer", 5.0f);

    // The repeated call must change nothing, and track 8 is past the last index, so focus has to
    // stay on 3.
    grid().setFocusedTrack (3);
    grid().setFocusedTrack (3);
    grid().setFocusedTrack (8);
    EXPECT_EQ (litChainer(), 5) << "the track's master chainer; outside 0..7 nothing";
    EXPECT_EQ (grid().getUpperPanel().getSelectedTrack(), 3);

    // Forcing the track that already has focus must end in the same state as before.
    grid().forceFocusedTrack (3);
    EXPECT_EQ (litChainer(), 5);
    EXPECT_EQ (grid().getUpperPanel().getSelectedTrack(), 3);

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ (section (t).getTrkSelPanel().getFocusButton().getToggleState(), t == 3) << t;

    // A click on the focused track's own button leaves it shown focused.
    section (3).getTrkSelPanel().getFocusButton().triggerClick();
    // triggerClick only posts the click, so the queue has to run before the button is read. A
    // plain toggle would now be off.
    MessagePump::drain();
    EXPECT_TRUE (section (3).getTrkSelPanel().getFocusButton().getToggleState());
    EXPECT_EQ (grid().getUpperPanel().getSelectedTrack(), 3);
}

TEST_F (GridMainPanel, SoloIsExclusiveAndFocusesItsTrack)
{
    // Starts with two tracks soloed, so the click on a third has more than one solo to clear.
    for (const auto* id : { "trk1_solo", "trk5_solo" })
        setParameter (id, 1.0f);

    ASSERT_TRUE (section (4).getTrkSelPanel().getSoloButton().getToggleState());

    section (2).getTrkSelPanel().getSoloButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return section (2).getTrkSelPanel().getSoloButton().getToggleState(); }));

    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ (section (t).getTrkSelPanel().getSoloButton().getToggleState(), t == 2) << t;
        // The parameter is checked next to the button, since a solo cleared only on screen would
        // still be heard by the processor.
        EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("trk" + juce::String (t + 1) + "_solo")->load() > 0.5f, t == 2) << t;
    }

    EXPECT_EQ (grid().getFocusedTrack(), 2);

    // Switching it off changes nothing else.
    // A refocus would come at once or from the view's focus timer.
    section (2).getTrkSelPanel().getSoloButton().triggerClick();
    MessagePump::drain();
    ASSERT_TRUE (MessagePump::until ([&] { return ! grid().isTimerRunning (LvQSX2_GridMode_MainPanel::linkFocusTimer); }));
    EXPECT_EQ (grid().getFocusedTrack(), 2);
}

TEST_F (GridMainPanel, PowerOffDisablesTheTrackAfterTheBindingSettles)
{
    // The editor is reopened so that it meets a track already switched off while it builds, not a
    // change made later.
    closeEditor();
    setParameter ("trkonoff4", 0.0f);
    openEditor();

    auto& sel = section (3).getTrkSelPanel();
    // Read before any message is pumped: the row is still enabled right after opening and is
    // disabled only once the loop runs.
    EXPECT_TRUE (steps (3, 0).isEnabled()) << "not at once";
    ASSERT_TRUE (MessagePump::until ([&] { return ! steps (3, 0).isEnabled(); }));

    EXPECT_FALSE (section (3).getBlockPageButton().isEnabled());
    EXPECT_FALSE (row (3).getCtrlPanel().isEnabled());
    EXPECT_FALSE (sel.getMuteButton().isEnabled() || sel.getSoloButton().isEnabled() || sel.getFocusButton().isEnabled());
    // The power button must stay usable, or the track could not be switched on again.
    EXPECT_TRUE (sel.getPowerButton().isEnabled());
    EXPECT_TRUE (steps (2, 0).isEnabled());

    // A disabled row's cells take no press.
    steps (3, 0).mouseDown (mouseAt (steps (3, 0), cellCentre (steps (3, 0), 0)));
    // One digit per cell from the left, with hidden cells included, so a 4-step block still gives
    // eight digits.
    EXPECT_EQ (cellStates (steps (3, 0)), juce::String ("00000000"));

    sel.getPowerButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return steps (3, 0).isEnabled(); }));
    EXPECT_TRUE (sel.getMuteButton().isEnabled());
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("trkonoff4")->load(), 1.0f);
}

TEST_F (GridMainPanel, ThePageParameterShowsBlocksFiveToEightAndTheButtonFocuses)
{
    closeEditor();
    setParameter ("trk2_page", 1.0f);
    openEditor();

    // Page value 1 is the second page, so index 4, the fifth block, takes the place of index 0.
    // Track 1 keeps its first page.
    ASSERT_TRUE (MessagePump::until ([&] { return blockPanel (1, 4).isVisible(); }));
    EXPECT_FALSE (blockPanel (1, 0).isVisible() || blockPanel (1, 0).isEnabled());
    EXPECT_TRUE (blockPanel (0, 0).isVisible());

    // Waits for the opening focus to settle on track 0, so that it cannot arrive late and override
    // the focus set by the click.
    ASSERT_TRUE (MessagePump::until ([&] { return grid().getFocusedTrack() == 0; }));
    section (5).getBlockPageButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return blockPanel (5, 7).isVisible(); }));
    EXPECT_EQ (grid().getFocusedTrack(), 5);
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("trk6_page")->load(), 1.0f);
}

TEST_F (GridMainPanel, CommandTwoThousandReloadsOnlyItsTrack)
{
    // Both tracks get the same pending change, step 3 of block 1. If the command reached further
    // than its own track, track 1's cells would show it too.
    for (int t : { 1, 2 })
        snapshotNode (t, 0).setProperty ("tk" + juce::String (t + 1) + "_bk1_oo3", 1, nullptr);

    // The cells still show the old state: the tree changed under them.
    setCells (steps (1, 0), "00000000");
    setCells (steps (2, 0), "00000000");

    section (2).postCommandMessage (2000);
    section (2).postCommandMessage (1999);
    // Posted commands run later from the queue. The wait covers the reload, and the drain then
    // lets whatever is left take effect before the cells are compared.
    ASSERT_TRUE (MessagePump::until ([&] { return steps (2, 0).getCell (2).getToggleState(); }));
    MessagePump::drain();

    EXPECT_EQ (cellStates (steps (2, 0)), juce::String ("00100000"));
    EXPECT_EQ (cellStates (steps (1, 0)), juce::String ("00000000"));
}

TEST_F (GridMainPanel, BlockSizesFollowTheRecordsAndTheHub)
{
    // The record stores the size less one, so 5 means six steps and cell index 5 is the last one
    // visible.
    processor->gridData.tracks[2].snapshots[0].blocks[1].size = 5;
    section (2).refreshFromSnapshot();
    EXPECT_EQ (steps (2, 1).getStepCount(), 6);
    EXPECT_TRUE (steps (2, 1).getCell (5).isVisible());

    // The hub takes a real count, not the record's offset form, and limits it to 1 to 8: 0 becomes
    // 1 and 12 becomes 8.
    const std::pair<int, int> counts[] { { 0, 1 }, { 12, 8 }, { 3, 3 } };

    for (const auto& [count, shown] : counts)
    {
        grid().setBlockSize (2, 1, count);
        EXPECT_EQ (steps (2, 1).getStepCount(), shown) << count;
    }

    // Block 9 and track 9 do not exist, so both calls must be ignored and the count of 3 from the
    // last case must remain.
    grid().setBlockSize (2, 9, 2);
    grid().setBlockSize (9, 1, 2);
    EXPECT_EQ (steps (2, 1).getStepCount(), 3);
}

TEST_F (GridMainPanel, TheLatencyBoxIsBoundToLcsamp)
{
    auto& box = grid().getLatencyBox();
    EXPECT_TRUE (processor->mainTree.hasProperty ("lcsamp"));

    // A change in the tree reaches both the box and the processor's atomic at once, with no
    // messages pumped in between.
    processor->mainTree.setProperty ("lcsamp", 32, nullptr);
    EXPECT_EQ (box.getValue(), 32.0);
    EXPECT_EQ (box.getTextFromValue (box.getValue()), juce::String ("32 samp"));
    EXPECT_EQ (processor->latencySamples.load(), 32);

    // The range is 0 to 32 samples: 40 stops at 32, and -3 is stored in the tree as 0.
    box.setValue (40.0);
    EXPECT_EQ (box.getValue(), 32.0);
    box.setValue (-3.0);
    EXPECT_EQ ((int) processor->mainTree.getProperty ("lcsamp"), 0);
}

TEST_F (GridMainPanel, HubStepOperationsWriteThroughTheRows)
{
    // The arguments run state, step, block, track. The same step must then appear in the cell, in
    // the tree and in the model.
    grid().setBlockStep (true, 2, 1, 4);
    EXPECT_TRUE (steps (4, 1).getCell (2).getToggleState());
    EXPECT_EQ (storedStep (4, 0, 1, 2), 1);
    EXPECT_TRUE (modelStep (4, 0, 1, 2));
    EXPECT_EQ (grid().getFocusedTrack(), 4) << "a step set with notification focuses its track";

    // Track 8 and step 9 are each one index or more out of range, so the block keeps its single
    // lit step.
    grid().setBlockStep (true, 2, 1, 8);
    grid().setBlockStep (true, 9, 1, 4);
    EXPECT_EQ (cellStates (steps (4, 1)), juce::String ("00100000"));

    // True rotates to the left, moving the lit step from index 2 to 1; false brings it back, and
    // the tree follows the cells.
    row (4).rotateBlockSteps (1, true);
    EXPECT_EQ (cellStates (steps (4, 1)), juce::String ("01000000"));
    row (4).rotateBlockSteps (1, false);
    EXPECT_EQ (storedStep (4, 0, 1, 2), 1);

    grid().refreshTrack (9);
    // The tree is changed behind the view's back, in the property for track 4, block 1, step 2, so
    // the cell can go dark only if refreshTrack reads the tree again.
    snapshotNode (4, 0).setProperty ("tk5_bk2_oo3", 0, nullptr);
    grid().refreshTrack (4);
    EXPECT_EQ (cellStates (steps (4, 1)), juce::String ("00000000"));
}
