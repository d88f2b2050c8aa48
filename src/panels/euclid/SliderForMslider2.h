#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A step bar that shows whether its step is on: it holds the step's on/off
    value (1 on, 0 off), usually made to refer to a step cell's toggle state,
    and copies it as a whole number into its style property "isactive", which
    the bar looks draw from. The grid's and the Euclidean step bars share it. */
class SliderForMslider2 : public juce::Slider,
                          public juce::Value::Listener
{
public:
    SliderForMslider2();
    ~SliderForMslider2() override;

    /** The step's on/off value; refer it elsewhere to follow a cell. */
    juce::Value& getOnOffValue() noexcept   { return onOffValue; }

    void valueChanged (juce::Value&) override;

    /** The step 0..31 the bar stands for, set by its owner. */
    int stepIndex = 0;

private:
    juce::Value onOffValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderForMslider2)
};
