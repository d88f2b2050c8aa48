/*
 * Shows one on/off switch for each of eight tracks and ties each to its own parameter. The
 * constructor builds and colours them unbound; attachParameters then decides by its suffix which
 * set of parameters they control. The buttons hold the visible state and the attachments keep it
 * and the parameters in step, so a switch never affects its neighbours.
 */
#include "panels/grid/SwgTrkButton.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/ChainerColours.h"
#include "panels/grid/EightButtonRow.h"

SwgTrkButton::SwgTrkButton()
    : backgroundColour (palette->getColour (2))
{
    using Edge = juce::Button::ConnectedEdgeFlags;

    // The index t is both the place in the row and the track, so the switch at 0 reads "1" and
    // wears the first track's colour.
    for (int t = 0; t < numButtons; ++t)
    {
        auto& b = buttons[(size_t) t];
        addAndMakeVisible (b);
        b.setLookAndFeel (&look.getObject());
        b.setClickingTogglesState (true);
        b.setButtonText (juce::String (t + 1));
        b.getProperties().set (LvStyleProp::fontsize, 1.2);
        b.getProperties().set ("istextdisp", 1);
        b.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (2)));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
        b.setTooltip ("Swing on/off for the track" + juce::String (t + 1));
        applyColour (t, palette->getTrackColour (t));

        b.setConnectedEdges (t == 0 ? Edge::ConnectedOnRight
                                    : t == numButtons - 1 ? Edge::ConnectedOnLeft
                                                          : Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    }
}

SwgTrkButton::~SwgTrkButton()
{
    // The attachments refer to the buttons and are declared after them; clearing them first also
    // ends the binding before the looks are taken away.
    attachments.clear();

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void SwgTrkButton::attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& suffix)
{
    // Old bindings go first, so that no switch is ever tied to two parameters at once.
    attachments.clear();
    // Any suffix other than "_swgonoff" gets the "Humanize" wording.
    const juce::String stem (suffix == "_swgonoff" ? "Swing" : "Humanize");

    for (int t = 0; t < numButtons; ++t)
    {
        const auto id = "trk" + juce::String (t + 1) + suffix;
        auto& b = buttons[(size_t) t];

        // A switch whose parameter does not exist stays unbound, but still gets its ID and tooltip
        // below. For t = 2 the ID is "trk3" plus the suffix.
        if (state.getParameter (id) != nullptr)
            attachments.add (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, b));

        b.setParamID (id);
        b.setTooltip (stem + " on/off for the track" + juce::String (t + 1));
    }
}

void SwgTrkButton::applyColour (int track, juce::Colour colour)
{
    auto& b = buttons[(size_t) track];
    // A lit face has an alpha of 204 out of 255, or 80 percent, against about 10 percent for an
    // idle one.
    b.setColour (juce::TextButton::buttonOnColourId, ChainerColours::brightened (colour, 0.7692308f).withAlpha ((juce::uint8) 0xcc));
    b.setColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x1a));
    b.setColour (juce::TextButton::textColourOffId, ChainerColours::multiplied (colour, 0.625f));
}

void SwgTrkButton::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void SwgTrkButton::resized()
{
    for (int t = 0; t < numButtons; ++t)
        buttons[(size_t) t].setBounds (EightButtonRow::buttonBounds (getWidth(), getHeight(), t));
}

void SwgTrkButton::updateTrackColours()
{
    // Without an editor the palette colours set by the constructor stay in place.
    if (getEditor() == nullptr)
        return;

    for (int t = 0; t < numButtons; ++t)
        applyColour (t, getTrackColour (t));
}
