#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Runs the message loop for tests that wait on the processor's timers. A
    loaded machine delays timers, so tests wait for a condition with a generous
    limit rather than for a fixed time. */
namespace MessagePump
{
inline void run (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Pumps until the condition holds or the limit passes; returns the condition. */
inline bool until (const std::function<bool()>& condition, int limitMilliseconds = 5000)
{
    const auto start = juce::Time::getMillisecondCounter();

    while (! condition() && juce::Time::getMillisecondCounter() - start < (juce::uint32) limitMilliseconds)
        run (5);

    return condition();
}
} // namespace MessagePump
