/*
 * Checks the trigger mode panel both as the main panel holds it and as a separate panel attached
 * to the same parameters. Values arrive by automation or by clicks, and the selector's row shows
 * them by its lit button. After automation the row follows at a timer, so the tests pump messages
 * until it has caught up. The power parameter decides whether the selector is visible when a panel
 * attaches.
 */
#include "editor/widgets/WidgetFixture.h"
#include "panels/midi/LvQSX2_MidiTrigPanel.h"
#include "support/Settled.h"

using MidiTrigPanel = WidgetFixture;

TEST_F (MidiTrigPanel, IsBoundButNeitherPlacedNorShown)
{
    auto& panel = mainPanel().getMidiTrigPanel();
    EXPECT_TRUE (panel.isAttached());
    EXPECT_TRUE (panel.getBounds().isEmpty());
    EXPECT_EQ (panel.getNumChildComponents(), 0);
    EXPECT_FALSE (panel.getModeSelector().isVisible()) << "the power is off by default";

    auto& row = panel.getModeSelector().getRow();
    EXPECT_EQ (row.getButton (0).getButtonText() + row.getButton (1).getButtonText(), juce::String ("Mode1Mode2"));
    EXPECT_EQ (row.getButton (1).getTooltip(), juce::String ("Arp mode2"));
    EXPECT_EQ (row.getValueSlider().getName(), juce::String ("MidiTrigMode"));
    EXPECT_EQ (litButtons (row), std::vector<int> { 0 });

    automate ("miditrig_onoff", 1.0f);
    EXPECT_TRUE (panel.getPowerButton().getToggleState()) << "the power button follows its parameter";
}

TEST_F (MidiTrigPanel, TheSelectorShowsWhenThePowerIsOnAtAttach)
{
    // Both parameters are set before the panel exists, so attaching has to read the current
    // values; no later change prompts it.
    automate ("miditrig_onoff", 1.0f);
    automate ("miditrig_mode", 1.0f);

    // A local panel is destroyed at the end of the test body, before TearDown, while the processor
    // it is attached to still exists.
    LvQSX2_MidiTrigPanel panel;
    panel.attachParameters (processor->valueTreeState);
    EXPECT_TRUE (panel.getModeSelector().isVisible());
    EXPECT_TRUE (panel.getModeCaption (0).isVisible() && panel.getModeCaption (1).isVisible());
    EXPECT_EQ (litButtons (panel.getModeSelector().getRow()), std::vector<int> { 1 });

    panel.getModeSelector().setSize (60, 42);
    // A border of 1 leaves 58 by 40, split into two rows of 20: the first from y = 1 to 21, the
    // second from 21 to 41.
    EXPECT_EQ (panel.getModeSelector().getRow().getButton (0).getBounds(), juce::Rectangle<int> (1, 1, 58, 20));
    EXPECT_EQ (panel.getModeSelector().getRow().getButton (1).getBounds(), juce::Rectangle<int> (1, 21, 58, 20));
}

TEST_F (MidiTrigPanel, AutomationLightsTheLastModeAtTheTimer)
{
    auto& selector = mainPanel().getMidiTrigPanel().getModeSelector();
    auto& row = selector.getRow();

    automate ("miditrig_mode", 1.0f);
    EXPECT_EQ (litButtons (row), std::vector<int> { 0 }) << "the button follows at the timer";
    // Going back and forth before the timer runs shows that the row takes the latest value and not
    // the first one queued.
    automate ("miditrig_mode", 0.0f);
    automate ("miditrig_mode", 1.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return ! row.isFollowPending(); }));
    EXPECT_EQ (litButtons (row), std::vector<int> { 1 });
    EXPECT_EQ (selector.getCurrentMode(), 1);
}

TEST_F (MidiTrigPanel, AClickOnTheLitModeChangesNothing)
{
    auto& row = mainPanel().getMidiTrigPanel().getModeSelector().getRow();
    ChangeCounter counter (parameter ("miditrig_mode"));

    row.getButton (0).triggerClick();
    // A triggered click is delivered as a message. No change is expected that could be waited for,
    // so the queue is emptied before checking that nothing happened.
    MessagePump::drain();
    EXPECT_EQ (litButtons (row), std::vector<int> { 0 });
    EXPECT_EQ (counter.changes, 0);

    row.getButton (1).triggerClick();
    EXPECT_TRUE (MessagePump::until ([&] { return counter.changes >= 1; }));
    // Waiting for the row to settle as well gives a second, unwanted change time to arrive, which
    // the count of exactly 1 would then catch.
    ASSERT_TRUE (Settled::rowFollowed (row));
    EXPECT_EQ (plainValue ("miditrig_mode"), 1.0f);
    EXPECT_EQ (counter.changes, 1);
}
