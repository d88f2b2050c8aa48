/*
 * Drives the whole Euclidean view inside an open editor: its layout, the step editor that takes
 * the place of the modulation panel, and the exchange between parameters, controls and stored
 * state. The fixture sets the main mode to 1 before each test, so a test starts with this view
 * shown on a real processor. Input goes in through automate(), button clicks, state loads or
 * direct calls on the panels. Results are read back from components and plain parameter values.
 * Many of them travel through the message queue, so a test waits on a condition or drains the pump
 * before it checks.
 */
#include "editor/LvMainMenuHandler.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrkPitchKeyInputPanel.h"
#include "panels/euclid/StepEditFixture.h"
#include "support/HeldStateLock.h"
#include "support/Settled.h"

#include <typeinfo>

namespace
{
using Bounds = juce::Rectangle<int>;
using Flags = std::array<juce::uint8, 4>;

// Pages count from 0, while the step mode parameters count from 1: page 1 goes with
// euclid_trk2_stepmode2 on track 2.
constexpr int pitchPage = 0, veloPage = 1, gatePage = 2;
}

/** The whole Euclidean view of an open editor on a real processor, shown and enabled. */
class EuclidMainPanel : public StepEditFixture
{
protected:
    void SetUp() override
    {
        StepEditFixture::SetUp();
        setMainMode (1);
        // Messages queued by the mode switch run here, so they cannot arrive in the middle of a
        // test.
        MessagePump::drain();
    }

    LvQSX2_EuclidMode_MainPanel& view()   { return mainPanel().getEuclidPanel(); }
    // The pointer is used without a check, so the track must exist. Tracks count from 0 here and
    // from 1 in parameter names: unit (2) is the one that euclid_trk3_onoff switches.
    LvQSX2_EuclidMode_TrackPanel& unit (int track)   { return *view().trackUnit (track); }

    // Both halves of the swap must hold: the editor is visible and enabled, and the modulation
    // panel is neither. A half-done swap fails here and in modulationShown() too, so neither is
    // simply the opposite of the other.
    bool editorOpen()
    {
        return view().getStepModeEditor().isVisible() && view().getStepModeEditor().isEnabled()
               && ! view().getModPanel().isVisible() && ! view().getModPanel().isEnabled();
    }

    // Looks at the editor's visibility but not at its enabled state; a test that cares about the
    // latter checks it separately.
    bool modulationShown()
    {
        return ! view().getStepModeEditor().isVisible() && view().getModPanel().isVisible()
               && view().getModPanel().isEnabled();
    }

    // Without a track editor the answer is -1, so a comparison with a real track fails cleanly
    // instead of following a null pointer.
    int shownTrack()   { return view().getTrackEditor() != nullptr ? view().getTrackEditor()->getTrackIndex() : -1; }
    int shownPage()    { return view().getTrackEditor() != nullptr ? view().getTrackEditor()->getCurrentPage() : -1; }

    /** The state as the host stores it, for a load later. */
    juce::MemoryBlock savedState()
    {
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        return state;
    }

    void loadState (const juce::MemoryBlock& state)
    {
        // The mark has to be set before the load, so that euclidViewRefreshed() reports a refresh
        // that came after it and not an earlier one.
        markEuclidView();
        processor->setStateInformation (state.getData(), (int) state.getSize());
        // Waits for both ends: the processor has no load pending and the view has been refreshed.
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE (MessagePump::until ([&] { return ! processor->isStateLoadPending() && euclidViewRefreshed(); }));
    }
};

//==============================================================================
TEST_F (EuclidMainPanel, LaysOutInProportionWithClampedMargins)
{
    // The rectangles are x, y, width, height. The step editor has no field of its own, because it
    // must share the modulation panel's bounds.
    struct Case
    {
        int w, h;
        Bounds upper, control, modulation, scale, octTp;
    };

    // In the first case the scale panel ends at y 736 (558 + 178) and the octave/transpose panel
    // starts at 745, which leaves a 9 px gap that the background test probes.
    const Case cases[] {
        { 1260, 785, { 6, 8, 1167, 543 }, { 1183, 11, 69, 537 }, { 10, 560, 997, 213 }, { 1021, 558, 231, 178 }, { 1021, 745, 231, 30 } },
        // 930 × 0.0043 is under 4: the side margins stay 4.
        { 930, 785, { 5, 8, 861, 544 }, { 874, 11, 49, 538 }, { 9, 560, 733, 213 }, { 754, 558, 169, 178 }, { 754, 745, 169, 30 } },
        // From 2100 px of height the top and bottom margins stay 20.
        { 1260, 2400, { 6, 21, 1167, 1672 }, { 1183, 24, 69, 1666 }, { 15, 1707, 987, 663 }, { 1021, 1700, 231, 554 }, { 1021, 2271, 231, 106 } },
    };

    auto& v = view();

    for (const auto& c : cases)
    {
        // JUCE lays out within setSize(), so the bounds can be read straight after. One view goes
        // through the sizes in turn, so a layout that depended on its previous bounds would show
        // up here.
        v.setSize (c.w, c.h);
        const auto at = juce::String (c.w) + " x " + juce::String (c.h);
        EXPECT_EQ (v.getUpperPanel().getBounds(), c.upper) << at;
        EXPECT_EQ (v.getCtrlPanel().getBounds(), c.control) << at;
        EXPECT_EQ (v.getModPanel().getBounds(), c.modulation) << at;
        // The two panels replace each other on screen, so a difference in bounds would make the
        // strip jump when the editor opens.
        EXPECT_EQ (v.getStepModeEditor().getBounds(), v.getModPanel().getBounds()) << at;
        EXPECT_EQ (v.getScalePanel().getBounds(), c.scale) << at;
        EXPECT_EQ (v.getOctTpPanel().getBounds(), c.octTp) << at;
    }

    // The modulation strip's units at the editor's size.
    v.setSize (1260, 785);
    EXPECT_EQ (v.getModPanel().getUnitPanel (0).getBounds().getWidth(), 191);
    EXPECT_EQ (v.getModPanel().getUnitPanel (0).getBounds().getHeight(), 201);
}

TEST_F (EuclidMainPanel, TheBackgroundIsThePanelAndItsFourSections)
{
    auto& v = view();
    v.setSize (1260, 785);
    auto& background = v.getBackground();
    ASSERT_EQ (background.getNumChildComponents(), 4);
    EXPECT_EQ (v.getIndexOfChildComponent (&background), 0) << "behind every panel";

    // The cast is needed to reach getFill(), which the Drawable base does not offer. Each of the
    // four children is expected to be a DrawablePath.
    const auto fill = [&] (int i) { return dynamic_cast<juce::DrawablePath*> (background.getChildComponent (i))->getFill().colour; };
    EXPECT_EQ (fill (0), juce::Colour (0xff3b3b3b));
    EXPECT_EQ (fill (1), juce::Colour (0xff606060));
    EXPECT_EQ (fill (2), juce::Colour (0xff161616));
    EXPECT_EQ (fill (3), juce::Colour (0xff606060));

    // The sections: the control column, the bottom area, scale and octave/transpose, each 1 px in.
    const auto sections = dynamic_cast<juce::DrawablePath*> (background.getChildComponent (2))->getPath();
    // The x of 1181.5 lies between the upper panel's right edge at 1173 (6 + 1167) and the control
    // panel's left edge at 1183, so the point hits the section's own margin, not just the area
    // under the panel.
    EXPECT_TRUE (sections.contains (1181.5f, 300.0f)) << "control column";
    EXPECT_TRUE (sections.contains (7.0f, 700.0f)) << "bottom area";
    EXPECT_TRUE (sections.contains (1100.0f, 600.0f)) << "scale";
    EXPECT_TRUE (sections.contains (1100.0f, 760.0f)) << "octave/transpose";
    EXPECT_FALSE (sections.contains (300.0f, 300.0f)) << "the upper panel draws its own";
    // At this size the gap runs from y 736 to 745, so 740 is well inside it even though the
    // sections reach a little beyond their panels.
    EXPECT_FALSE (sections.contains (1100.0f, 740.0f)) << "the gap between scale and octave/transpose";
}

//==============================================================================
TEST_F (EuclidMainPanel, OpensAnotherTrackInPlaceAndClosesBackToTheModulationPanel)
{
    auto& v = view();
    ASSERT_TRUE (modulationShown());

    v.openStepModeEditPanel ({ 1, 0, 0, 0 }, 3, pitchPage);
    EXPECT_TRUE (editorOpen());
    EXPECT_EQ (shownTrack(), 3);

    // There is no close in between: opening track 5 while track 3 is on show must swap the content
    // and leave the modulation panel hidden and disabled.
    v.openStepModeEditPanel ({ 0, 1, 0, 0 }, 5, veloPage);
    EXPECT_TRUE (editorOpen());
    EXPECT_EQ (shownTrack(), 5);
    EXPECT_EQ (shownPage(), veloPage);
    EXPECT_TRUE (v.getCtrlPanel().isVisible() && v.getUpperPanel().isVisible() && v.getScalePanel().isVisible());

    v.closeStepModeEditPanel();
    EXPECT_TRUE (modulationShown());
    // Checked on its own because modulationShown() does not cover it; a hidden editor that stayed
    // enabled would pass the line above.
    EXPECT_FALSE (v.getStepModeEditor().isEnabled());
}

TEST_F (EuclidMainPanel, TheOpenEditorWearsTheTracksColourAndBindsItsRelativeMode)
{
    const juce::Colour chosen (0xff3090c0);
    editor->setTrackColour (4, chosen);
    // Colour and relative mode are set while the editor is closed, so it has to pick up both when
    // it opens. Track index 4 is euclid_trk5 among the parameters.
    automate ("euclid_trk5_prelmode", 1.0f);

    view().openStepModeEditPanel ({ 1, 0, 0, 0 }, 4, pitchPage);
    ASSERT_NE (view().getTrackEditor(), nullptr);
    EXPECT_EQ (view().getStepModeEditor().trackColour, chosen);
    EXPECT_TRUE (view().getTrackEditor()->getPitchUnit().getRelativeButton().getToggleState());
}

TEST_F (EuclidMainPanel, LeavingTheViewOrLoadingAStateClosesTheEditor)
{
    auto& v = view();

    // The mode switch hides and disables the view.
    v.openStepModeEditPanel ({ 1, 0, 0, 0 }, 2, pitchPage);
    ASSERT_TRUE (editorOpen());
    setMainMode (0);
    // In JUCE isVisible() reports a component's own flag, not whether its parents are showing.
    // This therefore proves that the editor itself was hidden, not merely carried along with the
    // hidden view.
    EXPECT_FALSE (v.getStepModeEditor().isVisible());
    setMainMode (1);
    // Returning must not bring the editor back: it was closed on leaving, so the modulation panel
    // holds the place again.
    EXPECT_TRUE (modulationShown());

    // A host's state load.
    const auto state = savedState();
    v.openStepModeEditPanel ({ 1, 0, 0, 0 }, 2, gatePage);
    ASSERT_TRUE (editorOpen());
    loadState (state);
    EXPECT_TRUE (modulationShown());
}

TEST_F (EuclidMainPanel, AStepModeFlagReachesOnlyTheTrackTheEditorShows)
{
    auto& v = view();
    // The four flags are 0, so the gate page starts with its switch off and a later change to on
    // can be seen.
    v.openStepModeEditPanel ({ 0, 0, 0, 0 }, 1, gatePage);
    auto& gate = v.getTrackEditor()->getParamUnit (gatePage);
    ASSERT_FALSE (gate.getStepModeButton().getToggleState());

    v.updateStepModeFlag (6, gatePage, true);
    EXPECT_FALSE (gate.getStepModeButton().getToggleState()) << "another track";

    v.updateStepModeFlag (1, gatePage, true);
    EXPECT_TRUE (gate.getStepModeButton().getToggleState());
}

TEST_F (EuclidMainPanel, TabCyclesTheViewsAndWritesTheParameter)
{
    // The cycle needs a known start: from 0 the key leads to 1, then 2, then back to 0.
    ASSERT_TRUE (MessagePump::until ([&] { return view().getViewMode() == 0; }));

    for (const auto expected : { 1, 2, 0 })
    {
        // The loop does not pump messages between the key and the checks, so the view, the upper
        // panel and the parameter must have changed by the time handleTabKey() returns.
        mainPanel().handleTabKey();
        EXPECT_EQ (view().getViewMode(), expected);
        EXPECT_EQ (view().getUpperPanel().getDisplayMode(), expected);
        EXPECT_EQ (plainValue ("euclid_dispmode"), (float) expected);
    }
}

//==============================================================================
// The hops through the main panel, each from where the user starts it.

TEST_F (EuclidMainPanel, AStepModePanelsButtonOpensSwitchesAndClosesItsPage)
{
    automate ("euclid_trk2_onoff", 1.0f);
    automate ("euclid_trk2_stepmode2", 1.0f);
    automate ("euclid_trk2_stepmode3", 1.0f);
    auto& velo = unit (1).getStepModePanel (veloPage).getEditButton();
    auto& gate = unit (1).getStepModePanel (gatePage).getEditButton();

    // JUCE's triggerClick() posts the click as a message, so nothing has happened yet when it
    // returns; the wait below lets it through.
    velo.triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return editorOpen(); }));
    EXPECT_EQ (shownTrack(), 1);
    EXPECT_EQ (shownPage(), veloPage);
    EXPECT_TRUE (view().getTrackEditor()->getParamUnit (veloPage).getStepModeButton().getToggleState())
        << "built with the unit's switches";

    gate.triggerClick();
    // The editor is already open for velocity, so waiting on editorOpen() would succeed at once.
    // The page number is what changes.
    ASSERT_TRUE (MessagePump::until ([&] { return shownPage() == gatePage; }));
    EXPECT_TRUE (editorOpen());

    // The page on show pressed again: closed shortly after.
    gate.triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return shownPage() == LvQSX2_EuclidMode_StepModeEditPanel2::emptyPage; }));
    // Closing takes two steps: the page becomes emptyPage first while the editor keeps its place,
    // and the modulation panel returns in a later message.
    EXPECT_TRUE (view().getStepModeEditor().isVisible()) << "not at once";
    EXPECT_TRUE (MessagePump::until ([&] { return modulationShown(); }));
}

TEST_F (EuclidMainPanel, TheUnitsStepModeSwitchesAndThePagesMirrorEachOther)
{
    automate ("euclid_trk3_onoff", 1.0f);
    // The page opens with its flags at 0, matching a unit whose step mode is still off, so both
    // switches start from the same state.
    view().openStepModeEditPanel ({ 0, 0, 0, 0 }, 2, pitchPage);
    auto& page = view().getTrackEditor()->getPitchUnit();
    auto& unitSwitch = unit (2).getKnob (LvQSX2_EuclidMode_TrackPanel::pitchKnob).stepModeButton;

    // The page's switch, as the user clicks it.
    page.getStepModeButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return unitSwitch.getToggleState(); }));
    EXPECT_EQ (plainValue ("euclid_trk3_stepmode1"), 1.0f);

    // The unit's switch: the page follows without writing anything of its own.
    ChangeCounter changes (parameter ("euclid_trk3_stepmode1"));
    unitSwitch.triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return ! page.getStepModeButton().getToggleState(); }));
    EXPECT_EQ (plainValue ("euclid_trk3_stepmode1"), 0.0f);
    // The counter was attached after the first half, so it counts this click alone. If the page
    // wrote the value back when it followed, the count would be 2.
    EXPECT_EQ (changes.changes, 1) << "once, by the unit's own switch";
}

TEST_F (EuclidMainPanel, ThePitchKeyInputSetsTheArmedTracksPitch)
{
    LVQSX2_REQUIRE_DISPLAY();
    automate ("euclid_trk3_onoff", 1.0f);
    automate ("euclid_trk4_onoff", 0.0f);
    // JUCE expects prepareToPlay() before the first block. The 512 samples announced here are the
    // size of the blocks that play() sends.
    processor->setNonRealtime (true);
    processor->prepareToPlay (48000.0, 512);

    // Puts a note-on at the start of one block and processes it on the test's own thread. The
    // engine has seen the note when this returns; the panel fetches it later by polling.
    const auto play = [&] (int note)
    {
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        processor->processBlock (audio, midi);
        return midi.isEmpty();
    };

    view().getUpperPanel().getCircleDisplay().openTrackPitchKeyInput();
    auto* input = openCallOutContent<LvQSX2_EuclidMode_TrkPitchKeyInputPanel>();
    ASSERT_NE (input, nullptr);
    // Arms track 3. The synchronous notification runs the button's handler at once, so the track
    // is armed before the first note is played.
    input->getTrackButton (2).setToggleState (true, juce::sendNotificationSync);

    play (60);
    EXPECT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_trk3_ptch") == 60.0f; }));
    // Lets the first note finish its way through the queue before the next. The track is not armed
    // again, so the second note also shows that it stays armed.
    MessagePump::drain();
    play (64);
    EXPECT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_trk3_ptch") == 64.0f; }));

    // A unit switched off takes no pitch, but the note is taken from the engine all the same.
    const auto before = plainValue ("euclid_trk4_ptch");
    input->getTrackButton (3).setToggleState (true, juce::sendNotificationSync);
    int taken = -1;
    play (50);
    // The pitch of track 4 is meant to stay as it is and so gives nothing to wait for. The ready
    // flag dropping is the sign that the poll has been.
    EXPECT_TRUE (MessagePump::until ([&] { return ! processor->euclidData.pitchKeyReady.load(); })) << "the poll comes round";
    MessagePump::drain();
    EXPECT_EQ (plainValue ("euclid_trk4_ptch"), before);
    EXPECT_FALSE (processor->euclidData.takePitchKeyNote (taken)) << "the poll consumed it";
    // The pop-up was opened through the editor, so it is closed before the fixture takes the
    // editor down.
    editor->getPopupKeeper().closeAll();
}

TEST_F (EuclidMainPanel, TheStoredViewReachesTheUnitsAfterTheSelectorsDelay)
{
    closeEditor();
    // Set while no editor exists, so the new editor has to read the stored value and cannot rely
    // on a change notification.
    automate ("euclid_dispmode", 2.0f);
    openEditor().setSize (1260, 785);
    auto& upper = view().getUpperPanel();
    EXPECT_EQ (upper.getDisplayMode(), 0) << "not at once";

    ASSERT_TRUE (MessagePump::until ([&] { return upper.getDisplayMode() == 2; }));
    // The mode has to go one level further, from the upper panel down to its track units.
    EXPECT_EQ (upper.trackUnit (0)->getDisplayMode(), 2);
}

TEST_F (EuclidMainPanel, AScaleChangeRedrawsTheNoteNames)
{
    view().openStepModeEditPanel ({ 1, 0, 0, 0 }, 0, pitchPage);
    auto& scale = view().getScalePanel();
    // A repaint still pending from the start-up would raise the count by itself, so the timer has
    // to run out before the count is taken.
    ASSERT_TRUE (MessagePump::until ([&] { return ! scale.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    const auto before = view().getNoteRepaintCount();

    automate ("scale_type", 1.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return view().getNoteRepaintCount() > before; }));
}

TEST_F (EuclidMainPanel, InitialiseReloadsTheOpenEditorAndBothScaleUnits)
{
    // The first round initialises with the state lock free, the second while a host holds it and
    // the work has to wait.
    for (const auto hostHoldsTheLock : { false, true })
    {
        view().openStepModeEditPanel ({ 1, 0, 0, 0 }, 0, pitchPage);
        auto& pitch = view().getTrackEditor()->getPitchUnit();
        // Any value other than 0 would do: the return to 0.0 further down shows that the open page
        // was reloaded.
        pitch.setSetAllValue (12.0);
        markEuclidView();

        {
            // Stays null in the first round. In the second the lock is released when this block
            // ends, before the final wait, which could not succeed while it was held.
            std::unique_ptr<HeldStateLock> host;

            if (hostHoldsTheLock)
                host = std::make_unique<HeldStateLock> (processor->stateLock);

            editor->handleMenuCommand (LvMainMenuHandler::initialiseId);
            MessagePump::drain();
            // Gives a blocked initialise the chance to try the lock again, so the check below
            // means that it was refused and not merely that it had not run yet.
            ASSERT_TRUE (Settled::stateLockRetried());

            if (hostHoldsTheLock)
                EXPECT_FALSE (euclidViewRefreshed()) << "waits for the initialise";
        }

        EXPECT_TRUE (MessagePump::until ([&] { return euclidViewRefreshed() && pitch.getSetAllValue() == 0.0; }))
            << (hostHoldsTheLock ? "after the host let go" : "at once");
        // Puts the modulation panel back, so the second round opens the editor from the same state
        // as the first.
        view().closeStepModeEditPanel();
    }
}

TEST_F (EuclidMainPanel, TheRefreshAfterAStateLoadRestartsTheDisplayAndReloadsTheView)
{
    auto& v = view();
    auto& display = v.getUpperPanel().getCircleDisplay();
    // Stopped on purpose: if the timer runs after the refresh, the refresh must have started it.
    display.stopTimer (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer);
    v.openStepModeEditPanel ({ 0, 0, 1, 0 }, 6, gatePage);

    // Macro button 2 loaded as a latch; track 7 shows the knob its probability rule hides.
    auto& macroButton2 = v.getModPanel().getMacroPanel().getButton (1);
    // The button must begin as momentary, or its later latch state would prove nothing. Button
    // index 1 belongs to mcrb_mode2.
    ASSERT_TRUE (macroButton2.isMomentary());
    processor->mainTree.setProperty ("mcrb_mode2", 0, nullptr);
    unit (6).getSlurProbKnob().setVisible (true);
    markEuclidView();

    // Called directly with no pumping afterwards, so the checks below hold only for what the
    // refresh does before it returns.
    v.refreshAfterStateLoad();
    EXPECT_TRUE (display.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer));
    EXPECT_FALSE (unit (6).getSlurProbKnob().isVisible());
    EXPECT_FALSE (macroButton2.isMomentary());
    EXPECT_TRUE (euclidViewRefreshed()) << "the scale preset names";
    EXPECT_TRUE (modulationShown());
}

//==============================================================================
TEST_F (EuclidMainPanel, OpeningAndClosingStepEditorsWritesNothing)
{
    // The editor opens again on the Euclidean view.
    closeEditor();
    MessagePump::drain();
    // A change mark that came late would land on the name set below and look like one caused by
    // the step editors.
    ASSERT_TRUE (Settled::presetMark (*processor)) << "earlier changes are marked before the name is set";
    processor->setPresetName ("Song");

    // JUCE declares both callbacks pure virtual, so the second is overridden too although only
    // parameter changes are counted.
    struct ParameterCounter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override   { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        int changes = 0;
    } parameters;

    // The counters are attached before the editor opens, so anything written while it is being
    // built counts as well.
    processor->addListener (&parameters);
    TreeChangeCounter mainTree (processor->mainTree), scaleTree (processor->scaleTree);
    openEditor().setSize (1260, 785);
    MessagePump::drain();
    ASSERT_TRUE (view().isVisible());

    // Makes eight openings, pages 0 to 3 on two tracks, each replacing the one before without a
    // close.
    for (const auto track : { 2, 5 })
        for (int page = 0; page < 4; ++page)
            view().openStepModeEditPanel ({ 0, 0, 0, 0 }, track, page);

    view().closeStepModeEditPanel();
    MessagePump::drain();
    // Work that the editors put off could still write something, so it has to run before the
    // counters are read. The preset mark comes after it, since it would follow from such a write.
    ASSERT_TRUE (Settled::delayedCallsRun (stepEditorDelayMs));
    ASSERT_TRUE (Settled::presetMark (*processor));

    EXPECT_EQ (mainTree.changes, 0);
    EXPECT_EQ (scaleTree.changes, 0);
    EXPECT_EQ (parameters.changes, 0);
    EXPECT_EQ (processor->presetNameValue.toString(), juce::String ("Song"));
    // The counter is a local object and the processor outlives it, so it has to be taken off the
    // listener list before the test ends.
    processor->removeListener (&parameters);
}

//==============================================================================
TEST_F (EuclidMainPanel, TheModeShowsOneCompleteViewFromTheHostOrTheSwitch)
{
    auto& m = mainPanel();

    // Takes the view expected on show and checks both, so a state with two views or none fails.
    const auto expectView = [&] (bool euclid, const char* how)
    {
        EXPECT_EQ (m.getEuclidPanel().isVisible() && m.getEuclidPanel().isEnabled(), euclid) << how;
        EXPECT_EQ (m.getGridPanel().isVisible() && m.getGridPanel().isEnabled(), ! euclid) << how;
        // The checks above would accept a view that is hidden but still enabled. This one insists
        // that the view not on show is disabled.
        EXPECT_FALSE ((euclid ? m.getGridPanel().isEnabled() : m.getEuclidPanel().isEnabled())) << how;
    };

    expectView (true, "from the host");
    m.getModeButton().triggerClick();
    // The click and what follows from it arrive by message. The parameter is awaited first, and
    // then the view must already match it.
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("mainmode") == 0.0f; }));
    expectView (false, "from the switch");
    m.getModeButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("mainmode") == 1.0f; }));
    expectView (true, "from the switch");

    // No stand-in is left anywhere in either view.
    std::function<void (juce::Component&)> scan = [&] (juce::Component& c)
    {
        // Component is polymorphic, so typeid gives the class of the actual object. The text of
        // name() differs between compilers, so the word is searched for within it.
        EXPECT_EQ (juce::String (typeid (c).name()).containsIgnoreCase ("Placeholder"), false) << typeid (c).name();

        for (auto* child : c.getChildren())
            scan (*child);
    };

    scan (m.getGridPanel());
    scan (m.getEuclidPanel());
}
