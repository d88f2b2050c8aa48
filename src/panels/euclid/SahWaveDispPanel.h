#pragma once

#include "panels/euclid/WaveDispPanelBase.h"

class Qsx2LfoSahData;

/** A running trace of a sample-and-hold unit's output: every 55 ms while
    the display can be seen, the trace grows by 1/128 of the width at the
    height of the latest output that the engine left in the unit's record,
    and starts again at the left edge when it reaches the right, after a
    layout and when the display becomes visible again.

    Nothing is drawn until the engine's phase has been seen to change; from
    then on the trace keeps running, flat at the last value once the
    transport stops. The engine's two display fields are read without a
    lock: each is one relaxed scalar, and a late value only delays the trace
    by a step.
*/
class SahWaveDispPanel : public WaveDispPanelBase
{
public:
    explicit SahWaveDispPanel (const Qsx2LfoSahData* unitData);
    ~SahWaveDispPanel() override;

    enum TimerIds
    {
        traceTimer = 0,
        visibilityCheckTimer = 1
    };

    static constexpr int traceMs = 55;
    static constexpr int visibilityCheckMs = 2000;
    static constexpr float step = 0.0078125f;

    /** Which of the four units the display follows (0..3). */
    void setUnitIndex (int index) noexcept   { unitIndex = juce::jlimit (0, 3, index); }
    int getUnitIndex() const noexcept        { return unitIndex; }

    /** One step of the trace. */
    void advanceTrace();

    const juce::Path& getTracePath() const noexcept     { return tracePath; }
    const juce::DrawablePath& getTrace() const noexcept { return trace; }
    float getPosition() const noexcept                  { return position; }
    bool isRunning() const noexcept                     { return running; }

    void resized() override;
    void timerCallback (int timerID) override;

protected:
    void updateShowingState() override;

private:
    juce::Path tracePath;
    bool traceStarted = false;
    float lastPhase = 0.0f;
    int unitIndex = 0;
    bool running = false;
    bool restart = false;
    float value = 1.0f;
    float position = 0.0f;
    juce::DrawablePath trace;
    const Qsx2LfoSahData* unitData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SahWaveDispPanel)
};
