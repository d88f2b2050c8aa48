/*
 * Puts a ten-step rate knob beside a column of clock types and ties both to one track's
 * parameters. The constructor only styles and adds the children; attachToTrack has to run before
 * they control a parameter. It can run again for another track, since it drops the old knob
 * attachment first. The index it stores, clamped to 0..7, is the one later colour updates use.
 */
#include "panels/euclid/SyncSpdKnobPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/StepColours.h"

namespace
{
    const std::array<const char*, SyncSpdKnobPanel::numRates> rateTexts {
        "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64"
    };
}

SyncSpdKnobPanel::SyncSpdKnobPanel()
{
    setupKnob (speedKnob, look.getObject(), "SyncSpd", {});
    speedKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    speedKnob.setColour (juce::Slider::backgroundColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
    speedKnob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffa0a0a0));
    speedKnob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff3f3f3f));
    speedKnob.setColour (juce::Slider::textBoxTextColourId, palette->getColour (24));

    addAndMakeVisible (clockTypeButton);

    backgroundColour = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    trackColour = palette->getTrackColour (0).withAlpha (StepColours::layerAlpha);
}

SyncSpdKnobPanel::~SyncSpdKnobPanel()
{
    attachment.reset();
    speedKnob.setLookAndFeel (nullptr);
}

juce::String SyncSpdKnobPanel::rateText (double value)
{
    // The cast drops the fraction and the clamp keeps the index inside the table: 5.9 gives entry
    // 5, "1/4", and 12 gives entry 9, "1/64".
    return rateTexts[(size_t) juce::jlimit (0, numRates - 1, (int) value)];
}

void SyncSpdKnobPanel::attachToTrack (juce::AudioProcessorValueTreeState& state, int track)
{
    trackIndex = juce::jlimit (0, 7, track);
    // Parameter names count tracks from 1, so index 0 binds "euclid_trk1_syncspdval".
    const auto prefix = "euclid_trk" + juce::String (trackIndex + 1);
    const auto colour = palette->getTrackColour (trackIndex);

    speedKnob.getProperties().set (LvStyleProp::bglayercolor, LvStyle::colourToText (colour.withAlpha (StepColours::layerAlpha)));

    clockTypeButton.attachParameter (state, prefix + "_syncspdclktype");
    clockTypeButton.setTrackIndex (trackIndex);
    clockTypeButton.getRow().setButtonColour (juce::TextButton::buttonOnColourId, colour);

    // The old attachment goes before the new one is made. With both alive, the new track's value
    // set on the knob would also be written to the old track's parameter.
    attachment.reset();
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, prefix + "_syncspdval", speedKnob);
    // This must follow the attachment, because JUCE's SliderAttachment installs its own text
    // function on the slider and would replace this one.
    speedKnob.textFromValueFunction = [] (double value) { return rateText (value); };
    speedKnob.setParamID (prefix + "_syncspdval");
    speedKnob.getProperties().set ("displow", 0);
    speedKnob.getProperties().set ("disphigh", 9);
    repaint();
}

void SyncSpdKnobPanel::updateTrackColours()
{
    const auto colour = getTrackColour (trackIndex);

    clockTypeButton.colourTag = colourTag;
    clockTypeButton.updateTrackColours();
    trackColour = colour.withAlpha (StepColours::layerAlpha);
    speedKnob.getProperties().set (LvStyleProp::bglayercolor, LvStyle::colourToText (trackColour));
    repaint();
}

void SyncSpdKnobPanel::resized()
{
    const auto a = juce::jmax (0, getWidth() - 2);
    const auto b = juce::jmax (0, getHeight() - 2);
    // The knob gets about 71.5 % of the inner width. At width 100, a is 98 and k is 70, so the
    // knob is 69 wide from x 1; after the gap the clock types start at 73 and are 26 wide, ending
    // one pixel from the right edge.
    const auto k = juce::jmin (a, (int) ((float) a * 0.715f));
    speedKnob.setBounds (1, 1, juce::jmax (0, k - 1), b);
    const auto g = juce::jmin (a - k, 2);
    clockTypeButton.setBounds (k + g + 1, 1, a - k - g, b);
}
