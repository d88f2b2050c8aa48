#include "editor/widgets/EuclidTrkDirButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    LvSelectorRow::Setup makeSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        const auto background = palette[LvQsx2_ColorPalette::panelBackground];

        LvSelectorRow::Setup setup;
        setup.texts = { ">", "<", "?", "??" };
        setup.tooltips = { "Forward direction", "Backward direction", "Random direction",
                           "Random direction without repetition of the same position" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.98);
        setup.properties.set (LvStyleProp::outlinecolor, "ff454545");
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
        setup.onColour = juce::Colour (0xffbbbbbb);
        setup.offColour = background;
        setup.textOffColour = juce::Colour (0xff909090);
        setup.textOnColour = juce::Colour (0xff121212);
        setup.connectedEdges.insertMultiple (0, Edge::ConnectedOnTop | Edge::ConnectedOnBottom, 4);
        return setup;
    }
}

EuclidTrkDirButton::EuclidTrkDirButton()
    : row (*this, makeSetup (*palette))
{
}

EuclidTrkDirButton::~EuclidTrkDirButton() = default;

void EuclidTrkDirButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void EuclidTrkDirButton::setTrackIndex (int track)
{
    trackIndex = juce::jlimit (0, 7, track);
    applyTrackColour (palette->getTrackColour (trackIndex));
}

void EuclidTrkDirButton::updateTrackColours()
{
    applyTrackColour (getTrackColour (trackIndex));
}

void EuclidTrkDirButton::applyTrackColour (juce::Colour colour)
{
    row.setButtonColour (juce::TextButton::buttonOnColourId, colour);
    row.setButtonProperty (LvStyleProp::bglayercolor, LvStyle::colourToText (colour.withAlpha ((juce::uint8) 0x05)));
    repaint();
}

void EuclidTrkDirButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    g.fillAll (LvStyle::readColour (row.getButton (0), LvStyleProp::bglayercolor, "0x00202020"));
}

void EuclidTrkDirButton::resized()
{
    layoutChildren();
}

void EuclidTrkDirButton::layoutChildren()
{
    row.layOutInLine (getLocalBounds(), vertical, 0.246f);
}
