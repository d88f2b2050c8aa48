/*
 * Keeps one octave index in three places that have to agree: the lit radio button, a hidden slider
 * and currentOctave. A click or a step goes through buttonClicked, which updates currentOctave and
 * the slider and then asks the enclosing pop-up to write its note. setOctave changes all three
 * silently, which suits the opening state. A change of the slider's value starts a timer, whose
 * callback brings the buttons and currentOctave into line with the slider without writing a note.
 */
#include "panels/midi/KeyboardMenu_OctButton.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/midi/KeyboardMenu_PopupWndw.h"

namespace
{
    constexpr int octaveRadioGroup = 1000;
}

KeyboardMenu_OctButton::KeyboardMenu_OctButton()
{
    using Edge = juce::Button::ConnectedEdgeFlags;
    const auto base = noteNames->getOctaveOffset();

    for (int i = 0; i < numOctaves; ++i)
    {
        auto& b = octaveButtons[(size_t) i];
        addAndMakeVisible (b);
        // JUCE switches off the other buttons with this group id under the same parent when one
        // goes on, which keeps a single button lit.
        b.setRadioGroupId (octaveRadioGroup);
        b.setLookAndFeel (&buttonLook.getObject());
        b.setClickingTogglesState (true);
        b.getProperties().set (LvStyleProp::fontsize, 0.95);
        b.getProperties().set (LvStyleProp::outlinecolor, "ff454545");
        b.getProperties().set (LvStyleProp::bgcolor, "ff121212");
        b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff121212));
        b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        // With an offset of -2, button 0 reads "-2" and button 10 reads "8". Only the text is
        // shifted; the index stored below stays 0 to 10.
        b.setButtonText (juce::String (base + i));
        b.getProperties().set ("index", i);
        b.addListener (this);

        if (i == 0)
            b.setConnectedEdges (Edge::ConnectedOnRight);
        else if (i == numOctaves - 1)
            b.setConnectedEdges (Edge::ConnectedOnLeft);
        else
            b.setConnectedEdges (Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    }

    valueSlider.setName ("ClockType");
    valueSlider.addListener (this);
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setRange (0.0, 10.0, 1.0);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    addAndMakeVisible (label);
    label.setLookAndFeel (&labelLook.getObject());
    label.getProperties().set (LvStyleProp::bgcolor, "ff121212");
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff121212));
    label.setColour (juce::Label::textColourId, juce::Colour (0xff707070));
    label.setJustificationType (juce::Justification::centred);
    label.getProperties().set (LvStyleProp::fontsize, 0.9);
    label.setText ("Octave", juce::dontSendNotification);
}

KeyboardMenu_OctButton::~KeyboardMenu_OctButton()
{
    stopTimer (followSliderTimer);
    valueSlider.removeListener (this);
    label.setLookAndFeel (nullptr);

    for (auto& b : octaveButtons)
    {
        b.removeListener (this);
        b.setLookAndFeel (nullptr);
    }
}

void KeyboardMenu_OctButton::setOctave (double value)
{
    // The value is cut to an integer first, then clamped: 4.9 gives 4, 12 gives 10 and -3 gives 0.
    const auto octave = juce::jlimit (0, numOctaves - 1, (int) value);
    // Without a notification buttonClicked does not run, so the pop-up's menu is left untouched.
    octaveButtons[(size_t) octave].setToggleState (true, juce::dontSendNotification);
    valueSlider.setValue (octave, juce::dontSendNotification);
    currentOctave = octave;
}

void KeyboardMenu_OctButton::setSelectedColour (juce::Colour colour)
{
    for (auto& b : octaveButtons)
        b.setColour (juce::TextButton::buttonOnColourId, colour);
}

void KeyboardMenu_OctButton::stepOctave (bool up)
{
    // Lighting a button that was off clicks it, and buttonClicked writes the
    // note; a button already lit does nothing, so the octave stays in 0 to 10.
    if (up)
    {
        // At 10 the index is held at 10, whose button is already lit, so no click follows.
        // Otherwise the click is delivered before setToggleState returns, and the caller can rely
        // on currentOctave being updated.
        if (currentOctave <= numOctaves - 1)
            octaveButtons[(size_t) juce::jmin (currentOctave + 1, numOctaves - 1)].setToggleState (true, juce::sendNotification);
    }
    else if (currentOctave > 0)
    {
        octaveButtons[(size_t) (currentOctave - 1)].setToggleState (true, juce::sendNotification);
    }
}

void KeyboardMenu_OctButton::buttonClicked (juce::Button* button)
{
    // The button going off in the radio group clicks too.
    if (button == nullptr || ! button->getToggleState())
        return;

    const auto index = (int) button->getProperties()["index"];

    // A click on the lit button arrives here with its state still on; this check keeps it from
    // writing the note again.
    if (index == currentOctave || index < 0)
        return;

    // Has to be set before writeNoteToMenu, which computes the item index from currentOctave.
    currentOctave = index;
    valueSlider.setValue (index, juce::sendNotificationAsync);

    if (auto* popup = findParentComponentOfClass<KeyboardMenuPopupBase>())
        popup->writeNoteToMenu();
}

void KeyboardMenu_OctButton::sliderValueChanged (juce::Slider*)
{
    startTimer (followSliderTimer, 100);
}

void KeyboardMenu_OctButton::timerCallback (int timerID)
{
    if (timerID != followSliderTimer)
        return;

    const auto value = (int) valueSlider.getValue();

    // After a click the slider and currentOctave already match, so this does nothing; it acts when
    // the slider holds another value.
    if (value != currentOctave && value >= 0)
    {
        currentOctave = value;
        octaveButtons[(size_t) juce::jmin (value, numOctaves - 1)].setToggleState (true, juce::dontSendNotification);
    }
}

void KeyboardMenu_OctButton::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff121212));
    g.fillAll (LvStyle::readColour (*this, LvStyleProp::bglayercolor, "0x00202020"));
}

void KeyboardMenu_OctButton::resized()
{
    layoutChildren();
}

void KeyboardMenu_OctButton::layoutChildren()
{
    // Traced for 300 by 62: the inner area is 298 by 60, the label 23 high, the gap 2 and the
    // buttons 35 high. Each button is 26 wide, so eleven take 286, and the 12 pixels left over are
    // split to start the row at x = 7. Sizes below 3 count as an empty inner area, which keeps
    // widths and heights from going negative.
    const auto ih = getHeight() < 3 ? 0 : getHeight() - 2;
    const auto iw = getWidth() < 3 ? 0 : getWidth() - 2;
    const auto lh = juce::jmin (ih, (int) (0.39 * ih));

    label.setBounds (1, 1, iw, lh);

    const auto gap = juce::jmin (ih - lh, 2);
    const auto y = 1 + lh + gap;
    const auto bh = ih - lh - gap;
    const auto bw = (int) (0.09 * iw);
    const auto x0 = 1 + (iw - numOctaves * bw) / 2;

    for (int i = 0; i < numOctaves; ++i)
        octaveButtons[(size_t) i].setBounds (x0 + i * bw, y, bw, bh);
}
