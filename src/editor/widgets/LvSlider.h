#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's plain slider, the base of its parameter knobs. */
class LvSlider : public juce::Slider
{
public:
    LvSlider();
    explicit LvSlider (const juce::String& componentName);
    ~LvSlider() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvSlider)
};
