#pragma once

#include "editor/LvPlaceholderPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class Qsx2GridModeData;
class Qsx2GridModeChainerData;

/* Stand-ins for the grid panels still to be built: they hold the places, the
   component IDs and the operations the built panels call, and log each call.
   The issues that build them replace them, keeping names, IDs and calls. */

/** A block's control strip (direction, size, randomise, shift arrows). Until
    it is built, showing a snapshot applies the records' block size to its
    block panel, as the strip's size control will. */
class LvQSX2_GridMode_Block_CtrlPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_GridMode_Block_CtrlPanel (Qsx2GridModeData& gridData);

    void setTrackAndBlock (int track, int block);
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree, int snapshot);

    /** Shows the block's direction and size of snapshot 0..7. */
    void showSnapshot (int snapshot);

    /** Size 3 (4 steps) and direction 0, with notification. */
    void resetControls();

    /** The block's size 0..7 shown now. */
    int getSize() const noexcept   { return size; }

private:
    Qsx2GridModeData& gridData;
    int track = 0, block = 0, size = 3;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Block_CtrlPanel)
};

/** The eight chainers ("chainermain"). */
class LvQSX2_GridMode_ChainerPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_GridMode_ChainerPanel (LvPlaceholderPanel& logOwner);

    static constexpr int numChainers = 8;
    LvQSX2_GridMode_ChainerUnit& getChainer (int index) noexcept   { return *chainers[(size_t) index]; }

    /** Shows the selected chainer after the delay. */
    void startSelectionTimer (int intervalMs);

    /** The processor's chainer records, through the editor above; nullptr without one. */
    const Qsx2GridModeChainerData* getChainerData() const;

    /** Unit 0..7 reloads its chainer's current snapshot. */
    void refreshChainerUnit (int chainer);

    /** Binds the units once an editor is above, and connects their step LEDs. */
    void parentHierarchyChanged() override;

private:
    std::array<std::unique_ptr<LvQSX2_GridMode_ChainerUnit>, numChainers> chainers;
    bool unitsBound = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerPanel)
};

/** A track's step sliders ("gridssunit<N>"). */
class LvQSX2_GridMode_Upper_StepSliderPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_GridMode_Upper_StepSliderPanel (int trackIndex, LvPlaceholderPanel& logOwner);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Upper_StepSliderPanel)
};

/** The upper area ("gridupper"): the chainers and the step sliders of every
    track. It keeps the log of every stand-in inside it. */
class LvQSX2_GridMode_UpperPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_GridMode_UpperPanel();
    ~LvQSX2_GridMode_UpperPanel() override;

    /** Selects track 0..7 with its master chainer 0..7. */
    void showTrack (int track, int masterChainer);

    /** Every step-slider unit shows snapshot 0..7. */
    void setAllStepSliderSnapshots (int snapshot);

    /** Track 0..7's step-slider units show snapshot 0..7. */
    void setStepSliderSnapshot (int track, int snapshot);

    /** Every step of page 0..5 in track 0..7's step-slider units takes the value. */
    void setAllStepValues (int track, int page, int value);

    void updateTrackColours() override;

    LvQSX2_GridMode_ChainerPanel& getChainerPanel() noexcept   { return chainerPanel; }

private:
    LvQSX2_GridMode_ChainerPanel chainerPanel;
    std::array<std::unique_ptr<LvQSX2_GridMode_Upper_StepSliderPanel>, 8> stepSliderPanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_UpperPanel)
};
