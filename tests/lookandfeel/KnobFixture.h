#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** Setting up and probing the rotary knobs the knob looks draw. */
namespace KnobFixture
{
    constexpr auto pi = juce::MathConstants<float>::pi;

    /** Pixel under the point at that angle (clockwise from 12 o'clock) and radius. */
    inline juce::Point<int> onCircle (float cx, float cy, float radius, float angle)
    {
        return { (int) std::floor (cx + radius * std::sin (angle)), (int) std::floor (cy - radius * std::cos (angle)) };
    }

    /** A rotary knob dragged either way, with no text box of its own. */
    inline void makeRotary (juce::Slider& knob, double lowest, double highest, int width, int height)
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setRange (lowest, highest);
        knob.setSize (width, height);
    }
}
