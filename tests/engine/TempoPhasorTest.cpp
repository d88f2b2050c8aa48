/*
 * Renders blocks of a ramp from 0 up to 1 and compares its phase, increment and step length with
 * values worked out from tempo, song position, index and type. The fixture holds the state the
 * tests share: they write global.bpm, and the next synced render picks it up. A synced render
 * takes its start phase from the song position, but at a negative position it goes on from the
 * phase the last call left, as a free render does. The order of calls therefore matters, and tests
 * that need a known start call reset or setPhase first.
 */
#include <gtest/gtest.h>

#include "engine/TempoPhasor.h"
#include "model/Qsx2GlobalData.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double tempoSampleRate = 48000.0;
constexpr int tempoBlockSize = 512;

/** The ramp's step from one sample to the next, across a wrap. */
double forwardDistance (double from, double to)
{
    const auto d = to - from;
    // From 0.99998 to 0.00002 the difference is -0.99996, which counts as a wrap and gives
    // 0.00004. A small step backwards stays negative, so it cannot pass for a forward one.
    return d < -0.5 ? d + 1.0 : d;
}

class TempoPhasorTest : public ::testing::Test
{
protected:
    TempoPhasorTest()
    {
        global.bpm = 120.0;
        phasor.prepare ({ tempoSampleRate, (juce::uint32) tempoBlockSize, 1 });
    }

    TempoPhasor::Render render (double ppq, int index, int type)
    {
        return phasor.renderSynced (out.data(), tempoBlockSize, ppq, index, type);
    }

    // Must stay declared before phasor, which is constructed from it: members are initialised in
    // the order of declaration.
    Qsx2GlobalData global;
    TempoPhasor phasor { global };
    // Starts at -1, a value outside the ramp's range, so a sample that no render wrote shows up in
    // the range checks.
    std::vector<double> out = std::vector<double> ((size_t) tempoBlockSize, -1.0);
};
} // namespace

TEST_F (TempoPhasorTest, StepLengthAndIncrementFollowIndexAndTypeAt120BpmAnd48kHz)
{
    struct Case
    {
        int index;
        int type;
        // A step is a sixteenth of the cycle: index 5 cycles in 4 bars, 384000 samples, so a step
        // has 24000. Type 1 shortens the step by 0.666665 while the increment grows by 1.5.
        double samplesPerStep;
        double increment;
    };

    // A bar at 120 BPM lasts 96000 samples; a cycle is cycleBars bars.
    const Case cases[] = {
        { 0, 0, 6000.0 * 128, 1.0 / (96000.0 * 128) },
        { 3, 0, 96000.0, 1.0 / (96000.0 * 16) },
        { 5, 0, 24000.0, 1.0 / (96000.0 * 4) },
        { 7, 0, 6000.0, 1.0 / 96000.0 },
        { 9, 0, 1500.0, 1.0 / 24000.0 },
        { 7, 1, 6000.0 * 0.666665, 1.5 / 96000.0 },
        { 7, 2, 9000.0, 0.666667 / 96000.0 },
        { 9, 1, 1500.0 * 0.666665, 1.5 / 24000.0 },
        { 7, 3, 6000.0, 1.0 / 96000.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "index " << c.index << " type " << c.type);
        const auto result = render (0.0, c.index, c.type);

        EXPECT_NEAR (result.samplesPerStep, c.samplesPerStep, 1e-6);
        EXPECT_NEAR (result.increment, c.increment, 1e-15);
        EXPECT_DOUBLE_EQ (phasor.getSamplesPerStep(), result.samplesPerStep);
        EXPECT_DOUBLE_EQ (phasor.getIncrement(), result.increment);
        EXPECT_DOUBLE_EQ (phasor.getSamplesPerBeat(), 24000.0);
    }

    // Pins the factor 0.666665: an exact two thirds would give 4000, which is 0.01 away and far
    // outside the tolerance.
    EXPECT_NEAR (render (0.0, 7, 1).samplesPerStep, 3999.99, 1e-6);
}

TEST_F (TempoPhasorTest, StepLengthIsZeroForAnIndexOutsideTheTable)
{
    EXPECT_EQ (render (0.0, 10, 0).samplesPerStep, 0.0);
    EXPECT_EQ (render (0.0, -1, 0).samplesPerStep, 0.0);

    for (auto v : out)
        ASSERT_TRUE (v >= 0.0 && v < 1.0);
}

TEST_F (TempoPhasorTest, SongPositionSetsTheStartPhaseAtAnyTempo)
{
    struct Case
    {
        double bpm;
        double ppq;
        double startPhase;
    };

    // Index 7 is a one-bar cycle: quarter note q sits at frac (q / 4).
    const Case cases[] = {
        { 120.0, 2.0, 0.5 },
        { 120.0, 4.0, 0.0 },
        { 10.0, 2.0, 0.5 },
        { 97.3, 4.0, 0.0 },
        { 200.0, 7.0, 0.75 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.bpm << " BPM at " << c.ppq);
        global.bpm = c.bpm;
        const auto result = render (c.ppq, 7, 0);
        // The ramp advances by the increment rounded to single precision, while the result reports
        // it in double. The first sample already lies one step past the start phase, so after 512
        // samples the phase is 512 steps on.
        const auto step = (double) (float) result.increment;

        EXPECT_NEAR (out[0], c.startPhase + step, 1e-12);
        EXPECT_NEAR (out[1], c.startPhase + 2.0 * step, 1e-12);
        EXPECT_NEAR (phasor.getPhase(), c.startPhase + tempoBlockSize * step, 1e-9);
    }
}

TEST_F (TempoPhasorTest, NegativePositionRunsOnFromThePreviousBlock)
{
    // Index 9 cycles once per beat, so this block starts at 0.9 and ends near 0.921. Had the next
    // call taken its phase from position -1, it would restart at 0, a jump of about 0.079 instead
    // of one increment of 1/24000.
    render (3.9, 9, 0);
    const auto last = out.back();
    const auto increment = render (-1.0, 9, 0).increment;

    EXPECT_NEAR (forwardDistance (last, out[0]), increment, 1e-12);
}

TEST_F (TempoPhasorTest, RampStaysContinuousAcrossBlocksAtLargeSongPositions)
{
    struct Case
    {
        double bpm;
        double ppq;
        int index;
        int type;
    };

    const Case cases[] = {
        { 120.0, 1.0e6, 9, 1 },
        { 133.7, 1.0e6 + 0.37, 9, 0 },
        { 133.7, 1.0e6, 7, 2 },
        { 87.0, 2.5e6 + 0.123, 8, 1 },
        { 7.5, 1.0e6 + 0.5, 9, 0 }, // between the 5 and 10 BPM floors
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.bpm << " BPM from " << c.ppq << ", index " << c.index << " type " << c.type);
        global.bpm = c.bpm;

        // The host moves the position on by the block's length in beats.
        const auto beatsPerBlock = tempoBlockSize * c.bpm / 60.0 / tempoSampleRate;
        // At 120 BPM a block is 512 / 24000 = 0.02133 beats. Near 1.0e6 neighbouring doubles are
        // about 1.2e-10 apart, so adding this up block by block stays well within the 1e-8 allowed
        // at the joins.
        auto ppq = c.ppq;
        auto last = 0.0;

        for (int block = 0; block < 8; ++block)
        {
            const auto increment = render (ppq, c.index, c.type).increment;

            if (block > 0)
            {
                ASSERT_NEAR (forwardDistance (last, out[0]), increment, 1e-8) << "block " << block;
            }

            last = out.back();
            ppq += beatsPerBlock;
        }
    }
}

TEST_F (TempoPhasorTest, TempoAtOrBelowTheFloorRunsAsFiveBpm)
{
    global.bpm = 5.0;
    // The negative position keeps the song position out of the phase. At 5 BPM a beat has 576000
    // samples and a step, a quarter of it, 144000.
    const auto atFloor = render (-1.0, 7, 0);
    const auto spbAtFloor = phasor.getSamplesPerBeat();

    EXPECT_DOUBLE_EQ (spbAtFloor, tempoSampleRate * 60.0 / 5.0);
    EXPECT_NEAR (atFloor.increment * spbAtFloor, 0.25, 1e-15);
    EXPECT_NEAR (atFloor.samplesPerStep, 15.0 * tempoSampleRate / 5.0, 1e-9);

    // NaN needs its own case because every ordered comparison with it is false, so a plain "less
    // than the floor" test would let it through.
    for (auto bpm : { 0.0, -120.0, 2.0, std::numeric_limits<double>::quiet_NaN() })
    {
        SCOPED_TRACE (bpm);
        global.bpm = bpm;
        // Starting again from phase 0 keeps a wrap out of the first two samples, so the checks
        // below show that the ramp really moves.
        phasor.reset();
        const auto result = render (-1.0, 7, 0);

        EXPECT_DOUBLE_EQ (result.increment, atFloor.increment);
        EXPECT_DOUBLE_EQ (result.samplesPerStep, atFloor.samplesPerStep);
        EXPECT_DOUBLE_EQ (phasor.getSamplesPerBeat(), spbAtFloor);
        EXPECT_GT (out[0], 0.0);
        EXPECT_GT (out[1], out[0]);
    }
}

TEST_F (TempoPhasorTest, SyncedRenderFollowsTheTempoEvenWhenTheChangeWasNotMarked)
{
    render (0.0, 7, 0);
    // The tempo changes without a call to setTempoChanged, and the beat must still grow from 24000
    // to 48000 samples. The flag is tested separately below: a synced and a free render each clear
    // it.
    global.bpm = 60.0;
    const auto result = render (0.0, 7, 0);

    EXPECT_DOUBLE_EQ (phasor.getSamplesPerBeat(), 48000.0);
    EXPECT_NEAR (result.increment, 1.0 / (4.0 * 48000.0), 1e-15);
    EXPECT_NEAR (result.samplesPerStep, 12000.0, 1e-9);

    phasor.setTempoChanged();
    EXPECT_TRUE (phasor.isTempoChanged());
    render (0.0, 7, 0);
    EXPECT_FALSE (phasor.isTempoChanged());

    phasor.setTempoChanged();
    phasor.renderFree (out.data(), tempoBlockSize, 1.0e-5, 1.0, 100.0);
    EXPECT_FALSE (phasor.isTempoChanged());
}

TEST_F (TempoPhasorTest, FreeRenderRunsAtAMultipleOfTheBaseClock)
{
    const auto base = render (0.0, 9, 0); // one beat per cycle: 24000 samples
    const auto cycleSamples = (int) std::lround (1.0 / base.increment);
    ASSERT_EQ (cycleSamples, 24000);

    // At double speed a cycle takes 12000 samples, so the sixth wrap would come around sample
    // 72000. Stopping 100 short keeps rounding from deciding the count.
    std::vector<double> ramp ((size_t) (3 * cycleSamples - 100));
    // The base render left the phase at 512 / 24000. Without the reset each wrap would come 256
    // samples sooner and the sixth would fall inside the ramp.
    phasor.reset();
    const auto samplesPerStep = phasor.renderFree (ramp.data(), (int) ramp.size(), base.increment, 2.0, base.samplesPerStep);

    EXPECT_DOUBLE_EQ (samplesPerStep, base.samplesPerStep / 2.0);
    EXPECT_DOUBLE_EQ (phasor.getSamplesPerStep(), samplesPerStep);
    EXPECT_DOUBLE_EQ (phasor.getIncrement(), base.increment * 2.0);

    int wraps = 0;

    for (size_t i = 1; i < ramp.size(); ++i)
        if (ramp[i] < ramp[i - 1])
            ++wraps;

    EXPECT_EQ (wraps, 5); // twice per base cycle, the sixth just out of reach
    EXPECT_NEAR (ramp[0], 2.0 * base.increment, 1e-12);
    EXPECT_NEAR (phasor.getPhase(), ramp.back(), 1e-12);
}

TEST_F (TempoPhasorTest, FreeRenderWithoutSpeedHoldsStill)
{
    phasor.setPhase (0.25);
    // Dividing the step length by a speed of zero would give infinity; a held ramp reports 0
    // instead. A negative speed holds the phase too.
    EXPECT_EQ (phasor.renderFree (out.data(), tempoBlockSize, 1.0e-4, 0.0, 1500.0), 0.0);

    for (auto v : out)
        ASSERT_EQ (v, 0.25);

    phasor.renderFree (out.data(), tempoBlockSize, 1.0e-4, -2.0, 1500.0);
    EXPECT_EQ (out.back(), 0.25);
}

TEST_F (TempoPhasorTest, PhaseIsSetWrappedAndReset)
{
    phasor.setPhase (2.75);
    EXPECT_DOUBLE_EQ (phasor.getPhase(), 0.75);
    // Wrapping goes by the floor, so -0.25 becomes 0.75; a remainder that keeps the sign would
    // leave it negative.
    phasor.setPhase (-0.25);
    EXPECT_DOUBLE_EQ (phasor.getPhase(), 0.75);
    phasor.setPhase (std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (phasor.getPhase(), 0.0);

    phasor.setPhase (0.4);
    phasor.reset();
    EXPECT_EQ (phasor.getPhase(), 0.0);
}

TEST_F (TempoPhasorTest, BlockViewRendersIntoItsFirstChannel)
{
    juce::HeapBlock<char> storage;
    auto block = juce::dsp::AudioBlock<double> (storage, 2, (size_t) tempoBlockSize);
    // The allocated memory is not zeroed, and the checks on samples 9 and 14 and on channel 1 rely
    // on zeros there.
    block.clear();

    const auto result = phasor.renderSynced (block.getSubBlock (10, 4), 2.0, 7, 0);

    EXPECT_EQ (block.getSample (0, 9), 0.0);
    EXPECT_NEAR (block.getSample (0, 10), 0.5 + (double) (float) result.increment, 1e-12);
    EXPECT_GT (block.getSample (0, 13), 0.5);
    EXPECT_EQ (block.getSample (0, 14), 0.0);
    EXPECT_EQ (block.getSample (1, 10), 0.0);
}

TEST_F (TempoPhasorTest, StepSearchFindsTheSampleAScanOfTheRenderedRampFinds)
{
    // Slow and fast clocks, wraps inside the block (several at the fastest),
    // a held ramp, steps moved by a jitter, and a step of a quarter cycle
    // and more that the search walks sample by sample.
    juce::Random random (77);
    std::vector<double> ramp (4096);
    int found = 0;

    for (int k = 0; k < 600; ++k)
    {
        const auto numSamples = 1 + random.nextInt (k % 3 == 0 ? 64 : 4096);
        const auto speed = k % 7 == 0 ? 0.0 : std::pow (2.0, random.nextDouble() * 24.0 - 4.0);
        const auto baseIncrement = k % 50 == 0 ? 0.3 : 1.0 / 24000.0;
        const auto jitter = k % 2 == 0 ? 0.0 : -0.003 * random.nextDouble();
        const auto stepOf = [jitter] (double value)
        {
            // Without jitter, step 8 begins at 8 / 15.999999, just above 0.5; a jitter of -0.002
            // moves that to just above 0.502. Values the jitter pushes below zero count as step 0.
            return juce::jmin ((int) std::floor (juce::jmax (value + jitter, 0.0) * 15.999999), 15);
        };

        phasor.setPhase (random.nextDouble());
        // Moves the phase on without writing samples. The ramp is then drawn for this same block,
        // so numSamples must be the same in the advance, the drawing and the search.
        phasor.advanceFree (numSamples, baseIncrement, speed, 1500.0);
        phasor.renderLastBlock (ramp.data(), numSamples);

        for (int target = 0; target < 16; ++target)
        {
            // Stays -1 when no sample falls on the step, which is also what the search must
            // return.
            int expected = -1;

            for (int i = 0; i < numSamples && expected < 0; ++i)
                if (stepOf (ramp[(size_t) i]) == target)
                    expected = i;

            found += expected >= 0 ? 1 : 0;
            ASSERT_EQ (phasor.findFirstSampleOnStep (numSamples, target, target / 15.999999 - jitter, stepOf), expected)
                << "case " << k << ", " << numSamples << " samples, increment " << phasor.getIncrement() << ", step " << target;

            // Where to look first only makes the search shorter.
            ASSERT_EQ (phasor.findFirstSampleOnStep (numSamples, target, random.nextDouble() * 3.0 - 1.0, stepOf), expected);
        }
    }

    // Guards against a run in which nearly all of the 9600 searches agree only on finding nothing.
    EXPECT_GT (found, 1000);
}
