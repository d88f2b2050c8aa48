#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/TrkOnOffButton.h"
#include "panels/euclid/AutoManualButton.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1CustomPanel.h"
#include "panels/euclid/ScaleType3Panel.h"

class ScaleData;

/** The body of the scale panel ("scaletypepanel"): the scale type selector
    and the eight per-track scale switches in a left column, and at the right
    the type-1 unit ("scalenormal") and the custom unit ("scalecustom") on one
    rectangle, exactly one of them visible: the one "scale_type" names.

    The hidden unit keeps all its state. The panel keeps the live "scale"
    tree, so that after a state load its owner can hand it back to the
    type-1 unit. Message thread only.
*/
class LvQSX2_EuclidMode_ScaleType1MainPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_ScaleType1MainPanel (juce::AudioProcessorValueTreeState& state, juce::UndoManager* undoManager,
                                           juce::ValueTree mainTree, juce::ValueTree scaleTree, ScaleData* scaleModel);
    ~LvQSX2_EuclidMode_ScaleType1MainPanel() override;

    /** Binds the selector to "scale_type", the two units and the switches to
        "scale_trk1".."8", then shows the unit of the current type. */
    void attachParameters (juce::AudioProcessorValueTreeState& state);

    /** Shows the type-1 unit for "scale_type" 0, the custom unit for 1. */
    void showPanelForType();

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateTrackColours() override;

    AutoManualButton& getTypeSelector() noexcept                          { return typeSelector; }
    TrkOnOffButton& getTrackRow() noexcept                                { return trackRow; }
    ScaleType3Panel& getType1Panel() noexcept                             { return type1Panel; }
    LvQSX2_EuclidMode_ScaleType1CustomPanel& getCustomPanel() noexcept    { return customPanel; }
    juce::ValueTree getScaleTree() const                                  { return scaleTree; }

private:
    AutoManualButton typeSelector;
    TrkOnOffButton trackRow { true };
    ScaleType3Panel type1Panel;
    LvQSX2_EuclidMode_ScaleType1CustomPanel customPanel;
    juce::ValueTree scaleTree;
    const juce::Colour background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ScaleType1MainPanel)
};
