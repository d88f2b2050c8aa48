#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

/** Small numeric guards the control looks share.

    Style properties are data typed in by panels (and, through presets, by
    anyone): a factor may be "nan", "inf", negative or absurdly large. These
    keep such values from turning into NaN coordinates, integer overflow or
    inverted rectangles, while leaving every sane value exactly as computed.
*/
namespace LvLookMaths
{
    /** Far beyond any editor size, yet small enough for the rasteriser's fixed-point maths. */
    constexpr float maxExtent = 1.0e6f;

    /** NaN becomes 0 and the infinities become ±maxExtent; finite values pass through. */
    inline float finite (float value) noexcept
    {
        if (std::isnan (value))
            return 0.0f;

        return juce::jlimit (-maxExtent, maxExtent, value);
    }

    /** Drops the fraction (toward zero) of a guarded value. */
    inline int trunc (float value) noexcept
    {
        return (int) finite (value);
    }

    /** juce::roundToInt of a guarded value (halves go to the even neighbour). */
    inline int round (float value) noexcept
    {
        return juce::roundToInt (finite (value));
    }

    /** The colour with its alpha byte multiplied by m and rounded, at most 255. */
    inline juce::Colour multiplyAlpha (juce::Colour colour, float m) noexcept
    {
        const auto alpha = juce::jlimit (0, 255, round ((float) colour.getAlpha() * m));
        return colour.withAlpha ((juce::uint8) alpha);
    }

    /** Width and height not below 0, so a box can never come out inverted. */
    inline juce::Rectangle<float> box (float x, float y, float w, float h) noexcept
    {
        return { finite (x), finite (y), juce::jmax (0.0f, finite (w)), juce::jmax (0.0f, finite (h)) };
    }

    inline juce::Rectangle<int> box (int x, int y, int w, int h) noexcept
    {
        return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
    }
}
