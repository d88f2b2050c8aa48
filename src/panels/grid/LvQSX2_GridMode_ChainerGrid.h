#pragma once

#include "editor/LvQsx2_GuiBase.h"

#include <array>

/** The step sequence of one block chainer: 128 step columns by 9 rows, the
    row chosen in a column being the block the chainer's tracks play at that
    step (rows 0..7 blocks 1..8, the top row 8 "X": no block).

    A press sets the cell under the pointer and a drag paints the row under
    the pointer into every column it crosses; presses beyond the grid keep to
    its first or last column and its top or bottom row. Columns at or beyond
    the visible steps take no clicks and are drawn empty.

    Every edit is written at once into "maintree" ("cte" / "tk<k>te" /
    "sp<s>te", property "c<k>_sbk<i>"), without the undo manager. The
    processor applies a chainer property to the chainer's current snapshot
    whichever node holds it, so a write is made only while the shown snapshot
    is still the current one; otherwise the edit is dropped and the unit
    reloads. Nothing is written when the grid goes.

    The grid paints its cells' area and draws through four retained
    drawables (cell lines, selection fill, selection outline, hover outline)
    rebuilt only when something changes.
    Message thread only.
*/
class LvQSX2_GridMode_ChainerGrid : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_ChainerGrid();
    ~LvQSX2_GridMode_ChainerGrid() override;

    static constexpr int numSteps = 128;
    static constexpr int numRows = 9;
    static constexpr int noBlockRow = 8;

    /** Chainer 0..7: its default colour until the next updateTrackColours. */
    void setChainer (int chainerIndex);
    int getChainer() const noexcept                  { return chainer; }

    /** Keeps the "maintree" handle and shows snapshot 0..7. */
    void setTreeAndSnapshot (juce::ValueTree mainTree, int snapshot);

    /** Shows snapshot 0..7 of the tree: a missing property reads 0; without
        the chainer's node the values stay as they are. */
    void loadSnapshot (int snapshot);
    int getSnapshot() const noexcept                 { return snapshot; }

    /** 2..128 columns take clicks and show their value; the others keep theirs hidden. */
    void setVisibleSteps (int count);
    int getVisibleSteps() const noexcept             { return visibleSteps; }

    /** The processor draws a block for every visible step of the chainer's
        current snapshot (the rest kept); the grid then shows the result. */
    void randomiseSteps();

    /** Blocks 1, 2, 3, 4 repeated over all 128 steps, written at once. */
    void initialiseSteps();

    /** Write step 0..127, or all of them, into the shown snapshot's node (the edit rule above). */
    void writeStep (int step);
    void writeAllSteps();

    /** Whether the chainer still plays the shown snapshot; if not, the unit
        (or the grid alone) reloads the current one. True without an editor
        above, which leaves nothing to compare with. */
    bool shownSnapshotIsCurrent();

    int getValue (int step) const                    { return values[(size_t) step]; }
    juce::Colour getColour() const noexcept          { return colour; }
    juce::Point<int> getHoverCell() const noexcept   { return { hoverColumn, hoverRow }; }

    const juce::Array<juce::Rectangle<float>>& getColumnRectangles() const noexcept   { return columnRectangles; }
    const juce::Array<juce::Rectangle<float>>& getCellRectangles() const noexcept     { return cellRectangles; }

    /** The cell under a point in the grid's pixels: (column, row), -1 where none. */
    juce::Point<int> hitTestCell (juce::Point<float> point) const;

    const juce::DrawablePath& getSelectionFill() const noexcept   { return selectionFill; }
    const juce::DrawablePath& getHoverOutline() const noexcept    { return hoverOutline; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void updateTrackColours() override;

private:
    juce::ValueTree findSnapshotNode (int snapshotIndex) const;
    void editAt (juce::Point<float> point);
    void rebuildDrawing();

    juce::Array<juce::Rectangle<float>> cellRectangles;
    juce::Array<juce::Rectangle<float>> columnRectangles;
    juce::Array<juce::Rectangle<float>> rowRectangles;
    int visibleSteps = numSteps;
    int snapshot = 0;
    float splitX = 0.0f;
    float firstColumnCentreX = 0.0f, topRowCentreY = 0.0f, bottomRowCentreY = 0.0f, lastColumnCentreX = 0.0f;
    int hoverColumn = -1, hoverRow = -1;
    juce::Path cellsPath, cellsFill;
    juce::DrawablePath gridShape, selectionFill, selectionOutline, hoverOutline;
    int chainer = 0;
    juce::Colour colour;
    std::array<int, numSteps> values {};
    juce::ValueTree tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerGrid)
};
