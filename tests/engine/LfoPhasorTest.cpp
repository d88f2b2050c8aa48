/*
 * Pins down how LfoPhasor turns a rate into a ramp from 0 up to but not including 1. The fixture
 * prepares it with a glide length of 0, so a new rate target applies at once; the tests about
 * gliding prepare it again with a length in blocks. A test sets rate, offset and phase, renders a
 * block and compares both the samples and the phase left behind, since the next block continues
 * from that phase.
 */
#include <gtest/gtest.h>

#include "engine/LfoPhasor.h"

#include <limits>
#include <vector>

namespace
{
constexpr double phasorSampleRate = 48000.0;
constexpr int phasorBlockSize = 256;

class LfoPhasorTest : public ::testing::Test
{
protected:
    LfoPhasorTest()
    {
        phasor.prepare (phasorSampleRate, 0);
    }

    void render()
    {
        EXPECT_TRUE (phasor.render (out.data(), phasorBlockSize));
    }

    LfoPhasor phasor;
    // Filled with -1, which no ramp can produce, so a sample that render fails to write is
    // noticed.
    std::vector<float> out = std::vector<float> ((size_t) phasorBlockSize, -1.0f);
};
} // namespace

TEST_F (LfoPhasorTest, RampRisesByRateOverSampleRate)
{
    phasor.setRateTarget (12.0f);
    render();

    const auto increment = 12.0f / (float) phasorSampleRate;

    // The phase moves before a sample is written, so out[0] is already one increment up. At 12 Hz
    // the increment is 0.00025, and a block ends at 256 * 0.00025 = 0.064.
    for (int k = 0; k < phasorBlockSize; k += 37)
        EXPECT_NEAR (out[(size_t) k], (float) (k + 1) * increment, 1e-5f) << k;

    EXPECT_NEAR (phasor.getPhase(), phasorBlockSize * increment, 1e-5f);
}

TEST_F (LfoPhasorTest, RampWrapsAndStaysBelowOne)
{
    for (float offset : { 0.0f, 0.3f, 0.9999f })
    {
        SCOPED_TRACE (offset);
        phasor.setOffset (offset);
        phasor.setRateTarget (5000.0f); // about 26 wraps per block

        for (int block = 0; block < 4; ++block)
        {
            render();

            // The upper bound is strict because a float sum just below 1 can round up to exactly
            // 1.
            for (auto v : out)
                ASSERT_TRUE (v >= 0.0f && v < 1.0f) << v;

            ASSERT_TRUE (phasor.getPhase() >= 0.0f && phasor.getPhase() < 1.0f);
        }
    }
}

TEST_F (LfoPhasorTest, OffsetShiftsTheOutputButNotThePhase)
{
    // A rate of 0 freezes the phase, so the whole block shows phase plus offset. With 0.3 and 0.9
    // the sum 1.2 comes out as 0.2, while the phase remains 0.3.
    phasor.setRateTarget (0.0f);

    struct Case
    {
        float phase;
        float offset;
        float expected;
    };

    const Case cases[] = {
        { 0.3f, 0.0f, 0.3f },
        { 0.3f, 0.5f, 0.8f },
        { 0.3f, 0.9f, 0.2f },
        { 0.0f, 0.9999f, 0.9999f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.phase << " + " << c.offset);
        phasor.setPhase (c.phase);
        phasor.setOffset (c.offset);
        render();

        for (auto v : out)
            ASSERT_NEAR (v, c.expected, 1e-6f);

        EXPECT_NEAR (phasor.getPhase(), c.phase, 1e-7f);
    }
}

TEST_F (LfoPhasorTest, OffsetIsClampedToItsRange)
{
    phasor.setOffset (1.5f);
    EXPECT_EQ (phasor.getOffset(), LfoPhasor::maxOffset);
    phasor.setOffset (-0.2f);
    EXPECT_EQ (phasor.getOffset(), 0.0f);
    // NaN compares false with everything and could slip through a clamp made of comparisons, so it
    // is expected to become 0.
    phasor.setOffset (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (phasor.getOffset(), 0.0f);
}

TEST_F (LfoPhasorTest, RateGlidesOneStepPerBlock)
{
    phasor.prepare (phasorSampleRate, 4);
    EXPECT_FLOAT_EQ (phasor.getCurrentRate(), 0.1f);

    phasor.setRateTarget (5.0f);
    EXPECT_FLOAT_EQ (phasor.getRateTarget(), 5.0f);

    for (int block = 1; block <= 5; ++block)
    {
        const auto phaseBefore = phasor.getPhase();
        render();

        // Four equal steps from 0.1 to 5 give 1.325, 2.55, 3.775 and 5. The fifth block shows that
        // the glide stops at its target.
        const auto expectedRate = block >= 4 ? 5.0f : 0.1f + 4.9f * (float) block / 4.0f;
        EXPECT_NEAR (phasor.getCurrentRate(), expectedRate, 1e-5f) << block;

        // The whole block runs at the rate of its one step.
        EXPECT_NEAR (out[0] - phaseBefore, expectedRate / (float) phasorSampleRate, 1e-6f) << block;
    }
}

TEST_F (LfoPhasorTest, RateJumpsWithoutAGlideLengthAndOnReset)
{
    phasor.setRateTarget (3.0f);
    EXPECT_EQ (phasor.getCurrentRate(), 3.0f);

    phasor.prepare (phasorSampleRate, 100);
    phasor.setRateTarget (7.0f);
    // One block of a 100-block glide leaves the rate far from 7, so only reset can account for the
    // jump checked next.
    render();
    phasor.reset();

    EXPECT_EQ (phasor.getCurrentRate(), 7.0f);
    EXPECT_EQ (phasor.getPhase(), 0.0f);
}

TEST_F (LfoPhasorTest, PrepareTakesTheSampleRateAsAtLeast1000Hz)
{
    // The lower limit also keeps a sample rate of 0 from causing a division by zero.
    phasor.prepare (0.0, 0);
    EXPECT_FLOAT_EQ (phasor.getRateToIncrement(), 1.0f / 1000.0f);

    phasor.prepare (96000.0, 0);
    EXPECT_FLOAT_EQ (phasor.getRateToIncrement(), 1.0f / 96000.0f);
}

TEST_F (LfoPhasorTest, NegativeRateRunsBackwardsInsideTheCycle)
{
    phasor.setRateTarget (-10.0f);
    render();

    // From phase 0 the first step back is about 0.00021, so it wraps to roughly 0.99979 instead of
    // going negative.
    EXPECT_NEAR (out[0], 1.0f - 10.0f / (float) phasorSampleRate, 1e-6f);
    EXPECT_LT (out[1], out[0]);

    for (auto v : out)
        ASSERT_TRUE (v >= 0.0f && v < 1.0f);
}

TEST_F (LfoPhasorTest, LockToPositionHoldsItsPrecisionAtLargeSongPositions)
{
    struct Case
    {
        double ppq;
        double cyclesPerBeat;
        float expected;
    };

    // A float song position would already be off by 0.0125 beats at 1e6.
    const Case cases[] = {
        { 6.0, 0.5, 0.0f },
        { 2.5, 0.25, 0.625f },
        { 1.0e6 + 0.3, 0.5, 0.15f },
        { 4.0e6 + 0.1, 1.5, 0.15f },
        { -(1.0e6 + 0.3), 0.5, 0.15f },
    };

    // The expected phase is the fraction of ppq times cyclesPerBeat: 2.5 * 0.25 = 0.625. A
    // negative position gives the same phase as its positive counterpart, so -500000.15 cycles
    // yield 0.15 and not 0.85.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.ppq);
        phasor.lockToPosition (c.ppq, c.cyclesPerBeat);
        EXPECT_NEAR (phasor.getPhase(), c.expected, 1e-6f);
    }
}

TEST_F (LfoPhasorTest, AdvanceLeavesThePhaseWhereRenderDoesToTheLastBit)
{
    struct Case
    {
        float rate;
        float offset;
        float startPhase;
        int numSamples;
    };

    // The lowest and highest free rates, a synced rate, a rate too fast for
    // the binade steps, offsets that wrap mid-block, and starts on and near
    // the edges of the ramp.
    const Case cases[] = {
        { 0.01f, 0.0f, 0.0f, 512 },       { 0.01f, 0.0f, 0.99999f, 4096 },  { 20.0f, 0.0f, 0.3f, 4096 },
        { 20.0f, 0.0f, 0.9995f, 37 },     { 16.0f, 0.25f, 0.7f, 4096 },     { 1.1011f, 0.9999f, 0.5f, 512 },
        { 0.0123f, 0.5f, 0.499999f, 64 }, { 5000.0f, 0.0f, 0.2f, 512 },     { 15000.0f, 0.3f, 0.2f, 512 },
        { 7.0f, 0.0f, 0.0f, 1 },          { 32.0f, 0.0001f, 0.0f, 4096 },   { 3.3f, 0.0f, 0.125f, 8192 },
    };

    std::vector<float> rendered;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "rate " << c.rate << " offset " << c.offset << " from " << c.startPhase);

        // Neither phasor is reset between blocks, so a difference in the last bit would carry on
        // into later ones. The offset is set on both although it must not affect the phase.
        LfoPhasor rendering, advancing;

        for (auto* p : { &rendering, &advancing })
        {
            p->prepare (phasorSampleRate, 0);
            p->setRateTarget (c.rate);
            p->setOffset (c.offset);
            p->setPhase (c.startPhase);
        }

        // Whole blocks, and short ones that stop anywhere inside a binade.
        for (const auto n : { c.numSamples, 1, 37, c.numSamples / 3 + 1, c.numSamples, 2, 511 })
        {
            // Resized for each block because n ranges from 1 to 8192. The + 1 in the block list
            // keeps a third of a single sample from becoming an empty block.
            rendered.assign ((size_t) n, -1.0f);
            rendering.render (rendered.data(), n);
            advancing.advance (n);

            ASSERT_EQ (advancing.getPhase(), rendering.getPhase()) << "block of " << n;
        }
    }
}
