/*
 * Builds a block of eight toggle buttons and ties each one to a parameter. The buttons are styled
 * once in the constructor, partly through colours and partly through properties set for the
 * look-and-feel. The owner then calls one of the attach methods, and from there the attachments
 * carry state both ways between button and parameter. Colours start from the palette, and
 * updateTrackColours replaces them when there is an editor.
 */
#include "editor/widgets/TrkOnOffButton.h"

#include "lookandfeel/LvStyleProperties.h"

namespace
{
    // 0x26 is 38 of 255, so a switch that is off shows its track colour at about 15 % opacity.
    constexpr juce::uint8 offAlpha = 0x26;
}

TrkOnOffButton::TrkOnOffButton (bool isVertical)
    : vertical (isVertical)
{
    using Edge = juce::Button::ConnectedEdgeFlags;
    const auto background = LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::panelBackground));

    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        const auto colour = palette->getTrackColour (i);

        addAndMakeVisible (b);
        // A click must flip the toggle state itself, since that state is what the attachment
        // passes to the parameter.
        b.setClickingTogglesState (true);
        b.setLookAndFeel (&look.getObject());
        b.getProperties().set (LvStyleProp::fontsize, 0.99);
        b.getProperties().set (LvStyleProp::bgcolor, background);
        b.getProperties().set ("istextdisp", 1);
        b.getProperties().set ("index", i);
        b.setColour (juce::TextButton::buttonOnColourId, colour);
        b.setColour (juce::TextButton::buttonColourId, colour.withAlpha (offAlpha));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff656565));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        b.setButtonText (labels[(size_t) i]);
        b.setTooltip ("Selects the channer for this track");
        b.setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnRight
                             | (i < 4 ? Edge::ConnectedOnBottom : Edge::ConnectedOnTop));
    }
}

TrkOnOffButton::~TrkOnOffButton()
{
    // Each attachment refers to its button, so the attachments go while the buttons still exist.
    attachments.clear();

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void TrkOnOffButton::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    // Attachments are added to those already held: a second call leaves the earlier bindings in
    // place.
    for (int i = 0; i < numButtons; ++i)
        attachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (
            state, prefix + juce::String (i + 1), buttons[(size_t) i]));
}

void TrkOnOffButton::attachTrackParameters (juce::AudioProcessorValueTreeState& state, const juce::String& suffix)
{
    for (int i = 0; i < numButtons; ++i)
        attachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (
            state, "trk" + juce::String (i + 1) + suffix, buttons[(size_t) i]));
}

void TrkOnOffButton::setTooltipForAll (const juce::String& text)
{
    for (auto& b : buttons)
        b.setTooltip (text);
}

void TrkOnOffButton::updateTrackColours()
{
    // Without an editor there is no user colour to follow: keep what shows.
    if (getEditor() == nullptr)
        return;

    for (int i = 0; i < numButtons; ++i)
    {
        const auto colour = getTrackColour (i);
        buttons[(size_t) i].setColour (juce::TextButton::buttonOnColourId, colour);
        buttons[(size_t) i].setColour (juce::TextButton::buttonColourId, colour.withAlpha (offAlpha));
    }
}

void TrkOnOffButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
}

void TrkOnOffButton::resized()
{
    layoutChildren();
}

void TrkOnOffButton::layoutChildren()
{
    // Leaves one pixel free on each side; the lower limit of 0 keeps a tiny component from giving
    // negative sizes.
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    if (vertical)
    {
        const auto unit = (int) ((float) h * 0.25f);
        const auto half = (int) ((float) w * 0.5f);
        // Rounding down leaves up to a few pixels over, and half of them go above the block. With
        // h = 83, unit is 20, 3 pixels remain and y0 is 2.
        const auto y0 = 1 + (h - 4 * unit) / 2;

        for (int k = 0; k < 4; ++k)
        {
            // Numbers run across, then down: row 1 holds the switches "3" and "4".
            buttons[(size_t) (2 * k)].setBounds (1, y0 + k * unit, half, unit);
            buttons[(size_t) (2 * k + 1)].setBounds (half + 1, y0 + k * unit, half, unit);
        }
    }
    else
    {
        const auto unit = (int) ((float) w * 0.25f);
        const auto half = (int) ((float) h * 0.5f);
        const auto x0 = 1 + (w - 4 * unit) / 2;

        for (int k = 0; k < 4; ++k)
        {
            // The top row holds "1" to "4", with "5" to "8" directly beneath.
            buttons[(size_t) k].setBounds (x0 + k * unit, 1, unit, half);
            buttons[(size_t) (k + 4)].setBounds (x0 + k * unit, half + 1, unit, half);
        }
    }
}
