#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The number boxes: rotary sliders drawn as flat rectangles holding their
    value as centred text, optionally over a bar that shows where the value
    lies in its range ("barflag", filled up to "maxval"), and framed while the
    mouse is over them. The bar is worked out from the slider's value, never
    from its position or angles, and is not capped: a value beyond "maxval"
    runs past the face (the component clips it).
*/

//==============================================================================
/** The grid-mode panels' box: a face in the track colour, the bar in the
    thumb colour from the left edge. A disabled box shows only its empty face.
*/
class LvCLAF_NumbBox : public LvCLAF_Base
{
public:
    LvCLAF_NumbBox() = default;
    ~LvCLAF_NumbBox() override = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_NumbBox)
};

//==============================================================================
/** The outlined box of most other panels. Its bar can grow from the middle
    ("bipolar") and its value can first be mapped from 0.."maxval" onto −1..+1
    ("dispbi"); a disabled box is a plain darker box ("unenableboxcolor").
*/
class LvCLAF_NumbBoxSliderNoLabel : public LvCLAF_Base
{
public:
    LvCLAF_NumbBoxSliderNoLabel() = default;
    ~LvCLAF_NumbBoxSliderNoLabel() override = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_NumbBoxSliderNoLabel)
};
