#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvRndRstButton.h"
#include "editor/widgets/MappableSlider.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "model/GridRecords.h"
#include "panels/grid/BlackLabelBase.h"
#include "panels/grid/DirButton.h"
#include "panels/grid/GridShiftArrow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** The control strip under a grid block: from left to right the block's
    number (the handle for copying the block), its direction on
    "trk<t>_dir<b>", its size knob on "trk<t>_size<b>" (0..7 read as
    "Size 1".."Size 8"), "R" (a left press randomises the steps within the
    size, its menu's "Initialize" clears all 8; learnable as
    "g_t<t>_b<b>_rnd") and the shift arrows.

    A grid track has 8 snapshots but one direction and one size parameter
    per block, so showing a snapshot sends its direction and size on into the
    parameters; only the track's current snapshot is ever shown, so both land
    in the snapshot they came from.

    It reaches the block panel and the grid view by walking up its parents;
    without them, what needs them does nothing. Message thread only.
*/
class LvQSX2_GridMode_Block_CtrlPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_Block_CtrlPanel();
    ~LvQSX2_GridMode_Block_CtrlPanel() override;

    static constexpr int sizeReportDelayMs = 200;

    /** Stores track and block 0..7, numbers the label and colours the strip
        from the track's default colour. */
    void setTrackAndBlock (int track, int block);

    /** Binds direction, size and "R" to the block's IDs and, 200 ms later,
        tells the grid view the size. Rebinding replaces the attachments. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, int snapshot);

    /** Shows the block's direction and size of the snapshot as the records
        hold it: the direction with a click, the size with an asynchronous
        notification, so both parameters follow. */
    void showSnapshot (const std::array<GridTrackRecord, 8>& records, int snapshot);

    /** Size 4 and forward, with notification: the track reset. */
    void resetControls();

    /** Tells the grid view the block's size (1..8). */
    void notifyBlockSize();

    /** Focuses the strip's track in the grid view. */
    void focusTrack();

    /** The size 0..7 the knob shows. */
    int getSize() const;

    int getTrack() const noexcept                 { return track; }
    int getBlock() const noexcept                 { return block; }
    int getSnapshot() const noexcept              { return snapshot; }
    BlackLabelBase& getBlockLabel() noexcept      { return blockLabel; }
    DirButton& getDirectionSelector() noexcept    { return directionSelector; }
    LvRndRstButton& getRandomiseButton() noexcept { return randomiseButton; }
    MappableSlider& getSizeKnob() noexcept        { return sizeKnob; }
    GridShiftArrow& getShiftArrows() noexcept     { return shiftArrows; }

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

private:
    void setUpLabel();
    void setUpRandomiseButton();
    void setUpSizeKnob();

    int track = 0;
    int block = 0;
    int snapshot = 0;
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> knobLook;
    BlackLabelBase blockLabel;
    DirButton directionSelector;
    LvRndRstButton randomiseButton;
    MappableSlider sizeKnob { "Clock" };
    GridShiftArrow shiftArrows;
    juce::ValueTree stateTree;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sizeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Block_CtrlPanel)
};
