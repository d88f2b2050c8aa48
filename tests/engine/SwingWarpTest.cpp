#include <gtest/gtest.h>

#include "engine/SwingWarp.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/** The warp as a piecewise-linear function, for a swing point c. */
double exactWarp (double x, double c)
{
    const auto e = x * 8.0;
    const auto pair = std::floor (e);
    const auto h = (e - pair) * 2.0;
    const auto w = h < c ? h / c : 1.0 + (h - c) / (2.0 - c);
    return (w + pair * 2.0) / 16.0;
}

std::vector<double> sweep (int points)
{
    std::vector<double> ramp ((size_t) points);

    for (int i = 0; i < points; ++i)
        ramp[(size_t) i] = (double) i / (double) points;

    return ramp;
}
} // namespace

TEST (SwingWarpTest, SwingAmountMapsOntoTheSwingPoint)
{
    struct Case
    {
        double swing;
        double swingPoint;
        double tolerance;
    };

    const Case cases[] = {
        { 0.0, 1.0, 0.0 },
        { 1.0, 1.49, 1e-12 },
        { -1.0, 0.51, 1e-12 },
        { 2.5, 1.49, 1e-12 },
        { -3.0, 0.51, 1e-12 },
        { 0.5, 0.51 + 0.98 * 0.625, 1e-4 }, // (0.25 + 1) / 2 through the 128-point curve
        { -0.5, 0.51 + 0.98 * 0.375, 1e-4 },
        { std::numeric_limits<double>::quiet_NaN(), 1.0, 0.0 },
    };

    SwingWarp warp;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.swing);
        warp.setSwing (c.swing);
        EXPECT_NEAR (warp.getSwingPoint(), c.swingPoint, c.tolerance);
    }
}

TEST (SwingWarpTest, NoSwingLeavesTheRampAsItIs)
{
    SwingWarp warp;
    warp.setSwing (0.0);

    auto ramp = sweep (4000);
    const auto original = ramp;
    warp.apply (ramp.data(), (int) ramp.size());

    for (size_t i = 0; i < ramp.size(); ++i)
        ASSERT_NEAR (ramp[i], original[i], 1e-12) << original[i];
}

TEST (SwingWarpTest, SwingMovesTheSecondStepOfEveryPair)
{
    for (auto swing : { 1.0, -1.0, 0.4, -0.7 })
    {
        SCOPED_TRACE (swing);
        SwingWarp warp;
        warp.setSwing (swing);
        const auto c = warp.getSwingPoint();

        for (int pair = 0; pair < 8; ++pair)
        {
            // Pairs keep their places; the second step of each begins where
            // the input reaches c steps into the pair. Both points are kinks
            // of the warp, which the table rounds off by less than 1e-3.
            const auto offBeat = (pair * 2.0 + c) / 16.0;
            EXPECT_NEAR (warp.warp (pair / 8.0), pair / 8.0, 1e-3) << pair;
            EXPECT_NEAR (warp.warp (offBeat), (pair * 2.0 + 1.0) / 16.0, 1e-3) << pair;
        }

        // Everywhere else the table follows the piecewise-linear warp within
        // its resolution, and never runs backwards.
        auto previous = 0.0;

        for (auto x : sweep (3000))
        {
            const auto y = warp.warp (x);
            ASSERT_NEAR (y, exactWarp (x, c), 1e-3) << x;
            ASSERT_GE (y, previous) << x;
            previous = y;
        }
    }
}

TEST (SwingWarpTest, LateSwingHoldsTheOnBeatLonger)
{
    SwingWarp warp;
    warp.setSwing (1.0);

    // Halfway through the first step of a pair, the warped ramp lags behind.
    EXPECT_LT (warp.warp (1.0 / 32.0), 1.0 / 32.0);

    warp.setSwing (-1.0);
    EXPECT_GT (warp.warp (1.0 / 32.0), 1.0 / 32.0);
}

TEST (SwingWarpTest, InputIsClampedToTheRampRange)
{
    SwingWarp warp;
    warp.setSwing (1.0);

    struct Case
    {
        double input;
        double expected;
    };

    const Case cases[] = {
        { 1.0, 1.0 },
        { 1.7, 1.0 },
        { 513.0, 1.0 },
        { 1.0e9, 1.0 },
        { -0.5, 0.0 },
        { 0.0, 0.0 },
        { std::numeric_limits<double>::quiet_NaN(), 0.0 },
        { std::numeric_limits<double>::infinity(), 1.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.input);
        auto value = c.input;
        warp.apply (&value, 1);
        EXPECT_DOUBLE_EQ (value, c.expected);
    }
}

TEST (SwingWarpTest, WithoutInterpolationTheTablePointIsReturned)
{
    SwingWarp warp;
    warp.setSwing (0.0);
    warp.setInterpolation (false);

    // Just short of table point 2 reads point 1.
    const auto x = 1.999 / (SwingWarp::tableSize - 1);
    EXPECT_NEAR (warp.warp (x), 1.0 / (SwingWarp::tableSize - 1), 1e-12);

    warp.setInterpolation (true);
    EXPECT_NEAR (warp.warp (x), x, 1e-12);
}

TEST (SwingWarpTest, BlockViewWarpsItsFirstChannel)
{
    juce::HeapBlock<char> storage;
    auto block = juce::dsp::AudioBlock<double> (storage, 2, 4);
    block.fill (1.0 / 32.0);

    SwingWarp warp;
    warp.setSwing (1.0);
    warp.apply (block);

    EXPECT_NEAR (block.getSample (0, 3), warp.warp (1.0 / 32.0), 1e-15);
    EXPECT_LT (block.getSample (0, 3), 1.0 / 32.0);
    EXPECT_EQ (block.getSample (1, 3), 1.0 / 32.0);
}

TEST (SwingWarpTest, BlockGivesExactlyTheSingleValues)
{
    // apply carries the table points of one sample over to the next; in
    // whatever order the values come, each must warp exactly as on its own.
    std::vector<double> slow, wrapping, scattered;

    for (int k = 0; k < 600; ++k)
        slow.push_back (0.3 + k / 20000.0);

    for (int k = 0; k < 300; ++k)
        wrapping.push_back (std::fmod (0.97 + k * 0.0031, 1.0));

    for (int k = 0; k <= SwingWarp::tableSize - 1; ++k)
        scattered.push_back ((double) k / (SwingWarp::tableSize - 1));

    scattered.insert (scattered.end(), { 0.5, 0.499, 0.7, 0.001, 1.0, 0.998, 0.999, 1.0, -1.0, 2.0, 0.0,
                                         std::numeric_limits<double>::quiet_NaN(), 0.25, 0.25 });

    for (auto swing : { 1.0, -0.6, 0.0 })
    {
        for (auto interpolate : { true, false })
        {
            SwingWarp warp;
            warp.setSwing (swing);
            warp.setInterpolation (interpolate);

            for (const auto* ramp : { &slow, &wrapping, &scattered })
            {
                SCOPED_TRACE (testing::Message() << "swing " << swing << ", interpolate " << interpolate);
                auto block = *ramp;
                warp.apply (block.data(), (int) block.size());

                for (size_t k = 0; k < block.size(); ++k)
                    ASSERT_EQ (block[k], warp.warp ((*ramp)[k])) << k;
            }
        }
    }
}

TEST (SwingWarpTest, AWarpMovedToAnotherSwingWarpsAsANewOneWould)
{
    // One warp keeps the swing it was set to and the table points it read
    // last; moved from swing to swing, and back, it must read as a new one.
    const double swings[] = { 0.45, 0.45, -0.7, 0.0, 1.0, 0.45, -0.0, 0.3 };
    SwingWarp moving;
    juce::Random random (3);

    for (int k = 0; k < 4000; ++k)
    {
        const auto swing = swings[(k / 7) % 8];
        const auto x = k % 3 == 0 ? random.nextDouble() : 0.4 + (k % 50) * 1.0e-4;

        moving.setSwing (swing);
        SwingWarp fresh;
        fresh.setSwing (swing);

        ASSERT_EQ (moving.getSwingPoint(), fresh.getSwingPoint()) << "swing " << swing;
        ASSERT_EQ (moving.warp (x), fresh.warp (x)) << "swing " << swing << ", value " << x;
    }
}
