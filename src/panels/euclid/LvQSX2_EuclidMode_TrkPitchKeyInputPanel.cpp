/*
 * Builds the key-input box and runs its capture from a button click to the track unit's knob. A
 * click reaches selectTargetTrack, which arms the processor and starts the poll; pollNote then
 * asks the model for a note and hands it to the unit of targetTrack. The lit toggle button is the
 * source of the choice, and targetTrack is the copy that the poll uses. The destructor undoes the
 * arming through armedProcessor, so it needs neither the display nor the editor to be alive.
 */
#include "panels/euclid/LvQSX2_EuclidMode_TrkPitchKeyInputPanel.h"

#include "editor/LvEditorServices.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/LvQSX2_EuclidMode_CircleDispPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"
#include "plugin/PluginProcessor.h"

LvQSX2_EuclidMode_TrkPitchKeyInputPanel::LvQSX2_EuclidMode_TrkPitchKeyInputPanel (LvQSX2_EuclidMode_CircleDispPanel* display,
                                                                                  Qsx2EuclidModeData* model)
    : euclidModel (model),
      circleDisplay (display)
{
    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    const auto backgroundText = LvStyle::colourToText (background);

    const auto setUpLabel = [&] (juce::Label& label, const juce::String& text)
    {
        addAndMakeVisible (label);
        label.setLookAndFeel (&labelLook.getObject());
        label.getProperties().set (LvStyleProp::bgcolor, backgroundText);
        label.getProperties().set (LvStyleProp::fontsize, 0.65);
        label.setColour (juce::Label::backgroundColourId, background);
        label.setColour (juce::Label::textColourId, juce::Colour (0xff9f9f9f));
        label.setJustificationType (juce::Justification::centredLeft);
        label.setText (text, juce::dontSendNotification);
    };

    setUpLabel (descriptionLabel, "You can set the pitch value of each track via midi keyboard input");
    setUpLabel (stepLabels[0], "1, Turn on the target track button below");
    setUpLabel (stepLabels[1], "2, Press a key on your MIDI keyboard");

    for (int i = 0; i < numTracks; ++i)
    {
        auto& button = trackButtons[(size_t) i];
        addAndMakeVisible (button);
        // A shared radio group together with toggling clicks keeps at most one track lit. A click
        // on the lit button leaves it on and still calls onClick, so it arms the same track again.
        button.setRadioGroupId (1000);
        button.setLookAndFeel (&trackButtonLook.getObject());
        button.setClickingTogglesState (true);
        button.getProperties().set (LvStyleProp::fontsize, 0.6);
        button.getProperties().set (LvStyleProp::outlinecolor, "ff555555");
        button.getProperties().set (LvStyleProp::bgcolor, "ff121212");
        button.setColour (juce::TextButton::buttonOnColourId, palette->getTrackColour (i));
        button.setColour (juce::TextButton::buttonColourId, background);
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff707070));
        button.setColour (juce::TextButton::textColourOnId, background);
        button.setButtonText ("Track " + juce::String (i + 1));
        button.getProperties().set ("index", i);
        button.onClick = [this] { selectTargetTrack(); };
    }

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (&closeLook.getObject());
    closeButton.setTooltip ({});
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    closeButton.setColour (juce::TextButton::buttonColourId, background);
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff414141));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
    closeButton.onClick = [this] { close(); };
}

LvQSX2_EuclidMode_TrkPitchKeyInputPanel::~LvQSX2_EuclidMode_TrkPitchKeyInputPanel()
{
    stopTimer (pollTimer);

    // Whatever closed the box (Close, a click outside, the editor closing),
    // the capture ends here, or every later note-on would stay swallowed.
    if (armedProcessor != nullptr)
    {
        armedProcessor->pitchKeyTrack = -1;
        // Clearing the flag as well drops a note that arrived after the last poll.
        armedProcessor->euclidData.pitchKeyReady = false;
    }
    else if (euclidModel != nullptr)
    {
        // No click ever reached a processor, so there is only the model's flag to clear.
        euclidModel->pitchKeyReady = false;
    }

    descriptionLabel.setLookAndFeel (nullptr);

    for (auto& label : stepLabels)
        label.setLookAndFeel (nullptr);

    for (auto& button : trackButtons)
        button.setLookAndFeel (nullptr);

    closeButton.setLookAndFeel (nullptr);
}

// Reads the choice from the buttons instead of from the click. When the user moves from one track
// to another, JUCE turns the old button off first and that sends a click of its own, so this can
// run once with no button lit: track stays -1, the capture is disarmed and the poll stops, and the
// new button's click then arms it again.
void LvQSX2_EuclidMode_TrkPitchKeyInputPanel::selectTargetTrack()
{
    auto track = -1;

    for (int i = 0; i < numTracks; ++i)
    {
        if (trackButtons[(size_t) i].getToggleState())
        {
            track = i;
            break;
        }
    }

    if (circleDisplay != nullptr)
    {
        // The processor is reached through the display's editor, since this panel lives in a
        // call-out box outside that hierarchy. Without an editor nothing is armed, though the
        // timer and targetTrack are still updated below.
        if (auto* editor = circleDisplay->getEditor())
        {
            auto& processor = editor->getProcessor();

            // The two captures exclude each other: this one takes over.
            if (track >= 0 && processor.chordCaptureTrack >= 0)
                processor.chordCaptureTrack = -1;

            processor.pitchKeyTrack = track;
            // Remembered even when track is -1, so that the destructor can disarm without going
            // through the editor.
            armedProcessor = &processor;
        }
    }

    if (track < 0)
        stopTimer (pollTimer);
    else
        startTimer (pollTimer, pollIntervalMs);

    targetTrack = track;
}

void LvQSX2_EuclidMode_TrkPitchKeyInputPanel::pollNote()
{
    if (circleDisplay == nullptr || euclidModel == nullptr)
        return;

    int note = 0;

    // The model is asked before the target is tested, so a note handed over while no track is
    // chosen is discarded here and does not go to the next track chosen.
    if (! euclidModel->takePitchKeyNote (note) || targetTrack < 0)
        return;

    // The search starts from the display because the main panel is an ancestor of the display, not
    // of this box.
    if (auto* mainPanel = circleDisplay->findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        if (auto* unit = mainPanel->trackUnit (targetTrack))
            unit->setPitchNote (note);
}

void LvQSX2_EuclidMode_TrkPitchKeyInputPanel::timerCallback (int timerID)
{
    if (timerID == pollTimer)
        pollNote();
}

void LvQSX2_EuclidMode_TrkPitchKeyInputPanel::close()
{
    // The box is dismissed by a posted message, so the panel is not deleted while its own Close
    // button is still in its click handler.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void LvQSX2_EuclidMode_TrkPitchKeyInputPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->getColour (LvQsx2_ColorPalette::panelBackground));
}

// Worked from the top down, with each size cut to what is left. For 600 × 200 the margin m is 10,
// leaving w = 580 and h = 180, and rowH is 30. The close button takes a 30-pixel square at the
// right end of the first row, inset by 2 on each side, and the description gets the other 550
// pixels.
void LvQSX2_EuclidMode_TrkPitchKeyInputPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto m = juce::jmax ((int) (H * 0.05), 2);
    const auto w = juce::jmax (W - 2 * m, 0);
    const auto h = juce::jmax (H - 2 * m, 0);

    const auto rowH = juce::jmin ((int) (h * 0.17), h);
    const auto c = juce::jmin (rowH, w);
    closeButton.setBounds (m + w - c + 2, m + 2, juce::jmax (c - 4, 0), juce::jmax (rowH - 4, 0));
    descriptionLabel.setBounds (m, m, w - c, rowH);

    // The two step labels below, each rowH high while the area lasts.
    const auto labelX = m + (int) (w * 0.03);
    const auto labelW = juce::jmax (m + w - labelX, 0);
    const auto bottom = m + h;
    auto y = m + rowH;

    for (auto& label : stepLabels)
    {
        y += 2;
        // Once y has passed the bottom the difference is negative, and the limit turns it into a
        // height of 0.
        const auto labelH = juce::jlimit (0, rowH, bottom - y);
        label.setBounds (labelX, y, labelW, labelH);
        y += labelH;
    }

    // The buttons sit at the bottom of the band left between free quarters.
    const auto r = juce::jmax (bottom - y, 0);
    const auto free = (int) (r * 0.25);
    const auto band = r - 2 * free;
    const auto buttonH = (int) (band * 0.88);
    const auto buttonY = y + free + band - buttonH;

    const auto bw = (int) (w * 0.11);
    const auto gp = (int) (w * 0.017);
    // Centres eight buttons and seven gaps: with w = 580, bw is 63 and gp is 9, the row is 567
    // wide and starts at x = 16.
    const auto x0 = m + (int) ((w - 8 * bw - 7 * gp) * 0.5);

    for (int i = 0; i < numTracks; ++i)
        trackButtons[(size_t) i].setBounds (x0 + i * (bw + gp), buttonY, bw, buttonH);
}
