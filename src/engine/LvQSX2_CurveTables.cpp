/*
 * Samples six response curves into tables at construction, reads them back through a clamped
 * lookup, and adds up modulation slots from a block of source signals. The sum is static and uses
 * no table, so a caller that wants curved depths bends them with signedLookup first.
 */
#include "engine/LvQSX2_CurveTables.h"

#include <cmath>

namespace
{
/** 3 x^a - 2 x^b in single precision, as the curves have always been drawn. */
float easeCurve (float x, float a, float b)
{
    // The weights differ by 1, so x = 1 gives 3 - 2 = 1 whatever the exponents.
    return 3.0f * std::pow (x, a) - 2.0f * std::pow (x, b);
}

float sourceTerm (const juce::dsp::AudioBlock<const float>& sources, int source, float depth,
                  int numSamples, int sampleIndex) noexcept
{
    // Sources count from 1, so with 12 channels source 12 is the last accepted. Leaving early on a
    // zero depth also keeps a NaN in the channel out of the sum, since 0 times NaN is NaN.
    if (source < 1 || depth == 0.0f || (size_t) source > sources.getNumChannels())
        return 0.0f;

    const auto available = juce::jmin (numSamples, (int) sources.getNumSamples());

    if (available < 1)
        return 0.0f;

    const auto* channel = sources.getChannelPointer ((size_t) source - 1);

    // The largest value is signed, not a magnitude: samples of -0.9 and 0.2 give 0.2.
    if (sampleIndex < 0)
        return depth * juce::FloatVectorOperations::findMaximum (channel, available);

    return depth * channel[juce::jmin (sampleIndex, available - 1)];
}
} // namespace

LvQSX2_CurveTables::LvQSX2_CurveTables()
{
    using Curve = float (*) (float);
    const std::array<Curve, numCurves> curves {
        [] (float x) { return easeCurve (x, 2.3f, 3.3f); },
        [] (float x) { return easeCurve (x, 3.1f, 4.5f); },
        [] (float x) { return easeCurve (x, 3.8f, 4.5f); },
        [] (float x) { return easeCurve (x, 1.6f, 2.4f); },
        [] (float x) { return easeCurve (x, 3.2f, 4.8f); },
        [] (float x) { return x * x; }
    };

    for (size_t i = 0; i < curves.size(); ++i)
        tables[i].initialise (curves[i], 0.0f, 1.0f, numPoints);
}

float LvQSX2_CurveTables::lookup (int index, float x) const noexcept
{
    if (! juce::isPositiveAndBelow (index, numCurves))
        return 0.0f;

    // Clamped here rather than by the table, so that NaN lands on 0 instead
    // of on an index outside the table.
    const auto clamped = std::isnan (x) ? 0.0f : juce::jlimit (0.0f, 1.0f, x);
    return tables[(size_t) index].processSampleUnchecked (clamped);
}

float LvQSX2_CurveTables::signedLookup (int index, float x) const noexcept
{
    if (x > 0.0f)
        return lookup (index, x);

    if (x < 0.0f)
        return -lookup (index, -x);

    // Reached for 0 and also for NaN, which fails both comparisons above.
    return 0.0f;
}

float LvQSX2_CurveTables::modulationSum (const juce::dsp::AudioBlock<const float>& sources,
                                         int source1, float depth1,
                                         int source2, float depth2,
                                         int numSamples, int sampleIndex) noexcept
{
    // Only the sum is clamped, so opposite slots can cancel: 1.5 and -0.8 give 0.7, where clamping
    // each first would give about 0.2.
    const auto sum = sourceTerm (sources, source1, depth1, numSamples, sampleIndex)
                   + sourceTerm (sources, source2, depth2, numSamples, sampleIndex);

    // A NaN depth or source value must not reach the notes.
    return std::isnan (sum) ? 0.0f : juce::jlimit (-maxModulation, maxModulation, sum);
}
