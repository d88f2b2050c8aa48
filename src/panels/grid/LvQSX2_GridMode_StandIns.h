#pragma once

#include "editor/LvPlaceholderPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class Qsx2GridModeChainerData;

/* Stand-ins for the grid panels still to be built: they hold the places, the
   component IDs and the operations the built panels call, and log each call.
   The issues that build them replace them, keeping names, IDs and calls. */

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
