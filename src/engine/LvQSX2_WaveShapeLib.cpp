/*
 * Defines the waveforms as stateless functions of phase and looks them up by id in one constant
 * table. getShape returns a plain function pointer, which callers sample into tables of their own.
 * cubicBezierY serves the overshooting shape and outside callers alike: it solves the curve's x
 * polynomial for t, then evaluates the y polynomial there.
 */
#include "engine/LvQSX2_WaveShapeLib.h"

#include <array>
#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float fourPi = 12.566371f;

// Rounded constants rather than 13/7, 1/3 and 1/pi: the shapes have always
// used these, and exact values would move the thresholds and levels slightly.
constexpr float zigzagSlope = 1.85714f;
constexpr float zigzagOffset = 0.85714f;
constexpr float oneThird = 0.333333f;
constexpr float twoThirds = 0.666666f;
constexpr float softSquareScale = 0.31831f;

float bellAt (float x) noexcept
{
    // The weights sum to 0 at phase 0 (0.46 - 0.5 + 0.04) and to 1 at phase 0.5 (0.46 + 0.5 +
    // 0.04).
    return 0.46f - 0.5f * std::cos (twoPi * x) + 0.04f * std::cos (fourPi * x);
}

float triangleAt (float x) noexcept
{
    const auto doubled = 2.0f * x;
    return doubled <= 1.0f ? doubled : 2.0f - doubled;
}

// Computed in double so that both halves meet exactly at 0.5.
double sCurveUpAt (float phase) noexcept
{
    const auto x = (double) phase;
    // This factor, about 3.48, scales each half to reach exactly 0.5 in the middle.
    const auto k = std::pow (0.5, -1.8);

    if (x < 0.5)
        return std::pow (x, 2.8) * k;

    return 1.0 - std::pow (1.0 - x, 2.8) * k;
}

float bell (float x)
{
    return juce::jlimit (0.0f, 1.0f, bellAt (x));
}

// The half-cycle shift is left unclamped: the sum already stays within 0..1
// up to rounding.
float bellShifted (float x)
{
    return bellAt (x + 0.5f);
}

float triangle (float x)
{
    return triangleAt (x);
}

float triangleShifted (float x)
{
    auto u = x + 0.5f;

    // Without the wrap, phase 0.75 would become 1.25 and give -0.5; wrapped to 0.25 it gives 0.5.
    if (u >= 1.0f)
        u -= 1.0f;

    return triangleAt (u);
}

float peak (float x)
{
    // The base stays within 0..1 only for phases in that range; beyond it a negative base would
    // give NaN.
    return std::pow (1.0f - 2.0f * std::abs (x - 0.5f), 2.3f);
}

float asymmetricPeak (float x)
{
    const auto b = 1.0f - 2.0f * std::abs (x - 0.5f);
    // Both halves reach 1 at the middle. The rise is slow (0.14 at 0.25), while the fall stays
    // high (0.81 at 0.75) and drops late.
    return std::pow (b, x <= 0.5f ? 2.8f : 0.3f);
}

float rampUp (float x)
{
    return x;
}

float sCurveUp (float x)
{
    return (float) sCurveUpAt (x);
}

float overshootingSCurve (float x)
{
    // Despite control heights of 1.5 and -0.5 the result stays within 0..1: it climbs to about
    // 0.59, dips to about 0.41, then rises to 1.
    return LvQSX2_WaveShapeLib::cubicBezierY (x, 0.1f, 1.5f, 0.9f, -0.5f);
}

float rampDown (float x)
{
    return 1.0f - x;
}

float sCurveDown (float x)
{
    return 1.0f - (float) sCurveUpAt (x);
}

float steepFall (float x)
{
    return 1.0f - x * x * x * x;
}

float zigzagUp (float x)
{
    // The pieces join at 0.65 for phase 0.35 and at 0.35 for phase 0.65, so the rounded slope and
    // offset belong together.
    if (x < 0.35f)
        return zigzagSlope * x;

    if (x < 0.65f)
        return 1.0f - x;

    return zigzagSlope * x - zigzagOffset;
}

float zigzagDown (float x)
{
    if (x < 0.35f)
        return 1.0f - zigzagSlope * x;

    if (x < 0.65f)
        return x;

    return zigzagSlope - zigzagSlope * x;
}

float square (float x)
{
    return x <= 0.5f ? 1.0f : 0.0f;
}

float softSquare (float x)
{
    // The arctangent flattens the sine into plateaus near 0.003 and 0.997, with steep but
    // continuous edges.
    const auto value = std::atan (100.0f * std::sin (twoPi * (x + 0.5f))) * 2.0f * softSquareScale * 0.5f + 0.5f;
    return juce::jlimit (0.0f, 1.0f, value);
}

float constantOne (float)
{
    return 1.0f;
}

float threeSteps (float x)
{
    if (x <= oneThird)
        return 0.0f;

    return x <= twoThirds ? 0.5f : 1.0f;
}

float fourSteps (float x)
{
    if (x <= 0.25f)
        return 0.0f;

    if (x <= 0.5f)
        return oneThird;

    return x <= 0.75f ? twoThirds : 1.0f;
}

// The position in this list is the shape id, so the order is fixed. A missing entry would leave a
// null pointer at the end.
constexpr std::array<LvQSX2_WaveShapeLib::Shape, LvQSX2_WaveShapeLib::numShapeIds> shapes{
    bell, bellShifted, triangle, triangleShifted, peak, asymmetricPeak, rampUp, sCurveUp,
    overshootingSCurve, rampDown, sCurveDown, steepFall, zigzagUp, zigzagDown, square,
    softSquare, softSquare, constantOne, bell, threeSteps, fourSteps
};

// Below this slope a Newton step is no longer trustworthy (at 0 it would
// divide by zero). Above this residual Newton has not found t, which happens
// only for control points at or near the box edges; bisection finishes.
constexpr float minSlope = 1.0e-6f;
constexpr float maxResidual = 1.0e-5f;
constexpr int newtonSteps = 5;
constexpr int bisectionSteps = 32;

float bezierAxis (float t, float p1, float p2) noexcept
{
    // Expanded form of a Bezier axis running from 0 to 1; a, b and c always add up to 1, which
    // puts t = 1 at 1.
    const auto a = 1.0f + 3.0f * p1 - 3.0f * p2;
    const auto b = 3.0f * p2 - 6.0f * p1;
    const auto c = 3.0f * p1;
    return a * t * t * t + b * t * t + c * t;
}

float bezierAxisSlope (float t, float p1, float p2) noexcept
{
    const auto a = 1.0f + 3.0f * p1 - 3.0f * p2;
    const auto b = 3.0f * p2 - 6.0f * p1;
    const auto c = 3.0f * p1;
    return 3.0f * a * t * t + 2.0f * b * t + c;
}
} // namespace

LvQSX2_WaveShapeLib::Shape LvQSX2_WaveShapeLib::getShape (int id) const noexcept
{
    if (!juce::isPositiveAndBelow (id, numShapeIds))
        id = 0;

    return shapes[(size_t) id];
}

LvQSX2_WaveShapeLib::Shape LvQSX2_WaveShapeLib::getSCurveUp() const noexcept
{
    return sCurveUp;
}

float LvQSX2_WaveShapeLib::cubicBezierY (float x, float x1, float y1, float x2, float y2) noexcept
{
    auto t = x;

    for (int step = 0; step < newtonSteps; ++step)
    {
        const auto slope = bezierAxisSlope (t, x1, x2);

        if (std::abs (slope) < minSlope)
            break;

        // The clamp keeps an overshooting step inside the curve's parameter range.
        t = juce::jlimit (0.0f, 1.0f, t - (bezierAxis (t, x1, x2) - x) / slope);
    }

    // Tests the result however the loop ended, including the early break on a flat slope.
    if (std::abs (bezierAxis (t, x1, x2) - x) > maxResidual)
    {
        // X(0) = 0 and X(1) = 1, so [0, 1] always brackets a target inside it.
        const auto target = juce::jlimit (0.0f, 1.0f, x);
        auto low = 0.0f;
        auto high = 1.0f;

        for (int step = 0; step < bisectionSteps; ++step)
        {
            const auto middle = 0.5f * (low + high);

            // Halving relies on x rising with t, which holds while x1 and x2 lie within 0..1.
            if (bezierAxis (middle, x1, x2) < target)
                low = middle;
            else
                high = middle;
        }

        t = 0.5f * (low + high);
    }

    // The height is not clamped, so control points beyond 0..1 may carry it outside.
    return bezierAxis (t, y1, y2);
}
