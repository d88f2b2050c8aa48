#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The step bars of the multi-sliders: each step is a vertical linear slider
    whose bar runs from the thumb down to the bottom of its track, or, with
    "pol" set to 1, up or down from the vertical centre by the sign of the
    value. The step's value is written under its bar.
*/

//==============================================================================
/** The grid-mode step bars: solid for an active step ("isactive"), outlined
    for an inactive one, framed while the mouse is over them. A disabled bar
    shows only its background.
*/
class LvCLAF_MSlider : public LvCLAF_Base
{
public:
    LvCLAF_MSlider() = default;
    ~LvCLAF_MSlider() override = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MSlider)
};

//==============================================================================
/** The Euclidean step-mode bars: outlined on a faint tint, with the step
    number ("stepnumb") at the top. Enabled or not, hovered or not, they look
    the same.
*/
class LvCLAF_MSlider2 : public LvCLAF_Base
{
public:
    LvCLAF_MSlider2() = default;
    ~LvCLAF_MSlider2() override = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MSlider2)
};
