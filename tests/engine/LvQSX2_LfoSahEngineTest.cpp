#include <gtest/gtest.h>

#include "engine/LvQSX2_LfoSahEngine.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2LfoSahData.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double sahSampleRate = 48000.0;
constexpr int sahBlockSize = 512;

// floor (48000 * 0.0003) blocks of rate glide, and some to spare.
constexpr int settleBlocks = 20;

double fractionOf (double x)
{
    return x - std::floor (x);
}

/** Unit 1 is the unit under test; unit 2 plays a plain ramp (wave 2) at the
    same rate and phase, so a test can see where the ramp wraps. */
class LfoSahEngineTest : public ::testing::Test
{
protected:
    LfoSahEngineTest()
    {
        global.bpm = 120.0;
        prepare (sahBlockSize);
    }

    void prepare (int maxBlock, double rate = sahSampleRate)
    {
        const juce::dsp::ProcessSpec spec { rate, (juce::uint32) maxBlock, 1 };
        engine.prepare (spec);
        reference.prepare (spec);
    }

    LfoSahUnitRecord& unit() { return lfoData.units[0]; }
    LfoSahUnitRecord& referenceUnit() { return lfoData.units[1]; }

    /** Both units at the same rate settings; the reference as a plain ramp. */
    void setRate (int sync, float rate)
    {
        for (auto* u : { &unit(), &referenceUnit() })
        {
            u->sync = sync;
            u->rate = rate;
        }

        referenceUnit().mode = 0;
        referenceUnit().wave = 2;
    }

    void render (std::vector<float>& out, int numSamples)
    {
        out.assign ((size_t) numSamples, -100.0f);
        engine.renderBlock (out.data(), global.lastHostPpq, true, -1, false, numSamples);
    }

    /** Renders a unit and its reference ramp over totalSamples in blocks of n. */
    static void renderPair (LvQSX2_LfoSahEngine& unitEngine, LvQSX2_LfoSahEngine& rampEngine,
                            int totalSamples, int n, std::vector<float>& out, std::vector<float>& ramp)
    {
        out.assign ((size_t) totalSamples, -100.0f);
        ramp.assign ((size_t) totalSamples, -100.0f);

        for (int start = 0; start < totalSamples; start += n)
        {
            const auto count = juce::jmin (n, totalSamples - start);
            unitEngine.renderBlock (out.data() + start, -1.0, true, -1, false, count);
            rampEngine.renderBlock (ramp.data() + start, -1.0, true, -1, false, count);
        }
    }

    void renderBoth (int totalSamples, int n, std::vector<float>& out, std::vector<float>& ramp)
    {
        renderPair (engine, reference, totalSamples, n, out, ramp);
    }

    void settle()
    {
        std::vector<float> out;

        for (int b = 0; b < settleBlocks; ++b)
            render (out, sahBlockSize);
    }

    /** The unit's LFO output at ramp position x: phase 0 after reset, the
        phase setting x as the ramp's offset, and one sample at the lowest
        free rate (0.01 Hz, so the ramp stands within 3e-7 of x). */
    float valueAt (float x)
    {
        unit().sync = 0;
        unit().rate = 0.0f;
        unit().phase = x;
        engine.reset();

        float y = -100.0f;
        engine.renderBlock (&y, -1.0, true, -1, false, 1);
        return y;
    }

    /** Sample indices at which a ramp falls back to the start of a cycle. */
    static std::vector<int> wrapsOf (const std::vector<float>& ramp)
    {
        std::vector<int> wraps;
        auto previous = 0.0f;

        for (size_t i = 0; i < ramp.size(); ++i)
        {
            if (ramp[i] < previous - 0.5f)
                wraps.push_back ((int) i);

            previous = ramp[i];
        }

        return wraps;
    }

    Qsx2GlobalData global;
    Qsx2LfoSahData lfoData;
    LvQSX2_LfoSahEngine engine { lfoData, global, 0 };
    LvQSX2_LfoSahEngine reference { lfoData, global, 1 };
    juce::SharedResourcePointer<LvQSX2_WaveShapeLib> shapes;
};
} // namespace

TEST_F (LfoSahEngineTest, RatesAfterTheGlideHasSettled)
{
    struct Case
    {
        int sync;
        float rate;
        double bpm;
        float expectedHz;
        float tolerance;
    };

    const Case cases[] = {
        { 0, 0.0f, 120.0, 0.01f, 1e-6f },
        { 0, 0.5f, 120.0, 1.1011f, 1e-3f },
        { 0, 1.0f, 120.0, 20.0f, 1e-4f },
        { 0, 0.5f, 10.0, 1.1011f, 1e-3f }, // a free rate ignores the tempo
        { 1, 0.4f, 120.0, 0.5f, 1e-5f },
        { 2, 0.4f, 120.0, 0.75f, 1e-5f },
        { 3, 0.4f, 120.0, 1.0f / 3.0f, 1e-5f },
        { 1, 1.0f, 120.0, 32.0f, 1e-4f },
        { 1, 0.0f, 120.0, 1.0f / 32.0f, 1e-6f }, // 16 bars
        { 1, 0.4f, 0.0, 1.0f / 24.0f, 1e-6f },   // tempos below 10 BPM count as 10
        { 1, 0.4f, 5.0, 1.0f / 24.0f, 1e-6f },
        { 1, 1.05f, 120.0, 1.0f, 1e-6f }, // no such length
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "sync " << c.sync << " rate " << c.rate << " bpm " << c.bpm);

        global.bpm = c.bpm;
        unit().sync = c.sync;
        unit().rate = c.rate;
        settle();

        const auto& phasor = engine.getPhasor();
        EXPECT_NEAR (phasor.getRateTarget(), c.expectedHz, c.tolerance);
        EXPECT_NEAR (phasor.getCurrentRate(), c.expectedHz, c.tolerance);
        EXPECT_EQ (engine.isSynced(), c.sync > 0);
        EXPECT_FLOAT_EQ (engine.getTempo(), (float) juce::jmax (c.bpm, 10.0));

        // The ramp really runs at that rate (where float steps are fine
        // enough to tell).
        if (c.expectedHz >= 0.3f)
        {
            std::vector<float> out;
            const auto before = (double) unit().displayPhase;
            render (out, sahBlockSize);
            const auto advance = fractionOf ((double) unit().displayPhase - before);
            EXPECT_NEAR (advance * sahSampleRate / sahBlockSize, c.expectedHz, c.expectedHz * 0.01);
        }
    }
}

TEST_F (LfoSahEngineTest, RateChangeGlidesOverFourteenBlocksAt48k)
{
    unit().rate = 0.0f;
    settle();
    unit().rate = 1.0f;

    std::vector<float> out;
    render (out, sahBlockSize);

    const auto& phasor = engine.getPhasor();
    EXPECT_GT (phasor.getCurrentRate(), 0.01f);
    EXPECT_LT (phasor.getCurrentRate(), 20.0f);

    for (int b = 1; b < 13; ++b)
        render (out, sahBlockSize);

    EXPECT_LT (phasor.getCurrentRate(), 20.0f);
    render (out, sahBlockSize);
    EXPECT_FLOAT_EQ (phasor.getCurrentRate(), 20.0f);
}

TEST_F (LfoSahEngineTest, WaveformsAtRampPositions)
{
    struct Case
    {
        int wave;
        float x;
        float expected;
        float tolerance;
    };

    const auto bell = shapes->getShape (0);
    const auto sCurve = shapes->getSCurveUp();
    const auto zigzag = shapes->getShape (12);

    const Case cases[] = {
        { 0, 0.25f, bell (0.25f), 5e-4f },
        { 0, 0.5f, 1.0f, 5e-4f },
        { 0, 0.8f, bell (0.8f), 5e-4f },
        { 1, 0.25f, 0.5f, 1e-5f },
        { 1, 0.5f, 1.0f - 1.0f / 127.0f, 1e-5f }, // the peak falls between two of the table's points
        { 1, 0.75f, 0.5f, 1e-5f },
        { 2, 0.3f, 0.3f, 1e-5f },
        { 2, 0.9f, 0.9f, 1e-5f },
        { 3, 0.2f, sCurve (0.2f), 5e-4f },
        { 3, 0.5f, 0.5f, 5e-4f },
        { 3, 0.9f, sCurve (0.9f), 5e-4f },
        { 4, 0.2f, zigzag (0.2f), 1e-3f },
        { 4, 0.5f, zigzag (0.5f), 1e-3f },
        { 4, 0.8f, zigzag (0.8f), 1e-3f },
        { 5, 0.49f, 0.0f, 0.0f },
        { 5, 0.51f, 1.0f, 0.0f },
        // The staircases are exact steps, not table values smeared across
        // their edges.
        { 6, 0.3333f, 0.0f, 0.0f },
        { 6, 0.3334f, 0.5f, 0.0f },
        { 6, 0.6666f, 0.5f, 0.0f },
        { 6, 0.6667f, 1.0f, 0.0f },
        { 7, 0.2499f, 0.0f, 0.0f },
        { 7, 0.2501f, 0.333333f, 0.0f },
        { 7, 0.4999f, 0.333333f, 0.0f },
        { 7, 0.5001f, 0.666666f, 0.0f },
        { 7, 0.7499f, 0.666666f, 0.0f },
        { 7, 0.7501f, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "wave " << c.wave << " at " << c.x);
        unit().wave = c.wave;
        const auto y = valueAt (c.x);

        if (c.tolerance == 0.0f)
            EXPECT_EQ (y, c.expected);
        else
            EXPECT_NEAR (y, c.expected, c.tolerance);
    }
}

TEST_F (LfoSahEngineTest, ShapingRunsInvertSquareSaturateOffsetBipolarLevelThenClamp)
{
    struct Case
    {
        float x;
        bool invert;
        bool square;
        bool saturate;
        float offset;
        bool bipolar;
        float level;
        float expected;
        float tolerance;
    };

    // tanh (1.5 x) / tanh (1.5) read from a 128-point table.
    const auto saturatedHalf = 0.70166f;

    const Case cases[] = {
        { 0.3f, false, false, false, 0.5f, false, 1.0f, 0.3f, 1e-5f }, // the defaults change nothing
        { 0.2f, true, false, false, 0.5f, false, 1.0f, 0.8f, 1e-5f },
        { 0.6f, false, true, false, 0.5f, false, 1.0f, 0.36f, 1e-5f },
        { 0.2f, true, true, false, 0.5f, false, 1.0f, 0.64f, 1e-5f }, // invert, then square
        { 0.5f, false, false, true, 0.5f, false, 1.0f, saturatedHalf, 2e-4f },
        { 0.5f, false, false, true, 0.25f, false, 1.0f, saturatedHalf - 0.5f, 2e-4f }, // saturate, then offset
        { 0.3f, false, false, false, 0.75f, false, 1.0f, 0.8f, 1e-5f },
        { 0.3f, false, false, false, 1.0f, false, 1.0f, 1.0f, 0.0f }, // shifted by 1, held at 1
        { 0.3f, false, false, false, 0.0f, false, 1.0f, -0.7f, 1e-5f },
        { 0.3f, false, false, false, 0.5f, true, 1.0f, -0.2f, 1e-5f },
        { 0.9f, false, false, false, 0.5f, true, 1.0f, 0.4f, 1e-5f },
        { 0.8f, false, false, false, 0.5f, false, 0.5f, 0.4f, 1e-5f },
        { 0.8f, false, false, false, 1.0f, true, 0.5f, 0.65f, 1e-5f }, // level before the clamp
        { 0.9f, false, false, false, 0.5f, true, 3.0f, 1.0f, 0.0f },
        { 0.1f, false, false, false, 0.5f, true, 3.0f, -1.0f, 0.0f },
    };

    unit().wave = 2;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "x " << c.x << " inv " << c.invert << " squ " << c.square << " sat " << c.saturate
                                           << " offset " << c.offset << " bi " << c.bipolar << " level " << c.level);
        unit().invert = c.invert;
        unit().square = c.square;
        unit().saturate = c.saturate;
        unit().offset = c.offset;
        unit().bipolar = c.bipolar;
        unit().level = c.level;

        const auto y = valueAt (c.x);

        if (c.tolerance == 0.0f)
            EXPECT_EQ (y, c.expected);
        else
            EXPECT_NEAR (y, c.expected, c.tolerance);
    }

    EXPECT_NEAR (saturatedHalf, std::tanh (0.75f) / std::tanh (1.5f), 2e-4f);
}

TEST_F (LfoSahEngineTest, SquareEdgesFallOnTheCrossingSamplesEvenSeveralPerBlock)
{
    constexpr int bigBlock = 4096;
    unit().wave = 5;
    setRate (0, 1.0f); // 20 Hz: a half cycle is 1200 samples, so a block holds several edges
    prepare (bigBlock);

    for (auto phase : { 0.0f, 0.45f, 0.95f })
    {
        SCOPED_TRACE (phase);
        unit().phase = phase;
        referenceUnit().phase = phase;
        engine.reset();
        reference.reset();

        std::vector<float> out, ramp;
        renderBoth (bigBlock * 3, bigBlock, out, ramp);

        int edges = 0;

        for (size_t i = 0; i < out.size(); ++i)
        {
            if (std::abs (ramp[i] - 0.5f) > 1e-5f)
            {
                ASSERT_EQ (out[i], ramp[i] >= 0.5f ? 1.0f : 0.0f) << i;
            }

            if (i > 0 && out[i] != out[i - 1])
                ++edges;
        }

        EXPECT_GE (edges, 9);
    }
}

TEST_F (LfoSahEngineTest, SynchronisedRelockHoldsItsPrecisionFarIntoTheSong)
{
    setRate (1, 0.9f); // 1/32 bar at 120 BPM: 16 Hz, 8 cycles a quarter note
    settle();
    ASSERT_FLOAT_EQ (engine.getPhasor().getRateTarget(), 16.0f);

    for (auto ppq : { 0.37, 50000.37, 123456.789, 1000000.123 })
    {
        SCOPED_TRACE (ppq);

        engine.syncToHostPosition (ppq, false);
        EXPECT_NEAR (engine.getPhasor().getPhase(), fractionOf (ppq * 8.0), 1e-5);

        // At the start of every block a synced unit re-locks to the host.
        global.lastHostPpq = ppq;
        std::vector<float> out;
        render (out, 64);
        EXPECT_NEAR ((double) unit().displayPhase, fractionOf (ppq * 8.0 + 64.0 * 16.0 / sahSampleRate), 1e-4);
    }

    // No position: the ramp runs on.
    const auto before = engine.getPhasor().getPhase();
    engine.syncToHostPosition (-1.0, false);
    EXPECT_EQ (engine.getPhasor().getPhase(), before);
}

TEST_F (LfoSahEngineTest, ForcedResyncPutsAFreeUnitAtTheSongPosition)
{
    unit().rate = 0.5f;
    settle();
    const auto hz = (double) engine.getPhasor().getRateTarget();

    global.lastHostPpq = 6.0;
    engine.reset();
    engine.syncToHostPosition (6.0, true);
    EXPECT_NEAR (engine.getPhasor().getPhase(), fractionOf (6.0 * hz * 0.5), 1e-6);

    // A free unit is not re-locked by its blocks, nor without force.
    std::vector<float> out;
    global.lastHostPpq = 1000.25;
    const auto runningFrom = (double) engine.getPhasor().getPhase();
    render (out, sahBlockSize);
    EXPECT_NEAR ((double) unit().displayPhase, fractionOf (runningFrom + sahBlockSize * hz / sahSampleRate), 5e-5);

    const auto before = engine.getPhasor().getPhase();
    engine.syncToHostPosition (1000.25, false);
    EXPECT_EQ (engine.getPhasor().getPhase(), before);

    // Without a position above 0 a forced resync leaves the phase.
    for (auto host : { 0.0, -1.0 })
    {
        global.lastHostPpq = host;
        engine.syncToHostPosition (host, true);
        EXPECT_EQ (engine.getPhasor().getPhase(), before);
    }
}

TEST_F (LfoSahEngineTest, UnitSwitchedOffIsSilentAndItsPhaseStands)
{
    unit().rate = 0.7f;
    settle();

    unit().on = false;
    const auto stoppedAt = (float) unit().displayPhase;

    std::vector<float> out;

    for (int b = 0; b < 3; ++b)
    {
        render (out, sahBlockSize);

        for (auto v : out)
            ASSERT_EQ (v, 0.0f);

        EXPECT_EQ ((float) unit().displayPhase, stoppedAt);
    }

    unit().on = true;
    render (out, sahBlockSize);
    const auto hz = (double) engine.getPhasor().getCurrentRate();
    EXPECT_NEAR ((double) unit().displayPhase, fractionOf (stoppedAt + sahBlockSize * hz / sahSampleRate), 5e-5);
}

TEST_F (LfoSahEngineTest, SampleAndHoldTakesOneValuePerCycleAtTheWrap)
{
    struct Case
    {
        float rate;
        int block;
        int expectedCycles;
    };

    // Synced straight: 0.5 is half a bar (1 Hz at 120 BPM), 1.0 is 1/64 bar
    // (32 Hz, about 2.7 wraps in each block of 4096).
    const Case cases[] = { { 0.5f, sahBlockSize, 3 }, { 1.0f, 4096, 102 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.rate);
        unit().mode = 1;
        unit().sahMode = 0;
        setRate (1, c.rate);

        LvQSX2_LfoSahEngine sah { lfoData, global, 0 };
        LvQSX2_LfoSahEngine rampUnit { lfoData, global, 1 };
        sah.prepare ({ sahSampleRate, (juce::uint32) c.block, 1 });
        rampUnit.prepare ({ sahSampleRate, (juce::uint32) c.block, 1 });

        std::vector<float> out, ramp;
        renderPair (sah, rampUnit, (int) (sahSampleRate * 3.2), c.block, out, ramp);

        const auto wraps = wrapsOf (ramp);
        ASSERT_EQ ((int) wraps.size(), c.expectedCycles);

        size_t nextWrap = 0;

        for (size_t i = 0; i < out.size(); ++i)
        {
            ASSERT_TRUE (out[i] >= 0.0f && out[i] < 1.0f) << i;

            const auto isWrap = nextWrap < wraps.size() && (size_t) wraps[nextWrap] == i;

            if (isWrap)
                ++nextWrap;

            if (i > 0)
            {
                ASSERT_EQ (out[i] != out[i - 1], isWrap) << i;
            }
        }
    }
}

TEST_F (LfoSahEngineTest, SynchronisedSampleAndHoldFollowsTheSongWithoutExtraValues)
{
    // 16 bars: the float ramp's small steps drift between the block-start
    // re-locks, and each re-lock pulls the phase back a little. Only the
    // cycle boundary at quarter note 64 may bring a new value.
    unit().mode = 1;
    setRate (1, 0.0f);
    prepare (sahBlockSize);

    const auto samplesPerBeat = sahSampleRate * 60.0 / 120.0;
    std::vector<float> out;
    int changes = 0;
    auto previous = 0.0f;
    bool first = true;

    for (auto ppq = 60.0; ppq < 66.0; ppq += sahBlockSize / samplesPerBeat)
    {
        global.lastHostPpq = ppq;
        render (out, sahBlockSize);

        for (auto v : out)
        {
            if (! first && v != previous)
                ++changes;

            previous = v;
            first = false;
        }
    }

    EXPECT_EQ (changes, 1);
}

TEST_F (LfoSahEngineTest, SampleAndHoldGlidesLinearlyOverOneCycle)
{
    unit().mode = 1;
    unit().sahMode = 1;
    setRate (1, 0.5f); // 1 Hz
    prepare (sahBlockSize);

    constexpr int cycle = 48000;
    const auto total = (int) (sahSampleRate * 2.6);
    std::vector<float> out ((size_t) total), ramp ((size_t) total);
    std::vector<float> heldAfter ((size_t) total);

    for (int start = 0; start < total; start += sahBlockSize)
    {
        const auto count = juce::jmin (sahBlockSize, total - start);
        engine.renderBlock (out.data() + start, -1.0, true, -1, false, count);
        reference.renderBlock (ramp.data() + start, -1.0, true, -1, false, count);
        std::fill (heldAfter.begin() + start, heldAfter.begin() + start + count, engine.getHeldValue());
    }

    const auto wraps = wrapsOf (ramp);
    ASSERT_EQ (wraps.size(), 2u);
    // The float ramp runs a little off the nominal rate; the glide is timed
    // from the rate itself.
    ASSERT_NEAR (wraps[1] - wraps[0], cycle, cycle / 1000);

    const auto w1 = (size_t) wraps[0];
    const auto w2 = (size_t) wraps[1];
    const auto first = heldAfter[w1];
    const auto second = heldAfter[w2];

    // Before the first wrap the output stands at the initial 0; from there it
    // ramps to each new value over one cycle.
    EXPECT_EQ (out[w1 - 1], 0.0f);
    EXPECT_NEAR (out[w1], first / cycle, 1e-6f);
    EXPECT_NEAR (out[w1 + cycle / 2 - 1], first * 0.5f, 2e-3f);
    EXPECT_NEAR (out[w2 - 1], first, 2e-3f);
    EXPECT_NEAR (out[w2 + cycle / 4 - 1], first + (second - first) * 0.25f, 2e-3f);
}

TEST_F (LfoSahEngineTest, JitterSmoothsTheHeldSteps)
{
    struct Case
    {
        float jitter;
        double rate;
        float expectedCoefficient;
    };

    const Case cases[] = {
        { 1.0f, 48000.0, 1.0f / 28800.0f },
        { 0.1f, 48000.0, 1.0f / ((0.00001f * 0.597f + 0.003f) * 48000.0f) },
        { 0.01f, 1000.0, 0.1f }, // 3 ms is three samples here; the smoothing never gets shorter than 10
    };

    unit().mode = 1;
    setRate (1, 0.5f); // 1 Hz

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.jitter);
        unit().jitter = c.jitter;

        LvQSX2_LfoSahEngine sah { lfoData, global, 0 };
        LvQSX2_LfoSahEngine rampUnit { lfoData, global, 1 };
        sah.prepare ({ c.rate, (juce::uint32) sahBlockSize, 1 });
        rampUnit.prepare ({ c.rate, (juce::uint32) sahBlockSize, 1 });

        const auto total = (int) (c.rate * 1.5);
        std::vector<float> out, ramp;
        renderPair (sah, rampUnit, total, sahBlockSize, out, ramp);

        EXPECT_FLOAT_EQ (sah.getSmoother().rise, c.expectedCoefficient);
        EXPECT_FLOAT_EQ (sah.getSmoother().fall, c.expectedCoefficient);

        const auto wraps = wrapsOf (ramp);
        ASSERT_EQ (wraps.size(), 1u);
        const auto w = (size_t) wraps[0];
        const auto held = sah.getHeldValue();

        // From 0 towards the first held value, one pole.
        EXPECT_EQ (out[w - 1], 0.0f);
        const auto k = juce::jmin ((size_t) (1.0f / c.expectedCoefficient), out.size() - w - 1);
        const auto expected = held * (1.0f - std::pow (1.0f - c.expectedCoefficient, (float) (k + 1)));
        EXPECT_NEAR (out[w + k], expected, 1e-3f);
    }

    // Without jitter the output steps, and the smoother forgets its state.
    unit().jitter = 0.0f;
    prepare (sahBlockSize);
    std::vector<float> out, ramp;
    renderBoth ((int) (sahSampleRate * 1.5), sahBlockSize, out, ramp);
    const auto w = (size_t) wrapsOf (ramp).at (0);
    EXPECT_EQ (out[w], engine.getHeldValue());
    EXPECT_EQ (engine.getSmoother().state[0], 0.0f);
}

TEST_F (LfoSahEngineTest, DisplayValuesFollowTheBlock)
{
    // Sample-and-hold: the value shown is the output, back in 0..1.
    unit().mode = 1;
    unit().bipolar = true;
    unit().level = 0.5f;
    setRate (1, 1.0f); // 32 Hz, a new value every 1500 samples

    std::vector<float> out;

    for (int b = 0; b < 8; ++b)
    {
        render (out, sahBlockSize);
        const auto last = out.back();
        EXPECT_NEAR (last, (engine.getHeldValue() - 0.5f) * 0.5f, 1e-6f);
        EXPECT_NEAR ((float) unit().displayValue, last + 0.5f, 2e-7f);
        EXPECT_EQ ((float) unit().displayPhase, engine.getPhasor().getPhase());
    }

    // LFO mode shows the phase only.
    unit().mode = 0;
    unit().displayValue = 0.25f;
    unit().phase = 0.3f;
    render (out, sahBlockSize);
    EXPECT_EQ ((float) unit().displayPhase, engine.getPhasor().getPhase());
    EXPECT_EQ ((float) unit().displayValue, 0.25f);
}

TEST_F (LfoSahEngineTest, BlocksBeyondThePreparedSizeAreRenderedWhole)
{
    unit().wave = 2;
    unit().rate = 1.0f;
    prepare (64);

    std::vector<float> out;
    render (out, 1000);

    const auto increment = 20.0f / (float) sahSampleRate;

    for (size_t i = 1; i < out.size(); ++i)
        ASSERT_NEAR (fractionOf (out[i] - out[i - 1]), increment, 1e-5) << i;
}

// An LFO no slot reads only moves its ramp on; whenever it is read again its
// output must be exactly what it would have been had every block rendered.
TEST (LfoSahEngineUnread, UnreadLfoBlocksLeaveTheUnitWhereRenderingLeavesIt)
{
    struct Case
    {
        const char* what;
        int sync;
        float rate;
        float phase;
        int wave;
    };

    const Case cases[] = {
        { "slow free rate", 0, 0.0f, 0.0f, 0 },
        { "fast free rate with a phase offset", 0, 1.0f, 0.7f, 2 },
        { "mid free rate", 0, 0.43f, 0.25f, 5 },
        { "tempo-synced", 1, 0.5f, 0.0f, 1 },
        { "tempo-synced dotted, offset", 3, 0.2f, 0.9f, 3 },
    };

    // Blocks up to and beyond the prepared 256 samples, rate changes in between.
    const int blockSizes[] = { 256, 37, 1, 700, 256, 64, 1024, 5 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Qsx2GlobalData global;
        global.bpm = 97.0;
        Qsx2LfoSahData rendered, unread;
        LvQSX2_LfoSahEngine rendering { rendered, global, 0 }, skipping { unread, global, 0 };

        for (auto* data : { &rendered, &unread })
        {
            auto& u = data->units[0];
            u.mode = 0;
            u.sync = c.sync;
            u.rate = c.rate;
            u.phase = c.phase;
            u.wave = c.wave;
        }

        for (auto* e : { &rendering, &skipping })
        {
            e->prepare ({ sahSampleRate, 256, 1 });
            e->reset();
        }

        std::vector<float> a, b;
        auto ppq = 3.0;

        for (int round = 0; round < 3; ++round)
        {
            for (const auto n : blockSizes)
            {
                global.lastHostPpq = ppq;
                a.assign ((size_t) n, -100.0f);
                b.assign ((size_t) n, -100.0f);
                rendering.renderBlock (a.data(), ppq, true, -1, false, n);
                skipping.runUnreadBlock (b.data(), n);

                ASSERT_EQ (skipping.getPhasor().getPhase(), rendering.getPhasor().getPhase());
                ASSERT_EQ ((float) unread.units[0].displayPhase, (float) rendered.units[0].displayPhase);
                ppq += n / (sahSampleRate * 60.0 / 97.0);
            }

            // Read again: every sample as if it had never stopped.
            global.lastHostPpq = ppq;
            a.assign (300, -100.0f);
            b.assign (300, -100.0f);
            rendering.renderBlock (a.data(), ppq, true, -1, false, 300);
            skipping.renderBlock (b.data(), ppq, true, -1, false, 300);
            ASSERT_EQ (a, b);
            ppq += 300 / (sahSampleRate * 60.0 / 97.0);

            for (auto* data : { &rendered, &unread })
                data->units[0].rate = c.rate * 0.5f + 0.1f * (float) round;
        }
    }
}

TEST (SlewSmootherTest, RisesAndFallsAtTheirOwnRatesAndSnapsToZero)
{
    SlewSmoother smoother;
    smoother.rise = 0.5f;
    smoother.fall = 0.25f;

    std::vector<float> left { 1.0f, 1.0f, 0.0f };
    std::vector<float> right { -1.0f, 0.0f, 0.0f };
    float* channels[] { left.data(), right.data() };
    smoother.process (juce::dsp::AudioBlock<float> (channels, 2, 3), 3);

    EXPECT_FLOAT_EQ (left[0], 0.5f);
    EXPECT_FLOAT_EQ (left[1], 0.75f);
    EXPECT_FLOAT_EQ (left[2], 0.5625f);
    EXPECT_FLOAT_EQ (right[0], -0.25f);
    EXPECT_FLOAT_EQ (right[1], -0.125f);
    EXPECT_FLOAT_EQ (right[2], -0.0625f);

    smoother.state = { 2e-9f, -5e-9f };
    std::vector<float> zeros (1, 0.0f);
    float* single[] { zeros.data() };
    smoother.process (juce::dsp::AudioBlock<float> (single, 1, 1), 1);
    EXPECT_EQ (smoother.state[0], 0.0f);
    EXPECT_EQ (smoother.state[1], 0.0f);
}
