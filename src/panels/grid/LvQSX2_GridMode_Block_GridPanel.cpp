/*
 * Turns presses, drags, rotations and random draws on a row of toggle cells into step properties
 * of a value tree. The cells' toggle states are the working copy: an edit changes them first, then
 * writeStepToTree or writeStepsToTree copies them into the snapshot's node if
 * shownSnapshotIsCurrent agrees. Loading runs the other way, from tree to cells, and sends no
 * notification. setTrackAndBlock belongs before attachToTree, because the property names are built
 * from both numbers, and until attachToTree has run there is no node to write to. Writes share the
 * undo manager and restart one timer, whose callback closes the transaction.
 */
#include "panels/grid/LvQSX2_GridMode_Block_GridPanel.h"

#include "editor/LvEditorContext.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/LvClock.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "plugin/LvParamBase.h"

namespace
{
    /** Cells of `count` at the panel's width: equal pitch, centred, 1 pixel apart from the pitch's edges. */
    juce::Array<juce::Rectangle<int>> layCells (int width, int height, int count)
    {
        juce::Array<juce::Rectangle<int>> cells;
        // The pitch is cut to whole pixels and the leftover goes to the sides. At width 203 with 8
        // cells it is 25, which leaves 3 pixels, so the margin is 1 and the first cell starts at x
        // 2 with a width of 23.
        const auto pitch = (int) ((1.0f / (float) count) * (float) width);
        const auto margin = (int) ((float) (width - count * pitch) * 0.5f);

        // A pitch or height below 2 would give negative sizes; jmax turns them into empty
        // rectangles.
        for (int j = 0; j < count; ++j)
            cells.add ({ margin + 1 + j * pitch, 1, juce::jmax (0, pitch - 2), juce::jmax (0, height - 2) });

        return cells;
    }
}

LvQSX2_GridMode_Block_GridPanel::LvQSX2_GridMode_Block_GridPanel (const LvEditorContext& c)
    : context (c),
      baseColour (palette->getColour (1))
{
    for (auto& cell : cells)
    {
        addAndMakeVisible (cell);
        cell.setLookAndFeel (&cellLook.getObject());
        // With clicks passed through, the mouse events reach the panel, which can then follow one
        // drag across several cells.
        cell.setInterceptsMouseClicks (false, false);
        cell.setClickingTogglesState (true);
        cell.setTooltip ({});
        cell.setButtonText ({});
        cell.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (baseColour));
        // The track is still 0 here; setTrackAndBlock sets the colour again once the real track is
        // known.
        cell.setColour (juce::TextButton::buttonOnColourId, palette->getTrackColour (track));
        cell.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff151515));

        // Every change made with notification (press, paint, set from a step
        // slider, shift) also focuses the track.
        cell.onClick = [this]
        {
            if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
                main->setFocusedTrack (track);
        };
    }
}

LvQSX2_GridMode_Block_GridPanel::~LvQSX2_GridMode_Block_GridPanel()
{
    stopTimer (undoGroupTimer);

    // The look is a shared object, so the cells let go of it before this panel's hold on it ends.
    for (auto& cell : cells)
        cell.setLookAndFeel (nullptr);
}

void LvQSX2_GridMode_Block_GridPanel::setTrackAndBlock (int newTrack, int newBlock)
{
    // A number outside 0..7 changes nothing, not even the other one. Both serve as array indices
    // later on. The "treeid" names already given to the cells are not renewed here; attachToTree
    // does that.
    if (! juce::isPositiveAndBelow (newTrack, numSteps) || ! juce::isPositiveAndBelow (newBlock, numSteps))
        return;

    track = newTrack;
    block = newBlock;

    for (auto& cell : cells)
        cell.setColour (juce::TextButton::buttonOnColourId, palette->getTrackColour (track));
}

//==============================================================================
void LvQSX2_GridMode_Block_GridPanel::attachToTree (juce::ValueTree mainTree, const juce::String& code, int snap)
{
    stateTree = mainTree;
    stepCode = code;
    // The tree and the code must be stored first, because loading looks up its node and property
    // names through them.
    loadStepsFromTree (snap);

    // Names count from 1 while the indices count from 0: track 0, block 2 and cell 4 give
    // "tk1_bk3_", then the step code, then "5".
    const auto stem = "tk" + juce::String (track + 1) + "_bk" + juce::String (block + 1) + "_" + stepCode;

    for (int i = 0; i < numSteps; ++i)
        cells[(size_t) i].getProperties().set ("treeid", stem + juce::String (i + 1));
}

juce::ValueTree LvQSX2_GridMode_Block_GridPanel::findShownSnapshotNode() const
{
    // Looked up from the root each time: a state load moves new nodes in.
    const auto& names = StateTreeNames::get();
    // A missing level gives an invalid tree rather than an error, so callers test isValid. The
    // returned ValueTree refers to the shared node, so setting a property on it changes the state
    // itself.
    return stateTree.getChildWithName (names.trackNode[(size_t) track])
                    .getChildWithName (names.snapshotNode[(size_t) snapshot]);
}

void LvQSX2_GridMode_Block_GridPanel::loadStepsFromTree (int snap)
{
    if (! juce::isPositiveAndBelow (snap, numSteps))
        return;

    // The number is taken over even if the node turns out to be missing; the cells then keep their
    // old states.
    snapshot = snap;
    const auto node = findShownSnapshotNode();

    if (! node.isValid() || stepCode.isEmpty())
        return;

    const auto stem = "tk" + juce::String (track + 1) + "_bk" + juce::String (block + 1) + "_" + stepCode;

    // A step without a property leaves its cell as it was. Loading without notification keeps
    // onClick from moving the focus to this track.
    for (int i = 0; i < numSteps; ++i)
        if (const auto* value = node.getPropertyPointer (stem + juce::String (i + 1)))
            cells[(size_t) i].setToggleState (value->toString().getIntValue() > 0, juce::dontSendNotification);
}

bool LvQSX2_GridMode_Block_GridPanel::shownSnapshotIsCurrent()
{
    const auto current = (int) context.gridData.tracks[(size_t) track].snap;

    if (current == snapshot)
        return true;

    // The snapshot moved under a stale display (automation, a learned
    // controller, a mapped note): writing now would change the playing
    // snapshot for good, so the edit is dropped and the row shows the truth.
    if (auto* section = findParentComponentOfClass<LvQSX2_GridMode_Track_GridSection>())
        section->reloadBlocks();
    else
        loadStepsFromTree (current);

    return false;
}

void LvQSX2_GridMode_Block_GridPanel::writeStepToTree (juce::Button& cell)
{
    // The cell has already been toggled by now; when the edit is dropped, the reload inside this
    // call is what puts the cell back.
    if (! shownSnapshotIsCurrent())
        return;

    auto node = findShownSnapshotNode();

    if (node.isValid())
    {
        const auto id = cell.getProperties()["treeid"].toString();

        // The ID is empty until attachToTree has named the cell, and then no property is set.
        if (id.isNotEmpty())
            node.setProperty (id, cell.getToggleState() ? 1 : 0, &context.undoManager);
    }

    groupUndo();
}

void LvQSX2_GridMode_Block_GridPanel::writeStepsToTree()
{
    if (! shownSnapshotIsCurrent())
        return;

    auto node = findShownSnapshotNode();

    if (node.isValid() && stepCode.isNotEmpty())
    {
        const auto stem = "tk" + juce::String (track + 1) + "_bk" + juce::String (block + 1) + "_" + stepCode;

        // A property that already holds the same value adds no undo action, so only real changes
        // end up in the undo step.
        for (int i = 0; i < numSteps; ++i)
            node.setProperty (stem + juce::String (i + 1), cells[(size_t) i].getToggleState() ? 1 : 0, &context.undoManager);
    }

    groupUndo();
}

void LvQSX2_GridMode_Block_GridPanel::groupUndo()
{
    lastWriteMs = LvClock::nowMs();
    startTimer (undoGroupTimer, undoGroupMs);
}

void LvQSX2_GridMode_Block_GridPanel::timerCallback (int timerId)
{
    stopTimer (timerId);

    if (timerId != undoGroupTimer)
        return;

    const auto quiet = LvClock::nowMs() - lastWriteMs;

    // A callback that comes too early waits for the rest: 12 ms after the last write it starts the
    // timer again for 18 ms. Closing the transaction at once would split a drag that is still
    // going on.
    if (quiet < (double) undoGroupMs)
    {
        startTimer (undoGroupTimer, juce::jmax (1, undoGroupMs - (int) quiet));
        return;
    }

    context.undoManager.beginNewTransaction();
}

//==============================================================================
void LvQSX2_GridMode_Block_GridPanel::shiftSteps (int direction)
{
    // One cell has nothing to rotate with, so nothing is written either.
    if (stepCount <= 1)
        return;

    juce::Array<bool> states;

    for (int i = 0; i < stepCount; ++i)
        states.add (cells[(size_t) i].getToggleState());

    // With four cells showing on, off, off, off, a direction other than 0 moves the first state to
    // the end (off, off, off, on), while 0 moves the last state to the front (off, on, off, off).
    if (direction != 0)
        states.add (states.removeAndReturn (0));
    else
        states.insert (0, states.removeAndReturn (stepCount - 1));

    // The old states were copied beforehand, so setting one cell can't spoil the next. Only cells
    // whose state changes send a click.
    for (int i = 0; i < stepCount; ++i)
        cells[(size_t) i].setToggleState (states[i], juce::sendNotification);

    writeStepsToTree();
}

void LvQSX2_GridMode_Block_GridPanel::randomiseSteps (bool clear)
{
    context.paramBase.reseed (random);

    // Clearing reaches the cells beyond the step count too, but a random draw leaves those as they
    // were. About 45 percent of the drawn cells come out on.
    for (int i = 0; i < numSteps; ++i)
    {
        if (clear)
            cells[(size_t) i].setToggleState (false, juce::dontSendNotification);
        else if (i < stepCount)
            cells[(size_t) i].setToggleState (random.nextFloat() > 0.55f, juce::dontSendNotification);
    }

    writeStepsToTree();
}

void LvQSX2_GridMode_Block_GridPanel::setStepCount (int count)
{
    stepCount = juce::jlimit (1, numSteps, count);
    // The panel's own size hasn't changed, so the layout must be run by hand. Hidden cells keep
    // their states and show them again when the count grows.
    resized();
}

//==============================================================================
void LvQSX2_GridMode_Block_GridPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    for (int i = 0; i < numSteps; ++i)
    {
        cells[(size_t) i].setVisible (i < stepCount);
        cells[(size_t) i].setEnabled (i < stepCount);
    }

    cellBounds = layCells (w, h, stepCount);
    cellRectangles.clearQuick();

    for (int j = 0; j < cellBounds.size(); ++j)
    {
        cells[(size_t) j].setBounds (cellBounds[j]);
        cellRectangles.add (cellBounds[j].toFloat());
    }

    // Index g - 1 holds the layout for g cells, worked out at the current size whatever count is
    // in use.
    for (int g = 1; g <= numSteps; ++g)
    {
        auto& layout = layoutsByCount[(size_t) (g - 1)];
        layout.clearQuick();

        for (const auto& r : layCells (w, h, g))
            layout.add (r.toFloat());
    }

    // Halfway down lies inside the cells, so a drag can be tested with this y in place of the
    // pointer's own.
    dragRow = h / 2;
}

juce::TextButton* LvQSX2_GridMode_Block_GridPanel::findStepAt (juce::Point<int> point)
{
    // Neighbouring cells have a gap of 2 pixels between them, and a point there gives nullptr.
    for (int i = 0; i < stepCount; ++i)
    {
        auto& cell = cells[(size_t) i];

        if (cell.getBounds().contains (point))
            return cell.isEnabled() && isEnabled() && cell.isVisible() ? &cell : nullptr;
    }

    return nullptr;
}

void LvQSX2_GridMode_Block_GridPanel::setHovered (juce::TextButton* cell)
{
    if (hovered != nullptr)
        hovered->setState (juce::Button::buttonNormal);

    hovered = cell;

    if (hovered != nullptr)
        hovered->setState (juce::Button::buttonOver);
}

void LvQSX2_GridMode_Block_GridPanel::mouseMove (const juce::MouseEvent& e)
{
    // Over a gap the last cell stays lit, which avoids flicker while the pointer crosses the row.
    if (auto* cell = findStepAt (e.getPosition()); cell != nullptr && cell != hovered)
        setHovered (cell);
}

void LvQSX2_GridMode_Block_GridPanel::mouseEnter (const juce::MouseEvent& e)
{
    hovered = findStepAt (e.getPosition());

    if (hovered != nullptr)
        hovered->setState (juce::Button::buttonOver);
}

void LvQSX2_GridMode_Block_GridPanel::mouseExit (const juce::MouseEvent&)
{
    setHovered (nullptr);
}

void LvQSX2_GridMode_Block_GridPanel::mouseDown (const juce::MouseEvent& e)
{
    hovered = findStepAt (e.getPosition());

    if (hovered == nullptr)
        return;

    auto* cell = hovered;
    // Toggling comes first, because both the paint value and the write read the cell's new state.
    cell->setToggleState (! cell->getToggleState(), juce::sendNotification);
    paintValue = cell->getToggleState();
    writeStepToTree (*cell);
}

void LvQSX2_GridMode_Block_GridPanel::mouseDrag (const juce::MouseEvent& e)
{
    // Only the pointer's x counts: a drag above or below the row still paints.
    auto* cell = findStepAt ({ e.getPosition().x, dragRow });

    if (hovered != nullptr)
        hovered->setState (juce::Button::buttonNormal);

    // The cell last painted is skipped, so small movements inside it cause no further writes. Over
    // a gap, hovered stays on that cell.
    if (cell == nullptr || cell == hovered)
        return;

    cell->setToggleState (paintValue, juce::sendNotification);
    hovered = cell;
    writeStepToTree (*cell);
}

void LvQSX2_GridMode_Block_GridPanel::mouseUp (const juce::MouseEvent&)
{
    // Forgetting the cell lets the next mouseMove light it again, even if the pointer hasn't left
    // it.
    hovered = nullptr;
}

void LvQSX2_GridMode_Block_GridPanel::updateTrackColours()
{
    const auto colour = getTrackColour (track);

    for (auto& cell : cells)
        cell.setColour (juce::TextButton::buttonOnColourId, colour);
}
