#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A left-button event at `at` on target, of a press that went down
    `milliseconds` ago at (2, 2): what a drag handle sees while held. */
inline juce::MouseEvent pressHeldFor (juce::Component& target, int milliseconds, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    const auto down = now - juce::RelativeTime::milliseconds (milliseconds);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, now, { 2.0f, 2.0f }, down, 1, false);
}
