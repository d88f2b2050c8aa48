#include "engine/LfoPhasor.h"

#include <cmath>

namespace
{
constexpr double minSampleRate = 1000.0;

/** x - floor (x), kept below 1 where float rounding would give exactly 1
    (a tiny negative x); NaN gives 0. */
inline float wrapPhase (float x) noexcept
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
    phase = wrapPhase (newPhase);
}

void LfoPhasor::lockToPosition (double ppq, double cyclesPerBeat) noexcept
{
    const auto cycles = std::abs (ppq) * cyclesPerBeat;
    const auto wrapped = cycles - std::floor (cycles);
    phase = wrapPhase ((float) wrapped);
}

bool LfoPhasor::render (float* out, int numSamples) noexcept
{
    const auto increment = rate.getNextValue() * rateToIncrement;
    auto p = phase;

    if (offset == 0.0f)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            p = wrapPhase (p + increment);
            out[i] = p;
        }
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            p += increment;
            out[i] = wrapPhase (p + offset);
        }
    }

    phase = wrapPhase (p);
    return true;
}
