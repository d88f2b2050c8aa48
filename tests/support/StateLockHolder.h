#pragma once

#include <juce_core/juce_core.h>

#include <thread>

/** A host thread that holds a state lock from construction until release
    (or destruction), for the tests of what waits for that lock. */
class StateLockHolder
{
public:
    explicit StateLockHolder (juce::CriticalSection& lock)
        : thread ([this, &lock]
                  {
                      const juce::ScopedLock sl (lock);
                      locked.signal();
                      released.wait (10000);
                  })
    {
        locked.wait();
    }

    ~StateLockHolder()   { release(); }

    void release()
    {
        released.signal();

        if (thread.joinable())
            thread.join();
    }

private:
    juce::WaitableEvent locked, released;
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (StateLockHolder)
};
