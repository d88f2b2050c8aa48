/*
 * Drives the per-step MIDI-in and chord buttons of a pitch multi-slider: arming a step for note
 * entry, commands sent to the slider, and moving chords between steps. Step indices count from 0,
 * so index 2 is step 3. Each edit is checked in the widgets and in the stored tree, since one can
 * change without the other. Releases that come later are awaited by pumping messages, never by a
 * single immediate check.
 */
#include "panels/euclid/PitchMsliderFixture.h"

#include "model/Qsx2EuclidModeData.h"
#include "panels/midi/LvKeyPanel.h"
#include "support/MessagePump.h"

using StepButtons = PitchMsliderFixture;

TEST_F (StepButtons, NoteEntryArmsOneStepAndTakesThePlayedNote)
{
    auto& p = makePitch (1);
    p.getAbsSlider (4).setValue (67.0, juce::dontSendNotification);

    // Another step armed before: it goes off without its handler running.
    int otherHandlerRuns = 0;
    // The silent toggle lights step 2 without arming it. The counter then takes the place of its
    // onClick, so it can only count calls caused by arming step 4 below.
    p.getMidiInButton (2).setToggleState (true, juce::dontSendNotification);
    p.getMidiInButton (2).onClick = [&otherHandlerRuns] { ++otherHandlerRuns; };

    // Synchronous notification runs the arming handler before the call returns, so the checks that
    // follow need no message pumping.
    p.getMidiInButton (4).setToggleState (true, juce::sendNotificationSync);

    EXPECT_FALSE (p.getMidiInButton (2).getToggleState());
    EXPECT_EQ (otherHandlerRuns, 0);
    EXPECT_TRUE (p.getMidiInButton (4).getToggleState());
    EXPECT_EQ (p.getMidiTargetStep(), 4);

    auto* panel = openCallOutContent<LvKeyPanel>();
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getStepIndex(), 4);
    // Key 67 is lit because 67 is the value put on step 4's slider before the panel opened.
    EXPECT_TRUE (panel->getKeyForNote (67).getToggleState());
    EXPECT_EQ (box()->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff909090));
    EXPECT_EQ (panel->getWidth(), (int) (0.97 * editor->getWidth()));

    // Note 64 played on a MIDI keyboard.
    processor->setNonRealtime (true);
    // The block size matches the 512-sample buffer passed to processBlock below.
    processor->prepareToPlay (48000.0, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
    juce::AudioBuffer<float> audio (2, 512);
    processor->processBlock (audio, midi);

    // The stored pitch is awaited, as processBlock may return before the note has reached the
    // tree.
    EXPECT_TRUE (MessagePump::until ([&] { return storedPitch (1, pcsv (1, 4)) == 64.0; }));
    EXPECT_EQ (p.getAbsSlider (4).getValue(), 64.0);

    // Closing the panel switches the step's button off 200 ms later.
    box()->dismiss();
    EXPECT_TRUE (MessagePump::until ([&] { return ! p.getMidiInButton (4).getToggleState(); }));
    // The light going out does not clear the target: step 4 stays the one that later notes go to.
    EXPECT_EQ (p.getMidiTargetStep(), 4);
}

TEST_F (StepButtons, CommandsFromTheKeyPanel)
{
    auto& p = makePitch (0);

    // Nothing is armed yet: a note changes nothing.
    p.handleCommandMessage (1070);
    // Step 0 is checked because a target wrongly defaulting to 0 would put 70 there.
    EXPECT_NE (p.getAbsSlider (0).getValue(), 70.0);

    // The panel closed at once still arms the step for its commands.
    p.getMidiInButton (6).setToggleState (true, juce::sendNotificationSync);
    editor->getPopupKeeper().closeAll();
    ASSERT_TRUE (MessagePump::until ([&] { return ! p.getMidiInButton (6).getToggleState(); }));
    ASSERT_EQ (p.getMidiTargetStep(), 6);

    struct Case { int command; double expected; };

    // A command of 1000 + note stores that note: 1070 gives 70 and 1127 gives 127, the top MIDI
    // note. 999 lies just below that range and gives 0. It runs last, when the step holds 127, so
    // the 0 must really be written.
    for (const auto& c : { Case { 1070, 70.0 }, Case { 1127, 127.0 }, Case { 999, 0.0 } })
    {
        p.handleCommandMessage (c.command);
        EXPECT_EQ (p.getAbsSlider (6).getValue(), c.expected) << c.command;
        EXPECT_EQ (storedPitch (0, pcsv (0, 6)), c.expected) << c.command;
    }

    // 2032 and above do nothing; 2000 + step releases that step 200 ms later.
    p.getMidiInButton (9).setToggleState (true, juce::dontSendNotification);
    // Step 31 is the last step. It is lit so that 2032 being clamped to the last step would show
    // up as this button going off.
    p.getMidiInButton (31).setToggleState (true, juce::dontSendNotification);
    p.handleCommandMessage (2032);
    p.handleCommandMessage (2009);
    EXPECT_TRUE (p.getMidiInButton (9).getToggleState());
    EXPECT_TRUE (MessagePump::until ([&] { return ! p.getMidiInButton (9).getToggleState(); }));
    // 2032 was sent before 2009, so a release of the same delay would have happened by now.
    EXPECT_TRUE (p.getMidiInButton (31).getToggleState());
}

TEST_F (StepButtons, StepMenuCutsCopiesAndPastesChords)
{
    auto& p = makePitch (3);
    storeNotes (3, 2, { 61, 65, 68, 0, 0 });
    storeNotes (3, 9, { 50, 0, 0, 0, 0 });
    pitchNode (3).setProperty (scm (3, 2), 1, nullptr);
    // The notes and the chord flag were written straight to the tree, so the widgets show them
    // only after this reload.
    p.reloadFromTree();
    ASSERT_TRUE (p.getChordButton (2).getToggleState());

    // Copy on step 3's chord button, paste on step 10's MIDI-in button.
    p.getChordButton (2).makeMenuCallback() (StepButtonBase::copyItem);
    // The target holds the single note 50 and has no chord flag, so the paste must both replace
    // the notes and switch chord mode on.
    p.getMidiInButton (9).makeMenuCallback() (StepButtonBase::pasteItem);

    EXPECT_TRUE (p.getChordButton (9).getToggleState());
    EXPECT_EQ ((int) pitchNode (3).getProperty (scm (3, 9)), 1);
    EXPECT_TRUE (p.getChordPanel (9).isVisible());
    EXPECT_FALSE (p.getAbsSlider (9).isVisible());
    EXPECT_FALSE (p.getMidiInButton (9).isVisible());
    EXPECT_EQ (storedNotes (3, 9), (Notes { 61, 65, 68, 0, 0 }));
    EXPECT_EQ (shownNotes (p, 9), (Notes { 61, 65, 68, 0, 0 }));

    // Cut clears the notes and keeps chord mode.
    p.handleStepMenuResult (2, StepButtonBase::cutItem);
    EXPECT_EQ (storedNotes (3, 2), (Notes { 0, 0, 0, 0, 0 }));
    EXPECT_TRUE (p.getChordButton (2).getToggleState());
    EXPECT_EQ ((int) pitchNode (3).getProperty (scm (3, 2)), 1);

    // A right click never toggles, on either button.
    for (StepButtonBase* b : { (StepButtonBase*) &p.getChordButton (20), (StepButtonBase*) &p.getMidiInButton (20) })
    {
        b->mouseDown (rightMouse (*b));
        b->mouseUp (rightMouse (*b));
        EXPECT_FALSE (b->getToggleState());
        EXPECT_EQ (b->getState(), juce::Button::buttonNormal);
    }

    editor->getPopupKeeper().closeAll();

    // The multi-slider gone before the menu's result: nothing happens.
    auto lateCopy = p.getChordButton (9).makeMenuCallback();
    // Both callbacks are made while the slider exists and run after it is destroyed. Step 9 holds
    // 61, 65, 68, so a copy and paste that still worked would show in step 12. From here on p
    // dangles, and only the tree may be checked.
    auto latePaste = p.getChordButton (12).makeMenuCallback();
    sliders.clear();
    lateCopy (StepButtonBase::copyItem);
    latePaste (StepButtonBase::pasteItem);
    EXPECT_EQ (storedNotes (3, 12), (Notes { 0, 0, 0, 0, 0 }));
    EXPECT_NE ((int) pitchNode (3).getProperty (scm (3, 12)), 1);
}
