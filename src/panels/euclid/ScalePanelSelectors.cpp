#include "panels/euclid/ScalePanelSelectors.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"

namespace
{
LvSelectorRow::Setup makeSetup (const juce::StringArray& texts, const juce::StringArray& tooltips, double fontSize)
{
    using Edge = juce::Button::ConnectedEdgeFlags;
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    LvSelectorRow::Setup setup;
    setup.texts = texts;
    setup.tooltips = tooltips;
    setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
    setup.properties.set (LvStyleProp::fontsize, fontSize);
    setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
    setup.properties.set (LvStyleProp::outlinecolor, LvStyle::colourToText (palette->getColour (13).withAlpha ((juce::uint8) 0x26)));
    setup.onColour = juce::Colour (0xffb0b0b0);
    setup.offColour = background.withAlpha ((juce::uint8) 0);
    setup.textOffColour = juce::Colour (0xff909090);
    setup.textOnColour = juce::Colour (0xff000000);
    setup.connectedEdges = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft };
    return setup;
}
} // namespace

TpScaleOrderButton::TpScaleOrderButton()
    : ButtonSelector (makeSetup ({ "TP > Scale", "Scale > TP" },
                                 { "Process order: transpose > scale. In this case, output midi notes will always in scale",
                                   "Process order: scale > transpose. In this case, output midi notes can be out of scale" },
                                 0.9),
                      0.5f)
{
}

TpScaleOrderButton::~TpScaleOrderButton() = default;

//==============================================================================
ScaleTypeButton::ScaleTypeButton()
    : ButtonSelector (makeSetup ({ "Type1", "Type2" }, {}, 1.2), 0.5f)
{
}

ScaleTypeButton::~ScaleTypeButton() = default;

void ScaleTypeButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    ButtonSelector::attachParameter (state, parameterID);

    getValueSlider().onValueChange = [this]
    {
        if (auto* scalePanel = findParentComponentOfClass<LvQSX2_EuclidMode_ScalePanel>())
            scalePanel->scheduleNoteRepaint();
    };
}
