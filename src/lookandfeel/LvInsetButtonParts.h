#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

/** Small pieces shared by the inset, glyph, step-mode, tick and LFO button looks.

    Style properties are data a panel may get wrong, so every area goes through
    isDrawable before anything is fitted into it: a NaN, infinite, empty or
    inverted area draws nothing instead of degenerate geometry.
*/
namespace LvInsetButtonParts
{
    inline float max0 (float v) noexcept
    {
        return v > 0.0f ? v : 0.0f;
    }

    inline bool isPressed (const juce::Button& button) noexcept
    {
        return button.getState() == juce::Button::buttonDown;
    }

    /** Whether an area computed from style properties can be drawn into: finite,
        not empty or inverted, and within the range whole-pixel rounding copes with.
    */
    inline bool isDrawable (juce::Rectangle<float> area) noexcept
    {
        constexpr auto limit = 1.0e7f;

        const auto sane = [] (float v) { return std::isfinite (v) && std::abs (v) < limit; };

        return sane (area.getX()) && sane (area.getY()) && sane (area.getRight()) && sane (area.getBottom())
            && area.getWidth() > 0.0f && area.getHeight() > 0.0f;
    }

    /** The colour with its alpha byte replaced. */
    inline juce::Colour withAlpha (juce::Colour colour, int alpha) noexcept
    {
        return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, alpha));
    }

    /** A frame of the given thickness just inside the button's bounds. */
    inline void drawFrame (juce::Graphics& g, const juce::Component& button, float thickness)
    {
        g.drawRect (juce::Rectangle<float> ((float) button.getWidth(), (float) button.getHeight()), thickness);
    }

    /** The icon scaled to fit the area, centred; filled, or outlined 0.5 wide
        the way disabled icons show. Nothing for an area that cannot hold it.
    */
    inline void drawIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, bool filled)
    {
        if (icon.isEmpty() || ! isDrawable (area))
            return;

        auto fitted = icon;
        fitted.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));

        if (filled)
            g.fillPath (fitted);
        else
            g.strokePath (fitted, juce::PathStrokeType (0.5f));
    }

    /** Fits a path kept by a shared look into the area, in place. An empty area
        is refused: a path once squeezed to a point has no size to scale back
        from, and every later button drawn by the look would lose its icon.
    */
    inline bool fitInPlace (juce::Path& path, juce::Rectangle<float> area)
    {
        if (path.isEmpty() || ! isDrawable (area) || path.getBounds().isEmpty())
            return false;

        path.applyTransform (path.getTransformToScaleToFit (area, true, juce::Justification::centred));
        return true;
    }

    inline void fillOrOutline (juce::Graphics& g, const juce::Path& fitted, bool filled)
    {
        if (filled)
            g.fillPath (fitted);
        else
            g.strokePath (fitted, juce::PathStrokeType (0.5f));
    }

    /** The icon area of the inset icon buttons: the bounds inset on all four
        sides by "reducefactor" times the button's height.
    */
    juce::Rectangle<float> getReducedIconArea (const juce::Component& button, double defaultReduceFactor);

    /** The icon of an inset icon button: filled in the on or off text colour
        while enabled, else outlined in the on text colour at half alpha.
    */
    void drawInsetIcon (juce::Graphics& g, const juce::Button& button, const juce::Path& icon,
                        juce::Rectangle<float> area, bool on);

    /** The icon inset by "reducefactor" (default 0.03) and drawn as drawInsetIcon
        does, framed in the toggle state's button colour, with a half-alpha frame
        in the off text colour on hover.
    */
    void drawToggleFramedIcon (juce::Graphics& g, const juce::Button& button, const juce::Path& icon,
                               bool highlighted);

    /** The button colour, then the "bglayercolor" layer over it. */
    void fillLayeredBackground (juce::Graphics& g, const juce::Button& button);
}
