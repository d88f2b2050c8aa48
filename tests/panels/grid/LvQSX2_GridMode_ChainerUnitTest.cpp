/*
 * Drives chainer units in a running editor and checks that three places agree: the host
 * parameters, the snapshot nodes in the processor's tree, and the records it plays from. Changes
 * enter from a parameter, a button, a command or a drop, and the tests then read the other places.
 * Several routes finish on the message loop, so those checks pump messages first. Units, snapshots
 * and steps count from 0 in calls but from 1 in parameter and property names, so unit (2) owns
 * "chner3_" and "c3_".
 */
#include "panels/grid/ChainerFixture.h"

#include "editor/widgets/SnapButtonBase.h"

using ChainerUnit = ChainerFixture;

TEST_F (ChainerUnit, LayoutAtTheEditorSize)
{
    auto& u = unit (0);

    // The 1474 pixel wide panel scrolls inside 378 pixels. In height, 136 for the panel plus 5 for
    // the bar fit into the viewport's 142.
    EXPECT_EQ (u.getViewport().getBounds(), juce::Rectangle<int> (1, 1, 378, 142));
    EXPECT_EQ (u.getViewport().getScrollBarThickness(), 5);
    EXPECT_EQ (u.getGridPanel().getBounds().getWidth(), 1474);
    EXPECT_EQ (u.getGridPanel().getBounds().getHeight(), 136);
    EXPECT_EQ (u.getRndButton().getBounds(), juce::Rectangle<int> (360, 148, 17, 17));

    // Always shown, even with room to spare.
    auto& bar = u.getViewport().getHorizontalScrollBar();
    EXPECT_FALSE (bar.autoHides());
    // 100 pixels fit easily in the viewport, so a bar that hides when unneeded would vanish here.
    u.getGridPanel().setSize (100, 136);
    EXPECT_TRUE (bar.isVisible());
    u.resized();
}

TEST_F (ChainerUnit, KnobsShowSizeAndSpeedAndTheSizeSetsTheVisibleSteps)
{
    auto& u = unit (4);

    // The parameter is an index that starts at two steps: 14 + 2 gives the 16 shown. The last
    // visible step button is therefore index 15.
    setParameter ("chner5_size", 14.0f);
    EXPECT_EQ (u.getSizeKnob().getTextFromValue (u.getSizeKnob().getValue()), "Size 16");
    EXPECT_EQ (u.getGridPanel().getGrid().getVisibleSteps(), 16);
    EXPECT_TRUE (u.getGridPanel().getStepSnapButton (15).isVisible());
    EXPECT_FALSE (u.getGridPanel().getStepSnapButton (16).isVisible());

    struct Case { float value; const char* text; };

    // Value 2 is the neutral speed; two below it divides by 4 and two above it multiplies by 4.
    for (const auto& c : { Case { 0.0f, "Spd /4" }, Case { 2.0f, "Spd x1" }, Case { 4.0f, "Spd x4" } })
    {
        setParameter ("chner5_spd", c.value);
        EXPECT_EQ (u.getSpeedKnob().getTextFromValue (u.getSpeedKnob().getValue()), c.text);
    }

    EXPECT_EQ (u.getSizeKnob().getParamID(), "chner5_size");
    EXPECT_EQ (u.getSpeedKnob().getParamID(), "chner5_spd");
    EXPECT_EQ (u.getRndButton().getParamID(), "chner5_rnd");
    EXPECT_EQ (u.getComponentID(), "chainer5");
}

TEST_F (ChainerUnit, DirectionButtonsSetAndFollowTheParameter)
{
    auto& rowPanel = unit (2).getDirButtons();
    auto& row = rowPanel.getRow();
    EXPECT_EQ (row.getButton (3).getButtonText(), "><2");

    row.getButton (3).setToggleState (true, juce::sendNotification);
    ASSERT_TRUE (MessagePump::until ([&] { return row.getButton (3).getToggleState(); }));
    // The button's index is itself the stored value, both in the parameter and in the record of
    // snapshot 0.
    EXPECT_EQ (parameter ("chner3_dir"), 3.0f);
    EXPECT_EQ ((int) record (2).snapshots[0].dir, 3);

    // A host's 5.9 is truncated to "??".
    setParameter ("chner3_dir", 5.9f);
    ASSERT_TRUE (MessagePump::until ([&] { return row.getButton (5).getToggleState(); }));
    // Rounding would have given 6, so index 5 proves that the fraction is dropped.
    EXPECT_EQ (rowPanel.getSelectedIndex(), 5);
}

TEST_F (ChainerUnit, RefreshShowsTheCurrentSnapshotAndTheParametersFollowIt)
{
    auto& u = unit (2);
    auto node = chainerNode (2, 5);

    // The blocks count down from 7, unlike the i % 4 pattern of an initialised chainer: step 0
    // gets 7, and step 9 gets 7 - 1 = 6, where that pattern holds 0 and 1.
    for (int i = 0; i < 128; ++i)
        node.setProperty ("c3_sbk" + juce::String (i + 1), 7 - i % 8, nullptr);

    node.setProperty ("c3_ssp3", 6, nullptr);
    selectSnapshot (2, 5);

    // Direction, size and speed are set in the record while the blocks went into the node, so the
    // refresh has to bring both sources together.
    auto& f = record (2).snapshots[5];
    f.dir = 3;
    f.size = 14;
    f.speed = 4;

    u.refreshFromSnapshot (processor->chainerData);

    EXPECT_EQ (u.getCurrentSnapshot(), 5);
    EXPECT_EQ (u.getGridPanel().getGrid().getValue (0), 7);
    EXPECT_EQ (u.getGridPanel().getGrid().getValue (9), 6);
    EXPECT_EQ (u.getGridPanel().getStepSnapshot (2), 6);
    EXPECT_EQ (u.getDirButtons().getSelectedIndex(), 3);
    EXPECT_EQ (u.getGridPanel().getGrid().getVisibleSteps(), 16);
    // A refresh also pushes the record's settings out to the parameters; otherwise the host would
    // keep the previous snapshot's values.
    EXPECT_EQ (parameter ("chner3_dir"), 3.0f);
    EXPECT_EQ (parameter ("chner3_size"), 14.0f);
    EXPECT_EQ (parameter ("chner3_spd"), 4.0f);
}

TEST_F (ChainerUnit, SnapshotRowReloadsTheUnitAfterAChange)
{
    auto& u = unit (2);
    chainerNode (2, 5).setProperty ("c3_sbk1", 5, nullptr);

    setParameter ("chner3_snap", 5.0f);
    // The unit follows the parameter through the message loop, so the grid may be read only after
    // the snapshot has changed.
    ASSERT_TRUE (MessagePump::until ([&] { return u.getCurrentSnapshot() == 5; }));
    EXPECT_TRUE (u.getSnapButtons().getRow().getButton (5).getToggleState());
    EXPECT_EQ (u.getGridPanel().getGrid().getValue (0), 5);

    // A click reloads too, even when the row already shows the snapshot.
    chainerNode (2, 2).setProperty ("c3_sbk1", 4, nullptr);
    u.getSnapButtons().getRow().getButton (2).setToggleState (true, juce::sendNotification);
    ASSERT_TRUE (MessagePump::until ([&] { return u.getCurrentSnapshot() == 2; }));
    EXPECT_EQ (parameter ("chner3_snap"), 2.0f);
    EXPECT_EQ (u.getGridPanel().getGrid().getValue (0), 4);
}

TEST_F (ChainerUnit, RandomiseDrawsTheVisibleStepsOfTheCurrentSnapshotOnly)
{
    // A fixed seed makes the draw repeatable, which the comparison with randomizeChainer below
    // relies on.
    processor->randomSeedSource = [] { return (juce::int64) 1234; };
    auto& u = unit (1);
    // Size value 6 means eight visible steps, hence the limit of 8 in the loop below.
    setParameter ("chner2_size", 6.0f);
    // Menu results count from 1 because a dismissed popup menu returns 0, so result 5 stores
    // snapshot 4 for step 3.
    u.getGridPanel().handleStepSnapshotMenuResult (3, 5);
    // Assigning a ValueTree shares its data, so only a deep copy can reveal a later change.
    const auto otherSnapshot = chainerNode (1, 1).createCopy();

    u.handleCommandMessage (LvQSX2_GridMode_ChainerUnit::randomiseCommand);

    auto& g = u.getGridPanel().getGrid();
    bool anyChanged = false;

    // Grid, tree and record must hold the same block at each step, including the hidden ones.
    for (int i = 0; i < 128; ++i)
    {
        EXPECT_EQ (g.getValue (i), stored (1, 0, "sbk", i)) << i;
        EXPECT_EQ (g.getValue (i), (int) record (1).snapshots[0].stepBlock[(size_t) i]) << i;
        EXPECT_LT (g.getValue (i), 8) << i;

        if (i >= 8)
            EXPECT_EQ (g.getValue (i), i % 4) << i;
        else
            anyChanged = anyChanged || g.getValue (i) != i % 4;
    }

    EXPECT_TRUE (anyChanged);
    EXPECT_EQ (u.getGridPanel().getStepSnapshot (3), 4);
    EXPECT_EQ (stored (1, 0, "ssp", 3), 4);
    EXPECT_TRUE (chainerNode (1, 1).isEquivalentTo (otherSnapshot));

    // The same seed draws the same blocks as a learned controller's randomise.
    const auto drawn = g.getValue (0) * 10 + g.getValue (1);
    processor->randomizeChainer (1);
    EXPECT_EQ (stored (1, 0, "sbk", 0) * 10 + stored (1, 0, "sbk", 1), drawn);

    u.handleCommandMessage (LvQSX2_GridMode_ChainerUnit::initialiseCommand);

    // Initialising restores the whole pattern, beyond the eight visible steps too.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (stored (1, 0, "sbk", i), i % 4) << i;
}

TEST_F (ChainerUnit, ReloadCommandWorksOnlyInsideAChainerPanel)
{
    auto& inside = unit (6);
    chainerNode (6, 0).setProperty ("c7_sbk2", 6, nullptr);
    inside.handleCommandMessage (LvQSX2_GridMode_ChainerUnit::reloadCommand);
    EXPECT_EQ (inside.getGridPanel().getGrid().getValue (1), 6);

    // This unit is a direct child of the main panel, so it has no chainer panel around it to carry
    // out a reload.
    LvQSX2_GridMode_ChainerUnit outside;
    mainPanel().addAndMakeVisible (outside);
    outside.setChainerIndex (6);
    outside.attachParameters (processor->valueTreeState, processor->mainTree);
    // Changed after attaching, which had already loaded the 6. A reload that worked would show 3.
    chainerNode (6, 0).setProperty ("c7_sbk2", 3, nullptr);
    outside.handleCommandMessage (LvQSX2_GridMode_ChainerUnit::reloadCommand);
    EXPECT_EQ (outside.getGridPanel().getGrid().getValue (1), 6);
    mainPanel().removeChildComponent (&outside);
}

TEST_F (ChainerUnit, SnapshotDroppedOnAnotherChainerCopiesIntoThatChainer)
{
    auto& source = unit (1).getSnapButtons().getSnapButton (0);
    auto& target = unit (2).getSnapButtons().getSnapButton (5);
    EXPECT_EQ (source.getTrackIndex(), 1);
    EXPECT_EQ (target.getTrackIndex(), 2);
    EXPECT_FALSE (target.getGridFlag());

    chainerNode (1, 0).setProperty ("c2_sbk1", 6, nullptr);
    chainerNode (1, 0).setProperty ("c2_ssp2", 3, nullptr);
    record (1).snapshots[0].size = 20;

    // The drop is simulated without a mouse, so the source must first publish its drag properties
    // as a real drag would.
    source.setDragSourceProperties();
    target.itemDropped (juce::DragAndDropTarget::SourceDetails (SnapButtonBase::dragDescription, &source, {}));
    // The drop opens a question, and the test answers it. Waiting for the popup count to reach 0
    // lets the callout finish before the data is compared.
    auto* question = openCallOutContent<SnapButtonBase::LvConfirmWndw>();
    ASSERT_NE (question, nullptr);
    question->confirm();
    ASSERT_TRUE (MessagePump::until ([this] { return editor->getPopupKeeper().getNumOpen() == 0; }));

    // The copy must rename as it goes: "c2_sbk1" in the source arrives as "c3_sbk1" in the target.
    EXPECT_EQ (stored (2, 5, "sbk", 0), 6);
    EXPECT_EQ (stored (2, 5, "ssp", 1), 3);
    EXPECT_EQ ((int) record (2).snapshots[5].stepBlock[0], 6);
    EXPECT_EQ ((int) record (2).snapshots[5].size, 20);
    // The same snapshot of an uninvolved chainer must not receive the block.
    EXPECT_NE (stored (0, 5, "sbk", 0), 6);
}

TEST_F (ChainerUnit, BuildingAndClosingWritesNothing)
{
    // Chainer 3 on snapshot B, whose node lacks its block properties while
    // the records play their own pattern.
    selectSnapshot (2, 1);
    auto node = chainerNode (2, 1);

    for (int i = 0; i < 128; ++i)
        node.removeProperty ("c3_sbk" + juce::String (i + 1), nullptr);

    for (int i = 0; i < 128; ++i)
        record (2).snapshots[1].stepBlock[(size_t) i] = i % 4;

    // Taken after the properties were removed, so a fallback value written back into the tree
    // would show up as a difference.
    const auto before = processor->mainTree.createCopy();
    const auto modelKeepsItsPattern = [this]
    {
        for (int i = 0; i < 128; ++i)
            if ((int) record (2).snapshots[1].stepBlock[(size_t) i] != i % 4)
                return false;

        return true;
    };

    {
        // The inner scope ends before the checks, so they cover the destructor as well as building
        // and refreshing. The index is set before attaching because it decides which parameters
        // and properties the unit uses.
        LvQSX2_GridMode_ChainerUnit built;
        mainPanel().addAndMakeVisible (built);
        built.setChainerIndex (2);
        built.attachParameters (processor->valueTreeState, processor->mainTree);
        built.setBounds (0, 0, 380, 168);
        built.refreshFromSnapshot (processor->chainerData);
        mainPanel().removeChildComponent (&built);
    }

    EXPECT_TRUE (processor->mainTree.isEquivalentTo (before));
    EXPECT_TRUE (modelKeepsItsPattern());

    // Repeats the check with the editor's own unit, this time including the editor's shutdown.
    unit (2).refreshFromSnapshot (processor->chainerData);
    closeEditor();
    EXPECT_TRUE (processor->mainTree.isEquivalentTo (before));
    EXPECT_TRUE (modelKeepsItsPattern());
}
