/*
 * Sets up two buttons stacked one above the other and ties their hidden slider to the scale type
 * panel around them. The setup function hands texts, colours and the click mode to the row at
 * construction; attachParameter then binds the row and installs the slider callback. That callback
 * looks for the panel through the parents each time it runs, so a selector with no such panel
 * above it just skips the switch.
 */
#include "panels/euclid/AutoManualButton.h"

#include "lookandfeel/LvCLAF_ScaleModeButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1MainPanel.h"

namespace
{
LvSelectorRow::Setup autoManualButtonSetup()
{
    using Edge = juce::Button::ConnectedEdgeFlags;
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    LvSelectorRow::Setup setup;
    setup.texts = { "Type1", "Type2" };
    setup.tooltips = { "Scale FX Type1", "Scale FX Type2" };
    setup.look = LvSelectorRow::shareLook<LvCLAF_ScaleModeButton>();
    setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
    setup.onColour = juce::Colour (0xffb0b0b0);
    // Alpha 0 leaves an unlit button's fill transparent, so the ground filled in paint shows
    // through.
    setup.offColour = background.withAlpha ((juce::uint8) 0);
    setup.textOffColour = juce::Colour (0xff909090);
    setup.textOnColour = juce::Colour (0xff000000);
    setup.connectedEdges = { Edge::ConnectedOnBottom, Edge::ConnectedOnTop };
    setup.clickNotification = juce::sendNotificationAsync;
    setup.makeButton = [] (int) { return std::make_unique<juce::TextButton>(); };
    return setup;
}
} // namespace

AutoManualButton::AutoManualButton()
    : row (*this, autoManualButtonSetup())
{
}

AutoManualButton::~AutoManualButton()
{
    // The callback captures this, so it is dropped before the row and its slider are torn down.
    getValueSlider().onValueChange = nullptr;
}

void AutoManualButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);

    // Installed after the row is attached, so on a first binding a value set synchronously by the
    // attach does not run this callback.
    getValueSlider().onValueChange = [this]
    {
        if (auto* typePanel = findParentComponentOfClass<LvQSX2_EuclidMode_ScaleType1MainPanel>())
            typePanel->showPanelForType();
    };
}

void AutoManualButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
}

void AutoManualButton::resized()
{
    const auto ch = juce::jmax (getHeight() - 4, 0);
    // At height 45, ch is 41 and top is 20; the lower button starts at 22 and takes the odd pixel,
    // 21 high, ending at 43 with two pixels free below.
    const auto top = juce::jmin (ch, (int) ((float) ch * 0.5f));
    const auto cw = juce::jmax (getWidth() - 2, 0);

    row.getButton (0).setBounds (1, 2, cw, top);
    row.getButton (1).setBounds (1, top + 2, cw, ch - top);
}
