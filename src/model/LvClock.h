#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** The millisecond clock behind the message thread's "N ms after the last
    change" rules (deadlines of delayed writes and rebuilds, quiet periods).

    It reads the framework's high-resolution counter unless a test has put a
    clock of its own in (tests/support/ManualClock.h), so a test can step
    time past a deadline instead of hoping the machine keeps up with it.
    Never read on the audio thread. */
class LvClock
{
public:
    using Source = double (*)();

    /** Milliseconds on a counter that only goes forward. */
    static double nowMs() noexcept
    {
        const auto source = installed().load (std::memory_order_acquire);
        return source != nullptr ? source() : juce::Time::getMillisecondCounterHiRes();
    }

    /** Puts a clock in place of the real one; nullptr brings the real one back. */
    static void setSource (Source source) noexcept { installed().store (source, std::memory_order_release); }

private:
    static std::atomic<Source>& installed() noexcept
    {
        static std::atomic<Source> source { nullptr };
        return source;
    }
};
