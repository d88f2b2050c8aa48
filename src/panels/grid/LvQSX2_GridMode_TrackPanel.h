#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "panels/grid/LvQSX2_GridMode_TrackCtrlPanel.h"
#include "panels/grid/LvQSX2_GridMode_Track_GridSection.h"

class LvEditorContext;

/** One grid track row ("gridtrk<N>"): the track's grid section on the left
    70 %, its control panel on the right. The row is where the main panel
    and the grid widgets act on one track. Message thread only.
*/
class LvQSX2_GridMode_TrackPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_TrackPanel (const LvEditorContext& context, int track);
    ~LvQSX2_GridMode_TrackPanel() override;

    /** Reloads the row from the records after its snapshot changed or a
        copy: the blocks, the master chainer and the step sliders of the
        current snapshot; track 1 also hands its snapshot to the linked tracks. */
    void reloadFromGridData();

    /** Presses snapshot button 0..7 (clamped) with notification, as a click. */
    void selectSnapshot (int snapshot);

    /** Randomises the cells in use of every block of the shown snapshot
        (on above 0.55), or with initialise switches all cells off; undoable. */
    void randomiseGrids (bool initialise);

    /** Switches one step cell with notification and writes it to "maintree". */
    void setBlockStep (bool on, int step, int block);

    /** Rotates block 0..7's cells in use by one step. */
    void rotateBlockSteps (int block, bool direction);

    /** Enables the control panel and the grid section's page button and step grids. */
    void setTrackEnabled (bool enabled);

    /** Block 0..7 shows count 1..8 (clamped) cells; the section lays out again. */
    void setBlockSize (int block, int count);

    /** The track's master chainer 0..7. */
    int getMasterChainerIndex() const;

    int getTrack() const noexcept                                    { return track; }
    LvQSX2_GridMode_Track_GridSection& getGridSection() noexcept     { return gridSection; }
    LvQSX2_GridMode_TrackCtrlPanel& getCtrlPanel() noexcept          { return ctrlPanel; }

    void resized() override;
    void updateTrackColours() override;

private:
    const LvEditorContext& context;
    int track;
    LvQSX2_GridMode_Track_GridSection gridSection;
    LvQSX2_GridMode_TrackCtrlPanel ctrlPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_TrackPanel)
};
