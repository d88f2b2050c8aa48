#pragma once

#include "editor/LvTimerDeadline.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Repeats a held button's click: the first repeat delayMs after the press,
    then one every intervalMs while the button stays down.

    The framework's own repeat may fire up to 100 ms early, because its timer
    thread charges a newly started timer for the time it had already slept.
    A held arrow would then step after 250 ms instead of 350, so the delays
    are kept in an LvTimerDeadline, which starts the timer again for what is
    left when it fires early. A repeat clicks the button the way a click does
    (a toggling button flips), through the framework's own click path, and
    the next interval counts from that click.

    Attach once, to a button that does not use the framework's repeat. Lives
    no longer than the button. Message thread only. */
class LvButtonRepeat : private juce::Button::Listener,
                       private juce::MultiTimer
{
public:
    LvButtonRepeat() = default;
    ~LvButtonRepeat() override;

    void attach (juce::Button& button, int delayMs, int intervalMs);

private:
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override;
    void timerCallback (int timerId) override;

    void scheduleIn (int ms);

    static constexpr int repeatTimer = 0;

    juce::Button* button = nullptr;
    int delay = 0;
    int interval = 0;
    LvTimerDeadline deadline;
    bool heldThisPress = false;
    bool wasDown = false;
    bool clickPending = false;

    JUCE_DECLARE_NON_COPYABLE (LvButtonRepeat)
};
