/*
 * Drives the whole processor through a simulated host play head and checks when the engine starts,
 * restarts or stops its mode engine. The fixture installs a counting pattern as mode engine 0.
 * Each test sets the play head, runs blocks, since it is the block that reads the play head, and
 * then looks at the pattern's counters and the shared global data.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
struct EngineFixture : public ::testing::Test
{
    // The pattern is declared after the harness and so is destroyed before it; the destructor body
    // below clears the pointer while both still exist.
    EngineFixture() { harness.processor.engine.setModeEngine (0, &pattern); }
    ~EngineFixture() override { harness.processor.engine.setModeEngine (0, nullptr); }

    ProcessorHarness harness { 48000.0, 480 };
    PatternModeEngine pattern;
    LvQSX2_MainEngine& engine = harness.processor.engine;
    Qsx2GlobalData& global = harness.processor.globalData;
};
} // namespace

TEST_F (EngineFixture, AJumpOfMoreThanOneBeatRestartsThePositions)
{
    harness.play (16.0);
    harness.runBlock();
    const auto before = pattern.restarts;

    struct Case
    {
        double to;
        bool restarts;
    };

    // The play head advances 0.02 beats per block of 480 samples at 120 BPM.
    for (const auto& c : { Case { 17.0, false }, Case { 40.0, true }, Case { 39.0, false }, Case { 10.0, true } })
    {
        const auto count = pattern.restarts;
        const auto previous = (double) global.lastHostPpq;
        // Distance counts in both directions: 17 to 40 and 39 to 10 restart, while 16 to 17 and 40
        // to 39, about one beat each, do not.
        harness.playHead.info.setPpqPosition (previous + (c.to - previous));
        harness.runBlock();
        EXPECT_EQ (pattern.restarts > count, c.restarts) << "to " << c.to << " from " << previous;
    }

    EXPECT_GT (pattern.restarts, before);
}

TEST_F (EngineFixture, StartNearBeatWaitsForABlockCloseToABeat)
{
    engine.startNearBeat = true;

    struct Case
    {
        double ppq;
        bool runs;
    };

    // Starting 0.05 past the beat is close enough, 0.095 is not. The stopped block in each round
    // makes every case a fresh start.
    for (const auto& c : { Case { 3.5, false }, Case { 4.095, false }, Case { 4.05, true } })
    {
        harness.stop();
        harness.runBlock();
        harness.play (c.ppq);
        const auto processed = pattern.processed;
        harness.runBlock();
        EXPECT_EQ (pattern.processed > processed, c.runs) << c.ppq;
        EXPECT_EQ ((bool) global.playing, c.runs) << c.ppq;
    }
}

TEST_F (EngineFixture, NegativeOrMissingPositionsCountAsStopped)
{
    harness.play (-2.0);
    harness.runBlock();
    EXPECT_FALSE ((bool) global.playing);

    harness.play (0.0);
    harness.playHead.present = false;
    harness.runBlock();
    EXPECT_FALSE ((bool) global.playing);
    EXPECT_EQ (pattern.processed, 0);
}

TEST_F (EngineFixture, TempoIsFlooredForTheBeatFactor)
{
    struct Case
    {
        double bpm;
        double beatFactor;
    };

    harness.play();

    for (const auto& c : { Case { 5.0, 1.0 / 10.0 }, Case { 0.0, 1.0 / 10.0 }, Case { 120.0, 1.0 / 120.0 } })
    {
        harness.playHead.info.setBpm (c.bpm);
        harness.runBlock();
        // The shared tempo keeps the host's raw value; the floor of 10 shows in the beat factor,
        // which would otherwise divide by 0.
        EXPECT_DOUBLE_EQ ((double) global.bpm, c.bpm);
        EXPECT_DOUBLE_EQ ((double) global.beatFactor, c.beatFactor);
    }

    EXPECT_NEAR (engine.recorders[0].ticksPerSample, 960.0 / (0.5 * 48000.0), 1.0e-12);
}

TEST_F (EngineFixture, LoopWrapRestartsOnceAtTheLoopStart)
{
    harness.playHead.info.setIsLooping (true);
    harness.playHead.info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 8.0, 9.0 });
    harness.play (8.0);

    // 1 beat = 24000 samples = 50 blocks; run across two wraps.
    harness.runBlocks (50 * 2 + 5);
    // A wrap moves back by less than one beat, too little for the jump rule, so the loop itself
    // has to cause the restart.
    EXPECT_EQ (pattern.restarts, 2);

    harness.stop();
    harness.runBlock();
    EXPECT_TRUE (NotePairing::check (harness.stream).allPaired());
}

TEST_F (EngineFixture, AnUnknownModeRunsNoEngineButStillEndsNotes)
{
    // Longer than one block of 480, so the note-off is still pending when the mode changes; three
    // more blocks carry the clock past sample 1000.
    pattern.length = 1000;
    harness.play();
    harness.runBlock();
    ASSERT_EQ (engine.noteOffs.size(), 1);

    global.mainMode = 2;
    harness.runBlocks (3);
    EXPECT_EQ (pattern.processed, 1);
    EXPECT_TRUE (engine.noteOffs.isEmpty());
}
