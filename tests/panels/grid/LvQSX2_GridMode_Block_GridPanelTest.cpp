/*
 * Exercises a block's row of eight step cells through direct mouse calls, and checks that an edit
 * reaches the state tree, the playing model, the saved state and the undo history. The first
 * pressed cell sets the paint value for the whole drag, and the row edits the snapshot it shows,
 * provided that this is still the track's current one. Cells beyond the step count keep their
 * values through painting, rotation and drawing. Tests that undo first let pending parameter
 * changes reach the tree, since those share the undo manager with the cells.
 */
#include "panels/grid/GridFixture.h"

#include "support/Settled.h"

#include <thread>

using GridStepGrid = GridFixture;

namespace
{
    // Saves through the processor and looks the step up in the resulting XML. The path is fixed to
    // "tk2te" and "sp1te", so it can answer only for track 2's first snapshot. The save runs on
    // another thread, joined at once so that the captured locals stay valid.
    bool savedStepOn (Lvqsx2AudioProcessor& processor, const juce::String& id)
    {
        juce::MemoryBlock block;
        std::thread ([&] { processor.getStateInformation (block); }).join();
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

        if (xml == nullptr)
            return false;

        // A missing level turns the rest of the chain into null and the answer into false, so a
        // caller cannot tell an absent node from a step that is off.
        const auto* main = xml->getChildByName ("maintree");
        const auto* track = main != nullptr ? main->getChildByName ("tk2te") : nullptr;
        const auto* snapshot = track != nullptr ? track->getChildByName ("sp1te") : nullptr;
        return snapshot != nullptr && snapshot->getIntAttribute (id) == 1;
    }
}

TEST_F (GridStepGrid, PressesAndDragsPaintTheCellsUnderThePointer)
{
    struct Case
    {
        const char* what;
        juce::String before;
        int count;
        int pressAt;
        std::vector<int> dragX;
        int dragY;
        juce::String after;
    };

    auto& g = steps (0, 0);
    const auto x = [&] (int cell) { return cellCentre (g, cell).x; };

    // The press flips its cell and the drag copies that new state. In the first case cell 0 goes
    // from off to on, so cells 1 to 3 go on, even those already on. With three cells in use, x
    // positions of 190 and 400 both count as cell 2.
    const Case cases[] {
        { "from an off cell, everything passed goes on", "01010000", 4, 0, { x (1), x (2), x (3) }, 12, "11110000" },
        { "from an on cell, everything passed goes off", "10110000", 4, 0, { x (1), x (2), x (3) }, 12, "00000000" },
        { "above the row", "00000000", 4, 1, { x (2), x (3) }, -40, "01110000" },
        { "below the row", "00000000", 4, 3, { x (2), x (1) }, 90, "01110000" },
        { "past the right edge stops at the last cell in use", "00000000", 3, 1, { x (2), 190, 400 }, 12, "01100000" },
        { "back over a passed cell keeps the paint", "00000000", 4, 0, { x (1), x (0), x (1) }, 12, "11000000" },
    };

    for (const auto& c : cases)
    {
        g.setStepCount (c.count);
        setCells (g, c.before);
        // Setting the cells leaves the tree to be written apart. Storing the start pattern keeps
        // the comparison below from meeting values of the previous case.
        g.writeStepsToTree();
        g.mouseDown (mouseAt (g, cellCentre (g, c.pressAt)));

        for (const auto dx : c.dragX)
            g.mouseDrag (mouseAt (g, { dx, c.dragY }));

        g.mouseUp (mouseAt (g, {}));
        EXPECT_EQ (cellStates (g), c.after) << c.what;

        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (storedStep (0, 0, 0, i), c.after[i] == '1' ? 1 : 0) << c.what << " step " << i;
    }

    // A press beside the cells hits nothing.
    setCells (g, "00000000");
    g.mouseDown (mouseAt (g, { 194, 12 }));
    EXPECT_EQ (cellStates (g), juce::String ("00000000"));
}

TEST_F (GridStepGrid, OneUndoRestoresAWholeDrag)
{
    auto& g = steps (1, 0);
    auto& undo = processor->undoManager;

    // A press focuses its track, and the parameter tree takes the new "trksel"
    // and "chnersel" through the undo manager on its own timer, into whatever
    // step is open then. The track is focused first and its values are in the
    // tree before the first step begins, so the steps hold the cells alone.
    grid().setFocusedTrack (1);
    ASSERT_TRUE (MessagePump::until ([&] { return Settled::parametersInTree (processor->valueTreeState); }));
    // Closes whatever the focus change recorded, so the first undo step starts with the drag.
    undo.beginNewTransaction();

    // Each undo step closes after 30 quiet ms, when the panel begins a new,
    // still empty transaction: wait for that rather than for a fixed time.
    const auto stepClosed = [&] { return undo.getNumActionsInCurrentTransaction() == 0; };

    paint (g, cellCentre (g, 0), { cellCentre (g, 1), cellCentre (g, 2) });
    ASSERT_TRUE (modelStep (1, 0, 0, 2));
    ASSERT_TRUE (MessagePump::until (stepClosed));

    // This press comes after the drag's step has closed; made earlier, it would join that step and
    // one undo would take back all four cells.
    paint (g, cellCentre (g, 3), {});
    ASSERT_TRUE (MessagePump::until (stepClosed));
    ASSERT_EQ (cellStates (g), juce::String ("11110000"));

    undo.undo();
    EXPECT_EQ (storedStep (1, 0, 0, 3), 0);
    EXPECT_EQ (storedStep (1, 0, 0, 2), 1) << "the later click was its own step";

    // The second undo takes back cells 0 to 2 in one go, and the loop checks that the model
    // follows the tree.
    undo.undo();

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (storedStep (1, 0, 0, i), 0) << i;
        EXPECT_FALSE (modelStep (1, 0, 0, i)) << i;
    }
}

TEST_F (GridStepGrid, ShiftRotatesOnlyTheCellsInUseAndWritesAllEight)
{
    struct Case
    {
        int count;
        int direction;
        juce::String before, after;
    };

    // Direction 1 moves the steps one cell earlier and 0 one cell later, the reverse of the arrow
    // numbers on the strip. With three cells, "100" becomes "001" by 1 and "010" by 0, while
    // "11111" stays behind it.
    const Case cases[] {
        { 3, 1, "10011111", "00111111" },
        { 3, 0, "10011111", "01011111" },
        { 8, 0, "10000001", "11000000" },
        { 1, 1, "10000000", "10000000" },
    };

    auto& g = steps (2, 3);

    for (const auto& c : cases)
    {
        g.setStepCount (c.count);
        setCells (g, c.before);
        // Removing the eighth step's property means that a 1 found there after the shift must have
        // been written by it.
        snapshotNode (2, 0).removeProperty ("tk3_bk4_oo8", nullptr);
        g.shiftSteps (c.direction);
        EXPECT_EQ (cellStates (g), c.after) << c.before << " by " << c.direction;

        // A single cell has nothing to rotate, so no write is expected and the property just
        // removed is not checked.
        if (c.count > 1)
        {
            EXPECT_EQ (storedStep (2, 0, 3, 7), c.after[7] == '1' ? 1 : 0) << "cells beyond the count are written too";
        }
    }
}

TEST_F (GridStepGrid, StoredValuesReadAsWholeNumbers)
{
    auto node = snapshotNode (4, 2);
    // Any whole number other than zero counts as on, even when held as text: 2 and "5" light cells
    // 0 and 1, and 0 clears cell 2.
    const std::pair<int, juce::var> stored[] { { 0, 2 }, { 1, juce::var ("5") }, { 2, 0 } };

    for (const auto& [step, value] : stored)
        node.setProperty ("tk5_bk1_oo" + juce::String (step + 1), value, nullptr);

    node.removeProperty ("tk5_bk1_oo4", nullptr);

    auto& g = steps (4, 0);
    // Cells 2 and 3 start lit, so the load has to switch one off by its stored 0 and leave the
    // other alone for want of a property.
    setCells (g, "00110000");
    g.loadStepsFromTree (2);
    EXPECT_EQ (cellStates (g), juce::String ("11010000")) << "a missing property leaves its cell";
    EXPECT_EQ (g.getCell (0).getProperties()["treeid"].toString(), juce::String ("tk5_bk1_oo1"));
}

TEST_F (GridStepGrid, AClickReachesTheModelTheSavedStateAndUndo)
{
    // Focusing another track moves "trksel", a parameter the undo history
    // records as well: the track is focused first, so the undo meets the click.
    grid().setFocusedTrack (1);
    ASSERT_TRUE (MessagePump::until ([&] { return Settled::parametersInTree (processor->valueTreeState); }));

    auto& g = steps (1, 2);
    g.mouseDown (mouseAt (g, cellCentre (g, 1)));
    g.mouseUp (mouseAt (g, {}));

    EXPECT_TRUE (modelStep (1, 0, 2, 1));
    EXPECT_EQ (grid().getFocusedTrack(), 1) << "a press focuses its track";
    ASSERT_TRUE (MessagePump::until ([&] { return savedStepOn (*processor, "tk2_bk3_oo2"); }));

    // The click's step closes 30 quiet ms later.
    ASSERT_TRUE (MessagePump::until ([&] { return processor->undoManager.getNumActionsInCurrentTransaction() == 0; }));
    processor->undoManager.undo();
    EXPECT_FALSE (modelStep (1, 0, 2, 1));
}

TEST_F (GridStepGrid, ARowShowingAnOldSnapshotWritesNothingAndReloads)
{
    // The step is set in both the tree and the model of the third snapshot, so the two agree when
    // the row reloads.
    snapshotNode (1, 2).setProperty ("tk2_bk1_oo4", 1, nullptr);
    processor->gridData.tracks[1].snapshots[2].blocks[0].stepOn[3] = true;

    // Track 2 moves to snapshot C behind the row, which still shows A.
    processor->gridData.tracks[1].snap = 2;
    auto& g = steps (1, 0);
    ASSERT_EQ (g.getSnapshot(), 0);

    // Cell 0 is off in both snapshots, so a write to either would show. The press is spent on the
    // reload instead.
    g.mouseDown (mouseAt (g, cellCentre (g, 0)));
    g.mouseUp (mouseAt (g, {}));

    EXPECT_EQ (storedStep (1, 0, 0, 0), 0);
    EXPECT_EQ (storedStep (1, 2, 0, 0), 0);
    EXPECT_FALSE (modelStep (1, 2, 0, 0));
    EXPECT_FALSE (modelStep (1, 0, 0, 0));
    EXPECT_EQ (g.getSnapshot(), 2);
    EXPECT_EQ (cellStates (g), juce::String ("00010000"));
    EXPECT_EQ (steps (1, 5).getSnapshot(), 2) << "the whole row";

    // From now on the row edits the snapshot it shows.
    g.mouseDown (mouseAt (g, cellCentre (g, 0)));
    EXPECT_TRUE (modelStep (1, 2, 0, 0));
    EXPECT_EQ (storedStep (1, 2, 0, 0), 1);
}

TEST_F (GridStepGrid, SeededRandomiseDrawsOnlyTheStepsInUse)
{
    auto& g = steps (3, 1);
    g.setStepCount (4);
    processor->randomSeedSource = [] { return (juce::int64) 1234; };

    // Each draw starts from the same cells, so two results can differ only through the random
    // numbers; the lit tail shows whether a draw strays beyond the four steps in use.
    const auto draw = [&]
    {
        setCells (g, "00001111");
        g.randomiseSteps (false);
        return cellStates (g);
    };

    const auto first = draw();
    EXPECT_EQ (first.substring (4), juce::String ("1111"));
    // Equal results need a fresh generator for each draw; one that ran on would give the next four
    // floats of the sequence.
    EXPECT_EQ (draw(), first) << "the same seed draws the same";

    juce::Random expected (1234);
    juce::String drawn;

    for (int i = 0; i < 4; ++i)
        drawn << (expected.nextFloat() > 0.55f ? "1" : "0");

    EXPECT_EQ (first.substring (0, 4), drawn);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (modelStep (3, 0, 1, i), first[i] == '1') << i;

    // Passing true clears all eight cells, including the four that a draw leaves alone.
    g.randomiseSteps (true);
    EXPECT_EQ (cellStates (g), juce::String ("00000000"));
}

TEST_F (GridStepGrid, AClickSoonAfterALoadPlaysAndIsSaved)
{
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    // The mark must be set before the load, because its disappearance is the later sign that the
    // panels have reloaded.
    markEuclidView();
    processor->setStateInformation (chunk.getData(), (int) chunk.getSize());

    // The trees are in place and the load's 300 ms have begun.
    ASSERT_TRUE (processor->stateLoading.load());
    auto& g = steps (1, 0);
    g.mouseDown (mouseAt (g, cellCentre (g, 2)));
    g.mouseUp (mouseAt (g, {}));

    // Nothing is pumped between the click and these checks, so the edit must reach the model and
    // the saved state while loading is still flagged.
    EXPECT_TRUE (modelStep (1, 0, 0, 2));
    EXPECT_TRUE (savedStepOn (*processor, "tk2_bk1_oo3"));

    // After the panels' reload, about 150 ms after the load, the same.
    ASSERT_TRUE (MessagePump::until ([&] { return euclidViewRefreshed(); }));
    // The second click uses a fresh cell, so its result cannot be left over from the first.
    g.mouseDown (mouseAt (g, cellCentre (g, 3)));
    g.mouseUp (mouseAt (g, {}));
    EXPECT_TRUE (modelStep (1, 0, 0, 3));
    EXPECT_TRUE (savedStepOn (*processor, "tk2_bk1_oo4"));
}
