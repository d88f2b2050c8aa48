#pragma once

#include "lookandfeel/LvStyleProperties.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The grid view's number boxes (the latency box, the set-all and range
    boxes): a rotary slider drawn by the number-box look with its value text
    on a bar, dark all over but the text, dragged up and down, Ctrl or Alt
    switching to velocity mode. */
namespace GridNumberBox
{
inline void setUp (juce::Slider& box, juce::LookAndFeel& look, double fontSize, juce::Colour dark, juce::Colour text,
                   double dragOffset)
{
    box.setLookAndFeel (&look);
    box.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    box.getProperties().set (LvStyleProp::barflag, 1);
    box.getProperties().set (LvStyleProp::fontsize, fontSize);
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    box.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    for (const auto id : { juce::Slider::backgroundColourId, juce::Slider::textBoxBackgroundColourId, juce::Slider::thumbColourId,
                           juce::Slider::trackColourId, juce::Slider::textBoxOutlineColourId, juce::Slider::textBoxHighlightColourId })
        box.setColour (id, dark);

    box.setColour (juce::Slider::textBoxTextColourId, text);
    box.setVelocityModeParameters (1.0, 1, dragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
}
} // namespace GridNumberBox
