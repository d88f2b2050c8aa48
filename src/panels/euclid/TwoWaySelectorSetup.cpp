/*
 * Builds the description of a row of two joined buttons, taking texts, tooltips, font size and
 * outline alpha from the caller and the other colours from the shared palette or fixed greys.
 */
#include "panels/euclid/TwoWaySelectorSetup.h"

#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"

LvSelectorRow::Setup makeTwoWaySelectorSetup (const juce::StringArray& texts, const juce::StringArray& tooltips,
                                              double fontSize, juce::uint8 outlineAlpha)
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
    // Callers vary only the strength of the frame; its hue stays that of palette colour 13.
    setup.properties.set (LvStyleProp::outlinecolor, LvStyle::colourToText (palette->getColour (13).withAlpha (outlineAlpha)));
    setup.onColour = juce::Colour (0xffb0b0b0);
    setup.offColour = background.withAlpha ((juce::uint8) 0);
    setup.textOffColour = juce::Colour (0xff909090);
    setup.textOnColour = juce::Colour (0xff000000);
    // Edges go by button position: the first button joins on its right, the second on its left, so
    // this fits exactly two texts.
    setup.connectedEdges = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft };
    return setup;
}
