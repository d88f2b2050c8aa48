#pragma once

#include <juce_graphics/juce_graphics.h>

/** The eight waveform drawings of the LFO / sample-and-hold units, built once
    per process and shared through juce::SharedResourcePointer<WaveShapeIconLib>.

    Each icon is one open polyline on a 100 by 100 design box (x to the right,
    y down), meant to be stroked, not filled. Most run between a baseline at
    y = 93 and a top line at y = 20; the sine arch reaches y = 0 and overhangs
    the box on both sides.
*/
class WaveShapeIconLib
{
public:
    WaveShapeIconLib();

    static constexpr int numIcons = 8;

    /** A copy of icon 0 to 7; any other index gives an empty path. */
    juce::Path getIcon (int index) const;

private:
    juce::Path icons[numIcons];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveShapeIconLib)
};
