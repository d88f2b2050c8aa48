/*
 * Sets up the four direction cells for LvSelectorPanel and adds a tint in the track's colour. The
 * tint travels as text: applyTrackColour stores it as a button property of the row, and paint
 * reads it back from the first button.
 */
#include "editor/widgets/EuclidTrkDirButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    // Four cells of 0.246 cover 98.4% of the length.
    constexpr float dirCellFactor = 0.246f;

    LvSelectorRow::Setup euclidTrkDirButtonSetup (const LvQsx2_ColorPalette& palette)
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
        // One value for all four cells, so the first and last also count as joined at their outer
        // edges.
        setup.connectedEdges.insertMultiple (0, Edge::ConnectedOnTop | Edge::ConnectedOnBottom, 4);
        return setup;
    }
}

EuclidTrkDirButton::EuclidTrkDirButton()
    : LvSelectorPanel (euclidTrkDirButtonSetup (juce::SharedResourcePointer<LvQsx2_ColorPalette>().getObject()), true, dirCellFactor)
{
}

EuclidTrkDirButton::~EuclidTrkDirButton() = default;

void EuclidTrkDirButton::applyTrackColour (juce::Colour colour)
{
    LvSelectorPanel::applyTrackColour (colour);
    // The cast picks the 0..255 overload of withAlpha; 5 of 255 is about 2% opacity.
    getRow().setButtonProperty (LvStyleProp::bglayercolor, LvStyle::colourToText (colour.withAlpha ((juce::uint8) 0x05)));
    repaint();
}

void EuclidTrkDirButton::paint (juce::Graphics& g)
{
    LvSelectorPanel::paint (g);
    // Drawn after the base's painting but beneath the child buttons. Until a track colour is
    // applied, the fallback with zero alpha leaves no tint.
    g.fillAll (LvStyle::readColour (getRow().getButton (0), LvStyleProp::bglayercolor, "0x00202020"));
}

void EuclidTrkDirButton::layoutChildren()
{
    getRow().layOutInLine (getLocalBounds(), vertical, dirCellFactor);
}
