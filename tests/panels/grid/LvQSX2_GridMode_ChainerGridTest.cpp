/*
 * Tests the chainer's wide grid of 128 columns by nine rows, with the step LEDs above it and the
 * step snapshot buttons below. An edit goes to the cell, to the shown snapshot's tree node and to
 * the processor's record together, unless the chainer has moved to another snapshot, in which case
 * the edit is dropped and the unit reloads. Reducing the visible steps blocks input and hides
 * buttons but leaves the data in place. The LED row takes its position from the record's play step
 * through the message loop, so its tests wait for the lit step.
 */
#include "panels/grid/ChainerFixture.h"

using ChainerGrid = ChainerFixture;

TEST_F (ChainerGrid, PanelPlacesLedsGridLabelsAndButtonsOverTheColumns)
{
    auto& panel = unit (0).getGridPanel();
    ASSERT_EQ (panel.getBounds().getWidth(), 1474);
    ASSERT_EQ (panel.getBounds().getHeight(), 136);

    EXPECT_EQ (panel.getRowLabels().getBounds(), juce::Rectangle<int> (1, 12, 7, 107));
    EXPECT_EQ (panel.getGrid().getBounds(), juce::Rectangle<int> (9, 13, 1463, 105));
    EXPECT_EQ (panel.getStepLed().getBounds(), juce::Rectangle<int> (9, 1, 1463, 11));

    const auto& columns = panel.getGrid().getColumnRectangles();
    ASSERT_EQ (columns.size(), 128);

    for (int i = 0; i < 128; ++i)
    {
        const auto button = panel.getStepSnapButton (i).getBounds();
        EXPECT_EQ (button.getY(), 120) << i;
        EXPECT_EQ (button.getHeight(), 13) << i;
        // Buttons are placed in the panel, so the grid's own offset of 9 is added to the column
        // position, which is truncated to a whole pixel.
        EXPECT_EQ (button.getX(), 9 + (int) columns[i].getX()) << i;

        // One pixel inside its column on each side.
        const auto led = panel.getStepLed().getCell (i).getBounds();
        // LED cells are placed inside their own row, which already starts at 9, so no offset is
        // added. Their positions are rounded from a multiple of the first column's width, unlike
        // the truncated button positions.
        EXPECT_EQ (led.getX(), juce::roundToInt (columns[0].getX() + (float) i * columns[0].getWidth()) + 1) << i;
        EXPECT_EQ (led.getWidth(), juce::roundToInt (columns[0].getWidth()) - 2) << i;
        EXPECT_EQ (led.getHeight(), 9) << i;
    }
}

TEST_F (ChainerGrid, PressesAndDragsPaintTheRowUnderThePointerIntoTheCurrentSnapshot)
{
    // The size value lies two below the number of steps, so 126 opens all 128 columns and makes
    // column 127 reachable.
    setParameter ("chner3_size", 126.0f);
    auto& g = chainerGrid (2);
    ASSERT_EQ (g.getVisibleSteps(), 128);

    g.mouseDown (mouseAt (g, cellCentre (g, 3, 5)));
    EXPECT_EQ (g.getValue (3), 5);
    EXPECT_EQ (stored (2, 0, "sbk", 3), 5);
    EXPECT_EQ ((int) record (2).snapshots[0].stepBlock[3], 5);

    // The top row is "X".
    g.mouseDown (mouseAt (g, cellCentre (g, 4, 8)));
    EXPECT_EQ (g.getValue (4), 8);
    EXPECT_EQ (stored (2, 0, "sbk", 4), 8);

    // Past the left edge and above the grid: column 0, top row; past the right end and below: column 127, row 0.
    g.mouseDown (mouseAt (g, cellCentre (g, 2, 2)));
    // Rows count upwards, so a pointer above the grid gives the highest row, 8, and one below it
    // gives row 0. Both axes are clamped rather than ignored during a drag.
    g.mouseDrag (mouseAt (g, { -300, -50 }));
    EXPECT_EQ (g.getValue (0), 8);
    g.mouseDrag (mouseAt (g, { 5000, 900 }));
    EXPECT_EQ (g.getValue (127), 0);
    EXPECT_EQ (stored (2, 0, "sbk", 127), 0);
    EXPECT_EQ (g.getHoverCell(), juce::Point<int> (-1, -1));

    // A drag paints every column it crosses.
    g.mouseDown (mouseAt (g, cellCentre (g, 10, 6)));

    for (int c = 11; c <= 14; ++c)
        g.mouseDrag (mouseAt (g, cellCentre (g, c, 6)));

    for (int c = 10; c <= 14; ++c)
        EXPECT_EQ (stored (2, 0, "sbk", c), 6) << c;

    // The neighbouring snapshot's node must not have received the painted 6.
    EXPECT_NE (stored (2, 1, "sbk", 10), 6);
}

TEST_F (ChainerGrid, ColumnsBeyondTheVisibleStepsTakeNoClickAndShowNoHover)
{
    auto& g = chainerGrid (1);
    g.setVisibleSteps (16);
    // A ValueTree is a handle to shared data, so a deep copy is needed; a plain assignment would
    // later be compared with itself.
    const auto before = chainerNode (1, 0).createCopy();

    for (const auto column : { 16, 40, 127 })
    {
        g.mouseMove (mouseAt (g, cellCentre (g, column, 4)));
        EXPECT_EQ (g.getHoverCell(), juce::Point<int> (-1, -1)) << column;
        EXPECT_FALSE (g.getHoverOutline().isVisible()) << column;

        g.mouseDown (mouseAt (g, cellCentre (g, column, 4)));
        // Untouched columns hold column % 4, here 0, 0 and 3, so a click that got through would
        // show as 4.
        EXPECT_EQ (g.getValue (column), column % 4) << column;
    }

    EXPECT_TRUE (chainerNode (1, 0).isEquivalentTo (before));

    // Column 15 is the last of the 16 visible ones and must still respond.
    g.mouseMove (mouseAt (g, cellCentre (g, 15, 4)));
    EXPECT_EQ (g.getHoverCell(), juce::Point<int> (15, 4));
    EXPECT_TRUE (g.getHoverOutline().isVisible());
}

TEST_F (ChainerGrid, ASmallerSizeHidesButKeepsTheSteps)
{
    // Column 20 has to be open before it can be edited and then hidden.
    setParameter ("chner1_size", 126.0f);
    auto& panel = unit (0).getGridPanel();
    auto& g = panel.getGrid();
    g.mouseDown (mouseAt (g, cellCentre (g, 20, 7)));
    panel.handleStepSnapshotMenuResult (20, 5);

    panel.setVisibleSteps (16);
    EXPECT_FALSE (panel.getStepSnapButton (16).isVisible());
    EXPECT_FALSE (panel.getStepSnapButton (16).isEnabled());
    EXPECT_TRUE (panel.getStepSnapButton (15).isVisible());

    panel.setVisibleSteps (128);
    EXPECT_EQ (g.getValue (20), 7);
    // Menu result 5 is kept as 4, one less than the result, and hiding the column has not
    // disturbed it.
    EXPECT_EQ (panel.getStepSnapshot (20), 4);

    // Initialise still writes all 128 steps.
    panel.setVisibleSteps (16);
    panel.initialiseSteps();

    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (stored (0, 0, "sbk", i), i % 4) << i;

    // Initialising resets the blocks to i % 4 but leaves the step snapshots, so step 20 keeps its
    // 4.
    EXPECT_EQ (stored (0, 0, "ssp", 20), 4);
}

TEST_F (ChainerGrid, AnEditOnAStaleSnapshotIsDroppedAndTheUnitReloads)
{
    auto& u = unit (3);
    auto& g = u.getGridPanel().getGrid();
    // A 6 in the new snapshot lets the reload be told apart from the pressed row, 3.
    chainerNode (3, 2).setProperty ("c4_sbk1", 6, nullptr);
    const auto before = chainerNode (3, 0).createCopy();

    // The snapshot moves, and the row has not yet followed it.
    selectSnapshot (3, 2);
    ASSERT_EQ ((int) record (3).snap, 2);
    ASSERT_EQ (g.getSnapshot(), 0);

    g.mouseDown (mouseAt (g, cellCentre (g, 0, 3)));

    EXPECT_TRUE (chainerNode (3, 0).isEquivalentTo (before));
    EXPECT_EQ (stored (3, 2, "sbk", 0), 6);
    EXPECT_EQ (u.getCurrentSnapshot(), 2);
    EXPECT_EQ (g.getValue (0), 6);

    // Once reloaded, the panel edits the snapshot it now shows: result 3 is stored as 2 in the
    // third snapshot.
    u.getGridPanel().handleStepSnapshotMenuResult (0, 3);
    EXPECT_EQ (stored (3, 2, "ssp", 0), 2);
}

TEST_F (ChainerGrid, NodeWithoutBlockPropertiesShowsBlockOne)
{
    auto node = chainerNode (5, 4);
    // With the properties gone, the load must fall back to 0 for each column rather than keep what
    // the grid showed before.
    node.removeAllProperties (nullptr);

    auto& g = chainerGrid (5);
    g.loadSnapshot (4);

    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (g.getValue (i), 0) << i;
}

//==============================================================================
TEST_F (ChainerGrid, StepSnapshotMenuStoresItsChoiceInTheShownNode)
{
    auto& panel = unit (2).getGridPanel();

    struct Case { int result; int shown; int stored; };
    // Results are one above the stored value, and 0 means that the menu was dismissed. The second
    // case relies on the first: the 3 stored by result 4 has to survive the dismissal.
    const Case cases[] { { 4, 3, 3 }, { 0, 3, 3 }, { 1, 0, 0 }, { 9, 8, 8 } };

    for (const auto& c : cases)
    {
        panel.handleStepSnapshotMenuResult (6, c.result);
        EXPECT_EQ (panel.getStepSnapshot (6), c.shown) << c.result;
        EXPECT_EQ (stored (2, 0, "ssp", 6), c.stored) << c.result;
        EXPECT_EQ ((int) record (2).snapshots[0].stepSnap[6], c.stored) << c.result;
    }

    // The menu itself, opened from a button, offers the dashes and the eight letters.
    panel.showStepSnapshotMenu (6);
    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 1);
    // Closing the menu without a choice must keep the 8 left by the last case above.
    editor->getPopupKeeper().closeAll();
    EXPECT_EQ (stored (2, 0, "ssp", 6), 8);
}

//==============================================================================
TEST_F (ChainerGrid, LedLightsThePlayingStepAndRepaintsOnlyWhatChanged)
{
    auto& led = shownUnit (1).getGridPanel().getStepLed();
    // Ties the row to the record's play step, so each assignment below reaches it as a change
    // delivered by the message loop.
    led.getPosition().referTo (record (1).playStep);
    led.updateTrackColours();
    const auto lit = led.getHighlightColour();
    const auto dark = juce::Colour (0xff181818);

    const auto colours = [&]
    {
        std::vector<juce::Colour> all;

        for (int i = 0; i < 128; ++i)
            all.push_back (led.getCell (i).findColour (juce::Label::backgroundColourId));

        return all;
    };

    const auto waitFor = [&] (int step) { return MessagePump::until ([&] { return led.getLitStep() == step; }); };

    record (1).playStep = 5;
    ASSERT_TRUE (waitFor (5));
    const auto at5 = colours();
    EXPECT_EQ (at5[5], lit);

    record (1).playStep = 6;
    ASSERT_TRUE (waitFor (6));
    const auto at6 = colours();
    int changed = 0;

    for (size_t i = 0; i < at5.size(); ++i)
        changed += at5[i] != at6[i] ? 1 : 0;

    // Moving on by one step may touch two cells: the one that goes dark and the one that lights.
    EXPECT_EQ (changed, 2);
    EXPECT_EQ (at6[5], dark);
    EXPECT_EQ (at6[6], lit);

    // A negative position lights cell 1; one past the last cell lights nothing.
    record (1).playStep = -1;
    ASSERT_TRUE (waitFor (-1));
    // The lit step reads -1 here although cell 0 is lit, so the number alone does not tell whether
    // the row is dark.
    EXPECT_EQ (colours()[0], lit);

    record (1).playStep = 200;
    ASSERT_TRUE (waitFor (200));

    for (const auto& c : colours())
        ASSERT_EQ (c, dark);

    // A hidden unit's row goes dark at the next change, and lights again after it is shown.
    record (1).playStep = 3;
    ASSERT_TRUE (waitFor (3));
    // Disabling takes effect when the position next changes, hence the move to step 4. This time
    // -1 comes with a fully dark row.
    unit (1).setEnabled (false);
    record (1).playStep = 4;
    ASSERT_TRUE (waitFor (-1));

    for (const auto& c : colours())
        ASSERT_EQ (c, dark);

    unit (1).setEnabled (true);
    // Enabling the unit again is followed by a new position, and that change is what lights the
    // row.
    record (1).playStep = 7;
    ASSERT_TRUE (waitFor (7));
    EXPECT_EQ (colours()[7], lit);
}

TEST_F (ChainerGrid, LedCellsCarryTheirStepNumbers)
{
    auto& led = unit (0).getGridPanel().getStepLed();
    EXPECT_EQ (led.getCell (0).getText(), "1");
    EXPECT_EQ (led.getCell (127).getText(), "128");
    EXPECT_EQ (led.getCell (4).findColour (juce::Label::textColourId), juce::Colour (0xff9a9a9a));
    EXPECT_EQ (led.getCell (5).findColour (juce::Label::textColourId), juce::Colour (0xff505050));
}
