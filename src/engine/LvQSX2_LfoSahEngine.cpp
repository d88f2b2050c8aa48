#include "engine/LvQSX2_LfoSahEngine.h"

#include "engine/ClockMaths.h"
#include "engine/EngineSeeds.h"

#include "model/Qsx2GlobalData.h"
#include "model/Qsx2LfoSahData.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float minTempo = 10.0f;
using ClockMaths::minSampleRate;

// The wave shapes behind waves 0 to 4; the last three tables (soft square and
// the two staircases) are kept for the display's sake, while waves 5 to 7 are
// computed exactly from the ramp so that their edges fall on the right sample.
constexpr int waveTableShapes[LvQSX2_LfoSahEngine::numWaveTables] { 0, 2, 6, 7, 12, 15, 19, 20 };
constexpr int sCurveTable = 3;
constexpr int numTableWaves = 5;

// Synced lengths in bars, 16 bars down to 1/64 bar.
constexpr float barsPerCycle[LvQSX2_LfoSahEngine::numSyncedLengths] { 16.0f, 8.0f, 4.0f, 2.0f, 1.0f, 0.5f, 0.25f,
                                                                       0.125f, 0.0625f, 0.03125f, 0.015625f };

constexpr float freeRateSpan = 19.99f;
constexpr float minFreeRate = 0.01f;

// A fall of more than half a cycle between two ramp samples is the ramp
// wrapping. Smaller steps back come from a synced ramp being re-locked to
// the host position at a block start and do not begin a new cycle.
constexpr float wrapDrop = 0.5f;
} // namespace

//==============================================================================
void SlewSmoother::process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), maxChannels);
    const auto n = juce::jmin (numSamples, (int) block.getNumSamples());

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* data = block.getChannelPointer ((size_t) ch);
        auto s = state[(size_t) ch];

        for (int i = 0; i < n; ++i)
        {
            const auto x = data[i];
            s += (x - s) * (x > s ? rise : fall);
            data[i] = s;
        }

        state[(size_t) ch] = s;
    }

    for (auto& s : state)
        if (std::abs (s) <= 1.0e-8f)
            s = 0.0f;
}

//==============================================================================
LvQSX2_LfoSahEngine::LvQSX2_LfoSahEngine (Qsx2LfoSahData& lfoSahData, const Qsx2GlobalData& global, int unitIndex) :
    LvQSX2_ModEngineBase (global, unitIndex),
    lfoData (&lfoSahData)
{
    jassert (juce::isPositiveAndBelow (unitIndex, Qsx2LfoSahData::numUnits));

    buildWaveTables();

    rateCurve.initialise ([] (float x)
                          { return (std::pow (300.0f, x) - 1.0f) / 299.0f; },
                          0.0f,
                          1.0f,
                          tablePoints);
}

LvQSX2_LfoSahEngine::~LvQSX2_LfoSahEngine() = default;

void LvQSX2_LfoSahEngine::buildWaveTables()
{
    for (int t = 0; t < numWaveTables; ++t)
    {
        const auto shape = t == sCurveTable ? waveShapes->getSCurveUp() : waveShapes->getShape (waveTableShapes[t]);
        waveTables[(size_t) t].initialise (shape, 0.0f, 1.0f, tablePoints);
    }

    const auto tanhAtOne = std::tanh (1.5f);
    softClip.initialise ([tanhAtOne] (float x)
                         { return std::tanh (1.5f * x) / tanhAtOne; },
                         -1.0f,
                         1.0f,
                         tablePoints);
}

LfoSahUnitRecord& LvQSX2_LfoSahEngine::unit() const noexcept
{
    return lfoData->units[(size_t) juce::jlimit (0, Qsx2LfoSahData::numUnits - 1, index)];
}

LvQSX2_LfoSahEngine::Settings LvQSX2_LfoSahEngine::readSettings (int mode) const noexcept
{
    const auto& u = unit();

    Settings s;
    s.mode = mode;
    s.wave = u.wave;
    s.sahMode = u.sahMode;
    s.bipolar = u.bipolar;
    s.invert = u.invert;
    s.square = u.square;
    s.saturate = u.saturate;
    s.offset = u.offset;
    s.jitter = u.jitter;
    s.level = u.level;
    return s;
}

//==============================================================================
void LvQSX2_LfoSahEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    block.setSize (2, juce::jmax (1, (int) newSpec.maximumBlockSize), false, true, false);
    block.clear();

    sampleRateF = (float) juce::jmax (newSpec.sampleRate, minSampleRate);
    phasor.prepare (newSpec.sampleRate, (int) std::floor (sampleRateF * 0.0003f));
    samplesPerBeat = sampleRateF * 60.0f / tempo;
    phasor.reset();

    smoother.sampleRate = (float) newSpec.sampleRate;
    rateWorkedOut = false;
    updateRate();

    glide.reset ((int) std::floor (newSpec.sampleRate * 0.001));

    EngineSeeds::seed (random);

    reset();
}

void LvQSX2_LfoSahEngine::reset()
{
    phasor.reset();
}

void LvQSX2_LfoSahEngine::updateRate() noexcept
{
    const auto& u = unit();
    const auto sync = u.sync.load();
    const auto rate = u.rate.load();
    const auto bpm = (float) globalData->bpm.load();

    // Most blocks keep the tempo and the unit's rate settings: everything
    // below would come out as it did, divisions and all.
    if (rateWorkedOut && sync == rateSync && rate == rateSetting && bpm == rateBpm)
    {
        phasor.setRateTarget (rateHz);
        return;
    }

    synced = sync > 0;

    // Written so that a NaN tempo counts as the floor too.
    tempo = bpm > minTempo ? bpm : minTempo;
    samplesPerBeat = sampleRateF * 60.0f / tempo;

    auto hz = 1.0f;

    if (synced)
    {
        const auto scaled = rate * 10.9f;

        if (scaled > -1.0f && scaled < (float) numSyncedLengths)
        {
            const auto lengthFactor = sync == 2 ? 0.666667f : (sync == 3 ? 1.5f : 1.0f);
            const auto cycleSeconds = 60.0f / tempo * 4.0f * barsPerCycle[(int) scaled] * lengthFactor;
            hz = std::abs (1.0f / cycleSeconds);
        }
    }
    else
    {
        hz = std::abs (rateCurve.processSample (rate > 0.0f ? rate : 0.0f) * freeRateSpan + minFreeRate);
    }

    rateSync = sync;
    rateSetting = rate;
    rateBpm = bpm;
    rateHz = hz;
    rateWorkedOut = true;

    phasor.setRateTarget (hz);
}

void LvQSX2_LfoSahEngine::syncToHostPosition (double ppq, bool force)
{
    // Cycles per quarter note at the present rate. In double precision, with
    // the lock itself, because hours into a song the number of cycles since
    // its start no longer has a float's worth of bits left for the phase.
    const auto cyclesPerBeat = (double) phasor.getRateTarget() * (double) samplesPerBeat / (double) sampleRateF;

    if (force && unit().sync.load() < 1)
    {
        const auto hostPpq = globalData->lastHostPpq.load();

        if (hostPpq > 0.0)
            phasor.lockToPosition (hostPpq, cyclesPerBeat);

        return;
    }

    if (! synced || ! (ppq >= 0.0))
        return;

    phasor.lockToPosition (ppq, cyclesPerBeat);
}

//==============================================================================
void LvQSX2_LfoSahEngine::renderBlock (float* out, double, bool, int, bool, int numSamples)
{
    runBlock (out, numSamples, true);
}

void LvQSX2_LfoSahEngine::runUnreadBlock (float* out, int numSamples)
{
    runBlock (out, numSamples, false);
}

void LvQSX2_LfoSahEngine::runBlock (float* out, int numSamples, bool outputRead)
{
    if (out == nullptr || numSamples <= 0)
        return;

    auto& u = unit();

    if (! u.on.load())
    {
        // Nothing reads the silence of an unread unit.
        if (outputRead)
            juce::FloatVectorOperations::clear (out, numSamples);

        u.displayPhase = phasor.getPhase();
        return;
    }

    // Re-lock before the rate update, so the lock uses the rate the ramp
    // actually ran at in the previous block.
    if (u.sync.load() > 0)
    {
        const auto hostPpq = globalData->lastHostPpq.load();

        if (hostPpq >= 0.0)
            syncToHostPosition (hostPpq, false);
    }

    updateRate();
    phasor.setOffset (u.phase.load());

    // An LFO's wave is a function of the ramp alone: with no reader only the
    // ramp needs to move on, and of the settings only the mode (read once,
    // for both) is needed. The sample-and-hold glide and smoothing carry
    // state from sample to sample, so they always run.
    const auto mode = u.mode.load();
    const auto skipSamples = ! outputRead && mode == 0;
    const auto settings = skipSamples ? Settings {} : readSettings (mode);
    const auto capacity = block.getNumSamples();

    if (capacity <= 0)
    {
        juce::FloatVectorOperations::clear (out, numSamples);
        u.displayPhase = phasor.getPhase();
        return;
    }

    auto* ramp = block.getWritePointer (0);

    // A block beyond the prepared size is rendered in pieces rather than
    // overrunning the ramp buffer; the ramp takes one rate step per piece,
    // so an unread block advances in the same pieces.
    for (int start = 0; start < numSamples; start += capacity)
    {
        const auto count = juce::jmin (capacity, numSamples - start);

        if (skipSamples)
        {
            phasor.advance (count);
            continue;
        }

        phasor.render (ramp, count);

        if (settings.mode == 0)
            renderLfo (settings, ramp, out + start, count);
        else
            renderSampleAndHold (settings, ramp, out + start, count);
    }

    if (settings.mode != 0)
        finishSampleAndHold (settings, out, numSamples);

    u.displayPhase = phasor.getPhase();
}

void LvQSX2_LfoSahEngine::renderLfo (const Settings& settings, const float* ramp, float* out, int numSamples) const noexcept
{
    const auto wave = settings.wave;

    if (juce::isPositiveAndBelow (wave, numTableWaves))
    {
        const auto& table = waveTables[(size_t) wave];

        for (int i = 0; i < numSamples; ++i)
            out[i] = table.processSampleUnchecked (ramp[i]);
    }
    else if (wave == 5)
    {
        // Square, with every edge on the sample where the ramp crosses.
        for (int i = 0; i < numSamples; ++i)
            out[i] = ramp[i] >= 0.5f ? 1.0f : 0.0f;
    }
    else if (wave == 6)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = ramp[i];
            out[i] = x <= 0.333333f ? 0.0f : (x <= 0.666666f ? 0.5f : 1.0f);
        }
    }
    else if (wave == 7)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = ramp[i];
            out[i] = x <= 0.25f ? 0.0f : (x <= 0.5f ? 0.333333f : (x <= 0.75f ? 0.666666f : 1.0f));
        }
    }
    else
    {
        const auto& table = waveTables[0];

        for (int i = 0; i < numSamples; ++i)
            out[i] = table.processSampleUnchecked (ramp[i]);
    }

    // One pass per shaping stage that is switched on, in this order, rather
    // than one pass testing every switch per sample: the passes are plain
    // enough to vectorise, and a unit without shaping only pays for the clamp.
    if (settings.invert)
        for (int i = 0; i < numSamples; ++i)
            out[i] = 1.0f - out[i];

    if (settings.square)
        for (int i = 0; i < numSamples; ++i)
            out[i] *= out[i];

    if (settings.saturate)
        for (int i = 0; i < numSamples; ++i)
            out[i] = softClip.processSample (out[i]);

    const auto shift = 2.0f * settings.offset - 1.0f;

    if (shift != 0.0f)
        for (int i = 0; i < numSamples; ++i)
            out[i] += shift;

    if (settings.bipolar)
        for (int i = 0; i < numSamples; ++i)
            out[i] -= 0.5f;

    const auto level = settings.level;

    if (level != 1.0f)
        for (int i = 0; i < numSamples; ++i)
            out[i] *= level;

    for (int i = 0; i < numSamples; ++i)
        out[i] = juce::jlimit (-1.0f, 1.0f, out[i]);
}

void LvQSX2_LfoSahEngine::renderSampleAndHold (const Settings& settings, const float* ramp, float* out, int numSamples) noexcept
{
    const auto hold = settings.sahMode == 0;
    auto previous = lastPhase;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = ramp[i];

        // Each wrap starts a cycle with a value of its own, also where a
        // fast rate wraps more than once in a block.
        if (x < previous - wrapDrop)
            takeNewHeldValue();

        previous = x;
        out[i] = hold ? heldValue : glide.getNextValue();
    }

    lastPhase = previous;
}

void LvQSX2_LfoSahEngine::takeNewHeldValue() noexcept
{
    heldValue = random.nextFloat();

    // The glide leaves from where the last one was heading and takes one
    // cycle to arrive.
    const auto cycleSamples = spec.sampleRate / (double) phasor.getRateTarget();
    const auto rampLength = cycleSamples > 0.0 && cycleSamples < (double) std::numeric_limits<int>::max()
                                ? juce::roundToInt (cycleSamples)
                                : 0;

    glide.reset (rampLength);
    glide.setTargetValue (heldValue);
}

void LvQSX2_LfoSahEngine::finishSampleAndHold (const Settings& settings, float* out, int numSamples) noexcept
{
    if (settings.bipolar)
        juce::FloatVectorOperations::add (out, -0.5f, numSamples);

    if (settings.level != 1.0f)
        juce::FloatVectorOperations::multiply (out, settings.level, numSamples);

    if (settings.jitter > 0.0f)
    {
        // From 3 ms just above 0 to 0.6 s at 1.
        const auto seconds = std::pow (settings.jitter, 5.0f) * 0.597f + 0.003f;
        const auto coefficient = 1.0f / juce::jmax (seconds * smoother.sampleRate, 10.0f);
        smoother.rise = coefficient;
        smoother.fall = coefficient;

        float* channels[] { out };
        smoother.process (juce::dsp::AudioBlock<float> (channels, 1, (size_t) numSamples), numSamples);
    }
    else
    {
        smoother.clear();
    }

    // The tiny random part makes every block's value differ from the last,
    // so the display redraws even while a value is held.
    auto& u = unit();
    u.displayValue = out[numSamples - 1] + (settings.bipolar ? 0.5f : 0.0f) + random.nextFloat() * 1.0e-7f;
}
