#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

/** A host thread holding a lock, as a host saving or loading the state
    holds the processor's state lock: taken once this is built, until
    release (or destruction). */
class HeldStateLock
{
public:
    explicit HeldStateLock (juce::CriticalSection& lockToHold)
        : holder ([this, &lockToHold]
                  {
                      const juce::ScopedLock sl (lockToHold);
                      locked = true;

                      while (! released)
                          juce::Thread::sleep (1);
                  })
    {
        while (! locked)
            juce::Thread::sleep (1);
    }

    ~HeldStateLock()   { release(); }

    void release()
    {
        released = true;

        if (holder.joinable())
            holder.join();
    }

private:
    std::atomic<bool> locked { false }, released { false };
    std::thread holder;
};
