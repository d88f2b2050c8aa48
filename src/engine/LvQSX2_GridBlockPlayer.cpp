#include "engine/LvQSX2_GridBlockPlayer.h"

#include "engine/AccumulatedRamp.h"
#include "engine/ClockMaths.h"
#include "engine/EngineSeeds.h"
#include "model/GridRecords.h"
#include "model/Qsx2GlobalData.h"

#include <cmath>

namespace
{
constexpr std::array<double, LvQSX2_GridBlockPlayer::maxSteps> sizeFactor { 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0 };
constexpr std::array<double, LvQSX2_GridBlockPlayer::numSpeeds> speedFactor { 0.25, 0.5, 1.0, 2.0, 4.0 };
constexpr std::array<double, LvQSX2_GridBlockPlayer::maxSteps> stepDivisor { 1.0, 0.5, 0.33333333, 0.25, 0.2, 0.16666666, 0.142, 0.125 };
constexpr std::array<double, LvQSX2_GridBlockPlayer::numSpeeds> speedDivisor { 4.0, 2.0, 1.0, 0.5, 0.25 };

// Just below 16, so that the very top of the ramp still counts as position 15.
constexpr double positionScale = 15.9995;

// How far a step's shift and humanize may move it, in ramp units (a step is 1/16).
constexpr double maxOffset = 0.03;
constexpr double humanizeScale = 1.0 / 128.0;
constexpr int humanizeCurve = 5;
constexpr int humanizeSignBit = 1 << 30;

// How close to the next position, in positions, the bound on a block's
// ramp may come before the ramp itself is worked out; the bound's own
// rounding stays below 1e-7 over up to maxDeferredSamples samples.
constexpr double positionGuard = 1.0e-6;
constexpr std::int64_t maxDeferredSamples = std::int64_t { 1 } << 24;

using ClockMaths::minSampleRate;
constexpr size_t shiftCurvePoints = 128;

float shiftCurveFunction (float x)
{
    return x < 0.0f ? x * x : -(x * x);
}

inline float finiteOrZero (float x) noexcept
{
    return std::isfinite (x) ? x : 0.0f;
}
} // namespace

LvQSX2_GridBlockPlayer::LvQSX2_GridBlockPlayer (const Qsx2GlobalData& global, int blockIndex) :
    index (blockIndex),
    globalData (global),
    shiftCurve (shiftCurveFunction, -1.0f, 1.0f, shiftCurvePoints)
{
}

double LvQSX2_GridBlockPlayer::getSizeFactor (int size) noexcept
{
    return sizeFactor[(size_t) juce::jlimit (0, maxSteps - 1, size)];
}

double LvQSX2_GridBlockPlayer::getTempo() const noexcept
{
    const auto bpm = globalData.bpm.load();
    return bpm >= minTempo ? bpm : minTempo;
}

void LvQSX2_GridBlockPlayer::prepare (const juce::dsp::ProcessSpec& spec, double* phaseBuffer, int phaseBufferLength)
{
    sampleRate = spec.sampleRate >= minSampleRate ? spec.sampleRate : minSampleRate;
    samplePeriod = 1.0 / sampleRate;
    samplesPerBeat = sampleRate * 60.0 / getTempo();
    rateTempo = -1.0;
    EngineSeeds::seed (random);
    order.reset();
    phaseView = phaseBuffer;
    phaseViewLength = phaseBuffer != nullptr ? juce::jmax (0, phaseBufferLength) : 0;
}

double LvQSX2_GridBlockPlayer::settledPhase() const noexcept
{
    return AccumulatedRamp::advance (phase, increment, deferredSamples, AccumulatedRamp::End::hold);
}

void LvQSX2_GridBlockPlayer::restart() noexcept
{
    phase = 0.0;
    deferredSamples = 0;
    currentPosition = -1;
    EngineSeeds::seed (random);
    order.reset();
}

LvQSX2_GridBlockPlayer::Step LvQSX2_GridBlockPlayer::step (const GridStepGroup& block, int track, int speed, int numSamples) noexcept
{
    Step result;

    if (numSamples <= 0 || numSamples > phaseViewLength)
    {
        jassert (numSamples <= 0);
        return result;
    }

    const int size = block.size;
    const auto rate = (size_t) juce::jlimit (0, numSpeeds - 1, speed);
    const auto t = (size_t) juce::jlimit (0, 7, track);

    tempoChanged = false;

    if (const auto tempo = getTempo(); tempo != rateTempo || size != rateSize || rate != rateSpeed)
    {
        // The samples the ramp was left behind by ran at the old increment.
        phase = settledPhase();
        deferredSamples = 0;

        samplesPerBeat = sampleRate * 60.0 / tempo;
        increment = tempo / 60.0 / 4.0 * samplePeriod * sizeFactor[(size_t) size] * speedFactor[rate];
        samplesPerStep = samplesPerBeat * stepDivisor[(size_t) size] * speedDivisor[rate];
        rateTempo = tempo;
        rateSize = size;
        rateSpeed = rate;
    }

    const auto numPositions = size + 1;
    const auto next = (size_t) ((currentPosition + 1) % numPositions);

    const auto swingAmount = globalData.swing.load();
    const auto swung = globalData.swingOn[t].load() && swingAmount != 0.0;

    if (swung)
        swing.setSwing (swingAmount);

    const auto shaped = [this, swung] (double value) { return swung ? swing.warp (value) : value; };

    // The generator moves on in every block, whether humanize is on or not;
    // the amount is looked up only where it is used.
    const auto u1 = random.nextFloat();
    auto jitter = 0.0;

    if (globalData.humanizeOn[t].load() && next != 0)
    {
        // The amount is a curve of one global setting, which most blocks leave as it was.
        if (const auto setting = (float) globalData.humanize.load(); setting != humanizeSetting || ! humanizeLooked)
        {
            humanizeAmount = curves->lookup (humanizeCurve, setting);
            humanizeSetting = setting;
            humanizeLooked = true;
        }

        const auto amount = humanizeAmount;
        const auto sign = (random.nextInt() & humanizeSignBit) != 0 ? 1.0 : -1.0;
        jitter = (double) amount * (double) u1 * -humanizeScale * sign;
    }

    deferredSamples += numSamples;

    // On its last position the block stays there, whatever the ramp does.
    if (currentPosition >= size && skipsQuietBlocks)
        return result;

    const auto shiftInput = juce::jlimit (-1.0f, 1.0f, finiteOrZero (block.shift[next].load()) * 0.01f);
    const auto shiftValue = (double) shiftCurve.processSampleUnchecked (shiftInput);
    const auto offset = juce::jlimit (-maxOffset, maxOffset, shiftValue * maxOffset + jitter);

    // Most blocks fall well inside a position. The ramp after k additions
    // is never above its start plus k increments by more than k / 2^54 (each
    // addition rounds by at most half an ulp below 1, and the hold only
    // lowers it), and the swing and the position only rise with it; a
    // straight line from the start so bounds where the block could have got
    // to, and one that stays clear of the next position by far more than
    // the rounding of this bound leaves the ramp where it is, its additions
    // counted. A NaN anywhere fails the test and takes the full path (the
    // swing would take a NaN ramp for 0, so the bound is checked first).
    if (skipsQuietBlocks && currentPosition >= 0 && deferredSamples <= maxDeferredSamples)
    {
        const auto bound = juce::jmin (phase + (double) deferredSamples * increment, 1.0);

        if (bound >= 0.0 && (shaped (bound) + offset) * positionScale < (double) (currentPosition + 1) - positionGuard)
            return result;
    }

    // The ramp is never written out: the block needs its last value, and
    // only when a new position shows in it, the first sample that shows it.
    const auto start = AccumulatedRamp::advance (phase, increment, deferredSamples - numSamples, AccumulatedRamp::End::hold);
    phase = AccumulatedRamp::advance (start, increment, numSamples, AccumulatedRamp::End::hold);
    deferredSamples = 0;

    const auto positionOf = [size] (double x) { return juce::jmin (ClockMaths::floorToInt (x * positionScale), size); };

    const auto reached = positionOf (juce::jmax (shaped (phase) + offset, 0.0));

    if (reached <= currentPosition)
        return result;

    // The first sample at or past 0 whose position differs from the current
    // one. The ramp, its swing and the position only rise, so that is the
    // first sample at or past 0 if its position differs, else the first
    // whose position is past the current one.
    const auto cur = currentPosition;
    const auto atOrPastZero = [&] (double value) { return shaped (value) + offset >= 0.0; };
    const auto pastCurrent = [&] (double value) { return positionOf (shaped (value) + offset) > cur; };
    const auto valueAt = [&] (std::int64_t additions) { return AccumulatedRamp::advance (start, increment, additions, AccumulatedRamp::End::hold); };

    auto k = AccumulatedRamp::firstReaching (start, increment, 1, numSamples, AccumulatedRamp::End::hold, atOrPastZero);

    if (k <= numSamples && positionOf (shaped (valueAt (k)) + offset) == cur)
    {
        // Unswung, the ramp is close enough to a straight line that it
        // nearly always first shows the next position where the line
        // reaches it; any guess finds the same sample, a good one sooner.
        auto guess = k + 1;

        if (! swung)
        {
            const auto additions = std::ceil (((double) (cur + 1) / positionScale - offset - start) / increment);

            if (additions > (double) guess)
                guess = additions <= (double) numSamples ? (std::int64_t) additions : (std::int64_t) numSamples + 1;
        }

        k = AccumulatedRamp::firstReachingNear (start, increment, k + 1, numSamples, AccumulatedRamp::End::hold, guess, pastCurrent);
    }

    if (k <= numSamples)
    {
        result.changed = true;
        result.sample = (int) k - 1;
        result.samplesPerStep = std::floor (samplesPerStep);
        currentPosition = reached;
        result.step = blockOrder (reached, block.dir, numPositions);
    }

    return result;
}

int LvQSX2_GridBlockPlayer::blockOrder (int position, int dir, int length) noexcept
{
    const auto L = juce::jlimit (1, maxSteps, length);

    order.update (L, random);

    switch (dir)
    {
        case 1:
            return juce::jmax (L - position - 1, 0);
        case 2:
            return random.nextInt (L);
        case 3:
            return order.next (position);
        default:
            return position;
    }
}
