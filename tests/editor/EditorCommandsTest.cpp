#include "support/EditorFixture.h"

using EditorCommands = EditorFixture;

TEST_F (EditorCommands, ARandomiseCommandReachesTheMainPanelThirtyMillisecondsLater)
{
    auto& e = openEditor();
    mainPanel().clearCallLog();

    const auto start = juce::Time::getMillisecondCounterHiRes();
    e.handleCommandMessage (7);
    MessagePump::run (1);
    EXPECT_FALSE (mainPanelCalls().contains ("command 7"));

    ASSERT_TRUE (MessagePump::until ([&] { return mainPanelCalls().contains ("command 7"); }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 29.0);
    EXPECT_EQ (mainPanelCalls(), juce::StringArray ("command 7"));
}

TEST_F (EditorCommands, EveryCommandThatArrivesBeforeTheTimerIsForwardedOnceInOrder)
{
    auto& e = openEditor();
    mainPanel().clearCallLog();

    // One drain of the string queue can post several randomise commands at once.
    e.handleCommandMessage (8);
    e.handleCommandMessage (9);
    e.handleCommandMessage (17);
    e.handleCommandMessage (9);

    ASSERT_TRUE (MessagePump::until ([&] { return mainPanelCalls().size() >= 4; }));
    MessagePump::run (60);
    EXPECT_EQ (mainPanelCalls(), juce::StringArray ({ "command 8", "command 9", "command 17", "command 9" }));
}

TEST_F (EditorCommands, StateLoadCommandsActAtOnce)
{
    struct Case
    {
        int command;
        juce::StringArray calls;
    };

    auto& e = openEditor();
    processor->storedTrackSelect = 5;

    const Case cases[] {
        { 1000, { "showStoredTrack 5" } },
        { 5000, { "selectStoredMidiPort", "refreshChannelLock" } },
        { 6000, { "updateScaleKeyboardDisplay", "startCircleDisplayViewTimer 100", "refreshAfterStateLoad" } },
    };

    for (const auto& c : cases)
    {
        mainPanel().clearCallLog();
        e.handleCommandMessage (c.command);
        EXPECT_EQ (mainPanelCalls(), c.calls) << c.command;
    }
}

TEST_F (EditorCommands, AFirstStateLoadBringsAllThreeFromTheProcessor)
{
    openEditor();
    mainPanel().clearCallLog();

    juce::XmlElement state ("LVQSX2");
    state.setAttribute ("trksel", 3);
    processor->restoreStateFromXml (&state);

    ASSERT_TRUE (MessagePump::until ([&] { return mainPanelCalls().contains ("refreshAfterStateLoad")
                                                  && mainPanelCalls().contains ("refreshChannelLock")
                                                  && mainPanelCalls().contains ("showStoredTrack 3"); }));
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

    for (const auto& c : cases)
    {
        mainPanel().clearCallLog();
        EXPECT_FALSE (e.keyPressed (c.key, &mainPanel())) << c.what;
        EXPECT_EQ (mainPanelCalls().contains ("handleTabKey"), c.runs) << c.what;
    }
}
