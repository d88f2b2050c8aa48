#pragma once

#include <juce_core/juce_core.h>

#include <thread>

/** A host thread that holds a lock, as one does while it saves or loads a
    state, from construction until release (or destruction). */
class HeldStateLock
{
public:
    explicit HeldStateLock (juce::CriticalSection& lock)
        : thread ([this, &lock]
                  {
                      const juce::ScopedLock sl (lock);
                      locked.signal();
                      released.wait (10000);
                  })
    {
        locked.wait();
    }

    ~HeldStateLock()
    {
        release();
    }

    void release()
    {
        released.signal();

        if (thread.joinable())
            thread.join();
    }

private:
    juce::WaitableEvent locked, released;
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (HeldStateLock)
};
