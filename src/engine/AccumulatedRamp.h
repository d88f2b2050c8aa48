#pragma once

#include "engine/ClockMaths.h"

#include <cmath>
#include <cstdint>
#include <cstring>

/** The values of a ramp that a per-sample loop builds by adding the same
    increment again and again in double precision, worked out without the
    loop, to the last bit.

    The clocks and block players have always rendered their ramps as
        p = p + increment;   then wrap at 1 (p - 1) or hold at 1 (min (p, 1))
    and their notes fall where that sum crosses a step. Rounding makes the sum
    drift from p0 + i * increment, so a closed form would move notes by a
    sample now and then. But while p stays in one binade [2^(e-1), 2^e), each
    addition rounds the increment to the same multiple r of that binade's
    ulp, so the sum there is exactly p0 + i * r, and only the one addition
    that crosses into the next binade (or wraps, or holds) is done as the
    loop did it. A block so takes a few dozen operations per ramp instead of
    one per sample.

    The one case where an addition's rounding depends on p itself (the
    increment lies exactly half-way between two multiples of the ulp) is
    done addition by addition, as are ramps outside 0..1 or with an
    increment that is not a small positive number.

    Everything here is pure arithmetic: no allocation, no state. */
namespace AccumulatedRamp
{
enum class End
{
    wrap, // p >= 1 becomes p - 1
    hold  // p stays at 1 once it gets there
};

inline std::uint64_t bitsOf (double x) noexcept
{
    std::uint64_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

inline double doubleOf (std::uint64_t bits) noexcept
{
    double x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

inline double addOnce (double p, double increment, End end) noexcept
{
    if (end == End::hold)
        return p + increment < 1.0 ? p + increment : 1.0;

    p += increment;
    return p >= 1.0 ? p - 1.0 : p;
}

/** The value after `count` additions of `increment` to `p`, as
        for (i = 0; i < count; ++i) p = addOnce (p, increment, end);
    would leave it. */
inline double advance (double p, double increment, std::int64_t count, End end) noexcept
{
    // Far below any increment a clock uses; also keeps frexp away from 0 and denormals.
    constexpr double smallest = 1.0e-200;

    if (count <= 0 || increment == 0.0)
        return p;

    const auto regular = increment > smallest && increment < 0.25 && p >= 0.0 && p <= 1.0;

    while (count > 0)
    {
        if (! regular || p < smallest || (end == End::hold && p >= 1.0))
        {
            if (regular && end == End::hold && p >= 1.0)
                return 1.0;

            p = addOnce (p, increment, end);
            --count;
            continue;
        }

        // p is a normal number here, so its binade comes straight from its
        // exponent bits: the library's frexp and ldexp cost more than the
        // rest of a block's step together.
        const auto biased = (std::int64_t) ((bitsOf (p) >> 52) & 0x7ff); // p in [2^(biased - 1023), 2^(biased - 1022))
        const auto top = doubleOf ((std::uint64_t) (biased + 1) << 52);   // p < top, p >= top / 2
        const auto ulp = doubleOf ((std::uint64_t) (biased - 52) << 52);  // spacing of doubles in [top / 2, top)
        const auto perUlp = doubleOf ((std::uint64_t) (2098 - biased) << 52); // 1 / ulp, a power of two

        const auto units = increment * perUlp; // exact: a power-of-two scale
        const auto whole = ClockMaths::floorOfNonNegative (units);
        const auto fraction = units - whole;

        if (fraction == 0.5)
        {
            p = addOnce (p, increment, end);
            --count;
            continue;
        }

        const auto rounded = (fraction > 0.5 ? whole + 1.0 : whole) * ulp;

        if (rounded == 0.0)
            return p; // every addition rounds back to p

        // Additions that stay strictly inside the binade, whatever their
        // rounding: p + j * rounded is exact there (a multiple of ulp below top).
        const auto margin = increment > rounded ? increment : rounded;
        const auto j = ClockMaths::additionsBelow (p, rounded, margin, top, count);

        p += (double) j * rounded;
        count -= j;

        if (count > 0)
        {
            p = addOnce (p, increment, end);
            --count;
        }
    }

    return p;
}

/** How many additions, 1..count, it takes until the ramp wraps (the value
    falls below the one before); count + 1 when it does not within count.
    The ramp is taken to be held nowhere: only for End::wrap ramps. */
inline std::int64_t additionsUntilWrap (double p, double increment, std::int64_t count) noexcept
{
    if (count <= 0 || ! (increment > 0.0))
        return count + 1;

    // The value never falls without a wrap, so the first wrap is where the
    // sum, run on as if there were no wrap, first reaches 1: the last value
    // before it is the largest below 1, found by halving.
    std::int64_t low = 0; // value after `low` additions has not wrapped
    std::int64_t high = count + 1;

    const auto wrappedAfter = [&] (std::int64_t k)
    {
        // Wrapped within k additions exactly when the value after k is below
        // the value after k - 1 at some point; with no wrap before, that is
        // when the k-th addition reaches 1.
        const auto before = advance (p, increment, k - 1, End::hold);
        return before >= 1.0 || before + increment >= 1.0;
    };

    // The sum stays close enough to a straight line that the line's own
    // crossing is nearly always the wrap: two values settle it then.
    if (const auto line = std::ceil ((1.0 - p) / increment); line >= 1.0 && line <= (double) count)
    {
        const auto guess = (std::int64_t) line;

        if (wrappedAfter (guess))
        {
            if (guess == 1 || ! wrappedAfter (guess - 1))
                return guess;

            high = guess - 1;
        }
        else
        {
            low = guess;
        }
    }

    while (high - low > 1)
    {
        const auto mid = low + (high - low) / 2;

        if (wrappedAfter (mid))
            high = mid;
        else
            low = mid;
    }

    return high;
}

/** The first k in [from, to] for which isReached (value after k additions)
    holds, given that it holds for every k after the first one that it
    holds for (the values do not wrap in between); to + 1 when it never does. */
template <class Predicate>
std::int64_t firstReaching (double p, double increment, std::int64_t from, std::int64_t to, End end,
                            Predicate&& isReached) noexcept
{
    if (from > to)
        return to + 1;

    if (isReached (advance (p, increment, from, end)))
        return from;

    auto low = from; // not reached
    auto high = to + 1;

    while (high - low > 1)
    {
        const auto mid = low + (high - low) / 2;

        if (isReached (advance (p, increment, mid, end)))
            high = mid;
        else
            low = mid;
    }

    return high;
}

/** The same as firstReaching, for a caller that can tell roughly where the
    answer lies: guess is tried first, with the value before it, so that a
    good guess costs two values instead of a search. Any guess gives the
    same answer. */
template <class Predicate>
std::int64_t firstReachingNear (double p, double increment, std::int64_t from, std::int64_t to, End end,
                                std::int64_t guess, Predicate&& isReached) noexcept
{
    if (from > to)
        return to + 1;

    const auto reachedAt = [&] (std::int64_t k) { return isReached (advance (p, increment, k, end)); };
    guess = guess < from ? from : (guess > to + 1 ? to + 1 : guess);

    if (guess > from && reachedAt (guess - 1))
        return firstReaching (p, increment, from, guess - 1, end, isReached);

    if (guess > to || reachedAt (guess))
        return guess;

    return firstReaching (p, increment, guess + 1, to, end, isReached);
}
} // namespace AccumulatedRamp
