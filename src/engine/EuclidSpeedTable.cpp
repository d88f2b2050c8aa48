/*
 * Fills a table of speed factors once, in the constructor, and then only looks them up with
 * clamped indices. Each row climbs from its slowest factor to 1 at the middle entry, then on to
 * its fastest.
 */
#include "engine/EuclidSpeedTable.h"

#include <cmath>

namespace
{
// Cut down to two decimals, as the speed knob shows the factor.
double cutToHundredths (double value)
{
    // In binary a product can land just under a whole number: 1.15 * 100 falls below 115, so floor
    // gives 114.
    return std::floor (value * 100.0) * 0.01;
}
} // namespace

const EuclidSpeedTable& EuclidSpeedTable::get()
{
    static const EuclidSpeedTable table;
    return table;
}

EuclidSpeedTable::EuclidSpeedTable()
{
    for (int i = 0; i < numSpeeds; ++i)
    {
        if (i < unitySpeed)
        {
            rows[0][(size_t) i] = cutToHundredths (0.5 + i / 128.0);
            rows[1][(size_t) i] = cutToHundredths (0.25 + i * 3.0 / 256.0);
            // The cut would turn 0.125 into 0.12.
            rows[2][(size_t) i] = i == 0 ? 0.125 : cutToHundredths (0.125 + i * 7.0 / 512.0);
        }
        else if (i == unitySpeed)
        {
            for (auto& row : rows)
                row[(size_t) i] = 1.0;
        }
        else
        {
            rows[0][(size_t) i] = cutToHundredths (1.0 + (i - unitySpeed) / 64.0);
            // The cap is reached at 124, since 60 * 0.05 is 3; higher knob values stay at 4.
            rows[1][(size_t) i] = cutToHundredths (juce::jmin (1.0 + (i - unitySpeed) * 0.05, 4.0));
            rows[2][(size_t) i] = cutToHundredths (juce::jmin (1.0 + (i - unitySpeed) * 0.125, 8.0));
        }
    }
}

double EuclidSpeedTable::getFactor (int speedRange, int speed) const noexcept
{
    return rows[(size_t) juce::jlimit (0, numRanges - 1, speedRange)]
               [(size_t) juce::jlimit (0, numSpeeds - 1, speed)];
}
