#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_BlkPageButton.h"
#include "lookandfeel/LvCLAF_TrkSelButton.h"
#include "panels/grid/LvQSX2_GridMode_BlockLed.h"
#include "panels/grid/LvQSX2_GridMode_Block_CtrlPanel.h"
#include "panels/grid/LvQSX2_GridMode_Block_GridPanel.h"
#include "panels/grid/LvQSX2_GridMode_UpperPanel.h"
#include "panels/grid/TrkSelPanel.h"

#include <array>
#include <memory>

class LvEditorContext;
class Qsx2GridModeData;

/** One block of a grid track: its play-position LED, its 8 step cells and
    its control strip, stacked; it fills itself with the grid base colour. */
class LvQSX2_GridMode_BlockPanel : public juce::Component
{
public:
    explicit LvQSX2_GridMode_BlockPanel (const LvEditorContext& context);
    ~LvQSX2_GridMode_BlockPanel() override;

    void setTrackAndBlock (int track, int block);

    /** Shows snapshot 0..7 of the block: the strip's direction and size, then the cells. */
    void refreshFromSnapshot (int snapshot);

    /** 1..8 cells in use (clamped); the LED redraws and the block lays out again. */
    void setStepCount (int count);

    /** Randomises (or, with initialise, clears) this block's cells. */
    void randomiseGrid (bool initialise);

    LvQSX2_GridMode_Block_GridPanel& getStepGrid() noexcept   { return stepGrid; }
    LvQSX2_GridMode_Block_CtrlPanel& getCtrlPanel() noexcept  { return ctrlPanel; }
    LvQSX2_GridMode_BlockLed& getLed() noexcept               { return led; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    const Qsx2GridModeData& gridData;
    int track = 0, block = 0;
    LvQSX2_GridMode_Block_GridPanel stepGrid;
    LvQSX2_GridMode_Block_CtrlPanel ctrlPanel;
    LvQSX2_GridMode_BlockLed led;
    juce::Colour background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_BlockPanel)
};

//==============================================================================
/** The left part of a grid track row ("gridsec<N>"): the track select
    column, the track's 8 blocks in two pages of four, and the page button on
    "trk<N>_page" (off: blocks 1-4, on: blocks 5-8).

    Blocks k and k + 4 share one place; the hidden one is disabled and takes
    no clicks. Command 2000 reloads the blocks from the track's current
    snapshot.
*/
class LvQSX2_GridMode_Track_GridSection : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_Track_GridSection (const LvEditorContext& context, int track);
    ~LvQSX2_GridMode_Track_GridSection() override;

    static constexpr int numBlocks = 8;

    /** Binds the blocks, the page button and the track select panel. */
    void attachToState (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);

    /** Reloads the blocks from the current snapshot and has the main panel apply their sizes. */
    void refreshFromSnapshot();

    /** Reloads the blocks from the track's current snapshot. */
    void reloadBlocks();

    /** Shows the page the page button selects. */
    void updatePageVisibility();

    /** Enables or disables the page button and the 8 step grids. */
    void setTrackEnabled (bool on);

    void shiftSteps (int block, int direction);

    /** Asks the grid main panel above to focus the track. */
    void requestFocus (int track);

    int getTrack() const noexcept                                   { return track; }
    MappableButton& getBlockPageButton() noexcept                   { return blockPageButton; }
    TrkSelPanel& getTrkSelPanel() noexcept                          { return trkSelPanel; }
    LvQSX2_GridMode_BlockPanel& getBlockPanel (int block) noexcept  { return *blockPanels[(size_t) block]; }

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

private:
    /** The records' current snapshot of the track. */
    int currentSnapshot() const;

    const LvEditorContext& context;
    juce::SharedResourcePointer<LvCLAF_TrkSelButton> trackSelectLook;
    juce::SharedResourcePointer<LvCLAF_BlkPageButton> pageButtonLook;
    int track;
    std::array<std::unique_ptr<LvQSX2_GridMode_BlockPanel>, numBlocks> blockPanels;
    TrkSelPanel trkSelPanel;
    MappableButton blockPageButton;
    juce::Colour baseColour;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> pageAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Track_GridSection)
};
