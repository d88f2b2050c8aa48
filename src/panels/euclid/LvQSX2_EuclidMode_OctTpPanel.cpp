/*
 * Places an octave selector and a transpose box side by side, each with a caption to its left, and
 * binds them to two parameters. The constructor binds the transpose box before styling it, so that
 * its own text format replaces the one the binding installed. resized() then splits the width by
 * shares, with the last piece of each split taking the remainder.
 */
#include "panels/euclid/LvQSX2_EuclidMode_OctTpPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/ScaleLayoutMaths.h"

using ScaleLayoutMaths::fractionOf;

LvQSX2_EuclidMode_OctTpPanel::LvQSX2_EuclidMode_OctTpPanel (juce::AudioProcessorValueTreeState& state, juce::ValueTree)
{
    addAndMakeVisible (octSelector);
    octSelector.attachParameter (state, "euclid_goct");

    addAndMakeVisible (transposeBox);
    transposeBox.attachParameter (state, "euclid_gtp");

    transposeBox.setTrackColour (palette->getColour (LvQsx2_ColorPalette::panelBackground));
    transposeBox.setOutlineColour (juce::Colour (0xff454545));

    auto& number = transposeBox.numberBox;
    number.setName ("PitchShift");
    number.setTooltip ("Sets the transpose value (-12~+12st)");
    number.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    number.setColour (juce::Slider::thumbColourId, juce::Colour (0xff3f3f3f));
    number.setColour (juce::Slider::trackColourId, juce::Colour (0xff707070));
    number.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff505050));
    number.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xff909090));
    number.getProperties().set (LvStyleProp::maxval, 12.0);
    number.getProperties().set (LvStyleProp::barflag, 1);
    number.getProperties().set (LvStyleProp::bipolar, 1);
    number.getProperties().set ("displow", -12.0);
    number.getProperties().set ("disphigh", 12.0);

    // After the binding: the attachment installs the parameter's own text.
    number.textFromValueFunction = [] (double value) { return transposeText (value); };
    // Setting the function does not redraw the text already shown, so the box is told to rebuild
    // it.
    number.updateText();

    setUpCaption (octCaption, "Oct");
    setUpCaption (tpCaption, "TP");
}

// The captions only borrow the shared look, and JUCE expects no component to refer to a
// look-and-feel that is being destroyed, so they let go of it first.
LvQSX2_EuclidMode_OctTpPanel::~LvQSX2_EuclidMode_OctTpPanel()
{
    octCaption.setLookAndFeel (nullptr);
    tpCaption.setLookAndFeel (nullptr);
}

// The minus sign comes from the number itself, so only positive values need a prefix: 5 gives "+5
// st", 0 gives "0 st" and -3 gives "-3 st".
juce::String LvQSX2_EuclidMode_OctTpPanel::transposeText (double value)
{
    return (value > 0.0 ? "+" : "") + juce::String ((int) value) + " st";
}

void LvQSX2_EuclidMode_OctTpPanel::setUpCaption (juce::Label& caption, const juce::String& text)
{
    addAndMakeVisible (caption);
    caption.setLookAndFeel (&labelLook.getObject());
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false, false, false);
    caption.getProperties().set (LvStyleProp::bgcolor,
                                 LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::panelBackground)));
    caption.getProperties().set (LvStyleProp::fontsize, 0.6);
    caption.getProperties().set (LvStyleProp::fontface, "Medium");
    caption.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    caption.setColour (juce::Label::textColourId, juce::Colour (0xff606060));
}

void LvQSX2_EuclidMode_OctTpPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto dx = fractionOf (w, 0.025f);
    const auto A = juce::jmax (w - 2 * dx, 0);
    const auto H = juce::jmax (h - 2, 0);

    // Here and below, jmin caps a share at the width it is cut from, so what remains for the next
    // piece cannot turn negative in a very small panel.
    const auto LW = juce::jmin (fractionOf (A, 0.48f), A);
    const auto g = juce::jmin (fractionOf (A - LW, 0.15f), A - LW);
    const auto xr = dx + LW + g;
    // Taken as the remainder and not as a share, so LW + g + RW equals A whatever the rounding
    // does.
    const auto RW = A - LW - g;

    const auto OL = juce::jmin (fractionOf (LW, 0.2f), LW);
    octCaption.setBounds (dx, 1, OL, H);

    // The inset follows the height given here, so one size always gives one layout.
    const auto g2 = juce::jmin (fractionOf (LW - OL, 0.05f), LW - OL);
    const auto t = juce::roundToInt (0.1 * H);
    // The selector sits 1 px inside its slot on each side. With H = 30, t is 3 and the height 24.
    octSelector.setBounds (dx + OL + g2 + 1, 1 + t, juce::jmax (LW - OL - g2 - 2, 0), juce::jmax (H - 2 * t, 0));

    const auto TL = juce::jmin (fractionOf (RW, 0.15f), RW);
    tpCaption.setBounds (xr, 1, TL, H);

    const auto g3 = juce::jmin (fractionOf (RW - TL, 0.06f), RW - TL);
    // A larger share than the selector's 0.1, which makes the transpose box the lower of the two
    // at ordinary heights.
    const auto inset = fractionOf (H, 0.16f);
    transposeBox.setBounds (xr + TL + g3 + 1, 1 + inset, juce::jmax (RW - TL - g3 - 2, 0), juce::jmax (H - 2 * inset, 0));
}
