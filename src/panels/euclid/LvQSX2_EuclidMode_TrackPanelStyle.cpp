/*
 * Turns palette entries and fixed colours into JUCE colour ids and look-and-feel properties on the
 * controls of one track unit. Buttons go through setColours and modulatable knobs through
 * styleKnob, while rndMaxSizeKnob is a slider of its own and is set up directly. trackIndex is
 * read at the moment of the call and the colours are copied into the controls, so a later change
 * of track or palette shows only after the controls are coloured again.
 */
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

#include "lookandfeel/LvStyleProperties.h"

/* The colours and looks the unit's controls get as they are set up. The
   constructor styles while the unit is still track 1's, so the switches wear
   track 1's colour until the first colour update; the relative-mode switch
   and the pitch-shift knob are styled when they are added, with the real track. */

namespace
{
    const juce::Colour lightGrey { 0xffc0c0c0 };
    const juce::Colour dimText { 0xff2a2a2a };

    // The fills come as on, off but the texts as off, on. All four have the same type, so a
    // swapped pair still compiles.
    void setColours (juce::Button& b, juce::Colour buttonOn, juce::Colour button, juce::Colour textOff, juce::Colour textOn)
    {
        b.setColour (juce::TextButton::buttonOnColourId, buttonOn);
        b.setColour (juce::TextButton::buttonColourId, button);
        b.setColour (juce::TextButton::textColourOffId, textOff);
        b.setColour (juce::TextButton::textColourOnId, textOn);
    }
}

void LvQSX2_EuclidMode_TrackPanel::styleControls()
{
    const auto panel = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    const auto t = palette->getTrackColour (trackIndex);
    // The cast picks the 0..255 alpha overload, so 5 is about 2 % opacity. A plain 5 would be
    // ambiguous with the float overload, whose range is 0..1.
    const auto layer = LvStyle::colourToText (t.withAlpha ((juce::uint8) 5));

    onOffButton.getProperties().set (LvStyleProp::bglayercolor, layer);
    setColours (onOffButton, lightGrey, panel, palette->getColour (0).brighter (0.2f), lightGrey);

    const auto spare = palette->getColour (11);
    rndButton.getProperties().set (LvStyleProp::reducefactor, 0.12);
    // Fill and text share one colour in each state: t when on, spare when off.
    setColours (rndButton, t, spare, spare, t);
    setColours (chordModeButton, t, spare, spare, t);

    setColours (syncButton, lightGrey, panel, dimText, lightGrey);

    for (auto& knob : knobs)
        styleKnob (knob, juce::Colour (0xffe0e0e0), palette->getColour (25), palette->getColour (24));

    styleKnob (slurProbKnob, juce::Colour (0xffe0e0e0), palette->getColour (25), palette->getColour (24));

    rndMaxSizeKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // Angles run clockwise from the top, so 234° to 486° is a sweep of 252° with its middle at
    // twelve o'clock. The last argument stops a drag at either end instead of letting it wrap
    // round.
    rndMaxSizeKnob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    rndMaxSizeKnob.getProperties().set (LvStyleProp::unenableboxcolor, LvStyle::colourToText (panel));
    rndMaxSizeKnob.getProperties().set (LvStyleProp::fontsize, 0.9);
    rndMaxSizeKnob.setColour (juce::Slider::backgroundColourId, panel);
    rndMaxSizeKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
    rndMaxSizeKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff303030));
}

void LvQSX2_EuclidMode_TrackPanel::styleKnob (LvModulatableKnob& knob, juce::Colour thumb, juce::Colour outline, juce::Colour valueText)
{
    knob.mainKnob.setLookAndFeel (&seqCtrlKnobLook.getObject());
    knob.setTrackColour (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    knob.mainKnob.setColour (juce::Slider::thumbColourId, thumb);
    knob.mainKnob.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    knob.mainKnob.setColour (juce::Slider::textBoxTextColourId, valueText);

    // The modulation slots are components of their own and take nothing from the colours set on
    // mainKnob, so each is coloured here.
    for (auto& slot : knob.slots)
    {
        slot.setOutlineColour (juce::Colour (0xff454545));
        slot.sourceBackgroundColour = juce::Colour (0xff000000);
    }
}

void LvQSX2_EuclidMode_TrackPanel::styleRelativeModeButton()
{
    const auto t = palette->getTrackColour (trackIndex);
    relativeModeButton.getProperties().set (LvStyleProp::bglayercolor, LvStyle::colourToText (t.withAlpha ((juce::uint8) 5)));
    setColours (relativeModeButton, t, palette->getColour (LvQsx2_ColorPalette::panelBackground),
                juce::Colour (0xff808080), juce::Colour (0xff000000));
}
