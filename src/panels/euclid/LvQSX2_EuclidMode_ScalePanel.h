#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1MainPanel.h"
#include "panels/euclid/ScalePanelSelectors.h"

#include <memory>

class ScaleData;

/** The Euclidean view's scale box ("scalemainpanel"): a top row with the
    power switch ("scale_onoff"), the caption "Scale" and the order of
    transpose and scale ("scale_procorder"), and below it the scale type
    panel that edits the scale.

    While the power is off the order selector (and the hidden type selector)
    take no clicks; the scale itself stays editable. 200 ms after the last
    power or scale-type change, from whoever it came, the panel has the
    Euclidean view redraw the note names it shows. Message thread only.
*/
class LvQSX2_EuclidMode_ScalePanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_ScalePanel (juce::AudioProcessorValueTreeState& state, juce::UndoManager* undoManager,
                                  juce::ValueTree mainTree, juce::ValueTree scaleTree, ScaleData* scaleModel);
    ~LvQSX2_EuclidMode_ScalePanel() override;

    static constexpr int repaintTimer = 0;
    static constexpr int repaintDelayMs = 200;

    /** The power switch's click: enables the selectors while on, and
        schedules the note names' redraw. */
    void applyPowerState();

    /** The Euclidean view redraws its note names repaintDelayMs after the
        last call. */
    void scheduleNoteRepaint();

    void resized() override;
    void updateTrackColours() override;
    void timerCallback (int timerID) override;

    MappableButton& getPowerButton() noexcept                                { return powerButton; }
    juce::Label& getCaption() noexcept                                       { return caption; }
    ScaleTypeButton& getTypeSelector() noexcept                              { return typeSelector; }
    TpScaleOrderButton& getOrderSelector() noexcept                          { return orderSelector; }
    LvQSX2_EuclidMode_ScaleType1MainPanel& getTypePanel() noexcept           { return typePanel; }

private:
    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<LvCLAF_Label2> labelLook;
    juce::Label caption;
    MappableButton powerButton;
    ScaleTypeButton typeSelector;
    TpScaleOrderButton orderSelector;
    LvQSX2_EuclidMode_ScaleType1MainPanel typePanel;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> powerAttachment;

    // The framework may fire a restarted timer early: the redraw waits for this.
    double repaintDueMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ScalePanel)
};
