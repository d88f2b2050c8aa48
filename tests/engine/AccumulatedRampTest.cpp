/*
 * Checks AccumulatedRamp's jump-ahead functions against a plain loop that adds the increment one
 * step at a time, and asks for identical doubles rather than close ones. loopRamp builds the
 * reference through addOnce, so advance, additionsUntilWrap and firstReaching are all measured
 * against the same single-step rule. Entry i of a reference holds the value after i + 1 additions,
 * which is why counts are one higher than indices throughout.
 */
#include "engine/AccumulatedRamp.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <vector>

namespace
{
using AccumulatedRamp::End;

/** The loop the clocks used to run, value by value. */
std::vector<double> loopRamp (double p, double increment, int count, End end)
{
    std::vector<double> values;

    for (int i = 0; i < count; ++i)
    {
        p = AccumulatedRamp::addOnce (p, increment, end);
        values.push_back (p);
    }

    return values;
}
} // namespace

TEST (AccumulatedRamp, EveryValueMatchesTheLoopToTheLastBit)
{
    struct Case
    {
        double start;
        double increment;
        int count;
        End end;
    };

    std::vector<Case> cases {
        { 0.0, 1.0 / 3000.0, 9000, End::wrap },                        // from exactly 0, three wraps
        { 0.999, 2.5e-5, 4096, End::wrap },                             // wraps early in the block
        { 0.2, 1.0e-7, 4096, End::wrap },                               // slow ramp
        { 0.0, 1.0e-9, 4096, End::wrap },                               // slowest clock, many binades
        { 0.7, 3.0e-4, 4096, End::hold },                               // reaches 1 and holds
        { 0.0, (double) (float) (1.0 / 96000.0), 4096, End::wrap },     // a float-rounded step
        { 0.5, std::ldexp (3.0, -54), 4096, End::wrap },                // half-way increments: ties to even
        { 0.25, std::ldexp (1.0, -60), 100, End::wrap },                // rounds back to p every time
    };

    juce::Random random (51);

    // The count is 1 to 5000 and so never 0, which keeps expected.back() valid below. Wrap and
    // hold alternate.
    for (int k = 0; k < 200; ++k)
        cases.push_back ({ random.nextDouble(), random.nextDouble() * 1.0e-3 + 1.0e-10, 1 + random.nextInt (5000),
                           k % 2 == 0 ? End::wrap : End::hold });

    for (const auto& c : cases)
    {
        const auto expected = loopRamp (c.start, c.increment, c.count, c.end);

        // The stride grows with i (0, 1, 2 and so on up to 7, then 9, 11), so early values are
        // checked densely and long ramps stay cheap. It can step over the last value, hence the
        // separate check after the loop.
        for (int i = 0; i < c.count; i += 1 + i / 7)
            ASSERT_EQ (AccumulatedRamp::advance (c.start, c.increment, i + 1, c.end), expected[(size_t) i])
                << "start " << c.start << ", increment " << c.increment << ", after " << i + 1;

        ASSERT_EQ (AccumulatedRamp::advance (c.start, c.increment, c.count, c.end), expected.back());

        if (c.end == End::wrap)
        {
            // count + 1 stands for "no wrap within count additions". With a positive increment
            // only a wrap makes a value smaller than the one before; a ramp that rounds back to
            // itself stays equal and does not count.
            std::int64_t firstWrap = c.count + 1;
            auto before = c.start;

            for (int i = 0; i < c.count; ++i)
            {
                if (expected[(size_t) i] < before)
                {
                    firstWrap = i + 1;
                    break;
                }

                before = expected[(size_t) i];
            }

            EXPECT_EQ (AccumulatedRamp::additionsUntilWrap (c.start, c.increment, c.count), firstWrap)
                << "start " << c.start << ", increment " << c.increment;
        }
    }
}

TEST (AccumulatedRamp, FirstReachingFindsTheFirstValueAtOrPastAThreshold)
{
    const auto start = 0.123;
    const auto increment = 7.7e-5;
    const auto values = loopRamp (start, increment, 4000, End::hold);

    for (const auto threshold : { 0.123, 0.2, 0.31415, 0.4, 0.999 })
    {
        // 4001, one past the searched range, is the answer when nothing reaches the threshold. The
        // ramp ends near 0.431, so 0.999 takes this path, while 0.123 is met by the first
        // addition.
        std::int64_t expected = 4001;

        for (int i = 0; i < 4000; ++i)
        {
            if (values[(size_t) i] >= threshold)
            {
                expected = i + 1;
                break;
            }
        }

        EXPECT_EQ (AccumulatedRamp::firstReaching (start, increment, 1, 4000, End::hold,
                                                   [threshold] (double v) { return v >= threshold; }),
                   expected)
            << threshold;
    }
}
