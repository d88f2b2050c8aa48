#pragma once

#include <juce_graphics/juce_graphics.h>

/** The shades the step editing pieces derive from a track colour, by
    factor a: brightened makes each of red, green and blue 255 − (255 − x) / (1 + a),
    darkened makes it x / (1 + a), both truncated, alpha kept. */
namespace StepColours
{
namespace detail
{
    // A quotient that is a whole number in exact arithmetic must not truncate
    // to the number below it (11 / 1.1 is 10).
    inline juce::uint8 truncated (double value)   { return (juce::uint8) juce::jlimit (0, 255, (int) (value + 1.0e-9)); }
}

/** The alpha of a track colour laid over a panel as its layer colour. */
constexpr juce::uint8 layerAlpha = 5;

inline juce::Colour brightened (juce::Colour c, double a)
{
    const auto channel = [a] (juce::uint8 x) { return detail::truncated (255.0 - (255.0 - x) / (1.0 + a)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

inline juce::Colour darkened (juce::Colour c, double a)
{
    const auto channel = [a] (juce::uint8 x) { return detail::truncated (x / (1.0 + a)); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}
} // namespace StepColours
