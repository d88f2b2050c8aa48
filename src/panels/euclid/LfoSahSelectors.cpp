/*
 * Builds the selectors of an LFO and sample-and-hold unit, which share a selector row with a
 * hidden slider and differ in how they react to it. The mode selector refreshes the unit's visible
 * controls from both a click and a value change. The waveform selector listens to the slider and
 * puts the work off to an asynchronous update, which relights the buttons, stores the index and
 * asks the unit for a redraw. The unit panel is searched for through the parents at each use, and
 * these calls are skipped when there is none.
 */
#include "panels/euclid/LfoSahSelectors.h"

#include "lookandfeel/LvCLAF_WaveformButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_LfoSahPanel.h"
#include "panels/euclid/ModPanelStyle.h"
#include "panels/euclid/TwoWaySelectorSetup.h"

namespace
{
using Edge = juce::Button::ConnectedEdgeFlags;

LvSelectorRow::Setup makeTwoWaySetup (const juce::StringArray& texts, const juce::StringArray& tooltips,
                                      double fontSize, juce::uint8 outlineAlpha)
{
    auto setup = makeTwoWaySelectorSetup (texts, tooltips, fontSize, outlineAlpha);
    setup.properties.set (LvStyleProp::bglayercolor, ModPanelStyle::layerColourText());
    return setup;
}

LvSelectorRow::Setup makeWaveformSetup()
{
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    const auto light = palette->getColour (13);
    const auto dark = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    LvSelectorRow::Setup setup;
    setup.texts = { "Sin", "Tri", "ExpLog", "Up", "UpC1", "UpDown", "RectUp", "Rnd" };
    setup.tooltips = { "Selects the waveform" };
    setup.look = LvSelectorRow::shareLook<LvCLAF_WaveformButton>();
    setup.properties.set (LvStyleProp::bglayercolor, ModPanelStyle::layerColourText());
    setup.onColour = light;
    setup.offColour = dark;
    setup.textOffColour = juce::Colour (0xff7a7a7a);
    setup.textOnColour = dark;
    setup.sliderName = "Waveform";

    // The outer buttons join on their inner side alone and the six between join on both, so the
    // connectedEdges entries must stay in button order and match the number of texts.
    for (int i = 0; i < LFO_WaveformButton::numWaveforms; ++i)
        setup.connectedEdges.add (i == 0 ? (int) Edge::ConnectedOnRight
                                  : i == LFO_WaveformButton::numWaveforms - 1 ? (int) Edge::ConnectedOnLeft
                                                                              : Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    return setup;
}
} // namespace

//==============================================================================
LfoSahTwoWaySelector::LfoSahTwoWaySelector (const juce::StringArray& texts, const juce::StringArray& tooltips,
                                            double fontSize, juce::uint8 outlineAlpha)
    : ButtonSelector (makeTwoWaySetup (texts, tooltips, fontSize, outlineAlpha), 0.5f)
{
}

LfoSahTwoWaySelector::~LfoSahTwoWaySelector() = default;

LvQSX2_EuclidMode_LfoSahPanel* LfoSahTwoWaySelector::findUnitPanel() const
{
    return findParentComponentOfClass<LvQSX2_EuclidMode_LfoSahPanel>();
}

int LfoSahTwoWaySelector::getClampedValue() const
{
    // Truncation comes before the clamp: 0.9 reads as 0, 1.7 as 1, 3 as 1 and -2 as 0.
    return juce::jlimit (0, 1, (int) row.getValueSlider().getValue());
}

//==============================================================================
LfoSahButton::LfoSahButton()
    : LfoSahTwoWaySelector ({ "LFO", "S&H" }, { "Switches LFO/S&H mode" }, 0.9, 0x3b)
{
    row.onChange = [this] (LvSelectorRow::Change change, int)
    {
        // Other kinds of change are ignored here, because the slider callback set in
        // attachParameter already covers changes of the value.
        if (change == LvSelectorRow::Change::clicked)
            updateUnitPanel();
    };
}

LfoSahButton::~LfoSahButton() = default;

void LfoSahButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);

    // Automation shows the mode's controls at once; the buttons follow later.
    row.getValueSlider().onValueChange = [this] { updateUnitPanel(); };
}

void LfoSahButton::updateUnitPanel()
{
    if (auto* unit = findUnitPanel())
        unit->updateModeVisibility();
}

//==============================================================================
SahModeButton::SahModeButton()
    : LfoSahTwoWaySelector ({ "Mode1", "Mode2" }, { "No interpolation", "Linear interpolation" }, 0.99, 0x26)
{
}

SahModeButton::~SahModeButton() = default;

//==============================================================================
LFO_WaveformButton::LFO_WaveformButton()
    : ButtonSelector (makeWaveformSetup(), 0.124f)
{
    // Lights the first button before a parameter is bound, in step with currentIndex starting at
    // 0.
    row.select (0, juce::dontSendNotification);

    // The buttons follow at the next message, not after the row's delay.
    row.getValueSlider().addListener (this);
}

LFO_WaveformButton::~LFO_WaveformButton()
{
    // The row belongs to the base class and outlives this destructor, so its slider has to let go
    // of the listener here, and a queued update must not run on an object that is gone.
    cancelPendingUpdate();
    row.getValueSlider().removeListener (this);
}

void LFO_WaveformButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
    // Copied right away, so getCurrentIndex is correct before the first asynchronous update has
    // run.
    currentIndex = row.getSelectedIndex();

    for (int i = 0; i < row.getNumButtons(); ++i)
        row.getButton (i).setComponentID (parameterID);
}

void LFO_WaveformButton::sliderValueChanged (juce::Slider*)
{
    // Several changes before the next message merge into one update, so fast automation does not
    // cause a redraw for each value.
    triggerAsyncUpdate();
}

void LFO_WaveformButton::handleAsyncUpdate()
{
    // Read when the update runs, not when it was triggered, so the latest value wins.
    const auto index = (int) row.getValueSlider().getValue();

    // A value of -1 leaves the lit button, the stored index and the drawn curve as they are.
    if (index == -1)
        return;

    // Set silently, so relighting is not taken for a click and does not write the parameter again.
    for (int i = 0; i < row.getNumButtons(); ++i)
        row.getButton (i).setToggleState (i == index, juce::dontSendNotification);

    currentIndex = index;

    // Requested after currentIndex is stored, since the LFO display uses that index to choose its
    // table.
    if (auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_LfoSahPanel>())
        unit->scheduleCurveRedraw();
}
