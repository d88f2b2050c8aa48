/*
 * Builds the row of track columns and lets each one reset its own track to the palette's colour.
 * The panel creates its units once, in track order, and passes colours into their swatches through
 * setColours. In the other direction, a unit's "Default" button updates its swatch and reports the
 * colour to the editor found through getEditor. Both classes compute their layout in whole pixels
 * from their current size.
 */
#include "editor/TrackColorPanel.h"

#include "editor/LvEditorServices.h"
#include "lookandfeel/LvStyleProperties.h"

TrackColorUnit::TrackColorUnit (int index)
    : trackIndex (index)
{
    addAndMakeVisible (nameLabel);
    nameLabel.setLookAndFeel (&labelLook.getObject());
    nameLabel.setText ("Track " + juce::String (trackIndex + 1), juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::centred);
    nameLabel.setEditable (false, false, false);
    nameLabel.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
    nameLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xff707070));
    nameLabel.getProperties().set (LvStyleProp::fontsize, 0.7);
    nameLabel.getProperties().set (LvStyleProp::fontface, "Medium");

    addAndMakeVisible (swatch);
    swatch.setLookAndFeel (&swatchLook.getObject());
    swatch.setColour (juce::TextButton::buttonColourId, background);
    swatch.setTrackIndex (trackIndex);

    addAndMakeVisible (defaultButton);
    defaultButton.setLookAndFeel (&buttonLook.getObject());
    defaultButton.getProperties().set (LvStyleProp::outlinecolor, "ff505050");
    defaultButton.getProperties().set (LvStyleProp::fontsize, 0.58);
    defaultButton.setColour (juce::TextButton::buttonColourId, palette->getColour (0));
    defaultButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    defaultButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff989898));
    defaultButton.setColour (juce::TextButton::textColourOnId, palette->getColour (0));
    defaultButton.setButtonText ("Default");
    defaultButton.onClick = [this] { restoreDefaultColour(); };
}

TrackColorUnit::~TrackColorUnit()
{
    defaultButton.setLookAndFeel (nullptr);
    swatch.setLookAndFeel (nullptr);
    nameLabel.setLookAndFeel (nullptr);
}

// Without an editor nothing changes, not even the swatch, so the swatch and the editor's track
// colour cannot drift apart here.
void TrackColorUnit::restoreDefaultColour()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    const auto colour = palette->getTrackColour (trackIndex);
    swatch.setSwatchColour (colour);
    editor->setTrackColour (trackIndex, colour);
}

void TrackColorUnit::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void TrackColorUnit::resized()
{
    // Worked example for a height of 114: h is 110, the name takes n = 25 (0.23 * 110 = 25.3,
    // cut), and rest is 85. The button's slot is 25 at the bottom, which leaves middle = 60. Trims
    // of 8 above and below make remaining 44, so the swatch runs from y 37 to 77 and the button
    // from 89 to 110. The clamps keep sizes from going negative in a tiny window.
    const auto h = juce::jmax (0, getHeight() - 4);
    const auto w = juce::jmax (0, getWidth() - 2);

    const auto n = juce::jmin (h, (int) (0.23f * (float) h));
    nameLabel.setBounds (1, 2, w, n);

    const auto rest = h - n;
    const auto slot = juce::jmin (rest, n);
    defaultButton.setBounds (3, 2 + n + 2 + (rest - slot), juce::jmax (0, w - 4), juce::jmax (0, slot - 4));

    const auto middle = rest - slot;
    const auto topTrim = juce::jmin (middle, (int) (0.14f * (float) middle));
    const auto bottomTrim = juce::jmin (middle - topTrim, topTrim);
    const auto remaining = middle - topTrim - bottomTrim;
    swatch.setBounds (3, 2 + n + 2 + topTrim, juce::jmax (0, w - 4), juce::jmax (0, remaining - 4));
}

//==============================================================================
TrackColorPanel::TrackColorPanel()
{
    for (int i = 0; i < numUnits; ++i)
    {
        units[(size_t) i] = std::make_unique<TrackColorUnit> (i);
        addAndMakeVisible (*units[(size_t) i]);
    }
}

TrackColorPanel::~TrackColorPanel() = default;

// The reference to an array of eight rejects any other length at compile time, which keeps the
// loop over numUnits inside the array.
void TrackColorPanel::setColours (const juce::uint32 (&colours)[8])
{
    for (int i = 0; i < numUnits; ++i)
        units[(size_t) i]->getSwatch().setSwatchColour (juce::Colour (colours[i]));
}

void TrackColorPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void TrackColorPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    // At a width of 762, w is 760 and u is 91. The units and their seven gaps need 742, so half of
    // the spare 18 puts the first unit at x = 10; the last ends at 752, leaving 10 on the right as
    // well.
    const auto u = (int) (0.12f * (float) w);

    // Centres the eight units with 2-pixel gaps.
    auto x = 1 - (int) (-0.5f * (float) (w - 8 * u - 14));
    const auto h = juce::jmax (0, getHeight() - 2);

    for (auto& unit : units)
    {
        unit->setBounds (x, 1, u, h);
        x += u + 2;
    }
}
