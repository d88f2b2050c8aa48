#pragma once

#include <cmath>
#include <cstdint>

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

/** floor (x) for an x that is never negative: through an integer below
    2^52, from where on every double is whole; the library's floor costs more
    than the rest of a ramp's step. */
inline double floorOfNonNegative (double x) noexcept
{
    constexpr double twoTo52 = 4503599627370496.0;
    return x < twoTo52 ? (double) (std::int64_t) x : x;
}

/** How many of count additions of step to start, one after another, stay
    below top by more than margin. Most runs stay there to the end, which the
    last of them tells; otherwise the quotient, as a floor, finds about where
    they leave, and the sums themselves settle it. */
template <typename Count>
Count additionsBelow (double start, double step, double margin, double top, Count count) noexcept
{
    if (top - (start + (double) (count - 1) * step) > margin)
        return count;

    const auto quotient = (top - start - margin) / step;
    auto j = quotient < 1.0 ? Count { 0 } : (quotient >= (double) count ? count : (Count) quotient);

    while (j > 0 && ! (top - (start + (double) (j - 1) * step) > margin))
        --j;

    while (j < count && top - (start + (double) j * step) > margin)
        ++j;

    return j;
}
} // namespace ClockMaths
