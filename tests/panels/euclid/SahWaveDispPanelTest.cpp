/*
 * Checks a display that draws a sample-and-hold LFO's output as a line growing from left to right,
 * one point per timer tick. The engine's phase and value reach it through the shared unit record,
 * which the tests fill by hand or, in the last one, through a running processor. Drawing starts
 * once the phase has moved; after that each tick adds a point even if the phase stands still. Most
 * tests call advanceTrace themselves, so the number of points is exact.
 */
#include "panels/euclid/SahWaveDispPanel.h"
#include "editor/widgets/WidgetFixture.h"
#include "model/Qsx2LfoSahData.h"
#include "panels/euclid/PathPoints.h"
#include "support/ProcessorHarness.h"

#include <vector>

class SahWaveDisplay : public WidgetFixture
{
protected:
    // The tests write to unit 2, so a display must be given the same index before it is expected
    // to draw.
    LfoSahUnitRecord& unit()   { return processor->lfoSahData.units[2]; }

    /** One engine block: the phase moves on and the output is v. */
    void engineWrites (float v)
    {
        // Each call changes the phase, which is the sign the display waits for. The remainder
        // keeps it below 1, as in 0.993 + 0.013 giving 0.006.
        phase = std::fmod (phase + 0.013f, 1.0f);
        unit().displayPhase = phase;
        unit().displayValue = v;
    }

    float phase = 0.0f;
};

TEST_F (SahWaveDisplay, ShowsOnlyTheFrameUntilTheEnginePhaseMoves)
{
    SahWaveDispPanel display (&processor->lfoSahData);
    display.setUnitIndex (2);
    display.setSize (173, 42);

    // A value alone must not start the trace: the phase stays where it was through all ten ticks.
    unit().displayValue = 0.7f;

    for (int tick = 0; tick < 10; ++tick)
        display.advanceTrace();

    EXPECT_FALSE (display.isRunning());
    EXPECT_TRUE (display.getTracePath().isEmpty());
    EXPECT_TRUE (display.getTrace().getPath().isEmpty());
}

TEST_F (SahWaveDisplay, AnEngineAlreadyRunningAtTheFirstLayoutDrawsNothingFromTheCorner)
{
    SahWaveDispPanel display (&processor->lfoSahData);
    display.setUnitIndex (2);
    // The engine writes before the first layout, so the step drawn inside setSize already finds a
    // moved phase.
    engineWrites (0.4f);

    // The layout's own step comes before its restart: it must not draw a line in from (0, 0).
    display.setSize (173, 42);
    const auto points = pointsOf (display.getTracePath());
    ASSERT_EQ (points.size(), 1u);
    // This point belongs to the layout's own step and lies right of the edge. The restart takes
    // effect with the step after it.
    EXPECT_GT (points[0].x, display.getDrawingArea().getX());
    EXPECT_NEAR (heightIn (display.getDrawingArea(), points[0]), 0.4f, 1e-4f);
}

TEST_F (SahWaveDisplay, TheTraceGrowsAStepPerTickAndRestartsAfter127)
{
    SahWaveDispPanel display (&processor->lfoSahData);
    display.setUnitIndex (2);
    display.setSize (173, 42);
    const auto area = display.getDrawingArea();

    // The first step after a layout starts a new trace at the left edge.
    engineWrites (0.25f);
    display.advanceTrace();
    auto points = pointsOf (display.getTracePath());
    ASSERT_EQ (points.size(), 1u);
    EXPECT_FLOAT_EQ (points[0].x, area.getX());
    EXPECT_NEAR (heightIn (display.getDrawingArea(), points[0]), 0.25f, 1e-4f);

    // Steps are 1/128 of the width apart, so the last one here, 126, sits at 126/128. Together
    // with the first point that makes 127 points, and the next step wraps.
    for (int step = 1; step < 127; ++step)
    {
        const auto v = (float) (step % 10) / 10.0f;
        engineWrites (v);
        display.advanceTrace();
        points = pointsOf (display.getTracePath());
        ASSERT_EQ (points.size(), (size_t) step + 1);
        EXPECT_NEAR (points.back().x, area.getX() + area.getWidth() * (float) step / 128.0f, 1e-3f);
        EXPECT_NEAR (heightIn (display.getDrawingArea(), points.back()), v, 1e-4f) << "step " << step;
    }

    EXPECT_FALSE (display.getTrace().getPath().isEmpty()) << "the trace is one line, drawn";
    int starts = 0;

    // Counting the sub-path starts tells one continuous line from 127 separate pieces, which would
    // give the same points.
    for (juce::Path::Iterator it (display.getTracePath()); it.next();)
        starts += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;

    EXPECT_EQ (starts, 1);

    engineWrites (0.5f);
    display.advanceTrace();
    EXPECT_EQ (pointsOf (display.getTracePath()).size(), 1u) << "127 steps after the start it begins again";

    // The transport stops: the phase no longer moves and the trace runs on flat.
    for (int step = 0; step < 5; ++step)
        display.advanceTrace();

    points = pointsOf (display.getTracePath());
    ASSERT_EQ (points.size(), 6u);

    for (const auto& p : points)
        EXPECT_NEAR (heightIn (display.getDrawingArea(), p), 0.5f, 1e-4f);

    // A layout draws one more step, then the next one starts over.
    display.setSize (173, 38);
    EXPECT_EQ (pointsOf (display.getTracePath()).size(), 7u);
    display.advanceTrace();
    EXPECT_EQ (pointsOf (display.getTracePath()).size(), 1u);
}

TEST_F (SahWaveDisplay, RunsWhileShowingAndRestartsWhenShownAgain)
{
    LVQSX2_REQUIRE_DISPLAY();

    juce::Component window;
    SahWaveDispPanel display (&processor->lfoSahData);
    display.setUnitIndex (2);
    window.addAndMakeVisible (display);
    window.setSize (173, 42);
    // The display has its size and is marked visible, but its window is neither visible nor on the
    // desktop. That is not yet showing, so the timer must stay off.
    display.setBounds (window.getLocalBounds());
    EXPECT_FALSE (display.isTimerRunning (SahWaveDispPanel::traceTimer));
    EXPECT_FALSE (display.getTrace().isVisible());

    window.setVisible (true);
    window.addToDesktop (0);
    ASSERT_TRUE (display.isShowingNow());
    EXPECT_TRUE (display.isTimerRunning (SahWaveDispPanel::traceTimer));
    EXPECT_TRUE (display.getTrace().isVisible());

    // The engine plays: the trace grows on its own timer.
    engineWrites (0.6f);
    // The condition plays the engine on every poll, and nobody calls advanceTrace here: the points
    // can come only from the display's own timer.
    EXPECT_TRUE (MessagePump::until ([&] { engineWrites (0.6f); return pointsOf (display.getTracePath()).size() >= 4; }));

    display.setVisible (false);
    EXPECT_FALSE (display.isTimerRunning (SahWaveDispPanel::traceTimer));
    EXPECT_FALSE (display.getTrace().isVisible());

    display.setVisible (true);
    EXPECT_TRUE (display.isTimerRunning (SahWaveDispPanel::traceTimer));
    // A position of 1.1 is past the right end of the trace, so the next step takes it as finished
    // and starts a new path with a single point.
    EXPECT_FLOAT_EQ (display.getPosition(), 1.1f);
    display.advanceTrace();
    EXPECT_EQ (pointsOf (display.getTracePath()).size(), 1u) << "shown again, it starts at the left edge";

    window.removeFromDesktop();
}

TEST (SahWaveDisplayEndToEnd, TheTraceFollowsWhatTheEngineWrites)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    processor.setParamValue (processor.catalogue.indexOf ("mainmode"), 1.0f);
    processor.setParamValue (processor.catalogue.indexOf ("lfo1_mode"), 1.0f);
    processor.setParamValue (processor.catalogue.indexOf ("lfo1_rate"), 0.9f);

    SahWaveDispPanel display (&processor.lfoSahData);
    display.setUnitIndex (0);
    display.setSize (173, 42);

    // Blocks run here without the transport, so the phase does not move and the tick draws
    // nothing.
    harness.runBlocks (4);
    display.advanceTrace();
    EXPECT_TRUE (display.getTracePath().isEmpty()) << "the transport has not started";

    harness.play();

    for (int tick = 0; tick < 20; ++tick)
    {
        // Several blocks per tick let the engine move on between points. Twenty ticks stay well
        // below the 127 at which the trace would restart, so the count can simply follow the tick.
        harness.runBlocks (8);
        display.advanceTrace();
        const auto points = pointsOf (display.getTracePath());
        ASSERT_EQ (points.size(), (size_t) tick + 1);

        const auto area = display.getDrawingArea();
        // The value is read after the drawing with no block run in between, so it is the very one
        // the last point was drawn from.
        const auto expected = processor.lfoSahData.units[0].displayValue.load();
        EXPECT_NEAR (heightIn (area, points.back()), expected, 1e-4f);
    }
}
