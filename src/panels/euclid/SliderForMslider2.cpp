#include "panels/euclid/SliderForMslider2.h"

#include "lookandfeel/LvStyleProperties.h"

// Made a bar with no text box from the start: every owner sets those, and the
// framework's default style would build and throw away a text box per bar
// (thousands of them in one editor).
SliderForMslider2::SliderForMslider2()
    : juce::Slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox)
{
    onOffValue.addListener (this);
}

SliderForMslider2::~SliderForMslider2()
{
    onOffValue.removeListener (this);
}

void SliderForMslider2::valueChanged (juce::Value& value)
{
    getProperties().set (LvStyleProp::isactive, (int) value.getValue());
    repaint();
}
