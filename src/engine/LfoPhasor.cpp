#include "engine/LfoPhasor.h"

#include "engine/ClockMaths.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
using ClockMaths::minSampleRate;

/** x - floor (x), kept below 1 where float rounding would give exactly 1
    (a tiny negative x); NaN gives 0. */
inline float wrapFloatPhase (float x) noexcept
{
    // Called for every sample, nearly always with a value already in range
    // or just one cycle over. For those the general form gives x or x - 1
    // exactly, so they skip floor, which keeps the ramp's sample-to-sample
    // dependency chain short.
    if (x > 0.0f && x < 1.0f)
        return x;

    if (x >= 1.0f && x < 2.0f)
        return x - 1.0f;

    const auto wrapped = x - std::floor (x);
    return wrapped >= 0.0f && wrapped < 1.0f ? wrapped : 0.0f;
}
/** 2^exponent, for exponents of normal doubles. */
inline double powerOfTwo (std::int64_t exponent) noexcept
{
    const auto bits = (std::uint64_t) (exponent + 1023) << 52;
    double x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

/** p after count additions of increment, as
        for (k = 0; k < count; ++k)
            p = wrap ? wrapFloatPhase (p + increment) : p + increment;
    leaves it, to the last bit.

    While p stays inside one binade [top / 2, top), every float addition
    rounds the increment to the same multiple of that binade's ulp, so the
    sum there is exactly p + k * rounded; only the additions that leave the
    binade (or wrap) are done one at a time. Where the increment lies
    exactly half-way between two multiples of the ulp the rounding depends
    on p itself, so those additions are also done one at a time, as is a
    ramp outside the usual ranges. */
float accumulate (float p, float increment, int count, bool wrap) noexcept
{
    constexpr float smallest = 1.0e-30f;
    constexpr int floatDigits = std::numeric_limits<float>::digits;

    const auto addOnce = [increment, wrap] (float x) noexcept
    { return wrap ? wrapFloatPhase (x + increment) : x + increment; };

    const auto regular = increment > smallest && increment < 0.25f && p >= 0.0f
                         && (wrap ? p < 1.0f : std::isfinite (p));

    while (count > 0)
    {
        if (! regular || p < smallest)
        {
            p = addOnce (p);
            --count;
            continue;
        }

        // p is a normal float here, so its binade comes straight from its
        // exponent bits, which the library's frexp and ldexp take far longer
        // to give: p lies in [2^(biased - 127), 2^(biased - 126)).
        std::uint32_t bits;
        std::memcpy (&bits, &p, sizeof (bits));
        const auto biased = (std::int64_t) ((bits >> 23) & 0xff);
        const auto top = powerOfTwo (biased - 126);                // p < top, p >= top / 2
        const auto ulp = powerOfTwo (biased - 126 - floatDigits);  // float spacing in [top / 2, top)
        const auto perUlp = powerOfTwo (126 + floatDigits - biased);

        const auto units = (double) increment * perUlp; // exact: a power-of-two scale
        const auto whole = ClockMaths::floorOfNonNegative (units);
        const auto fraction = units - whole;

        if (fraction == 0.5)
        {
            p = addOnce (p);
            --count;
            continue;
        }

        const auto rounded = (fraction > 0.5 ? whole + 1.0 : whole) * ulp;

        if (rounded == 0.0)
            return p; // every addition rounds back to p

        // Additions that stay strictly inside the binade whatever their
        // rounding; the sums are exact in double precision.
        const auto start = (double) p;
        const auto margin = juce::jmax ((double) increment, rounded);
        const auto j = ClockMaths::additionsBelow (start, rounded, margin, top, count);

        p = (float) (start + (double) j * rounded);
        count -= j;

        if (count > 0)
        {
            p = addOnce (p);
            --count;
        }
    }

    return p;
}
} // namespace

LfoPhasor::LfoPhasor() = default;

void LfoPhasor::prepare (double sampleRate, int rateRampSteps)
{
    rateToIncrement = (float) (1.0 / juce::jmax (sampleRate, minSampleRate));
    rate.reset (juce::jmax (rateRampSteps, 0));
    phase = 0.0f;
}

void LfoPhasor::reset() noexcept
{
    rate.setCurrentAndTargetValue (rate.getTargetValue());
    phase = 0.0f;
}

void LfoPhasor::setOffset (float newOffset) noexcept
{
    // Written this way round so that NaN lands on 0.
    offset = newOffset > 0.0f ? juce::jmin (newOffset, maxOffset) : 0.0f;
}

void LfoPhasor::setPhase (float newPhase) noexcept
{
    phase = wrapFloatPhase (newPhase);
}

void LfoPhasor::lockToPosition (double ppq, double cyclesPerBeat) noexcept
{
    const auto cycles = std::abs (ppq) * cyclesPerBeat;
    const auto wrapped = cycles - std::floor (cycles);
    phase = wrapFloatPhase ((float) wrapped);
}

bool LfoPhasor::render (float* out, int numSamples) noexcept
{
    const auto increment = rate.getNextValue() * rateToIncrement;
    auto p = phase;

    if (offset == 0.0f)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            p = wrapFloatPhase (p + increment);
            out[i] = p;
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            p += increment;
            out[i] = wrapFloatPhase (p + offset);
        }
    }

    phase = wrapFloatPhase (p);
    return true;
}

void LfoPhasor::advance (int numSamples) noexcept
{
    const auto increment = rate.getNextValue() * rateToIncrement;

    // render runs the ramp without wrapping while an offset is set, and
    // wraps the phase once at the end.
    const auto count = juce::jmax (numSamples, 0);
    phase = offset == 0.0f ? accumulate (phase, increment, count, true)
                           : wrapFloatPhase (accumulate (phase, increment, count, false));
}
