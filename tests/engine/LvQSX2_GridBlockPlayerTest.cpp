/*
 * Checks when a block's steps start and in what order, by driving one player through consecutive
 * host blocks. The fixture turns each reported offset into a sample counted from the start of the
 * run, and the tests compare these with worked-out positions. Test and player share one global
 * settings object, so tempo, swing and humanize can change between calls. A player is prepared,
 * then restarted, and given a later phase only after that restart. The last test compares two
 * replays of the same seeds instead of fixed positions.
 */
#include "engine/EngineSeeds.h"
#include "engine/LvQSX2_GridBlockPlayer.h"
#include "model/GridRecords.h"
#include "model/Qsx2GlobalData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double playerSampleRate = 48000.0;

/** One block player at 120 BPM, chainer speed 2 (a chainer step of one
    beat, 24000 samples), run host block by host block from its start. */
struct BlockFixture : public ::testing::Test
{
    BlockFixture()
    {
        global.bpm = 120.0;
        // Sized before data() is taken, because a later resize could move the storage and leave
        // the player with a stale pointer.
        buffer.resize ((size_t) maxBlock);
        player.prepare ({ playerSampleRate, (juce::uint32) maxBlock, 2 }, buffer.data(), maxBlock);
        player.restart();
    }

    struct Played
    {
        juce::int64 sample;
        int step;

        bool operator== (const Played& other) const { return sample == other.sample && step == other.step; }
    };

    /** Every step that starts within `total` samples, in host blocks of blockSize. */
    std::vector<Played> play (juce::int64 total, int blockSize)
    {
        std::vector<Played> played;

        // Carries on from wherever the player stands, so a second run needs restart() first. The
        // last host block may pass `total`: 24000 samples in blocks of 512 take 47 calls and end
        // at 24064.
        for (juce::int64 start = 0; start < total; start += blockSize)
            if (const auto s = player.step (group, 0, 2, blockSize); s.changed)
                played.push_back ({ start + s.sample, s.step });

        return played;
    }

    static std::vector<juce::int64> samplesOf (const std::vector<Played>& played)
    {
        std::vector<juce::int64> samples;

        for (const auto& p : played)
            samples.push_back (p.sample);

        return samples;
    }

    static constexpr int maxBlock = 8192;
    Qsx2GlobalData global;
    GridStepGroup group;
    std::vector<double> buffer;
    // Declared after `global`, so the settings it refers to are built before it and destroyed
    // after it.
    LvQSX2_GridBlockPlayer player { global, 0 };
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace that
// holds BlockFixture.
std::ostream& operator<< (std::ostream& os, const BlockFixture::Played& p)
{
    return os << "{" << p.sample << ", " << p.step << "}";
}
} // namespace

TEST_F (BlockFixture, PositionsSplitTheChainerStepAndTheBlockStaysOnItsLast)
{
    group.size = 3;
    // Size counts from zero: 3 means four steps of 24000 / 4 = 6000 samples. The run lasts three
    // chainer steps, yet nothing may follow the step at 18000.
    const auto played = play (3 * 24000, 512);
    const std::vector<Played> expected { { 0, 0 }, { 6000, 1 }, { 12000, 2 }, { 18000, 3 } };
    EXPECT_EQ (played, expected);
    EXPECT_EQ (player.getCurrentPosition(), 3);
    EXPECT_EQ (player.getSamplesPerStep(), 6000.0);
}

TEST_F (BlockFixture, DirectionsOrderTheSteps)
{
    group.size = 3;
    group.dir = 1;
    EXPECT_EQ (play (24000, 512), (std::vector<Played> { { 0, 3 }, { 6000, 2 }, { 12000, 1 }, { 18000, 0 } }));

    // Random without repetition plays each step once, and shuffles anew at every restart.
    group.size = 7;
    group.dir = 3;
    std::vector<std::vector<int>> orders;

    for (int round = 0; round < 8; ++round)
    {
        player.restart();
        std::vector<int> steps;

        for (const auto& p : play (24000, 512))
            steps.push_back (p.step);

        // Stored before the sort below, which would otherwise make every round's order look alike.
        orders.push_back (steps);
        std::sort (steps.begin(), steps.end());
        EXPECT_EQ (steps, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    }

    // Fails only if all eight orders are the same; some rounds may repeat.
    EXPECT_NE (std::count (orders.begin(), orders.end(), orders.front()), (long) orders.size());

    group.dir = 2;

    for (int round = 0; round < 4; ++round)
    {
        player.restart();

        for (const auto& p : play (24000, 512))
            EXPECT_TRUE (juce::isPositiveAndBelow (p.step, 8));
    }
}

TEST_F (BlockFixture, OneStepPerHostBlockPlaysTheLastPositionAtTheFirstBoundary)
{
    // Eight steps of 3000 samples in host blocks of 8192.
    group.size = 7;
    // At most one step is reported per host block. The block from 8192 to 16383 holds the
    // boundaries 9000, 12000 and 15000 of steps 3, 4 and 5, so step 5 is reported at 9000 and the
    // two before it are dropped.
    const std::vector<Played> expected { { 0, 2 }, { 9000, 5 }, { 18000, 7 } };
    EXPECT_EQ (play (24000, 8192), expected);
}

TEST_F (BlockFixture, SwingDelaysTheSecondStepOfEachPair)
{
    group.size = 3;
    global.swing = 1.0; // swing point 1.49 steps into each pair

    // Where the warped ramp crosses each step boundary, one sample at a time.
    SwingWarp warp;
    warp.setSwing (1.0);
    std::vector<juce::int64> crossings;
    int position = -1;

    for (juce::int64 k = 0; k < 24000; ++k)
    {
        // The ramp spans 96000 samples, or 16 steps of 6000. Without swing, k = 5999 gives 6000 /
        // 96000 * 15.9995, just under 1, and k = 6000 gives just over 1, so step 1 starts at
        // exactly 6000. A factor of 16 would put it one sample early.
        const auto p = juce::jmin ((int) std::floor (warp.warp ((double) (k + 1) / 96000.0) * 15.9995), 3);

        if (p != position)
        {
            crossings.push_back (k);
            position = p;
        }
    }

    const auto samples = samplesOf (play (24000, 512));
    EXPECT_EQ (samples, crossings);
    ASSERT_EQ (samples.size(), 4u);
    EXPECT_NEAR ((double) samples[1], 1.49 * 6000.0, 200.0);
    EXPECT_NEAR ((double) samples[3], 12000.0 + 1.49 * 6000.0, 200.0);

    // The track's swing switch turns it off.
    global.swingOn[0] = false;
    player.restart();
    EXPECT_EQ (samplesOf (play (24000, 512)), (std::vector<juce::int64> { 0, 6000, 12000, 18000 }));
}

TEST_F (BlockFixture, AStepsShiftMovesItByUpToAlmostHalfAStep)
{
    struct Case
    {
        float shift;
        juce::int64 second;
    };

    // 0.03 of the ramp is 2880 samples; the curve squares the shift.
    for (const auto& c : { Case { 100.0f, 8880 }, Case { -100.0f, 3120 }, Case { 50.0f, 6720 }, Case { 0.0f, 6000 }, Case { 400.0f, 8880 } })
    {
        // Half the shift gives a quarter of the delay: 0.5 * 0.5 * 2880 = 720, hence 6720. A shift
        // of 400 lands where 100 does, so it is limited, and the step after the shifted one must
        // stay at 12000.
        SCOPED_TRACE (c.shift);
        group.shift[1] = c.shift;
        player.restart();
        const auto samples = samplesOf (play (24000, 512));
        ASSERT_EQ (samples.size(), 4u);
        EXPECT_NEAR ((double) samples[1], (double) c.second, 2.0);
        EXPECT_EQ (samples[2], 12000);
    }
}

TEST_F (BlockFixture, HumanizeJittersEveryStepButTheFirst)
{
    group.size = 3;
    global.humanize = 1.0;
    global.humanizeOn[0] = true;
    // Gathered over all rounds, since a single draw may land on the plain position; without it a
    // player that ignores humanize would pass.
    bool moved = false;

    for (int round = 0; round < 20; ++round)
    {
        player.restart();
        const auto samples = samplesOf (play (24000, 64));
        ASSERT_EQ (samples.size(), 4u);
        EXPECT_EQ (samples[0], 0);

        for (size_t k = 1; k < samples.size(); ++k)
        {
            // At most 1/128 of the ramp: 750 samples.
            EXPECT_LE (std::abs ((double) samples[k] - 6000.0 * (double) k), 750.0);
            moved = moved || samples[k] != 6000 * (juce::int64) k;
        }
    }

    EXPECT_TRUE (moved);
}

TEST_F (BlockFixture, TempoIsTakenAsAtLeastFiveBpm)
{
    group.size = 3;
    global.bpm = 5.0;
    player.step (group, 0, 2, 64);
    const auto atFloor = player.getIncrement();
    EXPECT_GT (atFloor, 0.0);

    // All three must act as 5 BPM, where a beat lasts 12 seconds and a quarter of it 144000
    // samples. NaN needs its own case because every ordered comparison with it is false.
    for (const auto bpm : { 0.0, -120.0, std::numeric_limits<double>::quiet_NaN() })
    {
        SCOPED_TRACE (bpm);
        global.bpm = bpm;
        const auto before = player.getPhase();
        player.step (group, 0, 2, 64);
        EXPECT_EQ (player.getIncrement(), atFloor);
        EXPECT_GT (player.getPhase(), before);
        EXPECT_DOUBLE_EQ (player.getSamplesPerStep(), playerSampleRate * 12.0 * 0.25);
    }
}

TEST_F (BlockFixture, ASpeedAndSizeChangeTheStepLength)
{
    struct Case
    {
        int size;
        int speed;
        double samplesPerStep;
    };

    // Speed 0 makes a chainer step of 96000 samples, speed 2 of 24000 and speed 4 of 6000, shared
    // by size + 1 steps. Size 6 uses 0.142 rather than 1/7: seven steps of 3408 samples end 144
    // short of the chainer step.
    for (const auto& c : { Case { 3, 2, 6000.0 }, Case { 7, 2, 3000.0 }, Case { 0, 0, 96000.0 }, Case { 1, 4, 3000.0 }, Case { 3, 4, 1500.0 }, Case { 6, 2, 24000.0 * 0.142 } })
    {
        group.size = c.size;
        player.restart();
        player.step (group, 0, c.speed, 512);
        EXPECT_DOUBLE_EQ (player.getSamplesPerStep(), c.samplesPerStep) << c.size << " " << c.speed;
    }
}

TEST_F (BlockFixture, ABlockStartedLateBeginsFromItsCatchUpPhase)
{
    group.size = 3;
    // Half of the first step has already gone by, so it is reported at once and step 1 follows
    // after the remaining 3000 samples.
    player.setPhase (3000.0 / 96000.0);
    const auto played = play (24000, 512);
    EXPECT_EQ (samplesOf (played), (std::vector<juce::int64> { 0, 3000, 9000, 15000 }));
}

TEST (GridBlockPlayerQuietBlocks, SkippingThemPlaysWhatWorkingOutEveryBlockPlays)
{
    // A block that cannot reach a new position only counts its samples;
    // whatever it skips must come out the same as working out every block.
    // Each case runs twice from the same seeds, with and without the skip,
    // through ragged host blocks, a size, tempo, swing and shift change a
    // third of the way, restarts and a catch-up start.
    struct Case
    {
        juce::int64 seed;
        double bpm;
        int size;
        int speed;
        double swing;
        bool humanize;
        float shift;
        std::vector<int> blockSizes;
    };

    const std::vector<Case> cases {
        { 11, 120.0, 3, 2, 0.0, false, 0.0f, { 64 } },
        { 12, 132.0, 7, 2, 0.45, true, 35.0f, { 1, 37, 64, 512 } },
        { 13, 61.0, 0, 0, -0.7, true, -100.0f, { 4096, 3, 700 } },
        { 14, 174.0, 5, 4, 1.0, false, 100.0f, { 128, 129 } },
        { 15, 4.0, 2, 1, 0.3, true, -20.0f, { 8192, 5 } },
        { 16, 97.0, 6, 3, 0.0, true, 60.0f, { 37 } },
    };

    constexpr int maxBlock = 8192;
    std::vector<double> buffer ((size_t) maxBlock);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.seed);

        const auto run = [&] (bool skip)
        {
            Qsx2GlobalData global;
            global.bpm = c.bpm;
            global.swing = c.swing;
            global.swingOn[2] = c.swing != 0.0;
            global.humanize = 0.8;
            global.humanizeOn[2] = c.humanize;

            GridStepGroup group;
            group.size = c.size;
            // The seeds 11 to 16 cover all four directions this way.
            group.dir = (int) (c.seed % 4);

            for (size_t i = 0; i < 8; ++i)
                group.shift[i] = c.shift * (float) ((int) i % 3 - 1);

            // Begins before the player is built and ends after its last step, so both runs of a
            // case see the same seeds throughout.
            EngineSeeds::beginReplay (c.seed);
            LvQSX2_GridBlockPlayer player { global, 0 };
            player.setSkipsQuietBlocks (skip);
            player.prepare ({ 48000.0, (juce::uint32) maxBlock, 2 }, buffer.data(), maxBlock);
            player.restart();

            std::vector<double> trace;
            juce::int64 at = 0;

            for (int b = 0; b < 3000; ++b)
            {
                if (b == 1000)
                {
                    // The modulo keeps the size within 0 to 7; size 5, for example, becomes 0.
                    group.size = (c.size + 3) % 8;
                    global.bpm = c.bpm * 1.5;
                    global.swing = -c.swing;
                    group.shift[1] = -c.shift;
                }

                if (b % 450 == 449)
                    player.restart();

                if (b == 2300)
                {
                    player.restart();
                    player.setPhase (0.1);
                }

                const auto n = c.blockSizes[(size_t) b % c.blockSizes.size()];
                const auto s = player.step (group, 2, c.speed, n);

                if (s.changed)
                    trace.insert (trace.end(), { (double) (at + s.sample), (double) s.step, s.samplesPerStep });

                at += n;

                // Phases sampled between steps catch a skip that drifts without yet moving a step;
                // they are compared exactly.
                if (b % 97 == 0)
                    trace.push_back (player.getPhase());
            }

            trace.push_back (player.getPhase());
            trace.push_back ((double) player.getCurrentPosition());
            EngineSeeds::endReplay();
            return trace;
        };

        const auto general = run (false);
        EXPECT_EQ (run (true), general);
        // The phases and the final position make up 33 entries whatever plays, so passing 60 takes
        // at least ten reported steps of three entries each.
        EXPECT_GT (general.size(), 60u);
    }
}
