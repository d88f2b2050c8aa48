#pragma once

#include "editor/widgets/LvMidiLearnTarget.h"

/** A slider bound to a host parameter that offers MIDI learn.

    A left press drags as the framework's slider does; a right press opens the
    learn menu, and neither the right release nor a drag with the right button
    held moves the value.
*/
class MappableSlider : public juce::Slider,
                       public LvMidiLearnTarget
{
public:
    MappableSlider();
    explicit MappableSlider (const juce::String& componentName);
    MappableSlider (juce::Slider::SliderStyle style, juce::Slider::TextEntryBoxPosition textBoxPosition);
    ~MappableSlider() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableSlider)
};
