#include "editor/widgets/LvButtonRepeat.h"

LvButtonRepeat::~LvButtonRepeat()
{
    if (button != nullptr)
        button->removeListener (this);
}

void LvButtonRepeat::attach (juce::Button& buttonToRepeat, int delayMs, int intervalMs)
{
    jassert (button == nullptr);
    button = &buttonToRepeat;
    delay = juce::jmax (1, delayMs);
    interval = juce::jmax (1, intervalMs);
    button->addListener (this);
}

void LvButtonRepeat::buttonStateChanged (juce::Button*)
{
    const auto isDown = button->getState() == juce::Button::buttonDown;

    // A toggling button reports its flips here too; only a change between up
    // and down starts or stops the repeat.
    if (isDown != wasDown)
    {
        wasDown = isDown;

        if (isDown)
        {
            // Dragged off and back on during one press, it goes on at the
            // repeat speed, as the framework's own repeat does.
            scheduleIn (heldThisPress ? interval : delay);
            heldThisPress = true;
            clickPending = false;
        }
        else
        {
            stopTimer (repeatTimer);
        }
    }

    if (! isDown && ! button->isMouseButtonDown())
        heldThisPress = false;
}

void LvButtonRepeat::scheduleIn (int ms)
{
    deadline.start (*this, repeatTimer, ms);
}

void LvButtonRepeat::buttonClicked (juce::Button*)
{
    // The next repeat counts from the click the last one made, not from when
    // it was asked for: a busy message thread may deliver a click late, and
    // the one after it must still come a whole interval later.
    if (! clickPending)
        return;

    clickPending = false;

    if (button->getState() == juce::Button::buttonDown)
        scheduleIn (interval);
}

void LvButtonRepeat::timerCallback (int)
{
    if (! deadline.reached (*this, repeatTimer))
        return;

    stopTimer (repeatTimer);

    if (button->getState() != juce::Button::buttonDown || ! button->isEnabled())
        return;

    clickPending = true;
    button->triggerClick();
}
