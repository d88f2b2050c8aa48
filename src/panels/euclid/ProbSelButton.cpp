/*
 * Builds a two-button selector row and has the enclosing track panel update its visible controls
 * in response to it. A changed value arrives through the row's slider, a click on the lit button
 * through the button listener, and both end in reapplyUnitRule. The listeners are registered for
 * the whole life of the object.
 */
#include "panels/euclid/ProbSelButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

namespace
{
    LvSelectorRow::Setup probSelButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;

        LvSelectorRow::Setup setup;
        setup.texts = { "Trig", "Slur" };
        setup.tooltips = { "Edit the trigger probability value", "Edit the slur probability value" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 1.1);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (LvQsx2_ColorPalette::panelBackground)));
        setup.properties.set (LvStyleProp::bglayercolor, LvStyle::colourToText (palette.getColour (18)));
        setup.properties.set (LvStyleProp::outlinecolor, LvStyle::colourToText (palette.getColour (13).withAlpha ((juce::uint8) 59)));
        setup.onColour = juce::Colour (0xffb0b0b0);
        // Alpha 0 makes the off colour fully transparent.
        setup.offColour = palette.getColour (LvQsx2_ColorPalette::panelBackground).withAlpha ((juce::uint8) 0);
        setup.textOffColour = juce::Colour (0xff909090);
        setup.textOnColour = juce::Colour (0xff000000);
        setup.connectedEdges = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft };
        setup.followPeriodMs = 100;
        setup.sliderName = "ArpMode";
        return setup;
    }
}

// The temporary pointer keeps the shared palette alive until the setup has been built.
ProbSelButton::ProbSelButton()
    : row (*this, probSelButtonSetup (juce::SharedResourcePointer<LvQsx2_ColorPalette>().getObject()))
{
    row.getValueSlider().addListener (this);

    for (int k = 0; k < row.getNumButtons(); ++k)
        row.getButton (k).addListener (this);
}

ProbSelButton::~ProbSelButton()
{
    // The row is a member, so its buttons and slider still exist here and can drop this listener
    // before they are destroyed.
    for (int k = 0; k < row.getNumButtons(); ++k)
        row.getButton (k).removeListener (this);

    row.getValueSlider().removeListener (this);
}

void ProbSelButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void ProbSelButton::buttonClicked (juce::Button* button)
{
    // Listeners hear a click before the row acts on it: a click on the lit
    // button changes no value, so only here does the rule run again; a click
    // that selects the other index reaches the rule through the value change.
    if (button->getToggleState() && (int) button->getProperties()["index"] == row.getSelectedIndex())
        reapplyUnitRule();
}

void ProbSelButton::sliderValueChanged (juce::Slider*)
{
    reapplyUnitRule();
}

void ProbSelButton::reapplyUnitRule()
{
    // The parent is looked up on each call, since the selector has none while it is being
    // constructed. Outside a track panel nothing happens.
    if (auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_TrackPanel>())
        unit->updateControlVisibility();
}

void ProbSelButton::resized()
{
    // Leaves a one-pixel margin and splits the rest in half, rounding down: a width of 101 gives
    // 99 inside and two buttons of 49, with the odd pixel left at the right. Tiny sizes give empty
    // bounds, never negative ones.
    const auto a = juce::jmax (0, getWidth() - 2);
    const auto b = juce::jmax (0, getHeight() - 2);
    const auto c = (int) ((float) a * 0.5f);

    row.getButton (0).setBounds (1, 1, c, b);
    row.getButton (1).setBounds (1 + c, 1, c, b);
}
