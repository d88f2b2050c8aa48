/*
 * Exercises the box that lets a played note set a track's pitch, from its layout to the
 * processor's note routing. A test opens the box through the circle display and arms a track by
 * toggling its button. It then publishes notes into the Euclidean data or plays one through a
 * processed block, and polls by hand instead of waiting for the timer. The processor's armed
 * track, -1 when there is none, and the pending-note flag are shared by both sides, so closing the
 * box has to clear the two together.
 */
#include "panels/euclid/CircleDisplayFixture.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrkPitchKeyInputPanel.h"

#include <vector>

namespace
{
using KeyInput = LvQSX2_EuclidMode_TrkPitchKeyInputPanel;
}

/** The key input opened from a circle display in the open editor, handing
    notes to the Euclidean main panel's track units. */
class TrackPitchKeyInput : public CircleDisplayFixture
{
protected:
    void TearDown() override
    {
        // The box is closed while the display that opened it and the editor still stand; the null
        // check covers a test that has already closed the editor.
        if (editor != nullptr)
            editor->getPopupKeeper().closeAll();

        CircleDisplayFixture::TearDown();
    }

    KeyInput& open()
    {
        if (display == nullptr)
            makeDisplay();

        display->openTrackPitchKeyInput();
        auto* panel = openCallOutContent<KeyInput>();
        EXPECT_NE (panel, nullptr);
        return *panel;
    }

    /** Switches the track on, so that its unit's Pitch knob takes notes. */
    LvQSX2_EuclidMode_TrackPanel& lendUnit (int track)
    {
        // Tracks count from 0 here but parameter names count from 1, so track 4 switches
        // "euclid_trk5_onoff".
        automate ("euclid_trk" + juce::String (track + 1) + "_onoff", 1.0f);
        return *euclidPanel().trackUnit (track);
    }

    static void choose (KeyInput& panel, int track)
    {
        // The synchronous notification runs the button's handler before this returns, so callers
        // can check the armed track straight away.
        panel.getTrackButton (track).setToggleState (true, juce::sendNotificationSync);
    }

    /** One block of the processor with a note-on; whether the pitch key input took it. */
    bool pitchKeyTakes (int note)
    {
        processor->setNonRealtime (true);
        processor->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        processor->processBlock (audio, midi);

        // No MIDI note is -1, so the comparison holds only if the call filled in the very note
        // that was played.
        int taken = -1;
        return euclid().takePitchKeyNote (taken) && taken == note;
    }
};

TEST_F (TrackPitchKeyInput, LaysOutAtTheEditorsProportions)
{
    auto& panel = open();
    ASSERT_EQ (panel.getBounds().getWidth(), 630);
    ASSERT_EQ (panel.getHeight(), 157);

    EXPECT_EQ (panel.getCloseButton().getBounds(), juce::Rectangle<int> (601, 9, 20, 20));
    EXPECT_EQ (panel.getDescriptionLabel().getBounds(), juce::Rectangle<int> (7, 7, 592, 24));
    EXPECT_EQ (panel.getStepLabel (0).getBounds(), juce::Rectangle<int> (25, 33, 598, 24));
    EXPECT_EQ (panel.getStepLabel (1).getBounds(), juce::Rectangle<int> (25, 59, 598, 24));

    // Buttons 67 wide with gaps of 10 start 77 apart: 12 + 7 * 77 = 551 for the last.
    const int xs[] { 12, 89, 166, 243, 320, 397, 474, 551 };

    for (int t = 0; t < 8; ++t)
    {
        EXPECT_EQ (panel.getTrackButton (t).getBounds(), juce::Rectangle<int> (xs[t], 104, 67, 30)) << t;
        EXPECT_EQ (panel.getTrackButton (t).getButtonText(), "Track " + juce::String (t + 1));
    }
}

TEST_F (TrackPitchKeyInput, ATrackButtonArmsTheCaptureAndEndsAChordCapture)
{
    auto& panel = open();
    EXPECT_TRUE (pitchKeyTakes (60) == false) << "before any track is chosen the note reaches the engine";

    // A chord capture is set up on another track first, so that the -1 below shows the button
    // ended it.
    processor->chordCaptureTrack = 2;
    choose (panel, 4);
    EXPECT_EQ (processor->chordCaptureTrack.load(), -1);
    EXPECT_EQ (processor->pitchKeyTrack.load(), 4);
    EXPECT_EQ (panel.getTargetTrack(), 4);
    EXPECT_TRUE (panel.isTimerRunning (KeyInput::pollTimer));

    choose (panel, 1);
    EXPECT_EQ (processor->pitchKeyTrack.load(), 1) << "one track at a time";
    EXPECT_FALSE (panel.getTrackButton (4).getToggleState());
}

TEST_F (TrackPitchKeyInput, ThePollHandsTheLatestNoteToTheTracksPitch)
{
    lendUnit (4);
    auto& panel = open();
    choose (panel, 4);

    euclid().publishPitchKeyNote (60);
    euclid().publishPitchKeyNote (64);
    panel.pollNote();
    EXPECT_EQ (plainValue ("euclid_trk5_ptch"), 64.0f) << "only the later of two notes within one poll";

    euclid().publishPitchKeyNote (50);
    panel.pollNote();
    EXPECT_EQ (plainValue ("euclid_trk5_ptch"), 50.0f) << "the capture stays armed";

    // The processor side: armed, the note goes to the key input, not the engine.
    EXPECT_TRUE (pitchKeyTakes (72));
}

TEST_F (TrackPitchKeyInput, ClosingTheEditorWithTheBoxOpenDisarms)
{
    auto& panel = open();
    choose (panel, 2);
    // This note is left unread, so closing has a pending flag to clear as well as an armed track.
    euclid().publishPitchKeyNote (61);

    closeEditor();
    EXPECT_EQ (processor->pitchKeyTrack.load(), -1);
    EXPECT_FALSE ((bool) euclid().pitchKeyReady);
    EXPECT_FALSE (pitchKeyTakes (62)) << "the next note-on reaches the engine";
}

TEST_F (TrackPitchKeyInput, OnceTheDisplayIsGoneThePollDoesNothing)
{
    lendUnit (0);
    auto& panel = open();
    choose (panel, 0);
    const auto before = plainValue ("euclid_trk1_ptch");

    // The box outlives the display it reports to, so a poll with a note waiting has to find the
    // display gone and leave the parameter alone.
    display.reset();
    euclid().publishPitchKeyNote (70);
    panel.pollNote();
    EXPECT_EQ (plainValue ("euclid_trk1_ptch"), before);

    // Closed by its own button: the capture ends with the box.
    panel.getCloseButton().triggerClick();
    // triggerClick() only posts the click, so messages must run before the box closes and disarms.
    EXPECT_TRUE (MessagePump::until ([&] { return editor->getPopupKeeper().getNumOpen() == 0; }));
    EXPECT_EQ (processor->pitchKeyTrack.load(), -1);
    EXPECT_FALSE ((bool) euclid().pitchKeyReady);
}
