#include "engine/SwingWarp.h"

#include <cmath>

namespace
{
constexpr size_t swingCurvePoints = 128;

// Table positions per unit of ramp.
constexpr double tableScale = SwingWarp::tableSize - 1;

// A pair of steps in steps: where it starts, where its second step starts
// without swing, where it ends.
constexpr double pairStart = 0.0;
constexpr double pairMiddle = 1.0;
constexpr double pairEnd = 2.0;

double swingCurveFunction (double x)
{
    return ((x < 0.0 ? -x * x : x * x) + 1.0) / 2.0;
}

/** A ramp lives in 0..1; clamping to that keeps the index inside the
    table, whose last point is the end of the cycle. NaN counts as 0. */
inline double clampToRamp (double x) noexcept
{
    return std::isnan (x) ? 0.0 : juce::jlimit (0.0, 1.0, x);
}
} // namespace

SwingWarp::SwingWarp() :
    swingCurve (swingCurveFunction, -1.0, 1.0, swingCurvePoints)
{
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
    if (swing == swingSetting)
        return;

    const auto h = getSwingCurveValue (swing);
    const auto point = h == 0.5 ? 1.0 : swingPointMin + (swingPointMax - swingPointMin) * h;
    swingSetting = swing;

    if (point != swingPoint)
    {
        swingPoint = point;
        pointsIndex = -1;
    }
}

double SwingWarp::tablePoint (int i) const noexcept
{
    if (i >= tableSize)
        i = 0;

    const auto c = swingPoint;
    const auto pairsPerCycle = stepsPerCycle / 2;
    const auto e = (double) i / (double) (tableSize - 1) * (double) pairsPerCycle;
    const auto pair = std::floor (e);
    const auto h = (e - pair) * 2.0;

    const auto w = c <= h ? (pairEnd - pairMiddle) * (h - c) / (pairEnd - c) + pairMiddle
                          : (pairMiddle - pairStart) * (h - pairStart) / (c - pairStart) + pairStart;

    return (w + pair * 2.0) / (double) stepsPerCycle;
}

double SwingWarp::warp (double x) const noexcept
{
    const auto b = clampToRamp (x) * tableScale;
    const auto i = (int) b;

    if (i != pointsIndex)
    {
        pointBelow = tablePoint (i);
        pointAbove = tablePoint (i + 1);
        pointsIndex = i;
    }

    if (! interpolate)
        return pointBelow;

    return pointBelow + (pointAbove - pointBelow) * (b - (double) i);
}

void SwingWarp::apply (double* ramp, int numSamples) const noexcept
{
    // Consecutive samples of a ramp nearly always fall between the same two
    // table points, so the pair last worked out is kept until the index
    // moves on.
    auto index = -1;
    auto below = 0.0;
    auto above = 0.0;

    for (int k = 0; k < numSamples; ++k)
    {
        const auto b = clampToRamp (ramp[k]) * tableScale;
        const auto i = (int) b;

        if (i != index)
        {
            below = index >= 0 && i == index + 1 ? above : tablePoint (i);
            above = tablePoint (i + 1);
            index = i;
        }

        ramp[k] = interpolate ? below + (above - below) * (b - (double) i) : below;
    }
}
