/*
 * Drives the editor through numbered command messages and key presses and watches what its panels
 * do. The randomise numbers (8, 9, 11 and 17 here) wait for commandTimer and are then posted on to
 * a named panel, so those tests pump messages before they look. The numbers 1000, 5000 and 6000
 * instead bring the selected track, the channel lock and the euclid view over from the processor
 * within the call itself. A real state load ends in the same three updates, but they arrive
 * through the message loop.
 */
#include "support/EditorFixture.h"
#include "support/ManualClock.h"

using EditorCommands = EditorFixture;

TEST_F (EditorCommands, ARandomiseCommandReachesItsPanelThirtyMillisecondsLater)
{
    auto& e = openEditor();
    auto& posted = recordPostedCommands();

    // The step sliders' value cells catch up with their bars on the message
    // thread after opening; the 30 ms are counted from a settled editor.
    MessagePump::drain();

    // The delay is read from a clock the test steps.
    ManualClock clock;
    constexpr auto delay = Lvqsx2AudioProcessorEditor::commandDelayMs;
    const auto start = clock.nowMs();
    e.handleCommandMessage (11);

    // 1 ms short of the delay: the timer comes round and waits on for the rest.
    clock.advance (delay - 1.0);
    // A shorter interval is the sign that the timer has fired, found 1 ms still to go and set
    // itself again for the rest. Without this wait the empty list below could just mean that the
    // timer had not fired yet.
    ASSERT_TRUE (MessagePump::until ([&] { return e.getTimerInterval (Lvqsx2AudioProcessorEditor::commandTimer) < delay; }));
    EXPECT_TRUE (posted.isEmpty());

    clock.advance (1.0);
    ASSERT_TRUE (MessagePump::until ([&] { return ! posted.isEmpty(); }));
    EXPECT_GE (clock.nowMs() - start, 29.0);
    EXPECT_EQ (posted, juce::StringArray ("gridsec4 2000"));
}

TEST_F (EditorCommands, EveryCommandThatArrivesBeforeTheTimerIsForwardedOnceInOrder)
{
    auto& e = openEditor();
    auto& posted = recordPostedCommands();

    // One drain of the string queue can post several randomise commands at once.
    e.handleCommandMessage (8);
    e.handleCommandMessage (9);
    e.handleCommandMessage (17);
    // The second 9 must not be merged with the first: gridsec2 is expected twice, with chainer2
    // between.
    e.handleCommandMessage (9);

    ASSERT_TRUE (MessagePump::until ([&] { return posted.size() >= 4; }));
    ASSERT_TRUE (MessagePump::until ([&] { return ! e.isTimerRunning (Lvqsx2AudioProcessorEditor::commandTimer); }));
    // The fourth post does not prove the end. With the timer stopped and the queue drained, a
    // surplus fifth command would be in the list by now and fail the comparison.
    MessagePump::drain();
    EXPECT_EQ (posted, juce::StringArray ({ "gridsec1 2000", "gridsec2 2000", "chainer2 2000", "gridsec2 2000" }));
}

TEST_F (EditorCommands, StateLoadCommandsActAtOnce)
{
    auto& e = openEditor();
    // Plain writes to the processor with the editor already open: the controls follow when the
    // commands below make the editor read them.
    processor->storedTrackSelect = 5;
    processor->globalData.chLock = true;
    markEuclidView();

    e.handleCommandMessage (1000);
    EXPECT_EQ (mainPanel().getGridPanel().getUpperPanel().getSelectedTrack(), 5);
    EXPECT_EQ (mainPanel().getGridPanel().getFocusedTrack(), 5) << "through the track selector";
    EXPECT_EQ (litChainer(), 5) << "with its master chainer";

    e.handleCommandMessage (5000);
    EXPECT_TRUE (mainPanel().getChannelLockButton().getToggleState());

    // The chainer selection that came with the track has started the panel's timer already.
    auto& chainers = mainPanel().getGridPanel().getUpperPanel().getChainerPanel();
    chainers.stopTimer (LvQSX2_GridMode_ChainerPanel::showTimer);

    auto& circleDisplay = mainPanel().getEuclidPanel().getUpperPanel().getCircleDisplay();
    e.handleCommandMessage (6000);
    EXPECT_TRUE (euclidViewRefreshed());
    EXPECT_TRUE (circleDisplay.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer)) << "the view is re-applied shortly";
    EXPECT_TRUE (chainers.isTimerRunning (LvQSX2_GridMode_ChainerPanel::showTimer));
}

TEST_F (EditorCommands, AFirstStateLoadBringsAllThreeFromTheProcessor)
{
    openEditor();
    markEuclidView();

    juce::XmlElement state ("LVQSX2");
    state.setAttribute ("trksel", 3);
    state.setAttribute ("chlock", 1);
    processor->restoreStateFromXml (&state);

    // The updates may arrive in different messages, so one condition waits for them together and
    // no order among them is assumed.
    ASSERT_TRUE (MessagePump::until ([&] { return euclidViewRefreshed()
                                                  && mainPanel().getChannelLockButton().getToggleState()
                                                  && mainPanel().getGridPanel().getUpperPanel().getSelectedTrack() == 3
                                                  && litChainer() == 3; }));
}

TEST_F (EditorCommands, TabAloneRunsTheMainPanelsTabKeyAndIsNeverConsumed)
{
    struct Case
    {
        const char* what;
        juce::KeyPress key;
        bool runs;
    };

    auto& e = openEditor();
    const Case cases[] {
        { "Tab", juce::KeyPress (juce::KeyPress::tabKey), true },
        { "Tab as a character", juce::KeyPress (0, {}, '\t'), true },
        { "Shift+Tab", juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0), false },
        { "Ctrl+Tab", juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::ctrlModifier, 0), false },
        { "Alt+Tab", juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::altModifier, 0), false },
        { "Space", juce::KeyPress (juce::KeyPress::spaceKey), false },
    };

    auto& pageButton = mainPanel().getGridPanel().getTrackPanel (0).getGridSection().getBlockPageButton();

    for (const auto& c : cases)
    {
        // Read afresh for each key because the button keeps its state between cases: the two plain
        // Tabs flip it there and back.
        const auto pageBefore = pageButton.getToggleState();
        // False means not consumed, so the key can travel on to other listeners even when it has
        // flipped the page.
        EXPECT_FALSE (e.keyPressed (c.key, &mainPanel())) << c.what;
        EXPECT_EQ (pageButton.getToggleState() != pageBefore, c.runs) << c.what;
    }
}
