/*
 * Wraps one LvSelectorRow in a filled panel and passes binding, layout and colour on to it. Both
 * colour paths end in the virtual applyTrackColour, so an override receives the default colour and
 * the user's alike.
 */
#include "editor/widgets/LvSelectorPanel.h"

LvSelectorPanel::LvSelectorPanel (LvSelectorRow::Setup setup, bool isVertical, float factor)
    : vertical (isVertical),
      cellFactor (factor),
      row (*this, std::move (setup))
{
}

LvSelectorPanel::~LvSelectorPanel() = default;

void LvSelectorPanel::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    row.attach (state, parameterID);
}

void LvSelectorPanel::setTrackIndex (int track)
{
    // Track 9 is stored as 7 and -1 as 0, so getTrackIndex can differ from the argument.
    trackIndex = juce::jlimit (0, 7, track);
    applyTrackColour (palette->getTrackColour (trackIndex));
}

void LvSelectorPanel::updateTrackColours()
{
    applyTrackColour (getTrackColour (trackIndex));
}

void LvSelectorPanel::applyTrackColour (juce::Colour colour)
{
    row.setButtonColour (juce::TextButton::buttonOnColourId, colour);
}

void LvSelectorPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
}

void LvSelectorPanel::resized()
{
    layoutChildren();
}

void LvSelectorPanel::layoutChildren()
{
    row.layOutInLine (getLocalBounds(), vertical, cellFactor);
}
