#pragma once

#include <juce_graphics/juce_graphics.h>

/** The layout the grid's rows of eight buttons share (chainer selector,
    chainer snapshots, swing and humanize switches): eight cells of
    int((width − 2) × 0.125), centred with any odd pixel on the right, one
    pixel in from the top and two from the bottom. */
namespace EightButtonRow
{
    constexpr int numButtons = 8;

    /** Button k's bounds in a row of the given size. */
    inline juce::Rectangle<int> buttonBounds (int rowWidth, int rowHeight, int k)
    {
        const auto w = juce::jmax (0, rowWidth - 2);
        const auto h = juce::jmax (0, rowHeight - 2);
        const auto unit = (int) ((float) w * 0.125f);
        const auto x0 = 1 + (w - numButtons * unit) / 2;
        return { x0 + k * unit, 1, unit, juce::jmax (0, h - 1) };
    }
}
