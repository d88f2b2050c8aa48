#include "engine/LvQSX2_ChainerClock.h"
#include "engine/LvQSX2_ChainerClockSet.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2GridModeChainerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
constexpr double clockSampleRate = 48000.0;
constexpr int clockBeat = 24000; // at 120 BPM

/** One clock of chainer 1 on a buffer of its own, run block by block along
    a song position that moves at the model's tempo. */
struct ClockFixture : public ::testing::Test
{
    ClockFixture()
    {
        chainers.initParamKeys();
        global.bpm = 120.0;
        buffer.resize ((size_t) maxBlock);
        clock.prepare ({ clockSampleRate, (juce::uint32) maxBlock, 2 });
        clock.setPhaseView (buffer.data(), maxBlock);
    }

    /** One block at the current position; returns its result with start -1 when no step started. */
    LvQSX2_ChainerClock::Result run (int n, bool loopWrapArmed = false)
    {
        result.start = -1;
        global.chainerCatchUp.fill (-1.0);
        clock.process (result, ppq, loopWrapArmed, n);
        ppq += n * juce::jmax ((double) global.bpm, 5.0) / 60.0 / clockSampleRate;
        position += n;
        return result;
    }

    /** The absolute samples at which chainer steps started over `total` samples. */
    std::vector<std::pair<juce::int64, int>> runSteps (juce::int64 total, int blockSize)
    {
        std::vector<std::pair<juce::int64, int>> steps;

        while (position < total)
        {
            const auto blockStart = position;

            if (const auto r = run (blockSize); r.start >= 0 && blockStart + r.start < total)
                steps.push_back ({ blockStart + r.start, r.slot });
        }

        return steps;
    }

    static constexpr int maxBlock = 8192;
    Qsx2GlobalData global;
    Qsx2GridModeChainerData chainers;
    LvQSX2_ChainerClock clock { global, chainers, 0 };
    std::vector<double> buffer;
    LvQSX2_ChainerClock::Result result;
    double ppq = 0.0;
    juce::int64 position = 0;
};
} // namespace

TEST_F (ClockFixture, DefaultStepsChangeEveryBeatFiveSamplesLate)
{
    for (const auto blockSize : { 64, 512, 4096 })
    {
        SCOPED_TRACE (blockSize);
        ppq = 0.0;
        position = 0;
        clock.reset();

        const auto steps = runSteps (5 * clockBeat, blockSize);
        const std::vector<std::pair<juce::int64, int>> expected { { 5, 0 }, { clockBeat + 5, 1 }, { 2 * clockBeat + 5, 2 }, { 3 * clockBeat + 5, 3 }, { 4 * clockBeat + 5, 0 } };
        EXPECT_EQ (steps, expected);
    }
}

TEST_F (ClockFixture, DirectionsTurnTheCountIntoChainerSteps)
{
    struct Case
    {
        int dir;
        std::vector<int> steps;
    };

    const Case cases[] {
        { 0, { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1 } },
        { 1, { 3, 2, 1, 0, 3, 2, 1, 0, 3, 2 } },
        { 2, { 0, 1, 2, 3, 2, 1, 0, 1, 2, 3 } },
        { 3, { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dir);
        clock.reset();
        std::vector<int> steps;

        for (int count = 0; count < (int) c.steps.size(); ++count)
            steps.push_back (clock.chainerOrder (count, c.dir, 4, 0));

        EXPECT_EQ (steps, c.steps);
    }

    // A length of 2 has a ping-pong cycle of 2, and the wrapped cycles keep counting.
    EXPECT_EQ (clock.chainerOrder (1, 2, 2, 0), 1);
    EXPECT_EQ (clock.chainerOrder (0, 2, 2, 1), 0);
    EXPECT_EQ (clock.chainerOrder (2, 0, 3, 1), (2 + 128) % 3);
}

TEST_F (ClockFixture, RandomWithoutRepetitionPlaysEveryStepOncePerRound)
{
    for (const auto length : { 2, 5, 128 })
    {
        SCOPED_TRACE (length);
        clock.reset();

        for (int round = 0; round < 3; ++round)
        {
            std::vector<int> steps;

            for (int count = 0; count < length; ++count)
                steps.push_back (clock.chainerOrder (count, 5, length, 0));

            std::sort (steps.begin(), steps.end());

            for (int i = 0; i < length; ++i)
                EXPECT_EQ (steps[(size_t) i], i);
        }
    }

    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE (juce::isPositiveAndBelow (clock.chainerOrder (i, 4, 6, 0), 6));
}

TEST_F (ClockFixture, TempoIsTakenAsAtLeastFiveBpm)
{
    const auto incrementAt = [this] (double bpm)
    {
        global.bpm = bpm;
        ppq = 0.0;
        run (64);
        return clock.getIncrement();
    };

    const auto atFloor = incrementAt (5.0);
    EXPECT_GT (atFloor, 0.0);

    for (const auto bpm : { 0.0, -120.0, 1.0, std::numeric_limits<double>::quiet_NaN() })
    {
        SCOPED_TRACE (bpm);
        EXPECT_EQ (incrementAt (bpm), atFloor);
        EXPECT_DOUBLE_EQ (clock.getSamplesPerBeat(), clockSampleRate * 12.0);
    }

    // The ramp a block renders ends where the next block's song position puts it.
    global.bpm = 0.0;
    ppq = 3.3;
    run (4096);
    const auto rendered = clock.getPhase();
    run (1);
    EXPECT_NEAR (clock.getPhase(), rendered + clock.getIncrement(), 1.0e-12);
}

TEST_F (ClockFixture, StepsTakeEffectPerSpeed)
{
    struct Case
    {
        int speed;
        juce::int64 stepLength;
    };

    for (const auto& c : { Case { 0, 4 * clockBeat }, Case { 1, 2 * clockBeat }, Case { 3, clockBeat / 2 }, Case { 4, clockBeat / 4 } })
    {
        SCOPED_TRACE (c.speed);
        chainers.setParam ("chner1_spd", (float) c.speed);
        ppq = 0.0;
        position = 0;
        clock.reset();

        const auto steps = runSteps (3 * c.stepLength, 512);
        ASSERT_EQ (steps.size(), 3u);

        for (size_t k = 0; k < steps.size(); ++k)
            EXPECT_EQ (steps[k].first, (juce::int64) k * c.stepLength + 5);
    }
}

TEST_F (ClockFixture, HostSyncCountsFromTheSongStartAtEverySpeed)
{
    // Chainer length 8 divides the 128-step count, so a start anywhere
    // meets the count that playing from the song start reaches.
    chainers.setParam ("chner1_size", 6.0f);

    struct Case
    {
        int speed;
        int step;
    };

    // At 37.4 beats: 9, 18, 37, 74 and 149 whole clock steps gone.
    for (const auto& c : { Case { 0, 1 }, Case { 1, 2 }, Case { 2, 5 }, Case { 3, 2 }, Case { 4, 5 } })
    {
        SCOPED_TRACE (c.speed);
        chainers.setParam ("chner1_spd", (float) c.speed);

        global.hostSync = true;
        ppq = 37.4;
        clock.reset();
        EXPECT_EQ (run (512).slot, c.step);

        // Played through from the song start, the chainer stands on the same step.
        ppq = 0.0;
        position = 0;
        clock.reset();
        int last = -1;

        while (ppq + 512 * 120.0 / 60.0 / clockSampleRate <= 37.4)
            if (const auto r = run (512); r.start >= 0)
                last = r.slot;

        EXPECT_EQ (last, c.step);

        global.hostSync = false;
        ppq = 37.4;
        clock.reset();
        EXPECT_EQ (run (512).slot, 0);
    }
}

TEST_F (ClockFixture, AStepThatBeganBeforeTheBlockStartsWhereItWouldStand)
{
    // The clock step at 24000 lies in the last 6 samples of a block ending at 24003.
    ppq = 0.0;
    runSteps (24003 - 3003, 3000);
    ASSERT_EQ (position, 21000);
    EXPECT_EQ (run (3003).start, -1);

    const auto r = run (512);
    EXPECT_EQ (r.start, 5);
    EXPECT_EQ (r.slot, 1);

    // Three samples of the step are gone: three samples of a block ramp that
    // rises by 0.25 over a beat.
    EXPECT_NEAR (global.chainerCatchUp[0], 3.0 * 0.25 / clockBeat, 1.0e-12);

    // A step found on the first sample that also began there has nothing to catch up.
    const auto fresh = runSteps (2 * clockBeat - 512, 512);
    ASSERT_EQ (fresh.size(), 0u);
    clock.reset();
    ppq = 2.0;
    position = 2 * clockBeat;
    EXPECT_EQ (run (512).start, 5);
    EXPECT_EQ (global.chainerCatchUp[0], 0.0);
}

TEST_F (ClockFixture, ShortBlocksAndTheEndOfAStepTakeNoStep)
{
    // Blocks of 6 samples or fewer never take a step.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ (run (6).start, -1);

    // The step is still there in the next longer block.
    EXPECT_EQ (run (64).start, 5);

    // A block whose last sample stands in the last 2 % of its clock step
    // leaves the step to the next block.
    clock.reset();
    ppq = 1.0 - 0.015;
    EXPECT_EQ (run (100).start, -1);
    ppq = 1.0 - 0.025;
    EXPECT_EQ (run (100).start, 5);

    // So does a loop that is about to wrap.
    clock.reset();
    ppq = 2.0;
    EXPECT_EQ (run (512, true).start, -1);
    EXPECT_EQ (run (512).start, 5);
}

TEST_F (ClockFixture, ASpeedChangeTakesNoStepOfItsOwn)
{
    ppq = 0.0;
    runSteps (clockBeat / 2, 512);

    // Speed 3 puts the ramp just inside clock step 1 of its shorter cycle.
    chainers.setParam ("chner1_spd", 3.0f);
    EXPECT_EQ (run (512).start, -1);
    EXPECT_FALSE ((bool) chainers.chainers[0].speedChanged);

    // Its next clock step begins at beat 1.
    const auto steps = runSteps (clockBeat + 1000, 512);
    ASSERT_EQ (steps.size(), 1u);
    EXPECT_EQ (steps[0].first, clockBeat + 5);
    EXPECT_EQ (steps[0].second, 1);
}

TEST_F (ClockFixture, TheCountGoesOnAfterTheRampWrapsFromAnyStep)
{
    // The MIDI trigger holds the clock over the wrap at beat 16.
    global.midiTrigOn = true;
    global.midiTrigGate = 1;
    ppq = 14.0;
    run (512);
    EXPECT_EQ (result.slot, 2);

    global.midiTrigGate = 0;
    runSteps (position + 3 * clockBeat, 512);

    // Back in clock step 1 of the next cycle, the gate opens again.
    global.midiTrigGate = 1;
    const auto r = run (512);
    EXPECT_EQ (r.start, 5);
    EXPECT_EQ (r.slot, 3);
}

TEST (ChainerClockSet, ClocksThatShareARampRunAsClocksOfTheirOwnWould)
{
    // Clocks of the set that run at one speed share its ramp; each clock
    // here has a twin that runs alone. Blocks of every length, stretches
    // without a song position (the clocks run on from their own phase),
    // tempo and speed changes.
    constexpr int maxBlock = 700;
    constexpr int numClocks = LvQSX2_ChainerClockSet::numClocks;
    Qsx2GlobalData global;
    Qsx2GridModeChainerData chainers;
    chainers.initParamKeys();
    global.bpm = 120.0;

    for (int c = 0; c < numClocks; ++c)
        chainers.chainers[(size_t) c].snapshots[0].speed = c % 3 + 1;

    const juce::dsp::ProcessSpec spec { clockSampleRate, (juce::uint32) maxBlock, 2 };
    LvQSX2_ChainerClockSet set (global, chainers);
    juce::AudioBuffer<double> phases (numClocks, maxBlock);
    set.setAudioBlock (juce::dsp::AudioBlock<double> (phases));
    set.prepare (spec);

    std::vector<std::unique_ptr<LvQSX2_ChainerClock>> alone;
    std::vector<double> buffer ((size_t) maxBlock);

    for (int c = 0; c < numClocks; ++c)
    {
        alone.push_back (std::make_unique<LvQSX2_ChainerClock> (global, chainers, c));
        alone.back()->prepare (spec);
        alone.back()->setPhaseView (buffer.data(), maxBlock);
    }

    std::array<int, numClocks> slot, start, speed;
    slot.fill (-1);
    speed.fill (2);
    std::vector<LvQSX2_ChainerClock::Result> results ((size_t) numClocks);
    juce::Random random (17);
    auto ppq = 0.0;
    auto steps = 0;

    for (int block = 0; block < 4000; ++block)
    {
        if (block % 700 == 350)
            global.bpm = 60.0 + random.nextInt (140);

        // Without a song position clock 5 moves on at the speed of clocks
        // 3 and 6 for a while, then at its own again, apart from clocks 2 and 8.
        if (block == 800 || block == 900)
            chainers.chainers[4].snapshots[0].speed = block == 800 ? 3 : 2;

        if (block == 1500)
            chainers.chainers[4].snapshots[0].speed = 4;

        const auto n = 1 + random.nextInt (maxBlock);
        const auto hostPpq = (block / 250) % 4 == 3 ? -1.0 : ppq;

        start.fill (-1);
        set.process (slot, start, speed, hostPpq, false, n);

        for (int c = 0; c < numClocks; ++c)
        {
            auto& r = results[(size_t) c];
            r.start = -1;
            alone[(size_t) c]->process (r, hostPpq, false, n);
            steps += r.start >= 0 ? 1 : 0;

            ASSERT_EQ (start[(size_t) c], r.start) << "clock " << c << ", block " << block;
            ASSERT_EQ (slot[(size_t) c], r.slot) << "clock " << c << ", block " << block;
            ASSERT_EQ (speed[(size_t) c], r.speed);
            ASSERT_EQ (set.getClock (c).getPhase(), alone[(size_t) c]->getPhase()) << "clock " << c << ", block " << block;
            ASSERT_EQ (set.getClock (c).getIncrement(), alone[(size_t) c]->getIncrement());
        }

        ppq += n * global.bpm / 60.0 / clockSampleRate;
    }

    EXPECT_GT (steps, 500);
}
