#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "panels/grid/GridStepPages.h"
#include "panels/grid/LvQSX2_StepValDisplay.h"
#include "panels/grid/Mslider.h"
#include "panels/grid/StepCtrlButton.h"
#include "panels/grid/StepParamButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class Qsx2GridModeData;

/** The step sliders of one block of one grid track: the bars of the shown
    page (six rows behind a tab bar of depth 0), the page row, six value rows
    that show every page at once and take typed values, and the control strip.

    It shows its track's current snapshot whenever it loads, when the grid
    records are known; writes follow the same rule as the bars' own. Message
    thread only.
*/
class LvQSX2_GridMode_Upper_StepSliderUnit : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_Upper_StepSliderUnit();
    ~LvQSX2_GridMode_Upper_StepSliderUnit() override;

    static constexpr int numPages = GridStepPages::numPages;

    void setTrackAndBlock (int track, int block);

    /** Binds the six rows to "maintree" and the page row to "trk<N>_stepparam". */
    void attachToTree (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree, int snapshot);

    /** The records whose current snapshot the unit shows; nullptr for none. */
    void setGridRecords (const Qsx2GridModeData* records);

    /** Shows snapshot 0..7 (the current one when the records are known): all six pages reload. */
    void setStepSliderSnapshot (int snapshot);

    /** Writes one step value of a page into "maintree" (the bar has it already). */
    void setStepValue (float value, const juce::String& code, int step);

    /** Randomises the shown page, or sets it to its set-all value. */
    void randomiseOrClearPage (bool clear);

    /** 0, 1 shift every page (and the block's cells) left or right; 2, 3 nudge the shown page. */
    void stepOperation (int operation);

    /** Every page shifts or nudges. */
    void shiftOrNudgeAllPages (int operation);

    /** Bars and value cells in use: the block's size 1..8. */
    void setStepCount (int count);

    /** The shown page of the page row's parameter, 0..5. */
    int getShownPage();

    int getTrack() const noexcept                                    { return track; }
    int getBlock() const noexcept                                    { return block; }
    int getSnapshot() const noexcept                                 { return snapshot; }
    Mslider& getPageRow (int page) noexcept                          { return pageRows[(size_t) page]; }
    LvQSX2_StepValDisplay& getValueRow (int page) noexcept           { return valueRows[(size_t) page]; }
    juce::TabbedComponent& getPageSwitcher() noexcept                { return pageSwitcher; }
    StepParamButton2& getPageButtons() noexcept                      { return pageButtons; }
    StepCtrlButton& getControlButtons() noexcept                     { return controlButtons; }
    const juce::Array<juce::Rectangle<int>>& getLayoutRectangles() const noexcept   { return layoutRectangles; }

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

private:
    juce::ValueTree findSnapshotNode() const;
    int currentSnapshot (int fallback) const;

    int track = 0;
    int block = 0;
    int snapshot = 0;
    juce::Colour darkColour;
    juce::Array<juce::Rectangle<int>> layoutRectangles;
    std::array<Mslider, numPages> pageRows;
    juce::TabbedComponent pageSwitcher { juce::TabbedButtonBar::TabsAtTop };
    StepParamButton2 pageButtons;
    std::array<LvQSX2_StepValDisplay, numPages> valueRows;
    StepCtrlButton controlButtons;
    juce::ValueTree stateTree;
    const Qsx2GridModeData* gridRecords = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Upper_StepSliderUnit)
};
