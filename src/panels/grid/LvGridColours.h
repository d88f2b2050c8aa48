#pragma once

#include <juce_graphics/juce_graphics.h>

namespace LvGridColour
{
    /** The colour with red, green and blue each multiplied by factor and
        truncated, alpha kept: the grid panels' darker shades of a track colour. */
    inline juce::Colour scaled (juce::Colour colour, float factor) noexcept
    {
        const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) (int) ((float) c * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                             colour.getAlpha());
    }
}
