/*
 * Draws sliders as flat number boxes in two styles, both painting from back to front: background,
 * optional value bar, centred text, then the hover frame. Options and colours are read from the
 * slider at each paint, so the classes add no state of their own. Both get the bar's length from
 * one helper that divides the value by "maxval"; when it returns nothing, the bar is left out and
 * the text is still drawn.
 */
#include "lookandfeel/LvCLAF_NumbBox.h"

#include "lookandfeel/LvLookMaths.h"
#include "lookandfeel/LvStyleProperties.h"

#include <optional>

namespace
{
    /** value / "maxval", or nothing when "maxval" leaves no sensible fraction (0, "nan"). */
    std::optional<float> fractionOfMax (const juce::Slider& slider, bool mapOntoMinusOneToOne)
    {
        // A "maxval" of 0 is let through on purpose of the test below: the division then gives
        // infinity, or NaN for 0 / 0, and both are rejected there.
        const auto maxValue = (double) LvStyle::readDecimal (slider, LvStyleProp::maxval, 1.0);
        auto f = slider.getValue() / maxValue;

        // With "maxval" 100, a value of 75 becomes 0.75 and then 0.5; 50 lands on 0.
        if (mapOntoMinusOneToOne)
            f = 2.0 * f - 1.0;

        if (! std::isfinite (f))
            return {};

        // A finite double can still be too large for a float, so the result goes through the
        // helper once more after the cast.
        return LvLookMaths::finite ((float) f);
    }

    // The stroke is centred on the edge of the area, so half the thickness falls outside it,
    // unlike Graphics::drawRect, which stays inside. Mitred joins keep the corners square.
    void strokeRectangle (juce::Graphics& g, juce::Rectangle<float> area, float thickness)
    {
        juce::Path outline;
        outline.addRectangle (area);
        g.strokePath (outline, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered,
                                                     juce::PathStrokeType::butt));
    }
}

//==============================================================================
void LvCLAF_NumbBox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                       juce::Slider& slider)
{
    // The area and angles passed in are ignored; everything is laid out from the slider's own
    // size, with one pixel of background left around the face.
    const auto W = slider.getWidth();
    const auto H = slider.getHeight();
    const auto face = LvLookMaths::box (1, 1, W - 2, H - 2);

    g.fillAll (LvStyle::findColour (slider, juce::Slider::backgroundColourId));
    g.setColour (LvStyle::findColour (slider, juce::Slider::trackColourId));
    g.fillRect (face);

    if (! slider.isEnabled())
        return;

    if (LvStyle::readInteger (slider, LvStyleProp::barflag, 0) > 0)
    {
        // For a bipolar box with "maxval" 100, −50 gives −0.5 and then 0.25, a quarter of the
        // face, while 0 fills half of it.
        if (auto f = fractionOfMax (slider, false))
        {
            // Bipolar maps −"maxval"..+"maxval" across the face, still from the left edge.
            if (LvStyle::readInteger (slider, LvStyleProp::bipolar, 0) > 0)
                *f = (*f + 1.0f) / 2.0f;

            g.setColour (LvStyle::findColour (slider, juce::Slider::thumbColourId));
            g.fillRect (LvLookMaths::box (1.0f, 1.0f, (float) face.getWidth() * *f, (float) face.getHeight()));
        }
    }

    // A share of the box height: the default 0.6 gives 18 for a box 30 high.
    const auto fontsize = LvLookMaths::finite (LvStyle::readDecimal (slider, LvStyleProp::fontsize, 0.6));
    g.setColour (LvStyle::findColour (slider, juce::Slider::textBoxTextColourId));
    g.setFont (juce::Font ("Medium", LvLookMaths::finite ((float) H * fontsize), juce::Font::bold));
    // One line only, squeezed to no less than 30% of its normal width before it is shortened.
    g.drawFittedText (slider.getTextFromValue (slider.getValue()), { 0, 0, W, H }, juce::Justification::centred, 1, 0.3f);

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (LvStyle::findColour (slider, juce::Slider::textBoxTextColourId).withAlpha (0.7f));
        g.drawRect (face, 1);
    }
}

//==============================================================================
void LvCLAF_NumbBoxSliderNoLabel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                    float, float, float, juce::Slider& slider)
{
    const auto W = (float) slider.getWidth();
    const auto H = (float) slider.getHeight();
    const auto background = LvStyle::findColour (slider, juce::Slider::backgroundColourId);
    // The half-pixel inset puts a one-pixel stroke exactly on the outermost pixels. Wider strokes
    // lose part of their outer half at the component's edge.
    const auto frame = LvLookMaths::box (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f);

    g.fillAll (background);

    if (! slider.isEnabled())
    {
        // The fallback has to be handed over as text, so the darkened background is converted
        // first.
        g.setColour (LvStyle::readColour (slider, LvStyleProp::unenableboxcolor,
                                          LvStyle::colourToText (background.darker (0.2f))));
        g.fillRect (frame);
        return;
    }

    if (LvStyle::readInteger (slider, LvStyleProp::barflag, 0) > 0)
    {
        if (auto f = fractionOfMax (slider, LvStyle::readInteger (slider, LvStyleProp::dispbi, 0) > 0))
        {
            const auto k = (float) juce::jmax (width - 2, 0);
            const auto barHeight = (float) juce::jmax (height - 2, 0);
            juce::Rectangle<float> bar;

            // Halving undoes the "dispbi" mapping, so with both set the middle stands for half of
            // "maxval"; with "bipolar" alone it stands for 0. Example with both, width 102 and
            // "maxval" 100: k is 100 and the middle 51. A value of 25 gives 0.25, −0.5, then 0.25
            // again, so the end is 26 and the bar runs 25 pixels from there to the middle.
            if (LvStyle::readInteger (slider, LvStyleProp::bipolar, 0) > 0)
            {
                // Grows from the middle towards the value; the middle itself shows no bar.
                *f = (*f + 1.0f) / 2.0f;
                const auto middle = k / 2.0f + 1.0f;
                const auto end = LvLookMaths::finite (k * *f + 1.0f);

                if (*f < 0.5f)
                    bar = LvLookMaths::box (end, 1.0f, middle - end, barHeight);
                else if (*f > 0.5f)
                    bar = LvLookMaths::box (middle, 1.0f, end - middle, barHeight);
            }
            else
            {
                bar = LvLookMaths::box (1.0f, 1.0f, k * *f, barHeight);
            }

            // A bar left empty, as at the exact middle, must not be stroked either, or its edge
            // would show as a thin line.
            if (! bar.isEmpty())
            {
                const auto thumb = LvStyle::findColour (slider, juce::Slider::thumbColourId);
                g.setColour (thumb);
                g.fillRect (bar);
                g.setColour (thumb.brighter (0.5f));
                strokeRectangle (g, bar, 0.5f);
            }
        }
    }

    // Shifts the text down by one pixel; the limit keeps the height from going negative in a box
    // less than a pixel high.
    const auto top = juce::jmin (H, 1.0f);
    drawStyledFittedText (g, slider.getTextFromValue (slider.getValue()), "Medium",
                          LvLookMaths::box (0.0f, top, W, H - top),
                          LvLookMaths::finite (LvStyle::readDecimal (slider, LvStyleProp::fontsize, 0.7)),
                          LvStyle::findColour (slider, juce::Slider::textBoxTextColourId), juce::Justification::centred);

    const auto over = slider.isMouseOverOrDragging();
    const auto outline = LvStyle::findColour (slider, juce::Slider::textBoxOutlineColourId);
    // A negative "outlinew" counts as 0.
    const auto outlineWidth = juce::jmax (0.0f, LvLookMaths::finite (LvStyle::readDecimal (slider, LvStyleProp::outlinew, 1.3)));

    g.setColour (over ? outline.brighter (0.8f) : outline);
    strokeRectangle (g, frame, outlineWidth);

    // Lies over the brightened outline, centred on the same rectangle. With "outlinew" at 4, one
    // pixel of that outline stays visible on the inner side.
    if (over)
    {
        g.setColour (LvStyle::findColour (slider, juce::Slider::textBoxTextColourId));
        strokeRectangle (g, frame, 2.0f);
    }
}
