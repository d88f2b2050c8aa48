/*
 * Describes five joined octave buttons, their texts, colours and connected edges, in one Setup
 * that the constructor hands to ButtonSelector.
 */
#include "panels/euclid/OctButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
LvSelectorRow::Setup octButtonSetup()
{
    using Edge = juce::Button::ConnectedEdgeFlags;
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;

    LvSelectorRow::Setup setup;
    setup.texts = { "-2", "-1", "0", "+1", "+2" };
    setup.tooltips = { "Sets the global octave transposition" };
    setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
    setup.properties.set (LvStyleProp::fontsize, 0.8);
    setup.properties.set (LvStyleProp::outlinecolor, "ff393939");
    setup.onColour = juce::Colour (0xffbbbbbb);
    setup.offColour = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    setup.textOffColour = juce::Colour (0xff909090);
    setup.textOnColour = juce::Colour (0xff121212);
    // One entry for each text, in the same order: "-2" joins only to its right, the three middle
    // buttons join on both sides and "+2" joins only to its left. A change to the number of texts
    // needs the same change here, or the joined edges no longer fit the row.
    setup.connectedEdges = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                             Edge::ConnectedOnLeft | Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                             Edge::ConnectedOnLeft };
    return setup;
}
} // namespace

OctButton::OctButton()
    : ButtonSelector (octButtonSetup(), 0.195f)
{
}

OctButton::~OctButton() = default;
