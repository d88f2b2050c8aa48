/*
 * Checks the scale panel: its first state, its layout, and how changes of power and scale type
 * lead to a redraw of the note names. Such a change does not redraw at once but starts a timer,
 * and further changes push the redraw back, so a quick series ends in one. The tests count redraws
 * from a chosen moment, which means the redraw from the editor's start has to be over before
 * counting begins.
 */
#include "panels/euclid/ScalePanelFixture.h"

#include "support/ManualClock.h"

using ScalePanelTest = ScalePanelFixture;

TEST_F (ScalePanelTest, ANewInstanceShowsTheScaleOffAndTranspositionFirst)
{
    euclidean();
    auto& p = scalePanel();
    EXPECT_EQ (p.getComponentID(), "scalemainpanel");
    EXPECT_FALSE (p.getPowerButton().getToggleState());
    EXPECT_FALSE (p.getOrderSelector().isEnabled());
    EXPECT_FALSE (p.getTypeSelector().isEnabled());
    EXPECT_TRUE (p.getTypePanel().isEnabled()) << "the scale stays editable while off";
    EXPECT_EQ (litButtons (p.getOrderSelector().getRow()), std::vector<int> { 0 });
    EXPECT_EQ (p.getOrderSelector().getButton (0).getButtonText(), "TP > Scale");
    EXPECT_EQ (p.getCaption().getText(), "Scale");
    EXPECT_EQ (p.getPowerButton().getParamID(), "scale_onoff");
    EXPECT_EQ (p.getPowerButton().findColour (juce::TextButton::textColourOffId), juce::Colour (0xff393939));
    EXPECT_TRUE (p.getTypeSelector().getBounds().isEmpty()) << "the type selector is never given a size";
}

TEST_F (ScalePanelTest, LaysOutItsTopRowAndTheTypePanel)
{
    auto& p = scalePanel();
    p.setBounds (0, 0, 231, 178);

    EXPECT_EQ (p.getPowerButton().getBounds(), juce::Rectangle<int> (20, 9, 18, 18));
    EXPECT_EQ (p.getCaption().getBounds(), juce::Rectangle<int> (46, 9, 29, 18));
    EXPECT_EQ (p.getOrderSelector().getBounds(), juce::Rectangle<int> (99, 9, 111, 18));
    EXPECT_EQ (p.getTypePanel().getBounds(), juce::Rectangle<int> (2, 32, 227, 138));
    EXPECT_TRUE (p.getTypeSelector().getBounds().isEmpty());
}

TEST_F (ScalePanelTest, PowerFromTheHostEnablesTheSelectorsAndRepaintsTheNotesLater)
{
    euclidean();
    auto& p = scalePanel();
    // The panel also redraws once after the start, and that redraw must not fall into the count.
    ASSERT_TRUE (MessagePump::until ([&] { return ! p.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    countNoteRepaintsFromNow();

    automate ("scale_onoff", 1.0f);
    EXPECT_TRUE (p.getPowerButton().getToggleState());
    EXPECT_TRUE (p.getOrderSelector().isEnabled());
    EXPECT_TRUE (p.getTypeSelector().isEnabled());
    EXPECT_EQ (noteRepaints(), 0) << "not at once";
    ASSERT_TRUE (MessagePump::until ([&] { return noteRepaints() == 1; }));

    automate ("scale_onoff", 0.0f);
    EXPECT_FALSE (p.getOrderSelector().isEnabled());
    // The count runs on from the first change, so the second redraw makes it 2.
    ASSERT_TRUE (MessagePump::until ([&] { return noteRepaints() == 2; }));
}

TEST_F (ScalePanelTest, AScaleTypeChangeRepaintsTheNotesButAnOrderChangeDoesNot)
{
    auto& p = scalePanel();
    ASSERT_TRUE (MessagePump::until ([&] { return ! p.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    countNoteRepaintsFromNow();

    automate ("scale_procorder", 1.0f);
    // The timer is checked instead of the count, because a redraw wrongly scheduled would show in
    // the count only after the delay.
    EXPECT_FALSE (p.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer));

    automate ("scale_type", 1.0f);
    EXPECT_TRUE (p.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer)) << "through the hidden selector";
    EXPECT_EQ (noteRepaints(), 0);
    ASSERT_TRUE (MessagePump::until ([&] { return noteRepaints() == 1; }));
}

TEST_F (ScalePanelTest, ChangesInQuickSuccessionRepaintOnceAfterTheLast)
{
    auto& p = scalePanel();
    ASSERT_TRUE (MessagePump::until ([&] { return ! p.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    countNoteRepaintsFromNow();

    // The delay is read from a clock the test steps: a loaded machine that
    // stalls the pump between the two changes cannot split them.
    ManualClock clock;
    automate ("scale_onoff", 1.0f);
    MessagePump::drain();
    // After 120 ms the first change is still waiting, and the second starts the delay afresh.
    clock.advance (120.0);
    automate ("scale_type", 1.0f);

    // Past the first change's delay, 1 ms short of the last's: the timer
    // comes round (the pump gives an early repaint its chance) and waits on.
    clock.advance (LvQSX2_EuclidMode_ScalePanel::repaintDelayMs - 1.0);
    // An interval shorter than the full delay shows that the timer has fired, found time left and
    // set itself for the remainder.
    ASSERT_TRUE (MessagePump::until ([&] { return p.getTimerInterval (LvQSX2_EuclidMode_ScalePanel::repaintTimer) < LvQSX2_EuclidMode_ScalePanel::repaintDelayMs; }));
    EXPECT_EQ (noteRepaints(), 0);

    clock.advance (1.0);
    ASSERT_TRUE (MessagePump::until ([&] { return noteRepaints() > 0; }));
    // A second redraw could still follow the first, so the timer must have stopped and the queue
    // be empty before the exact count is checked.
    ASSERT_TRUE (MessagePump::until ([&] { return ! p.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    MessagePump::drain();
    EXPECT_EQ (noteRepaints(), 1) << "120 ms between the two changes";
}

TEST_F (ScalePanelTest, WithoutTheEuclideanViewTheTimerStopsAndNothingRepaints)
{
    auto& context = editor->getContext();
    // This panel shares the editor's parameters and trees but sits outside the Euclidean view, so
    // it has no notes to redraw.
    LvQSX2_EuclidMode_ScalePanel alone (context.parameters, &context.undoManager, context.getMainTree(),
                                        context.getScaleTree(), &context.scaleData);
    inEditor (alone, { 10, 10, 231, 178 });

    // The editor's own scale panel redraws the notes once after it starts.
    ASSERT_TRUE (MessagePump::until ([&] { return ! scalePanel().isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    countNoteRepaintsFromNow();

    alone.scheduleNoteRepaint();
    // The timer has to stop by itself even though there is nothing to redraw; otherwise this wait
    // fails.
    ASSERT_TRUE (MessagePump::until ([&] { return ! alone.isTimerRunning (LvQSX2_EuclidMode_ScalePanel::repaintTimer); }));
    EXPECT_EQ (noteRepaints(), 0);
}
