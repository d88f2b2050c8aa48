/*
 * Joins a track's grid section and control panel into one row and passes calls for the track on to
 * the blocks concerned. After a snapshot change, reloadFromGridData reads the records and brings
 * the blocks, the master chainer and the step sliders into line. The first track goes further and
 * presses the same snapshot button in each linked row. The row keeps a reference to the editor
 * context, which must outlive it.
 */
#include "panels/grid/LvQSX2_GridMode_TrackPanel.h"

#include "editor/LvEditorContext.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

// The header declares track before the two panels, so it is already clamped when they are built
// from it; members are initialised in declaration order.
LvQSX2_GridMode_TrackPanel::LvQSX2_GridMode_TrackPanel (const LvEditorContext& c, int t)
    : context (c),
      track (juce::jlimit (0, 7, t)),
      gridSection (c, track),
      ctrlPanel (track)
{
    setComponentID ("gridtrk" + juce::String (track + 1));
    addAndMakeVisible (gridSection);
    addAndMakeVisible (ctrlPanel);
    ctrlPanel.setTrack (track);
    ctrlPanel.attachToState (context.parameters, context.getMainTree(), track);
    gridSection.attachToState (context.parameters, context.getMainTree());
}

LvQSX2_GridMode_TrackPanel::~LvQSX2_GridMode_TrackPanel() = default;

void LvQSX2_GridMode_TrackPanel::reloadFromGridData()
{
    gridSection.reloadBlocks();

    const auto& tracks = context.gridData.tracks;
    const auto snapshot = (int) tracks[(size_t) track].snap;

    // The snapshot indexes the record array below, so an invalid one ends here; the blocks check
    // it for themselves in refreshFromSnapshot.
    if (! juce::isPositiveAndBelow (snapshot, GridTrackRecord::numSnapshots))
        return;

    const auto masterChainer = juce::jlimit (0, 7, (int) tracks[(size_t) track].snapshots[(size_t) snapshot].masterChainer);
    // Selected with notification, so whatever listens to the source follows as it would after a
    // click.
    ctrlPanel.getMasterChainerSource().select (masterChainer, juce::sendNotification);

    auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>();

    if (main == nullptr)
        return;

    main->setStepSliderSnapshot (track, snapshot);

    // Only the first track leads. Linked rows get their snapshot from it and stop here in turn, so
    // the presses below cannot start another round.
    if (track != 0)
        return;

    // Read before the loop, because the presses can move the focus and the comparison after it
    // needs the old value.
    const auto focusBefore = main->getFocusedTrack();

    for (int t = 1; t < LvQSX2_GridMode_MainPanel::numTracks; ++t)
        if (tracks[(size_t) t].snapLink)
            main->getTrackPanel (t).selectSnapshot (snapshot);

    // Pressing the linked tracks' buttons focused them; track 1 takes the focus back.
    // A button that was lit already is no press: an editor opened on a linked
    // state keeps the stored track's focus, and its "trksel" with it.
    if (main->getFocusedTrack() != focusBefore)
        main->startTimer (LvQSX2_GridMode_MainPanel::linkFocusTimer, LvQSX2_GridMode_MainPanel::linkFocusDelayMs);
}

void LvQSX2_GridMode_TrackPanel::selectSnapshot (int snapshot)
{
    ctrlPanel.getSnapshotPanel().getSnapButton().select (juce::jlimit (0, 7, snapshot), juce::sendNotification);
}

void LvQSX2_GridMode_TrackPanel::randomiseGrids (bool initialise)
{
    for (int b = 0; b < LvQSX2_GridMode_Track_GridSection::numBlocks; ++b)
        gridSection.getBlockPanel (b).randomiseGrid (initialise);
}

// An index out of range is ignored. The toggle updates the button and its listeners, and the write
// then stores this one cell without rewriting the block.
void LvQSX2_GridMode_TrackPanel::setBlockStep (bool on, int step, int block)
{
    if (! juce::isPositiveAndBelow (step, LvQSX2_GridMode_Block_GridPanel::numSteps)
        || ! juce::isPositiveAndBelow (block, LvQSX2_GridMode_Track_GridSection::numBlocks))
        return;

    auto& grid = gridSection.getBlockPanel (block).getStepGrid();
    auto& cell = grid.getCell (step);
    cell.setToggleState (on, juce::sendNotification);
    grid.writeStepToTree (cell);
}

void LvQSX2_GridMode_TrackPanel::rotateBlockSteps (int block, bool direction)
{
    // The section takes a number for the direction: true becomes 1, false 0.
    gridSection.shiftSteps (block, direction ? 1 : 0);
}

void LvQSX2_GridMode_TrackPanel::setTrackEnabled (bool enabled)
{
    ctrlPanel.setEnabled (enabled);
    gridSection.setTrackEnabled (enabled);
}

void LvQSX2_GridMode_TrackPanel::setBlockSize (int block, int count)
{
    if (juce::isPositiveAndBelow (block, LvQSX2_GridMode_Track_GridSection::numBlocks))
        gridSection.getBlockPanel (block).setStepCount (count);

    // An invalid block changes no size, but the section is still laid out again.
    gridSection.resized();
}

int LvQSX2_GridMode_TrackPanel::getMasterChainerIndex() const
{
    return ctrlPanel.getMasterChainerSource().getValue();
}

void LvQSX2_GridMode_TrackPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    // With a row 1003 wide, w is 1001 and the grid section gets 700. Of the 301 left, the gap is 5
    // on each side and s adds 1, so the control panel starts at 707 and is 290 wide.
    const auto g = juce::jmin (w, (int) ((float) w * 0.7f));
    gridSection.setBounds (1, 1, g, h);

    const auto r = w - g;
    const auto gap = juce::jlimit (1, 20, (int) ((float) r * 0.017f));
    const auto strip = juce::jmax (0, r - 2 * gap);
    const auto s = juce::jmin (1, strip);
    ctrlPanel.setBounds (1 + g + gap + s, 1, strip - s, h);
}

void LvQSX2_GridMode_TrackPanel::updateTrackColours()
{
    gridSection.colourTag = colourTag;
    ctrlPanel.colourTag = colourTag;
    gridSection.updateTrackColours();
    ctrlPanel.updateTrackColours();
}
