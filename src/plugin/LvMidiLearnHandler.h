#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the settings object. It is a timer that nothing starts; MIDI learn
    itself runs on the settings' controller maps, driven by the processor. */
class LvMidiLearnHandler : public juce::Timer
{
public:
    LvMidiLearnHandler() = default;
    ~LvMidiLearnHandler() override { stopTimer(); }

    void timerCallback() override
    {
        stopTimer();
        learning = false;
    }

    virtual void handleLearnMenuResult (const juce::MouseEvent&) {}

private:
    bool learning = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvMidiLearnHandler)
};
