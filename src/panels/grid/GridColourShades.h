#pragma once

#include <juce_graphics/juce_graphics.h>

/** The shades the grid strips derive from a track colour. */
namespace GridColourShades
{
/** Red, green and blue each times factor, truncated; alpha kept. */
inline juce::Colour timesRgb (juce::Colour colour, float factor)
{
    const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) (int) ((float) c * factor); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()), colour.getAlpha());
}

/** The shade of the lit direction and arrow buttons and of their text. */
constexpr float buttonShade = 0.7692308f;
} // namespace GridColourShades
