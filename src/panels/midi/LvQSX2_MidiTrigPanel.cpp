/*
 * Binds the mode selector and power button to their parameters and draws the palette background
 * with two thin vertical lines.
 */
#include "panels/midi/LvQSX2_MidiTrigPanel.h"

LvQSX2_MidiTrigPanel::LvQSX2_MidiTrigPanel() = default;

LvQSX2_MidiTrigPanel::~LvQSX2_MidiTrigPanel()
{
    powerAttachment.reset();
}

void LvQSX2_MidiTrigPanel::attachParameters (juce::AudioProcessorValueTreeState& parameters)
{
    modeSelector.attachParameter (parameters, "miditrig_mode");
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "miditrig_onoff", powerButton);

    // Read after the attachment exists, since its constructor first brings the button in line with
    // the parameter; earlier, this would be the button's own initial state.
    const auto on = powerButton.getToggleState();
    modeSelector.setVisible (on);

    for (auto& caption : modeCaptions)
        caption.setVisible (on);
}

void LvQSX2_MidiTrigPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (0));

    if (! separatorPath.isEmpty())
    {
        g.setColour (juce::Colour (0xff555555));
        g.fillPath (separatorPath);
    }
}

void LvQSX2_MidiTrigPanel::resized()
{
    const auto h = (float) getHeight();
    // A width of 100 puts the right line at 99.
    const auto right = (float) juce::jmax (getWidth() - 2, 0) + 1.0f;

    separatorPath.clear();
    separatorPath.addLineSegment ({ 1.0f, 0.0f, 1.0f, h }, 0.5f);
    separatorPath.addLineSegment ({ right, 0.0f, right, h }, 0.5f);
}
