#include "panels/euclid/SliderForMslider2.h"

#include "lookandfeel/LvStyleProperties.h"

SliderForMslider2::SliderForMslider2()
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
