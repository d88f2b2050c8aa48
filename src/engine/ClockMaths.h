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
    const auto wrapped = x - std::floor (x);
    return wrapped >= 0.0 && wrapped < 1.0 ? wrapped : 0.0;
}
} // namespace ClockMaths
