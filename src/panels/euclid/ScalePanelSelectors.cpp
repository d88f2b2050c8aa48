/*
 * Defines two selectors that share one two-way setup and differ in texts, tooltips and font size.
 * The scale type selector also asks the enclosing scale panel to repaint its notes when its value
 * changes.
 */
#include "panels/euclid/ScalePanelSelectors.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"
#include "panels/euclid/TwoWaySelectorSetup.h"

namespace
{
LvSelectorRow::Setup scalePanelSelectorsSetup (const juce::StringArray& texts, const juce::StringArray& tooltips, double fontSize)
{
    return makeTwoWaySelectorSetup (texts, tooltips, fontSize, 0x26);
}
} // namespace

TpScaleOrderButton::TpScaleOrderButton()
    : ButtonSelector (scalePanelSelectorsSetup ({ "TP > Scale", "Scale > TP" },
                                 { "Process order: transpose > scale. In this case, output midi notes will always in scale",
                                   "Process order: scale > transpose. In this case, output midi notes can be out of scale" },
                                 0.9),
                      0.5f)
{
}

TpScaleOrderButton::~TpScaleOrderButton() = default;

//==============================================================================
ScaleTypeButton::ScaleTypeButton()
    : ButtonSelector (scalePanelSelectorsSetup ({ "Type1", "Type2" }, {}, 1.2), 0.5f)
{
}

ScaleTypeButton::~ScaleTypeButton() = default;

void ScaleTypeButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    ButtonSelector::attachParameter (state, parameterID);

    // Installed after the base class has attached the parameter, so a value set during the
    // attachment itself does not schedule a repaint.
    getValueSlider().onValueChange = [this]
    {
        // Searched for at each change, so the selector may be attached before it has a parent;
        // without a scale panel above it the change schedules nothing.
        if (auto* scalePanel = findParentComponentOfClass<LvQSX2_EuclidMode_ScalePanel>())
            scalePanel->scheduleNoteRepaint();
    };
}
