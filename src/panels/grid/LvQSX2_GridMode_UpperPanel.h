#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvRndRstButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "panels/grid/GridStepPages.h"
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"
#include "panels/grid/UpperPanelTrkSelButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

class Qsx2GridModeData;
class Qsx2GridModeChainerData;

/** The strip above the grid rows ("gridupper"): the step sliders of one
    track at a time with the track selector over "trksel", the set-all box of
    the shown page, the randomise range and "R", and on the right the chainers.

    The set-all values "stal1".."stal6" and the range "ssrndrng" live on the
    root of "maintree", where no model holds them; the boxes write them
    without the undo manager. A stored value that reads as no finite number
    counts as missing: set-all 0, range 1.0. Message thread only.
*/
class LvQSX2_GridMode_UpperPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_UpperPanel (const Qsx2GridModeData& gridRecords, Qsx2GridModeChainerData& chainerData);
    ~LvQSX2_GridMode_UpperPanel() override;

    static constexpr int numTracks = 8;
    static constexpr int numPages = GridStepPages::numPages;

    /** Binds the selector to "trksel", every track's step sliders and the
        chainers to the state, and the boxes to their root properties. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);

    /** Selects track 0..7 (clamped): its step sliders and colours, its
        selector button (so "trksel" follows) and chainer 0..7. */
    void showTrack (int track, int masterChainer);

    /** The set-all box of track 0..7's shown page alone is shown. */
    void showStepPageOfTrack (int track);

    /** The set-all box of page 0..5 alone is shown and enabled. */
    void showStepPage (int page);

    /** Track 0..7's step-slider units show snapshot 0..7. */
    void setStepSliderSnapshot (int track, int snapshot);

    /** Every step of page 0..5 in track 0..7's step-slider units takes the value. */
    void setAllStepValues (int track, int page, int value);

    /** The range box's value, 0..1. */
    double getRandomRange() const;

    /** The value of page 0..5's set-all box; 0 for another page. */
    double getSetAllValue (int page) const;

    /** What a set-all value gives the steps of page 0..5: the value truncated
        toward zero; on the Roll page 0 below 1, else one more (the box counts
        repeats, the steps the notes played). */
    static double toStepValue (int page, double setAllValue);

    int getSelectedTrack() const noexcept                                           { return selectedTrack; }
    LvQSX2_GridMode_ChainerPanel& getChainerPanel() noexcept                        { return chainerPanel; }
    LvQSX2_GridMode_Upper_StepSliderPanel& getStepSliderPanel (int track) noexcept  { return *stepSliderPanels[(size_t) track]; }
    UpperPanelTrkSelButton& getTrackSelector() noexcept                             { return trackSelector; }
    juce::Label& getSetAllLabel() noexcept                                          { return labels[0]; }
    juce::Label& getRangeLabel() noexcept                                           { return labels[1]; }
    LvRndRstButton& getRandomiseButton() noexcept                                   { return randomiseButton; }
    juce::Slider& getRangeBox() noexcept                                            { return rangeBox; }
    juce::Slider& getSetAllBox (int page) noexcept                                  { return setAllBoxes[(size_t) page]; }

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

private:
    void setUpLabel (juce::Label& label, const juce::String& text);
    void setUpBox (juce::Slider& box);
    void setUpRandomiseButton();
    void applyTrackColour (juce::Colour colour);
    void applySetAll (int page);
    void writeRange();

    /** A root property as a finite number, or the fallback. */
    double readRootNumber (const juce::Identifier& name, double fallback) const;

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_NumbBox> boxLook;
    int selectedTrack = 0;
    LvQSX2_GridMode_ChainerPanel chainerPanel;
    UpperPanelTrkSelButton trackSelector;
    std::array<std::unique_ptr<LvQSX2_GridMode_Upper_StepSliderPanel>, numTracks> stepSliderPanels;
    std::array<juce::Label, 2> labels;
    LvRndRstButton randomiseButton;
    juce::Slider rangeBox;
    std::array<juce::Slider, numPages> setAllBoxes;
    const Qsx2GridModeData& gridRecords;
    juce::ValueTree stateTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_UpperPanel)
};
