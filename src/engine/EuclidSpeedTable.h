#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The speed multiplier of a free-running Euclidean track, per speed range
    ("2", "4", "8": rows 0 to 2) and Speed knob value 0..128, with 1 at 64.

    The factors are cut to hundredths, since the Speed knob shows them that
    way and the engine must play what the knob shows: a few come out one
    hundredth low (range 1 at 67 is 1.14). Row 2's first entry is exactly
    0.125.

    Built once per process, on first use, and never changed after, so the
    audio thread reads it without a lock; the engine's track units take it
    at construction, on the message thread, before any block runs.
*/
class EuclidSpeedTable
{
public:
    static constexpr int numRanges = 3;
    static constexpr int numSpeeds = 129;
    static constexpr int unitySpeed = 64;

    using Rows = std::array<std::array<double, numSpeeds>, numRanges>;

    /** The one table of the process. */
    static const EuclidSpeedTable& get();

    /** The factor, both indices clamped. */
    double getFactor (int speedRange, int speed) const noexcept;

    const Rows& getRows() const noexcept   { return rows; }

private:
    EuclidSpeedTable();

    Rows rows {};

    JUCE_DECLARE_NON_COPYABLE (EuclidSpeedTable)
};
