#pragma once

#include <juce_graphics/juce_graphics.h>

/** The shades the chainer panels derive from a track colour: red, green and
    blue each scaled in single precision and truncated, alpha kept. */
namespace ChainerColours
{
    /** Each channel c becomes int(c × factor): darker for a factor below 1. */
    inline juce::Colour multiplied (juce::Colour colour, float factor)
    {
        const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) (int) ((float) c * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                             colour.getAlpha());
    }

    /** Each channel c becomes int(255 − (255 − c) × factor): lighter for a factor below 1. */
    inline juce::Colour brightened (juce::Colour colour, float factor)
    {
        const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) (int) (255.0f - (float) (255 - c) * factor); };
        return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                             colour.getAlpha());
    }
}
