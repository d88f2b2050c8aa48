/*
 * Draws a moving trace from two values the engine publishes. A slow timer checks whether the
 * display can be seen and controls a fast one, which calls advanceTrace; that reads the unit,
 * moves position, extends tracePath and hands a stroked copy to the drawable.
 */
#include "panels/euclid/SahWaveDispPanel.h"

#include "model/Qsx2LfoSahData.h"

namespace
{
    const juce::Colour traceColour { 0xff808080 };
}

SahWaveDispPanel::SahWaveDispPanel (const Qsx2LfoSahData* data)
    : WaveDispPanelBase (0.8f), unitData (data)
{
    background.toBack();
    trace.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (trace);
    startTimer (visibilityCheckTimer, visibilityCheckMs);
}

SahWaveDispPanel::~SahWaveDispPanel()
{
    stopTimer (traceTimer);
    stopTimer (visibilityCheckTimer);
}

void SahWaveDispPanel::resized()
{
    layoutFrame();
    advanceTrace();
    // Raised after the step, so the next advanceTrace is the one that starts a new path in the new
    // drawing area.
    restart = true;
}

void SahWaveDispPanel::advanceTrace()
{
    if (unitData != nullptr)
    {
        const auto& unit = unitData->units[(size_t) unitIndex];
        const auto phase = unit.displayPhase.load();

        if (phase != lastPhase)
        {
            value = unit.displayValue.load();
            // A phase of exactly 0 is kept as 0.00000001, so it counts as changed again on the
            // next step and the value is read once more.
            lastPhase = juce::jlimit (0.00000001f, 1.0f, phase);
            running = true;
        }
    }

    if (restart)
    {
        // Lies beyond the 0.99 limit, so the next drawn step wraps to the left edge, even if
        // running only becomes true later.
        position = 2.0f;
        restart = false;
    }

    if (! running)
        return;

    position += step;
    const juce::Point<float> point { drawingArea.getX() + drawingArea.getWidth() * position,
                                     drawingArea.getY() + drawingArea.getHeight() * (1.0f - value) };

    // From 0, 126 steps reach 0.984375 and are drawn; the 127th reaches 0.9921875 and wraps. One
    // sweep therefore takes about 7 seconds.
    if (position > 0.99f)
    {
        position = 0.0f;
        tracePath.clear();
        tracePath.startNewSubPath (drawingArea.getX(), point.y);
        traceStarted = true;
    }
    else if (! traceStarted)
    {
        // A trace that starts before its first restart begins where it is, not at the corner.
        // (A path holding only its start point still counts as empty, so a flag tells.)
        tracePath.startNewSubPath (point);
        traceStarted = true;
    }
    else
    {
        tracePath.lineTo (point);
    }

    juce::Path stroked;
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, tracePath);
    trace.setFill (traceColour);
    trace.setPath (stroked);
}

void SahWaveDispPanel::updateShowingState()
{
    showing = computeShowing();
    trace.setVisible (showing);

    if (showing)
    {
        if (! isTimerRunning (traceTimer))
        {
            startTimer (traceTimer, traceMs);
            // Past the limit as well, so a trace that reappears begins a new sweep instead of
            // joining the old line.
            position = 1.1f;
        }
    }
    else
    {
        stopTimer (traceTimer);
    }
}

void SahWaveDispPanel::timerCallback (int timerID)
{
    if (timerID == traceTimer)
    {
        advanceTrace();
        return;
    }

    if (timerID != visibilityCheckTimer)
        return;

    trace.setVisible (showing);

    if (computeShowing())
    {
        if (! isTimerRunning (traceTimer))
            startTimer (traceTimer, traceMs);
    }
    else
    {
        // Once hidden, both timers stop; updateShowingState can start the trace timer again.
        stopTimer (traceTimer);
        stopTimer (visibilityCheckTimer);
    }
}
