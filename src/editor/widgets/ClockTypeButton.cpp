/*
 * Describes the three clock type cells in one Setup and hands it to LvSelectorPanel, which
 * supplies the rest of the behaviour. Texts, tooltips and connected edges are listed in the same
 * cell order.
 */
#include "editor/widgets/ClockTypeButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    LvSelectorRow::Setup clockTypeButtonSetup (const LvQsx2_ColorPalette& palette, bool vertical)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;

        LvSelectorRow::Setup setup;
        setup.texts = { "-", "T", "D" };
        setup.tooltips = { "The clock becomes normal notes", "The clock becomes triplet notes",
                           "The clock becomes dotted notes" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.8);
        setup.properties.set (LvStyleProp::outlinecolor, "ff505050");
        setup.onColour = juce::Colour (0xffbbbbbb);
        setup.offColour = palette[LvQsx2_ColorPalette::panelBackground];
        setup.textOffColour = juce::Colour (0xff909090);
        setup.textOnColour = juce::Colour (0xff121212);

        // Only edges between neighbours are joined: the first cell towards the second, the middle
        // one on both sides, the last one back.
        if (vertical)
            setup.connectedEdges = { Edge::ConnectedOnBottom, Edge::ConnectedOnTop | Edge::ConnectedOnBottom,
                                     Edge::ConnectedOnTop };
        else
            setup.connectedEdges = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                                     Edge::ConnectedOnLeft };

        return setup;
    }
}

// The temporary palette pointer lives until the base is constructed, so the reference stays valid
// throughout the setup call. Three cells of 0.33 cover 99% of the length.
ClockTypeButton::ClockTypeButton (bool isVertical)
    : LvSelectorPanel (clockTypeButtonSetup (juce::SharedResourcePointer<LvQsx2_ColorPalette>().getObject(), isVertical),
                       isVertical, 0.33f)
{
}

ClockTypeButton::~ClockTypeButton() = default;
