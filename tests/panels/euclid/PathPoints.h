#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** A drawn line's points in order, read back from its path, for the wave display tests. */
inline std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);

    return points;
}

/** A point's height in a drawing area: 0 at the bottom, 1 at the top. */
inline float heightIn (juce::Rectangle<float> area, juce::Point<float> p)
{
    return 1.0f - (p.y - area.getY()) / area.getHeight();
}
