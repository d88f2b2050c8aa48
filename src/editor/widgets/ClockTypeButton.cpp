#include "editor/widgets/ClockTypeButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    LvSelectorRow::Setup makeSetup (const LvQsx2_ColorPalette& palette, bool vertical)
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

        if (vertical)
            setup.connectedEdges = { Edge::ConnectedOnBottom, Edge::ConnectedOnTop | Edge::ConnectedOnBottom,
                                     Edge::ConnectedOnTop };
        else
            setup.connectedEdges = { Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                                     Edge::ConnectedOnLeft };

        return setup;
    }
}

ClockTypeButton::ClockTypeButton (bool isVertical)
    : vertical (isVertical),
      row (*this, makeSetup (*palette, isVertical))
{
}

ClockTypeButton::~ClockTypeButton() = default;

void ClockTypeButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void ClockTypeButton::setTrackIndex (int track)
{
    trackIndex = juce::jlimit (0, 7, track);
    row.setButtonColour (juce::TextButton::buttonOnColourId, palette->getTrackColour (trackIndex));
}

void ClockTypeButton::updateTrackColours()
{
    row.setButtonColour (juce::TextButton::buttonOnColourId, getTrackColour (trackIndex));
}

void ClockTypeButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
}

void ClockTypeButton::resized()
{
    layoutChildren();
}

void ClockTypeButton::layoutChildren()
{
    row.layOutInLine (getLocalBounds(), vertical, 0.33f);
}
