#include "engine/SwingWarp.h"

#include <cmath>

namespace
{
constexpr size_t swingCurvePoints = 128;

double swingCurveFunction (double x)
{
    return ((x < 0.0 ? -x * x : x * x) + 1.0) / 2.0;
}
} // namespace

SwingWarp::SwingWarp() :
    table ((size_t) tableSize + 1, 0.0),
    buildBuffer ((size_t) tableSize, 0.0),
    swingCurve (swingCurveFunction, -1.0, 1.0, swingCurvePoints)
{
    // The table must hold a valid warp before the first setSwing.
    rebuild();
}

double SwingWarp::getSwingCurveValue (double swing) const noexcept
{
    // Clamped here rather than by the lookup, so that NaN lands on 0 instead
    // of on an index outside the table.
    const auto x = std::isnan (swing) ? 0.0 : juce::jlimit (-1.0, 1.0, swing);
    return swingCurve.processSampleUnchecked (x);
}

void SwingWarp::setSwing (double swing) noexcept
{
    const auto h = getSwingCurveValue (swing);
    const auto point = h == 0.5 ? 1.0 : swingPointMin + (swingPointMax - swingPointMin) * h;

    if (point != builtSwingPoint)
    {
        swingPoint = point;
        builtSwingPoint = point;
        rebuild();
    }
}

void SwingWarp::rebuild() noexcept
{
    const auto c = swingPoint;
    const auto pairsPerCycle = steps / 2;

    for (int i = 0; i < size; ++i)
    {
        const auto e = (double) i / (double) (size - 1) * (double) pairsPerCycle;
        const auto pair = std::floor (e);
        const auto h = (e - pair) * 2.0;

        const auto w = c <= h ? (pairEnd - pairMiddle) * (h - c) / (pairEnd - c) + pairMiddle
                              : (pairMiddle - pairStart) * (h - pairStart) / (c - pairStart) + pairStart;

        buildBuffer[(size_t) i] = (w + pair * 2.0) / (double) steps;
    }

    std::copy (buildBuffer.begin(), buildBuffer.end(), table.begin());
    table[(size_t) size] = buildBuffer.front();
}

double SwingWarp::warp (double x) const noexcept
{
    // A ramp lives in 0..1; clamping to that (NaN to 0) keeps the index
    // inside the table, whose last point is the end of the cycle.
    const auto clamped = std::isnan (x) ? 0.0 : juce::jlimit (0.0, 1.0, x);
    const auto b = clamped * scale;
    const auto i = (size_t) b;

    if (! interpolate)
        return table[i];

    return table[i] + (table[i + 1] - table[i]) * (b - (double) i);
}

void SwingWarp::apply (double* ramp, int numSamples) const noexcept
{
    for (int k = 0; k < numSamples; ++k)
        ramp[k] = warp (ramp[k]);
}
