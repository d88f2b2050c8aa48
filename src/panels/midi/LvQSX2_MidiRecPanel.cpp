/*
 * Offers a record button, a length knob and a row of recorded takes, and keeps them in step with
 * the shared MidiRecData. Switching the button writes the recordArmed flags and starts a timer
 * that waits for recorder 0 to disarm, then switches the button off and shows the takes that are
 * ready. A second timer runs for the panel's whole life and passes take state changes to
 * handleAsyncUpdate(), which decides what stays visible. Parameters are connected separately
 * through attachParameters(). Without recording data the controls still work, but the take row
 * stays hidden.
 */
#include "panels/midi/LvQSX2_MidiRecPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/MidiRecData.h"

namespace
{
    constexpr juce::uint32 labelTextColour = 0xff707070;

    int truncated (double x)   { return (int) x; }
}

LvQSX2_MidiRecPanel::LvQSX2_MidiRecPanel (MidiRecData* data)
    : recordingData (data)
{
    const auto black = palette->getColour (0);

    for (int n = 0; n < numTakes; ++n)
    {
        // Take 0 is "midifile" in grey; take 3 is "midifile3" in track colour 2, because track
        // colours count from 0.
        const auto name = n == 0 ? juce::String ("midifile") : "midifile" + juce::String (n);
        const auto colour = n == 0 ? juce::Colour (0xffaaaaaa) : palette->getTrackColour (n - 1);
        auto& icon = takeIcons[(size_t) n];
        icon = std::make_unique<DdMidiFileItem> (name, colour);
        // Added without being shown; updateTakeItems() reveals the icon once its take is ready.
        addChildComponent (*icon);
        icon->setBackgroundColour (black);
    }

    setUpLabel (titleLabel, "Midi Rec");
    setUpLabel (lengthCaption, "Rec Leng");
    // Replaces the 0.85 that setUpLabel() has just set, so it has to come after that call.
    lengthCaption.getProperties().set (LvStyleProp::fontsize, 0.71);

    for (int n = 0; n < numTakes; ++n)
    {
        auto& label = takeLabels[(size_t) n];
        // setUpLabel() shows the label and gives it the common colour and font, so hiding it and
        // giving it its own style must follow.
        setUpLabel (label, n == 0 ? juce::String ("All") : juce::String (n));
        label.setVisible (false);
        label.setColour (juce::Label::textColourId, n == 0 ? juce::Colour (labelTextColour) : palette->getTrackColour (n - 1));
        label.getProperties().set (LvStyleProp::fontface, "SemiBold");
    }

    addAndMakeVisible (recordButton);
    recordButton.setLookAndFeel (&recordLook.getObject());
    recordButton.setButtonText ({});
    recordButton.setClickingTogglesState (true);
    recordButton.setColour (juce::TextButton::buttonColourId, black);
    recordButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffe95464));
    recordButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0x80fdede4));
    recordButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffe95464));
    recordButton.setTooltip ("Record the midi out of the sequencer. To procede: with the host clock idle, first select "
                             "the length, then activate this button. The recording will begin as soon as the host clock "
                             "is restarted.");
    // Also runs when the parameter moves the button: the attachment switches it with notification.
    recordButton.onClick = [this] { recordClicked(); };

    addAndMakeVisible (lengthControl);
    lengthControl.setLookAndFeel (&knobLook.getObject());
    lengthControl.setName ("RecLeng");
    lengthControl.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    lengthControl.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // Angles run clockwise from the top: from 234 degrees at the lower left, over the top, to 486
    // (126) at the lower right. The knob turns through 252 degrees, leaves a gap at the bottom,
    // and stops at its ends.
    lengthControl.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    lengthControl.setColour (juce::Slider::backgroundColourId, black);
    lengthControl.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    lengthControl.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff505050));
    lengthControl.setTooltip ("Sets the recording length. 0~128");

    startTimer (stateWatcherTimer, stateWatcherPeriodMs);
}

LvQSX2_MidiRecPanel::~LvQSX2_MidiRecPanel()
{
    // Timers and the pending update go first, so no callback reaches a half-dismantled panel. The
    // attachments follow while the button and knob they are tied to still exist.
    stopTimer (armWatcherTimer);
    stopTimer (stateWatcherTimer);
    cancelPendingUpdate();

    recordAttachment.reset();
    lengthAttachment.reset();

    recordButton.setLookAndFeel (nullptr);
    lengthControl.setLookAndFeel (nullptr);
    titleLabel.setLookAndFeel (nullptr);
    lengthCaption.setLookAndFeel (nullptr);

    for (auto& label : takeLabels)
        label.setLookAndFeel (nullptr);
}

void LvQSX2_MidiRecPanel::setUpLabel (juce::Label& label, const juce::String& text)
{
    const auto black = palette->getColour (0);

    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (&labelLook.getObject());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::backgroundColourId, black);
    label.setColour (juce::Label::textColourId, juce::Colour (labelTextColour));
    label.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (black));
    label.getProperties().set (LvStyleProp::fontsize, 0.85);
    label.getProperties().set (LvStyleProp::fontface, "Medium");
}

//==============================================================================
void LvQSX2_MidiRecPanel::attachParameters (juce::AudioProcessorValueTreeState& parameters)
{
    // A missing "recleng" parameter leaves the knob unattached but usable.
    if (auto* length = parameters.getParameter ("recleng"))
        lengthAttachment = std::make_unique<juce::SliderParameterAttachment> (*length, lengthControl, parameters.undoManager);

    // Attaching brings the button to the parameter's value at once, so a parameter that is already
    // on runs recordClicked() from here.
    recordAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "recbutton", recordButton);
    recordButton.setParamID ("recbutton");

    // Takes that were ready before the panel was attached show immediately, without waiting for a
    // timer.
    updateTakeItems();
}

void LvQSX2_MidiRecPanel::updateTakeItems()
{
    if (recordingData == nullptr)
        return;

    for (int n = 0; n < numTakes; ++n)
    {
        // Read once, so a take's icon and label agree even if the flag changes in between.
        const auto ready = recordingData->takeReady[(size_t) n].load();
        takeIcons[(size_t) n]->setVisible (ready);
        takeLabels[(size_t) n].setVisible (ready);
    }
}

void LvQSX2_MidiRecPanel::recordClicked()
{
    // All recorders follow the button together, for disarming as well as arming.
    if (recordingData != nullptr)
        for (auto& armed : recordingData->recordArmed)
            armed = recordButton.getToggleState();

    // Started on switching off too: flag 0 is then already clear, so the first tick stops the
    // timer and refreshes the takes.
    startTimer (armWatcherTimer, armWatcherPeriodMs);
}

void LvQSX2_MidiRecPanel::timerCallback (int timerID)
{
    if (recordingData == nullptr)
        return;

    if (timerID == armWatcherTimer)
    {
        // Recorder 0 disarms itself when take 0 ends.
        if (recordingData->recordArmed[0])
            return;

        // Must precede switching the button off, which runs recordClicked() and starts the timer
        // again. On that extra tick the button is already off, so nothing restarts it and the
        // cycle ends.
        stopTimer (armWatcherTimer);

        // Disarms the other eight too, and restarts this timer once more.
        if (recordButton.getToggleState())
            recordButton.setToggleState (false, juce::sendNotificationSync);

        updateTakeItems();
    }
    else if (timerID == stateWatcherTimer)
    {
        // Reads and clears the flag in one step, so a change signalled between a separate read and
        // clear cannot be lost.
        if (recordingData->takeStateChanged.exchange (false))
        {
            cancelPendingUpdate();
            triggerAsyncUpdate();
        }
    }
}

void LvQSX2_MidiRecPanel::handleAsyncUpdate()
{
    if (recordingData == nullptr)
        return;

    // Take 0 stands for the whole set here. Inactive brings the button back; active with the
    // button on hides the old takes; active with the button off hides the button.
    if (! recordingData->takeActive[0])
    {
        recordButton.setVisible (true);
        return;
    }

    // While the host plays the button may be switched off, never on.
    if (recordButton.getToggleState())
    {
        // The takes return through updateTakeItems() once the arm watcher sees recorder 0
        // disarmed.
        for (int n = 0; n < numTakes; ++n)
        {
            takeIcons[(size_t) n]->setVisible (false);
            takeLabels[(size_t) n].setVisible (false);
        }
    }
    else
    {
        recordButton.setVisible (false);
    }
}

//==============================================================================
void LvQSX2_MidiRecPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (0));
}

void LvQSX2_MidiRecPanel::resized()
{
    // The groups are placed from left to right, and rest holds the width still free, so each one
    // is cut to what remains. A panel of 412 by 54 gives W = 410, H = 52, a = 45 and gap = 12; the
    // button lands at x = 58, the knob at x = 111, and 260 remain for the takes.
    const auto W = juce::jmax (getWidth() - 2, 0);
    const auto H = juce::jmax (getHeight() - 2, 0);
    const auto a = juce::jmin (W, truncated (0.11 * W));
    auto gap = truncated (0.03 * W);

    // Small gaps settle at 2: W = 98 gives 2.94, cut to 2, and W = 30 gives 0, raised to 2.
    if (gap < 3)
        gap = 2;

    titleLabel.setBounds (3, 3, juce::jmax (a - 4, 0), juce::jmax (H - truncated (0.5 * H) - 4, 0));

    auto rest = W - a;
    const auto g1 = juce::jmin (rest, gap);
    rest -= g1;
    const auto x1 = a + g1 + 1;
    const auto bw = juce::jmin (rest, truncated (0.93 * a));
    const auto margin = truncated (0.12 * H);
    recordButton.setBounds (x1, 1 + margin, bw, juce::jmax (H - 2 * margin, 0));
    rest -= bw;

    const auto g2 = juce::jmin (rest, gap);
    rest -= g2;
    const auto x2 = x1 + bw + g2;
    const auto kw = juce::jmin (rest, truncated (0.91 * a));
    const auto ch = juce::jmin (H, truncated (0.45 * H));
    lengthCaption.setBounds (x2, 1, kw, ch);
    // Up to two pixels between caption and knob, fewer if the caption leaves less. With H = 52 the
    // caption takes 23, and of the 27 left the knob uses 23.
    const auto b = juce::jmin (H - ch, 2);
    const auto c = H - ch - b;
    lengthControl.setBounds (x2, ch + b + 1, kw, c - truncated (0.17 * c));
    rest -= kw;

    const auto e = juce::jmin (rest, 2);
    const auto iw = truncated (0.1 * (rest - e));
    // Centres the row; 9 and 16 are nine takes and eight gaps of 2, so they must change along with
    // numTakes. With rest = 260, iw is 25 and 17 pixels are spare, so the row starts 8 further in,
    // at x = 161.
    const auto x3 = x2 + kw + e + (rest - e - 9 * iw - 16) / 2;
    const auto lh = juce::jmin (H, truncated (0.3 * H));
    const auto k = truncated (0.8 * (H - lh));

    for (int n = 0; n < numTakes; ++n)
    {
        const auto x = x3 + n * (iw + 2);
        takeLabels[(size_t) n].setBounds (x, 1, iw, lh);
        // Icons are aligned to the bottom: with H = 52, k is 29 and the icon runs from y = 24 to
        // 53, below a label that ends at 16.
        takeIcons[(size_t) n]->setBounds (x, H - k + 1, iw, k);
    }
}
