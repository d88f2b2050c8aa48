#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

/** Runs the message loop for tests that wait on the processor's timers. A
    loaded machine delays timers, so tests wait for a condition with a generous
    limit rather than for a fixed time. */
namespace MessagePump
{
inline void run (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Pumps until the condition holds or the limit passes; returns the condition.
    The default limit only catches a hang: two copies of the suite side by side
    on a busy machine can take seconds to show a window or run a timer. */
inline bool until (const std::function<bool()>& condition, int limitMilliseconds = 30000)
{
    const auto start = juce::Time::getMillisecondCounter();

    while (! condition() && juce::Time::getMillisecondCounter() - start < (juce::uint32) limitMilliseconds)
        run (5);

    return condition();
}
/** Pumps until every message posted before the call has been handled (the
    queue is first in, first out), however long that takes on a loaded machine. */
inline bool drain (int limitMilliseconds = 30000)
{
    auto handled = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    return until ([&] { return *handled; }, limitMilliseconds);
}
} // namespace MessagePump
