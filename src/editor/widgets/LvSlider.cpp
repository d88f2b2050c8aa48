/*
 * Passes construction straight to juce::Slider and adds no behaviour to it.
 */
#include "editor/widgets/LvSlider.h"

LvSlider::LvSlider() = default;

LvSlider::LvSlider (const juce::String& name)
    : juce::Slider (name)
{
}

LvSlider::~LvSlider() = default;
