/*
 * Sets up a two-button selector row and stacks its buttons one above the other. The setup function
 * describes looks, texts and colours, the row is built from that description in the constructor,
 * and attachParameter passes the binding on to the row.
 */
#include "panels/midi/MidiTrigModeButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    LvSelectorRow::Setup midiTrigModeButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        const auto black = palette[0];

        LvSelectorRow::Setup setup;
        setup.texts = { "Mode1", "Mode2" };
        setup.tooltips = { "Arp mode1", "Arp mode2" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.9);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (black));
        setup.onColour = juce::Colour (0xffdddddd);
        setup.offColour = black;
        setup.textOffColour = juce::Colour (0xff8a8a8a);
        setup.textOnColour = juce::Colour (0xff000000);
        // The first button joins the one below it and the second the one above, so the pair can be
        // drawn as one block.
        setup.connectedEdges = { Edge::ConnectedOnBottom, Edge::ConnectedOnTop };
        setup.sliderName = "MidiTrigMode";
        setup.makeButton = [] (int) { return std::make_unique<juce::TextButton>(); };
        return setup;
    }
}

MidiTrigModeButton::MidiTrigModeButton()
    : row (*this, midiTrigModeButtonSetup (juce::SharedResourcePointer<LvQsx2_ColorPalette>().getObject()))
{
}

MidiTrigModeButton::~MidiTrigModeButton() = default;

void MidiTrigModeButton::attachParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID)
{
    row.attach (parameters, parameterID);
}

void MidiTrigModeButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (0));
}

void MidiTrigModeButton::resized()
{
    const auto w = juce::jmax (getWidth() - 2, 0);
    // Both buttons get the same height: at 41 pixels c is 19, the buttons start at 1 and 20, and
    // the odd pixel stays free at the bottom.
    const auto c = juce::jmax (getHeight() - 2, 0) / 2;
    row.getButton (0).setBounds (1, 1, w, c);
    row.getButton (1).setBounds (1, 1 + c, w, c);
}
