/*
 * Paints one step of a multi-slider as a vertical bar with its value written near the bottom, in
 * two looks that share their geometry. In both, shapeOf picks the bar's form from the "pol"
 * property and the slider's value, and barArea turns that form and the thumb position into a
 * rectangle. Positions are pixels with y growing downwards, so a higher bar has a smaller thumb
 * value. Painting runs from back to front: background, bar, then text, so the text stays readable
 * over the bar.
 */
#include "lookandfeel/LvCLAF_MSlider.h"

#include "lookandfeel/LvLookMaths.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    enum class BarShape
    {
        fromThumbDown,
        up,
        down,
        centreLine
    };

    // Any "pol" other than 1, or none at all, gives the bar that hangs from the thumb. With "pol"
    // at 1 the sign decides, and exactly zero gets a line, since a bar of no height would be
    // invisible.
    BarShape shapeOf (const juce::Slider& slider)
    {
        if (LvStyle::readInteger (slider, LvStyleProp::pol, 0) != 1)
            return BarShape::fromThumbDown;

        const auto value = slider.getValue();
        return value > 0.0 ? BarShape::up : (value < 0.0 ? BarShape::down : BarShape::centreLine);
    }

    /** The bar's rectangle for every shape but the centre line. */
    juce::Rectangle<float> barArea (BarShape shape, float x, float y, float w, float h, float thumb, float mid)
    {
        // The smaller y becomes the top edge. With mid at 50, a thumb at 30 gives an up bar from
        // 30 with height 20, and a thumb at 70 gives a down bar from 50 with height 20.
        switch (shape)
        {
            case BarShape::up:    return LvLookMaths::box (x, juce::jmin (mid, thumb), w, mid - thumb);
            case BarShape::down:  return LvLookMaths::box (x, juce::jmin (thumb, mid), w, thumb - mid);
            case BarShape::fromThumbDown:
            case BarShape::centreLine:
            // Ends at the track's bottom, y + h: with y = 5, h = 90 and the thumb at 35 the height
            // is 60, reaching 95. The centre line shares this case only to complete the switch;
            // both callers draw it themselves.
            default:              return LvLookMaths::box (x, thumb, w, h - thumb + y);
        }
    }
}

//==============================================================================
void LvCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int w, int h, float thumb, float, float,
                                       juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The centre is taken from the whole component, not from the track given by y and h, so signed
    // bars start at the component's middle.
    const auto W = (float) slider.getWidth();
    const auto H = (float) slider.getHeight();
    const auto mid = H / 2.0f;
    const auto fx = (float) x;
    const auto fw = (float) w;

    // The slider's own background colour is blended over this one, so "bgcolor" shows only as far
    // as that colour is transparent.
    g.fillAll (LvStyle::readColour (slider, LvStyleProp::bgcolor, "ff000000"));
    g.fillAll (LvStyle::findColour (slider, juce::Slider::backgroundColourId));

    if (! slider.isEnabled())
        return;

    const auto active = LvStyle::readInteger (slider, LvStyleProp::isactive, 0) > 0;
    const auto thumbColour = LvStyle::findColour (slider, juce::Slider::thumbColourId);
    const auto shape = shapeOf (slider);

    if (shape == BarShape::centreLine)
    {
        g.setColour (thumbColour);
        g.drawLine (fx, mid, fw, mid, active ? 2.0f : 0.2f);
    }
    else
    {
        const auto bar = barArea (shape, fx, (float) y, fw, (float) h, thumb, mid);

        if (active)
        {
            g.setColour (LvStyle::findColour (slider, juce::Slider::trackColourId));
            g.fillRect (bar);

            // The thumb line sits on the bar's end away from its origin.
            g.setColour (thumbColour);

            // The line is held to the bar's height, so a thumb one pixel above the bottom gets a
            // one-pixel line that does not run past the track.
            if (shape == BarShape::fromThumbDown)
                g.fillRect (LvLookMaths::box (fx, thumb, fw, juce::jmin (bar.getHeight(), 2.0f)));
            else if (shape == BarShape::up)
                g.fillRect (LvLookMaths::box (fx, thumb + 1.0f, fw, 2.0f));
            else
                g.fillRect (LvLookMaths::box (fx, (float) LvLookMaths::trunc (thumb) - 1.0f, fw, 2.0f));
        }
        else
        {
            // An inactive step uses the thumb colour at half alpha and leaves the track colour
            // out.
            g.setColour (thumbColour.withAlpha (0.5f));
            g.drawRect (bar, 1.0f);
        }
    }

    // The value sits in a band at the bottom, over a free margin of 15 % (at least 2 pixels).
    const auto bandTop = juce::jmin (H, 0.21f * H + 2.0f);
    // For H = 100, bandTop is 23 and the margin 3.45, so the text box is 19.55 high and starts at
    // y = 77. At H = 2 the limits leave a height of 0 instead of a negative one.
    const auto bandHeight = bandTop - juce::jmin (bandTop, juce::jmax (0.15f * bandTop, 2.0f));
    drawStyledFittedText (g, slider.getTextFromValue (slider.getValue()), "Medium",
                          LvLookMaths::box (0.0f, H - bandTop, W, bandHeight), 0.71f,
                          LvStyle::findColour (slider, juce::Slider::textBoxTextColourId), juce::Justification::centred);

    // Painted last so that it lies over the bar, and it stays during a drag that leaves the
    // slider. It stops short of the value: for H = 100 it runs from 1 to 76, above the band at 77.
    if (slider.isMouseOverOrDragging())
    {
        g.setColour (thumbColour.brighter (0.1f));
        g.drawRect (LvLookMaths::box (1.0f, 1.0f, W - 2.0f, H - bandTop - 2.0f), 1.0f);
    }
}

//==============================================================================
void LvCLAF_MSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int w, int h, float thumb, float, float,
                                        juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto W = (float) slider.getWidth();
    const auto H = (float) slider.getHeight();
    const auto mid = H / 2.0f;
    const auto thumbColour = LvStyle::findColour (slider, juce::Slider::thumbColourId);
    const auto textColour = LvStyle::findColour (slider, juce::Slider::textBoxTextColourId);
    const auto shape = shapeOf (slider);

    // The tint has an alpha of just 5 %, so it hardly hides what is painted behind the slider.
    g.fillAll (thumbColour.withAlpha (0.05f));

    g.setColour (thumbColour.withAlpha (0.5f));

    if (shape == BarShape::centreLine)
        g.drawLine (0.0f, mid, W, mid, 1.0f);
    else
        g.drawRect (barArea (shape, (float) x, (float) y, (float) w, (float) h, thumb, mid), 1.0f);

    // A height of 80 gives a band of 20 for the value at the bottom, and half of that, 10, for the
    // step number at the top.
    const auto band = juce::jmin (H, 0.25f * H);
    drawStyledFittedText (g, slider.getTextFromValue (slider.getValue()), "Medium",
                          LvLookMaths::box (0.0f, H - band, W, band), 0.41f, textColour,
                          juce::Justification::centred);

    // The default is empty, so a slider without this property gets no number.
    const auto stepNumber = LvStyle::readText (slider, LvStyleProp::stepnumb, {});

    if (stepNumber.isNotEmpty())
        drawStyledFittedText (g, stepNumber, "Medium", LvLookMaths::box (0.0f, 2.0f, W, band / 2.0f), 0.65f,
                              textColour.withAlpha (0.3f), juce::Justification::centred);
}
