#pragma once

#include "editor/LvPlaceholderPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class Qsx2GridModeChainerData;

/* Stand-ins for the grid panels still to be built: they hold the places, the
   component IDs and the operations the built panels call, and log each call.
   The issues that build them replace them, keeping names, IDs and calls. */

/** The upper area ("gridupper"): the chainers and the step sliders of every
    track. It keeps the log of every stand-in inside it. */
class LvQSX2_GridMode_UpperPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_GridMode_UpperPanel (Qsx2GridModeChainerData* chainerData);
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

    LvQSX2_GridMode_Upper_StepSliderPanel& getStepSliderPanel (int track) noexcept   { return *stepSliderPanels[(size_t) track]; }

    /** The set-all box of page 0..5 alone is shown. */
    void showStepPage (int page);

    /** The step sliders' randomise range "ssrndrng" (0..1); 1 without an editor. */
    double getRandomRange() const;

    /** The set-all value "stal<p+1>" of page 0..5; 0 without an editor. */
    double getSetAllValue (int page) const;

    /** Binds the step-slider panels once an editor is above. */
    void parentHierarchyChanged() override;

    /** Places the step-slider panels below the track selector's strip, left of the chainers. */
    void resized() override;

private:
    LvQSX2_GridMode_ChainerPanel chainerPanel;
    std::array<std::unique_ptr<LvQSX2_GridMode_Upper_StepSliderPanel>, 8> stepSliderPanels;
    bool stepSlidersBound = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_UpperPanel)
};
