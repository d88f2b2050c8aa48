#pragma once

#include "model/LvClock.h"

#include <atomic>

/** Puts a clock that only moves when the test says so in place of LvClock's
    real one, for as long as it lives. A test checks a deadline by stepping
    the clock to just before it and to it, rather than by hoping a loaded
    machine keeps to the real one: the timers still fire on their own, but
    what they decide from the time is fixed. One at a time. */
class ManualClock
{
public:
    /** Starts where the real clock stands, so deadlines taken before keep their place. */
    ManualClock() : ManualClock (juce::Time::getMillisecondCounterHiRes()) {}

    explicit ManualClock (double startMs)
    {
        current().store (startMs);
        LvClock::setSource (&read);
    }

    ~ManualClock() { LvClock::setSource (nullptr); }

    double nowMs() const noexcept       { return current().load(); }
    void advance (double ms) noexcept   { current().store (current().load() + ms); }

private:
    static std::atomic<double>& current() noexcept
    {
        static std::atomic<double> ms { 0.0 };
        return ms;
    }

    static double read() { return current().load(); }

    JUCE_DECLARE_NON_COPYABLE (ManualClock)
};
