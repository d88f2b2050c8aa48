#pragma once

#include "model/LvClock.h"

#include <juce_events/juce_events.h>

#include <cmath>

/** "delayMs after the last call" for one timer of a juce::MultiTimer.

    The framework may keep a running timer's old countdown when the timer is
    restarted, so a timer restarted on every event could fire too early. The
    deadline is kept here: `start` on each event, and `reached` when the
    timer fires, which starts the timer again for what is left while the
    deadline still lies ahead. Message thread only. */
class LvTimerDeadline
{
public:
    void start (juce::MultiTimer& timers, int timerId, int delayMs)
    {
        due = LvClock::nowMs() + juce::jmax (0, delayMs);
        timers.startTimer (timerId, juce::jmax (1, delayMs));
    }

    /** Whether the deadline of the last `start` still lies ahead. */
    bool isAhead() const noexcept   { return LvClock::nowMs() < due; }

    /** True once the deadline has passed; otherwise restarts the timer for the rest. */
    bool reached (juce::MultiTimer& timers, int timerId)
    {
        const auto left = (int) std::ceil (due - LvClock::nowMs());

        if (left <= 0)
            return true;

        timers.startTimer (timerId, left);
        return false;
    }

private:
    double due = 0.0;
};
