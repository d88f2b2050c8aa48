/*
 * Builds a small panel with a title, a power button and three labelled rotary knobs, and ties it
 * to one track's parameters. The constructor leaves the controls unbound; attachParameters then
 * makes the attachments that carry values between them and the state. A change of the power
 * button, by click or through its parameter, ends in applyPowerState, which shows or hides the
 * knobs. resized derives the whole layout from the panel's size.
 */
#include "editor/AccCtrlPanel.h"

#include "lookandfeel/LvStyleProperties.h"

AccCtrlPanel::AccCtrlPanel()
{
    const auto panelColour = getPanelColour();
    const char* labelTexts[] { "Accent", "Rotate", "Acc Velo" };

    const auto setUpLabel = [this, panelColour] (juce::Label& label, const juce::String& text)
    {
        addAndMakeVisible (label);
        label.setLookAndFeel (&labelLook.getObject());
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (juce::Justification::centred);
        label.setEditable (false, false, false);
        label.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (panelColour));
        label.setColour (juce::Label::backgroundColourId, panelColour);
        label.setColour (juce::Label::textColourId, juce::Colour (0xff808080));
        label.getProperties().set (LvStyleProp::fontsize, 0.7);
        label.getProperties().set (LvStyleProp::fontface, "Medium");
    };

    setUpLabel (title, "Accent Control");

    for (int i = 0; i < numKnobs; ++i)
        setUpLabel (labels[(size_t) i], labelTexts[i]);

    addAndMakeVisible (power);
    power.setButtonText ("Power");
    power.setLookAndFeel (&powerLook.getObject());
    power.setClickingTogglesState (true);
    power.setTooltip ("Turn on/off this track");
    power.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    power.setColour (juce::TextButton::buttonColourId, panelColour);
    power.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff404040));
    power.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
    // The attachment sets the toggle state with notification, and JUCE runs onClick for that too,
    // so this one handler serves mouse clicks and parameter changes.
    power.onClick = [this] { applyPowerState(); };

    // Each of red, green and blue moved a fifth of the way to white.
    const auto lift = [] (juce::uint8 c) { return (juce::uint8) (int) (255.0f - (float) (255 - c) * 0.8f); };
    // A channel of 32 becomes 255 - 223 * 0.8 = 76.6, cut to 76; 255 stays 255.
    const juce::Colour outline (lift (panelColour.getRed()), lift (panelColour.getGreen()), lift (panelColour.getBlue()),
                                panelColour.getAlpha());

    for (auto& knob : knobs)
    {
        addAndMakeVisible (knob);
        knob.setLookAndFeel (&knobLook.getObject());
        knob.setName ({});
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // Radians clockwise from twelve o'clock: 1.3 pi to 2.7 pi, a sweep of 252 degrees with the
        // gap at the bottom.
        knob.setRotaryParameters (4.0840704f, 8.4823001f, true);
        knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob.setColour (juce::Slider::backgroundColourId, panelColour);
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
        knob.setColour (juce::Slider::textBoxOutlineColourId, outline);
        knob.textFromValueFunction = wholeNumberText;
    }
}

AccCtrlPanel::~AccCtrlPanel()
{
    knobAttachments.clear();
    powerAttachment.reset();

    for (auto& knob : knobs)
        knob.setLookAndFeel (nullptr);

    for (auto& label : labels)
        label.setLookAndFeel (nullptr);

    power.setLookAndFeel (nullptr);
    title.setLookAndFeel (nullptr);
}

juce::Colour AccCtrlPanel::getPanelColour() const
{
    return palette->getColour (12);
}

juce::String AccCtrlPanel::wholeNumberText (double value)
{
    // The cast alone would cut towards zero; floor makes 7.9 show as 7 and -0.5 as -1.
    return juce::String ((juce::int64) std::floor (value));
}

void AccCtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state, int trackIndex)
{
    const auto n = juce::String (trackIndex + 1);
    // In the order of the knobs and of the constructor's labels: track index 0 binds knob 0 to
    // "trkaccptrn1".
    const char* knobStems[] { "trkaccptrn", "trkaccrot", "trkaccvel" };

    powerAttachment.reset();
    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "trkaccpwr" + n, power);

    for (int i = 0; i < numKnobs; ++i)
    {
        auto& knob = knobs[(size_t) i];
        knobAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, knobStems[i] + n, knob));

        // The attachment installs the parameter's own text; the panel shows whole numbers.
        knob.textFromValueFunction = wholeNumberText;
        knob.updateText();
    }

    // Setting a button to the state it already has sends no click, so with the power parameter off
    // the binding alone would leave the knobs visible, as the constructor made them.
    applyPowerState();
}

void AccCtrlPanel::applyPowerState()
{
    const auto on = power.getToggleState();

    for (auto& knob : knobs)
    {
        knob.setVisible (on);
        knob.setEnabled (on);
    }
}

void AccCtrlPanel::updateTrackColours()
{
    repaint();
}

void AccCtrlPanel::paint (juce::Graphics& g)
{
    g.fillAll (getPanelColour());
}

void AccCtrlPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    // At 300 by 120 pixels the border c is 6, which leaves 288 by 108; the top row t is then 33
    // high and the power button's slot p 36 wide.
    const auto c = juce::jmax (2, (int) (0.05f * (float) H));
    const auto areaW = juce::jmax (0, W - 2 * c);
    const auto areaH = juce::jmax (0, H - 2 * c);

    const auto t = juce::jmin (areaH, (int) (0.31f * (float) areaH));
    const auto p = juce::jmin (areaW, (int) (1.1f * (float) t));

    power.setBounds (c + 2, c + 2, juce::jmax (0, p - 4), juce::jmax (0, t - 4));
    title.setBounds (c + p + 2, c, juce::jmax (0, areaW - p - juce::jmin (areaW - p, (int) (0.4f * (float) p)) - 4), t);

    // Of the 75 rows left in that example, 2 stay free at the bottom, 7 go to the gap g, 27 to the
    // labels, 2 to gap2 and 37 to the knobs. Each share is capped by what remains, so a tiny panel
    // ends at zero heights, not negative ones.
    auto r = areaH - t;
    r -= juce::jmin (r, 2);
    const auto g = juce::jmin (r, juce::jmax (2, (int) (0.1f * (float) r)));
    r -= g;

    const auto l = juce::jmin (r, (int) (0.419f * (float) r));
    r -= l;
    const auto gap2 = juce::jmin (r, 2);
    const auto k = juce::jmax (0, r - gap2);

    const auto w = (int) (0.31f * (float) areaW);
    // Centres three columns with one-pixel gaps: 288 - 3 * 89 - 2 leaves 19, so the row starts 9
    // pixels inside the border, at 15.
    auto x = c - (int) (-0.5f * (float) (areaW - 3 * w - 2));

    for (int i = 0; i < numKnobs; ++i)
    {
        labels[(size_t) i].setBounds (x + 1, c + t + g, juce::jmax (0, w - 2), l);
        knobs[(size_t) i].setBounds (x + 1, c + t + g + l + gap2 + 1, juce::jmax (0, w - 2), juce::jmax (0, k - 2));
        x += w + 1;
    }
}
