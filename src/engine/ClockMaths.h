#pragma once

#include <cmath>

/** What the tempo-synced clocks share. */
namespace ClockMaths
{
/** The lowest sample rate a clock runs at: a host's rate below it (or none) counts as this. */
constexpr double minSampleRate = 1000.0;

/** x - floor (x), kept below 1 where rounding would give exactly 1; NaN gives 0. */
inline double wrapPhase (double x) noexcept
{
    // Most phases are inside the cycle already. Adding 0 changes nothing
    // but -0, which becomes 0 as it does below.
    if (x >= 0.0 && x < 1.0)
        return x + 0.0;

    const auto wrapped = x - std::floor (x);
    return wrapped >= 0.0 && wrapped < 1.0 ? wrapped : 0.0;
}

/** (int) std::floor (x) for an x inside the range of int, through the cast
    alone: the library's floor costs more than the rest of many a clock's
    step. */
inline int floorToInt (double x) noexcept
{
    const auto towardZero = (int) x;
    return x < (double) towardZero ? towardZero - 1 : towardZero;
}
} // namespace ClockMaths
