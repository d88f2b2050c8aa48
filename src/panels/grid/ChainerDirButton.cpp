/*
 * Offers six playing directions as a row of joined buttons bound to one parameter. A local
 * function describes the row at construction, with the colours of track 0 as a start; attaching,
 * selecting and layout are then passed on to the row. updateTrackColours later puts in the colours
 * of the chainer's own track. It derives its shades with the same factors as the setup, so a
 * change to one place needs the same change in the other.
 */
#include "panels/grid/ChainerDirButton.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/ChainerColours.h"

namespace
{
    LvSelectorRow::Setup chainerDirButtonSetup (const LvQsx2_ColorPalette& palette)
    {
        using Edge = juce::Button::ConnectedEdgeFlags;
        const auto track = palette.getTrackColour (0);

        LvSelectorRow::Setup setup;
        setup.texts = { ">", "<", "><1", "><2", "?", "??" };
        setup.tooltips = { "Forward direction", "Backward direction",
                           "For/Back:  e.g.  1 > 2 > 3 > 4 > 3 > 2 > 1 > 2...",
                           "For/Back2:  e.g.  1 > 2 > 3 > 4 > 4 > 3 > 2 > 1 > 1 > 2...",
                           "Random direction", "Random direction without repeating same step pos" };
        setup.look = LvSelectorRow::shareLook<LvCLAF_DirButton>();
        setup.properties.set (LvStyleProp::fontsize, 0.8);
        setup.properties.set ("istextdisp", 1);
        setup.properties.set (LvStyleProp::bgcolor, LvStyle::colourToText (palette.getColour (2)));
        // The factor darkens the track colour, so a channel of 200 becomes 153. The off text uses
        // the same shade.
        setup.onColour = ChainerColours::multiplied (track, 0.7692308f);
        setup.offColour = track.withAlpha ((juce::uint8) 0x1a);
        setup.textOffColour = ChainerColours::multiplied (track, 0.7692308f);
        setup.textOnColour = juce::Colour (0xff000000);
        setup.connectedEdges = { Edge::ConnectedOnRight,
                                 Edge::ConnectedOnLeft | Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                                 Edge::ConnectedOnLeft | Edge::ConnectedOnRight, Edge::ConnectedOnLeft | Edge::ConnectedOnRight,
                                 Edge::ConnectedOnLeft };
        setup.followPeriodMs = 100;
        setup.sliderName = "Chainer Dir";
        return setup;
    }
}

ChainerDirButton::ChainerDirButton()
    : row (*this, chainerDirButtonSetup (*palette))
{
}

ChainerDirButton::~ChainerDirButton() = default;

void ChainerDirButton::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void ChainerDirButton::selectDirection (int direction)
{
    // Values out of range are clamped, not refused: -3 selects the first button.
    row.select (juce::jlimit (0, numButtons - 1, direction), juce::sendNotification);
}

void ChainerDirButton::resized()
{
    // The fraction is one sixth, matching the six buttons; a row of another length would need
    // another value.
    row.layOutInLine (getLocalBounds(), false, 0.16666667f);
}

void ChainerDirButton::updateTrackColours()
{
    const auto colour = getTrackColour (chainerIndex);
    const auto shade = ChainerColours::multiplied (colour, 0.7692308f);
    row.setButtonColour (juce::TextButton::buttonOnColourId, shade);
    row.setButtonColour (juce::TextButton::textColourOffId, shade);
    row.setButtonColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x1a));
}
