/*
 * Checks the wave shape library by fixed values at chosen phases, by sweeps over whole shapes, by
 * its Bezier function alone and by the identity of the shared instance. Shapes are fetched by id
 * as callables that turn a phase from 0 to 1 into a level. The table of sample points pins exact
 * values and step edges, while the sweeps look for range errors, gaps at the wrap and lost
 * symmetry that single points would miss. The Bezier tests call a static function and need no
 * instance.
 */
#include "engine/LvQSX2_WaveShapeLib.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// One sample point of one shape. Ids -1, 18 and 21 expect 0 at phase 0 and 1 at phase 0.5, the
// same as id 0.
struct ShapeCase
{
    int id;
    float phase;
    float expected;
    // Zero demands the exact float, which pins the side of a step: id 14 is still 1 at 0.5 but 0
    // at 0.5001, and id 20 stays on the lower step at 0.25, 0.5 and 0.75 themselves.
    float tolerance;
};

// Edges that sit exactly on a threshold must land on the stated side, so the
// staircases and the square are checked with no tolerance at all.
const ShapeCase shapeCases[] = {
    { 0, 0.0f, 0.0f, 1.0e-6f },
    { 0, 0.5f, 1.0f, 1.0e-6f },
    { 0, 0.25f, 0.42f, 1.0e-6f },
    { 18, 0.0f, 0.0f, 1.0e-6f },
    { 18, 0.5f, 1.0f, 1.0e-6f },
    { -1, 0.0f, 0.0f, 1.0e-6f },
    { -1, 0.5f, 1.0f, 1.0e-6f },
    { 21, 0.0f, 0.0f, 1.0e-6f },
    { 21, 0.5f, 1.0f, 1.0e-6f },
    { 1, 0.0f, 1.0f, 1.0e-6f },
    { 1, 0.5f, 0.0f, 1.0e-6f },
    { 2, 0.0f, 0.0f, 0.0f },
    { 2, 0.25f, 0.5f, 0.0f },
    { 2, 0.5f, 1.0f, 0.0f },
    { 2, 0.75f, 0.5f, 0.0f },
    { 3, 0.0f, 1.0f, 0.0f },
    { 3, 0.25f, 0.5f, 0.0f },
    { 3, 0.5f, 0.0f, 0.0f }, // the shifted phase wraps to 0 here
    { 3, 0.75f, 0.5f, 0.0f },
    { 4, 0.0f, 0.0f, 0.0f },
    { 4, 0.25f, 0.2030631f, 1.0e-6f }, // 0.5^2.3
    { 4, 0.5f, 1.0f, 0.0f },
    { 5, 0.25f, 0.1435873f, 1.0e-6f }, // 0.5^2.8
    { 5, 0.5f, 1.0f, 0.0f },
    { 5, 0.75f, 0.8122524f, 1.0e-6f }, // 0.5^0.3
    { 6, 0.3f, 0.3f, 0.0f },
    { 7, 0.0f, 0.0f, 0.0f },
    { 7, 0.25f, 0.0717936f, 1.0e-6f },
    { 7, 0.5f, 0.5f, 1.0e-7f },
    { 7, 0.75f, 0.9282064f, 1.0e-6f },
    { 7, 1.0f, 1.0f, 0.0f },
    { 8, 0.0f, 0.0f, 1.0e-6f },
    { 8, 0.5f, 0.5f, 1.0e-6f },
    { 8, 1.0f, 1.0f, 1.0e-6f },
    { 9, 0.3f, 0.7f, 1.0e-7f },
    { 10, 0.0f, 1.0f, 0.0f },
    { 10, 0.25f, 0.9282064f, 1.0e-6f },
    { 10, 0.5f, 0.5f, 1.0e-7f },
    { 10, 1.0f, 0.0f, 0.0f },
    { 11, 0.5f, 0.9375f, 0.0f },
    { 11, 1.0f, 0.0f, 0.0f },
    { 12, 0.0f, 0.0f, 0.0f },
    { 12, 0.35f, 0.65f, 1.0e-5f },
    { 12, 0.5f, 0.5f, 0.0f },
    { 12, 0.65f, 0.35f, 1.0e-5f },
    { 12, 1.0f, 1.0f, 1.0e-6f },
    { 13, 0.0f, 1.0f, 0.0f },
    { 13, 0.35f, 0.35f, 1.0e-5f },
    { 13, 0.5f, 0.5f, 0.0f },
    { 13, 1.0f, 0.0f, 1.0e-6f },
    { 14, 0.0f, 1.0f, 0.0f },
    { 14, 0.5f, 1.0f, 0.0f },
    { 14, 0.5001f, 0.0f, 0.0f },
    { 15, 0.0f, 0.5f, 1.0e-3f },
    { 15, 0.25f, 0.0031830f, 1.0e-5f }, // low in the first half, unlike 14
    { 15, 0.75f, 0.9968170f, 1.0e-5f },
    { 16, 0.25f, 0.0031830f, 1.0e-5f },
    { 16, 0.75f, 0.9968170f, 1.0e-5f },
    { 17, 0.0f, 1.0f, 0.0f },
    { 17, 0.7f, 1.0f, 0.0f },
    { 19, 0.0f, 0.0f, 0.0f },
    { 19, 0.333333f, 0.0f, 0.0f },
    { 19, 0.3333335f, 0.5f, 0.0f },
    { 19, 0.666666f, 0.5f, 0.0f },
    { 19, 0.667f, 1.0f, 0.0f },
    { 20, 0.25f, 0.0f, 0.0f },
    { 20, 0.26f, 0.333333f, 0.0f },
    { 20, 0.5f, 0.333333f, 0.0f },
    { 20, 0.75f, 0.666666f, 0.0f },
    { 20, 0.76f, 1.0f, 0.0f },
};

class WaveShapeLibTest : public ::testing::Test
{
protected:
    juce::SharedResourcePointer<LvQSX2_WaveShapeLib> shapes;
};
} // namespace

TEST_F (WaveShapeLibTest, ShapesGiveTheirValuesAtTheSamplePoints)
{
    for (const auto& c : shapeCases)
    {
        SCOPED_TRACE ("shape " + std::to_string (c.id) + " at " + std::to_string (c.phase));
        EXPECT_NEAR (shapes->getShape (c.id) (c.phase), c.expected, c.tolerance);
    }
}

TEST_F (WaveShapeLibTest, EveryShapeStaysFiniteAndInRangeWhereItsUsersSampleIt)
{
    // The users build 128-point tables over [0, 1].
    for (int id = -1; id <= LvQSX2_WaveShapeLib::numShapeIds; ++id)
    {
        // The loop takes in -1 and numShapeIds itself, so getShape has to return a callable shape
        // for those ids as well.
        const auto shape = shapes->getShape (id);

        for (int i = 0; i < 128; ++i)
        {
            // Dividing by 127 rather than 128 makes the last point exactly 1, so both ends of the
            // range are sampled.
            const auto phase = (float) i / 127.0f;
            const auto value = shape (phase);
            SCOPED_TRACE ("shape " + std::to_string (id) + " at " + std::to_string (phase));
            ASSERT_TRUE (std::isfinite (value));
            EXPECT_GE (value, -1.0e-6f);
            EXPECT_LE (value, 1.0f + 1.0e-6f);
        }
    }
}

TEST_F (WaveShapeLibTest, PeriodicShapesJoinUpAcrossThePhaseWrap)
{
    // Ids that end at another level than they start from are left out, such as 7, which runs from
    // 0 to 1, and 14, which runs from 1 to 0.
    for (const int id : { 0, 1, 2, 3, 4, 5, 15, 16 })
    {
        const auto shape = shapes->getShape (id);
        SCOPED_TRACE ("shape " + std::to_string (id));
        EXPECT_NEAR (shape (1.0f), shape (0.0f), 1.0e-4f);
    }
}

TEST_F (WaveShapeLibTest, SCurveDownMirrorsTheSCurveUp)
{
    const auto up = shapes->getSCurveUp();
    const auto shape7 = shapes->getShape (7);
    const auto down = shapes->getShape (10);

    for (int i = 0; i <= 256; ++i)
    {
        const auto phase = (float) i / 256.0f;
        // Both comparisons are exact. At 0.25 the rising curve gives 0.0717936 and shape 10 must
        // give 1 minus that very float, about 0.9282064, so a separately computed falling curve
        // could fail here by rounding alone.
        EXPECT_EQ (up (phase), shape7 (phase));
        EXPECT_EQ (down (phase), 1.0f - up (phase));
    }
}

TEST_F (WaveShapeLibTest, OvershootingSCurveRisesAndFallsBetweenItsEnds)
{
    const auto shape = shapes->getShape (8);
    // The start values lie outside the range of the shape, so the first sample of each half
    // replaces them.
    auto maxValue = -1.0f, maxPhase = 0.0f;
    auto minValue = 2.0f, minPhase = 0.0f;

    for (int i = 0; i <= 10000; ++i)
    {
        const auto phase = (float) i / 10000.0f;
        const auto value = shape (phase);

        if (phase <= 0.5f && value > maxValue)
        {
            maxValue = value;
            maxPhase = phase;
        }

        if (phase >= 0.5f && value < minValue)
        {
            minValue = value;
            minPhase = phase;
        }
    }

    // The peak and the dip mirror each other about the point (0.5, 0.5): 0.594 + 0.406 = 1 and
    // 0.254 + 0.746 = 1.
    EXPECT_NEAR (maxValue, 0.594f, 1.0e-3f);
    EXPECT_NEAR (maxPhase, 0.254f, 5.0e-3f);
    EXPECT_NEAR (minValue, 0.406f, 1.0e-3f);
    EXPECT_NEAR (minPhase, 0.746f, 5.0e-3f);
}

TEST (WaveShapeLibBezierTest, ZeroSlopeInXNeitherDividesByZeroNorStopsShort)
{
    // Each curve has the same polynomial in x and y, so its y at x is x
    // itself; each has points where dx/dt is 0: t^3 at 0, smoothstep at 0
    // and 1, 4t^3 - 6t^2 + 3t at 0.5 (with a flat stretch around it).
    struct Curve
    {
        float x1, y1, x2, y2;
    };

    for (const auto& curve : { Curve { 0.0f, 0.0f, 0.0f, 0.0f }, Curve { 0.0f, 0.0f, 1.0f, 1.0f }, Curve { 1.0f, 1.0f, 0.0f, 0.0f } })
    {
        for (int i = 0; i <= 256; ++i)
        {
            const auto x = (float) i / 256.0f;
            const auto y = LvQSX2_WaveShapeLib::cubicBezierY (x, curve.x1, curve.y1, curve.x2, curve.y2);
            SCOPED_TRACE ("control points " + std::to_string (curve.x1) + ", " + std::to_string (curve.x2) + " at " + std::to_string (x));
            ASSERT_TRUE (std::isfinite (y));
            // With y equal to x, a slightly wrong parameter on the flat stretch hardly shows here;
            // the next test uses a different y polynomial to expose it.
            EXPECT_NEAR (y, x, 1.0e-4f);
        }
    }
}

TEST (WaveShapeLibBezierTest, ZeroSlopeStillEvaluatesYAtTheRightParameter)
{
    struct Case
    {
        float x, x1, y1, x2, y2, expected;
    };

    // X(t) = 4t^3 - 6t^2 + 3t is flat at t = 0.5 and Y(t) = t^3; just past
    // 0.5 the solution is t = 0.5 + cbrt (2 (x - 0.5)) / 2.
    const Case cases[] = {
        { 0.0f, 0.0f, 0.7f, 0.0f, 0.2f, 0.0f },
        { 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.125f },
        { 0.5001f, 1.0f, 0.0f, 0.0f, 0.0f, 0.1482376f },
        { 1.0f, 0.0f, 0.3f, 1.0f, 0.6f, 1.0f },
    };

    // At x = 0.5 the answer is 0.5^3 = 0.125. At 0.5001 the parameter is 0.5 + cbrt (0.0002) / 2 =
    // 0.52924, whose cube is 0.14824: a step of 0.0001 in x moves y by 0.023, far beyond the
    // tolerance. In the first and last case x has zero slope right at the end point.
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("x " + std::to_string (c.x));
        EXPECT_NEAR (LvQSX2_WaveShapeLib::cubicBezierY (c.x, c.x1, c.y1, c.x2, c.y2), c.expected, 1.0e-4f);
    }
}

TEST (WaveShapeLibSharingTest, AllHoldersShareOneInstance)
{
    // Both holders must be alive together, because the shared object is deleted when its last
    // holder goes.
    juce::SharedResourcePointer<LvQSX2_WaveShapeLib> first;
    juce::SharedResourcePointer<LvQSX2_WaveShapeLib> second;
    EXPECT_EQ (&first.get(), &second.get());
}
