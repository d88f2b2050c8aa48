#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderUnit.h"
#include "panels/grid/StepParamButton.h"

#include <array>

class Qsx2GridModeData;

/** The step sliders of one grid track ("gridssunit<N>"): its eight block
    units in four columns, blocks 1 to 4 or 5 to 8 at a time, and the page
    column at the left edge, level with the units' value rows. Every page
    selector of the track is bound to "trk<N>_stepparam". Message thread only.
*/
class LvQSX2_GridMode_Upper_StepSliderPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_GridMode_Upper_StepSliderPanel();
    ~LvQSX2_GridMode_Upper_StepSliderPanel() override;

    static constexpr int numUnits = 8;

    /** Track 0..7, for the panel, its page column and its units' blocks. */
    void setTrack (int track);
    int getTrack() const noexcept   { return track; }

    /** Names the panel, binds the page column and every unit. */
    void attachToTree (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree, int snapshot);

    /** The records whose current snapshot the units show; nullptr for none. */
    void setGridRecords (const Qsx2GridModeData* records);

    /** Every unit shows the page of the page column. */
    void showPage();

    /** 0 shows blocks 1 to 4, 1 blocks 5 to 8; other values do nothing. */
    void showBlockBank (int bank);

    /** Every unit shows snapshot 0..7 (the current one when the records are known). */
    void setStepSliderSnapshot (int snapshot);

    LvQSX2_GridMode_Upper_StepSliderUnit& getUnit (int block) noexcept   { return *units[(size_t) block]; }
    StepParamButton& getPageColumn() noexcept                             { return pageColumn; }

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

private:
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_NumbBox> boxLook;
    int track = 0;
    juce::Colour darkColour;
    std::array<std::unique_ptr<LvQSX2_GridMode_Upper_StepSliderUnit>, numUnits> units;
    StepParamButton pageColumn;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Upper_StepSliderPanel)
};
