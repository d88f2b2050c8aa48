/*
 * Draws and edits a grid of 128 step columns by 9 rows in which a column holds one value, shown as
 * the filled cell in that row counted from the bottom. The values array is the working copy:
 * loadSnapshot fills it from the tree, edits change it and then write it back without undo. Edits
 * first pass shownSnapshotIsCurrent, which reloads the display instead when the records have moved
 * to another snapshot. resized works out the rectangles that drawing and hit-testing share, and
 * rebuildDrawing turns values and hover into paths; before the first layout both do nothing.
 */
#include "panels/grid/LvQSX2_GridMode_ChainerGrid.h"

#include "editor/LvEditorContext.h"
#include "model/Qsx2GridModeChainerData.h"
#include "panels/grid/ChainerColours.h"
#include "panels/grid/LvQSX2_GridMode_ChainerGridPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"
#include "plugin/LvParamBase.h"

LvQSX2_GridMode_ChainerGrid::LvQSX2_GridMode_ChainerGrid()
    : colour (palette->getTrackColour (0))
{
    // The order sets what lies on top: the cell lines lowest, then the selection's fill and
    // outline, and the hover outline above them. As they ignore clicks, the mouse events reach the
    // grid.
    for (auto* shape : { &gridShape, &selectionFill, &selectionOutline, &hoverOutline })
    {
        addAndMakeVisible (*shape);
        shape->setInterceptsMouseClicks (false, false);
    }

    // The cell lines and the outlines are filled as shapes of their own,
    // stroked once when they change: a stroked drawable fills its path as
    // well on every paint, a clear fill included.
    gridShape.setFill (juce::Colour (0xff505050));
    hoverOutline.setVisible (false);
}

namespace
{
// Returns the line itself as a closed shape, so that filling the result draws the stroke.
juce::Path gridStrokedOutline (const juce::Path& path, float thickness)
{
    juce::Path outline;
    juce::PathStrokeType (thickness).createStrokedPath (outline, path, {}, 4.0f);
    return outline;
}
} // namespace

void LvQSX2_GridMode_ChainerGrid::paint (juce::Graphics& g)
{
    // The cells tile one rectangle without gaps, so it is filled once
    // rather than as 1152 cells whose shared edges cancel.
    g.setColour (palette->getColour (2));
    g.fillPath (cellsFill);
}

LvQSX2_GridMode_ChainerGrid::~LvQSX2_GridMode_ChainerGrid() = default;

// Changes the chainer and its colour but not the values, which stay those of the previous chainer
// until a snapshot is loaded. An index outside 0..7 is clamped.
void LvQSX2_GridMode_ChainerGrid::setChainer (int chainerIndex)
{
    chainer = juce::jlimit (0, 7, chainerIndex);
    colour = palette->getTrackColour (chainer);
    rebuildDrawing();
}

void LvQSX2_GridMode_ChainerGrid::updateTrackColours()
{
    colour = getTrackColour (chainer);
    rebuildDrawing();
}

//==============================================================================
juce::ValueTree LvQSX2_GridMode_ChainerGrid::findSnapshotNode (int snapshotIndex) const
{
    // Looked up from the root each time: a state load moves new nodes in.
    const auto& names = StateTreeNames::get();
    // A missing level gives an invalid tree, which callers must test before writing. The index
    // goes straight into an array, so it has to be 0..7 already.
    return tree.getChildWithName (names.chainerNode)
               .getChildWithName (names.trackNode[(size_t) chainer])
               .getChildWithName (names.snapshotNode[(size_t) snapshotIndex]);
}

void LvQSX2_GridMode_ChainerGrid::setTreeAndSnapshot (juce::ValueTree mainTree, int snapshotIndex)
{
    tree = mainTree;
    loadSnapshot (snapshotIndex);
}

void LvQSX2_GridMode_ChainerGrid::loadSnapshot (int snapshotIndex)
{
    snapshot = juce::jlimit (0, 7, snapshotIndex);

    const auto& names = StateTreeNames::get();

    // Without a node for this chainer the old values and drawing stay, though the snapshot number
    // has already changed.
    if (! tree.getChildWithName (names.chainerNode).getChildWithName (names.trackNode[(size_t) chainer]).isValid())
        return;

    const auto node = findSnapshotNode (snapshot);
    const auto& property = names.chainerProperty[(size_t) chainer];

    for (int i = 0; i < numSteps; ++i)
    {
        // Steps go through chainerStepBlockIndex to find their property; the write methods use the
        // same mapping, so a step is read from where it was written. If only the snapshot's node
        // is missing, the pointer is null and the steps become 0.
        const auto* stored = node.getPropertyPointer (property[(size_t) StateTreeNames::chainerStepBlockIndex (i)]);
        // The clamp matters beyond display: rebuildDrawing uses the value as part of an array
        // index.
        values[(size_t) i] = juce::jlimit (0, noBlockRow, stored != nullptr ? stored->toString().getIntValue() : 0);
    }

    rebuildDrawing();
}

void LvQSX2_GridMode_ChainerGrid::setVisibleSteps (int count)
{
    // Columns beyond the count are neither drawn as selected nor editable by mouse, but they keep
    // their values and writeAllSteps still stores them.
    visibleSteps = juce::jlimit (2, numSteps, count);
    rebuildDrawing();
}

//==============================================================================
bool LvQSX2_GridMode_ChainerGrid::shownSnapshotIsCurrent()
{
    const auto* context = getContext();

    // With no context there are no records to compare with, so the edit goes ahead.
    if (context == nullptr)
        return true;

    const auto current = (int) context->chainerData.chainers[(size_t) chainer].snap;

    if (current == snapshot)
        return true;

    // The snapshot moved under a stale display (automation, a learned
    // controller, a mapped note): writing now would change the playing
    // snapshot for good, so the edit is dropped and the unit shows the truth.
    if (auto* unit = findParentComponentOfClass<LvQSX2_GridMode_ChainerUnit>())
        unit->refreshFromSnapshot (context->chainerData);
    else if (auto* panel = findParentComponentOfClass<LvQSX2_GridMode_ChainerGridPanel>())
        panel->loadSnapshot (current);
    else
        loadSnapshot (current);

    return false;
}

void LvQSX2_GridMode_ChainerGrid::writeStep (int step)
{
    // The range is tested first, so a bad step number can't set off a reload.
    if (! juce::isPositiveAndBelow (step, numSteps) || ! shownSnapshotIsCurrent())
        return;

    auto node = findSnapshotNode (snapshot);

    // The null undo manager means chainer edits can't be undone through the tree.
    if (node.isValid())
        node.setProperty (StateTreeNames::get().chainerProperty[(size_t) chainer][(size_t) StateTreeNames::chainerStepBlockIndex (step)],
                          values[(size_t) step], nullptr);
}

void LvQSX2_GridMode_ChainerGrid::writeAllSteps()
{
    if (! shownSnapshotIsCurrent())
        return;

    auto node = findSnapshotNode (snapshot);

    if (! node.isValid())
        return;

    const auto& property = StateTreeNames::get().chainerProperty[(size_t) chainer];

    for (int i = 0; i < numSteps; ++i)
        node.setProperty (property[(size_t) StateTreeNames::chainerStepBlockIndex (i)], values[(size_t) i], nullptr);
}

void LvQSX2_GridMode_ChainerGrid::randomiseSteps()
{
    // One generator for the button and a learned controller: the processor's.
    const auto* context = getContext();

    if (context == nullptr || ! shownSnapshotIsCurrent())
        return;

    context->paramBase.randomizeChainer (chainer);
    // The new steps are not passed back by the call; the grid reads them from the tree like any
    // other snapshot.
    loadSnapshot (snapshot);
}

void LvQSX2_GridMode_ChainerGrid::initialiseSteps()
{
    if (! shownSnapshotIsCurrent())
        return;

    // Repeats 0, 1, 2, 3 over the full length, the hidden columns included, so step 5 gets 1 and
    // step 127 gets 3.
    for (int i = 0; i < numSteps; ++i)
        values[(size_t) i] = i % 4;

    writeAllSteps();
    rebuildDrawing();
}

//==============================================================================
void LvQSX2_GridMode_ChainerGrid::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    gridShape.setBounds (0, 0, getWidth(), getHeight());
    splitX = w * 0.5f;
    cellRectangles.clearQuick();
    columnRectangles.clearQuick();
    rowRectangles.clearQuick();

    const auto innerW = juce::jmax (w - 2.0f, 0.0f);
    // The factors are slightly below 1/128 and 1/9, and half of what remains goes to either side.
    // At width 1002 the inner width is 1000, a cell is 7.8 wide, the columns take 998.4 and the
    // first starts at x 1.8.
    const auto cellW = innerW * 0.0078f;
    const auto x0 = 1.0f + (innerW - 128.0f * cellW) * 0.5f;
    const auto innerH = juce::jmax (h - 2.0f, 0.0f);
    const auto rowH = innerH * 0.1111f;
    // This is the top edge of row 0, the lowest row; higher rows subtract from it. At height 102 a
    // row is 11.11 high and row 0 starts at about 89.885.
    const auto bottomTop = innerH + 1.0f - (innerH - 9.0f * rowH) * 0.5f - rowH;

    cellsPath.clear();

    for (int c = 0; c < numSteps; ++c)
    {
        const auto x = x0 + (float) c * cellW;
        // Columns span the full height, margins included, so a point above or below the cells can
        // still find its column but no row.
        columnRectangles.add ({ x, 0.0f, cellW, h });

        for (int r = 0; r < numRows; ++r)
        {
            const juce::Rectangle<float> cell (x, bottomTop - (float) r * rowH, cellW, rowH);
            // Cells are stored column by column, which fixes the index as column * numRows + row:
            // column 2, row 3 is entry 21. rebuildDrawing and the row list below depend on this
            // order.
            cellRectangles.add (cell);
            cellsPath.addRectangle (cell);
        }
    }

    // The first numRows entries are the cells of column 0, and they stand for the rows of the
    // whole grid.
    for (int r = 0; r < numRows; ++r)
        rowRectangles.add (cellRectangles.getReference (r));

    firstColumnCentreX = columnRectangles.getReference (0).getCentreX();
    lastColumnCentreX = columnRectangles.getReference (numSteps - 1).getCentreX();
    bottomRowCentreY = rowRectangles.getReference (0).getCentreY();
    topRowCentreY = rowRectangles.getReference (numRows - 1).getCentreY();

    cellsFill.clear();

    if (! cellRectangles.isEmpty())
    {
        const auto bottomLeft = cellRectangles.getReference (0);
        const auto topRight = cellRectangles.getReference (numSteps * numRows - 1);
        // The first entry is the bottom left cell and the last one the top right, so together they
        // span the area.
        cellsFill.addRectangle (juce::Rectangle<float>::leftTopRightBottom (bottomLeft.getX(), topRight.getY(),
                                                                             topRight.getRight(), bottomLeft.getBottom()));
    }

    gridShape.setPath (gridStrokedOutline (cellsPath, 0.5f));
    // The selection and hover paths are built from the old rectangles, so they must be made again
    // after a new layout.
    rebuildDrawing();
}

void LvQSX2_GridMode_ChainerGrid::rebuildDrawing()
{
    // Setters may call this before the component has a size; resized calls it again once there are
    // cells.
    if (cellRectangles.isEmpty())
        return;

    juce::Path selection;

    for (int c = 0; c < visibleSteps; ++c)
    {
        const auto cell = cellRectangles.getReference (c * numRows + values[(size_t) c]);
        // The fill keeps 1.5 pixels away from each side: a cell 7.8 wide gets a fill 4.8 wide.
        // Cells narrower than 3 pixels get width 0 instead of a negative one.
        selection.addRectangle (cell.getX() + 1.5f, cell.getY() + 1.5f,
                                juce::jmax (cell.getWidth() - 3.0f, 0.0f), juce::jmax (cell.getHeight() - 3.0f, 0.0f));
    }

    selectionFill.setFill (ChainerColours::multiplied (colour, 0.8333333f));
    selectionFill.setPath (selection);
    selectionOutline.setFill (colour);
    selectionOutline.setPath (gridStrokedOutline (selection, 1.0f));

    // Either index at -1 means that no cell is hovered.
    if (hoverColumn < 0 || hoverRow < 0)
    {
        hoverOutline.setVisible (false);
        return;
    }

    juce::Path hover;
    hover.addRectangle (cellRectangles.getReference (juce::jlimit (0, numSteps * numRows - 1, hoverColumn * numRows + hoverRow)));
    hoverOutline.setFill (ChainerColours::brightened (colour, 0.7692308f));
    hoverOutline.setPath (gridStrokedOutline (hover, 1.0f));
    hoverOutline.setVisible (true);
}

//==============================================================================
juce::Point<int> LvQSX2_GridMode_ChainerGrid::hitTestCell (juce::Point<float> point) const
{
    juce::Point<int> cell (-1, -1);

    // Until the first layout there are no columns, and the result stays (-1, -1).
    if (columnRectangles.size() != numSteps)
        return cell;

    // The pointer's half of the grid is enough.
    const auto first = point.x < splitX ? 0 : numSteps / 2;

    for (int c = first; c < first + numSteps / 2; ++c)
    {
        if (columnRectangles.getReference (c).contains (point))
        {
            cell.x = c;
            break;
        }
    }

    // A hidden column comes back with its number but with row -1, so callers must check y as well
    // as x.
    if (cell.x < 0 || cell.x >= visibleSteps)
        return cell;

    for (int r = 0; r < numRows; ++r)
    {
        // The row rectangles cover only column 0, so the test takes that column's centre as x and
        // just the pointer's y.
        if (rowRectangles.getReference (r).contains (firstColumnCentreX, point.y))
        {
            cell.y = r;
            break;
        }
    }

    return cell;
}

void LvQSX2_GridMode_ChainerGrid::mouseMove (const juce::MouseEvent& e)
{
    const auto cell = hitTestCell (e.getPosition().toFloat());
    // Both parts must be found; a column without a row counts as no hover.
    const auto found = cell.x >= 0 && cell.y >= 0;
    hoverColumn = found ? cell.x : -1;
    hoverRow = found ? cell.y : -1;
    rebuildDrawing();
}

void LvQSX2_GridMode_ChainerGrid::mouseExit (const juce::MouseEvent&)
{
    hoverColumn = hoverRow = -1;
    rebuildDrawing();
}

void LvQSX2_GridMode_ChainerGrid::mouseDown (const juce::MouseEvent& e)
{
    editAt (e.getPosition().toFloat());
}

void LvQSX2_GridMode_ChainerGrid::mouseDrag (const juce::MouseEvent& e)
{
    // The hover outline goes away while painting and returns with the next mouseMove.
    hoverColumn = hoverRow = -1;
    editAt (e.getPosition().toFloat());
}

void LvQSX2_GridMode_ChainerGrid::editAt (juce::Point<float> point)
{
    if (columnRectangles.size() != numSteps)
        return;

    // Beyond the grid the pointer keeps to its nearest column and row.
    point.x = juce::jlimit (firstColumnCentreX, lastColumnCentreX, point.x);
    point.y = juce::jlimit (topRowCentreY, bottomRowCentreY, point.y);
    const auto cell = hitTestCell (point);

    // Clamping covers the full 128 columns, so the pointer can still land on a hidden one. Nothing
    // is edited then, but the redraw is needed to remove the hover outline that mouseDrag has just
    // cleared.
    if (cell.x < 0 || cell.x >= visibleSteps || cell.y < 0)
    {
        rebuildDrawing();
        return;
    }

    // Tested before the value changes, because a reload replaces the values array.
    if (! shownSnapshotIsCurrent())
        return;

    // The value must be stored before writeStep, which takes it from the array.
    values[(size_t) cell.x] = cell.y;
    rebuildDrawing();
    writeStep (cell.x);
}
