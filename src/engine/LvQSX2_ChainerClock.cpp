#include "engine/LvQSX2_ChainerClock.h"

#include "engine/AccumulatedRamp.h"
#include "engine/ClockMaths.h"
#include "engine/EngineSeeds.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2GridModeChainerData.h"

#include <cmath>

namespace
{
// Each clock step begins this far (in clock steps) past its point on the
// ramp, so that the very top of the ramp still counts as clock step 15 and
// the step after the wrap begins on the same sample as every other one.
constexpr double stepOffset = 1.0e-8;

// A block whose last sample is this far into a clock step leaves the step
// to the next block.
constexpr double lateStepFraction = 0.98;

// A step reached with more than this much of it gone starts its blocks from their beginning.
constexpr double maxCatchUpFraction = 0.9;

// Block ramp rise per clock step, before the block size factor.
constexpr double blockRampPerClockStep = 0.25;

using ClockMaths::minSampleRate;
using ClockMaths::wrapPhase;

constexpr std::array<double, LvQSX2_ChainerClock::numSpeeds> beatsPerClockStep { 4.0, 2.0, 1.0, 0.5, 0.25 };

/** The ramp in clock steps, 0 up to 16, each step beginning stepOffset late. */
inline double clockPosition (double rampValue) noexcept
{
    constexpr auto steps = (double) LvQSX2_ChainerClock::clockStepsPerCycle;
    const auto x = juce::jlimit (0.0, 1.0, rampValue) * steps - stepOffset;
    return x < 0.0 ? x + steps : x;
}

inline int clockStepOf (double rampValue) noexcept
{
    return juce::jlimit (0, LvQSX2_ChainerClock::clockStepsPerCycle - 1, ClockMaths::floorToInt (clockPosition (rampValue)));
}
} // namespace

LvQSX2_ChainerClock::LvQSX2_ChainerClock (Qsx2GlobalData& global, Qsx2GridModeChainerData& chainers, int clockIndex) :
    globalData (global),
    chainerData (chainers),
    index (juce::jlimit (0, Qsx2GridModeChainerData::numChainers - 1, clockIndex))
{
}

double LvQSX2_ChainerClock::getBeatsPerClockStep (int speed) noexcept
{
    return beatsPerClockStep[(size_t) juce::jlimit (0, numSpeeds - 1, speed)];
}

double LvQSX2_ChainerClock::getTempo() const noexcept
{
    const auto bpm = globalData.bpm.load();

    // Written this way round so that a NaN tempo also takes the floor.
    return bpm >= minTempo ? bpm : minTempo;
}

void LvQSX2_ChainerClock::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate >= minSampleRate ? spec.sampleRate : minSampleRate;
    samplePeriod = 1.0 / sampleRate;
    samplesPerBeat = sampleRate * 60.0 / getTempo();
    rateTempo = -1.0;
    reset();
}

void LvQSX2_ChainerClock::reset() noexcept
{
    counter = -1;
    firstCounter = -1;
    cycles = 0;
    lastStep = -1;
    lastSpeed = -1;
    origin = 0;
    restartPending = true;
    EngineSeeds::seed (random);
    order.reset();
}

void LvQSX2_ChainerClock::setPhaseView (double* channel, int numSamples) noexcept
{
    phaseView = channel;
    phaseViewLength = channel != nullptr ? juce::jmax (0, numSamples) : 0;
}

void LvQSX2_ChainerClock::renderRamp (double ppq, int speed, int numSamples) noexcept
{
    tempoChanged = false;
    const auto tempo = getTempo();
    auto* shared = sharedRamps != nullptr ? sharedRamps + juce::jlimit (0, numSpeeds - 1, speed) : nullptr;

    // A clock of this speed already ran this block from this song position:
    // all that follows would come out here as it did there.
    if (shared != nullptr && ppq >= 0.0 && shared->ppq == ppq && shared->tempo == tempo
        && shared->sampleRate == sampleRate && shared->numSamples == numSamples)
    {
        samplesPerBeat = shared->samplesPerBeat;
        increment = shared->increment;
        rateTempo = tempo;
        rateSpeed = speed;
        rampStart = shared->start;
        takeBlockEnd (*shared);
        return;
    }

    renderOwnRamp (ppq, speed, numSamples, tempo, shared);
}

void LvQSX2_ChainerClock::renderOwnRamp (double ppq, int speed, int numSamples, double tempo, SharedRamp* shared) noexcept
{
    const auto beatsPerCycle = getBeatsPerClockStep (speed) * clockStepsPerCycle;

    // Most blocks keep the tempo and the speed: the divisions need not run again.
    if (tempo != rateTempo || speed != rateSpeed)
    {
        samplesPerBeat = sampleRate * 60.0 / tempo;
        increment = 1.0 / (beatsPerCycle * samplesPerBeat);
        rateTempo = tempo;
        rateSpeed = speed;
    }

    // Taken straight in cycles, so that far into a song the ramp still starts
    // exactly where the last block left it.
    if (ppq >= 0.0)
        phase = wrapPhase (ppq / beatsPerCycle);

    rampStart = phase;

    if (shared == nullptr || shared->start != rampStart || shared->increment != increment || shared->numSamples != numSamples)
    {
        SharedRamp ramp;
        ramp.start = rampStart;
        ramp.increment = increment;
        ramp.numSamples = numSamples;
        ramp.endValue = rampValue (numSamples - 1);
        const auto position = clockPosition (ramp.endValue);
        ramp.endStep = clockStepOf (ramp.endValue);
        ramp.endLate = position - std::floor (position) > lateStepFraction;
        ramp.endPhase = wrapPhase (ramp.endValue);
        takeBlockEnd (ramp);

        if (shared == nullptr)
            return;

        *shared = ramp;
    }
    else
    {
        takeBlockEnd (*shared);
    }

    // What led to this start, for the clocks after this one; a start that a
    // clock ran on to from its own phase is found through the start alone.
    shared->ppq = ppq >= 0.0 ? ppq : -1.0;
    shared->tempo = tempo;
    shared->sampleRate = sampleRate;
    shared->samplesPerBeat = samplesPerBeat;
}

void LvQSX2_ChainerClock::takeBlockEnd (const SharedRamp& ramp) noexcept
{
    blockEndValue = ramp.endValue;
    blockEndStep = ramp.endStep;
    blockEndLate = ramp.endLate;
    phase = ramp.endPhase;
}

double LvQSX2_ChainerClock::rampValue (int sample) const noexcept
{
    return AccumulatedRamp::advance (rampStart, increment, sample + 1, AccumulatedRamp::End::wrap);
}

int LvQSX2_ChainerClock::findStepStart (int target, int numSamples) const noexcept
{
    // The first sample before the end margin whose clock step is the target.
    // Between wraps the clock step only rises, apart from the very first
    // value after a wrap (which may still count as step 15), so each stretch
    // is checked at its first value and then searched by halving.
    const std::int64_t limit = numSamples - endMargin; // additions 1..limit are samples 0..limit - 1

    for (std::int64_t first = 1; first <= limit;)
    {
        const auto startValue = AccumulatedRamp::advance (rampStart, increment, first, AccumulatedRamp::End::wrap);
        const auto last = juce::jmin (limit, first + AccumulatedRamp::additionsUntilWrap (startValue, increment, limit - first) - 1);

        if (clockStepOf (startValue) == target)
            return (int) first - 1;

        // Where a straight line from the stretch's first value reaches the
        // target's start: nearly always the sample itself, and any guess
        // finds the same one.
        const auto line = std::ceil (((target + stepOffset) / (double) clockStepsPerCycle - startValue) / increment);
        const auto guess = ! (line >= 1.0) ? first + 1 : (line <= (double) (last - first) ? first + (std::int64_t) line : last + 1);
        const auto reached = AccumulatedRamp::firstReachingNear (rampStart, increment, first + 1, last, AccumulatedRamp::End::wrap, guess,
                                                                 [target] (double value) { return clockStepOf (value) >= target; });

        if (reached <= last && clockStepOf (rampValue ((int) reached - 1)) == target)
            return (int) reached - 1;

        first = last + 1;
    }

    return -1;
}

void LvQSX2_ChainerClock::process (Result& result, double ppq, bool loopWrapArmed, int numSamples) noexcept
{
    if (numSamples <= 0 || numSamples > phaseViewLength)
    {
        jassert (numSamples <= 0); // the main engine hands over a block of its maximum size
        return;
    }

    auto run = true;

    if (globalData.midiTrigOn.load() && globalData.midiTrigMode.load() >= 0)
        run = globalData.midiTrigGate.load() != 0;

    auto& chainer = chainerData.chainers[(size_t) index];
    const auto& snapshot = chainer.snapshots[(size_t) chainer.snap.load()];
    const int speed = snapshot.speed;
    result.speed = speed;

    renderRamp (ppq, speed, numSamples);

    const auto last = blockEndValue;
    const auto m = blockEndStep;

    // A new speed moves the ramp without a step of its own, whether it came
    // through the speed parameter or with a snapshot of another speed.
    const auto speedRequest = chainer.speedChanged.exchangeUnlessEqual (false);
    const auto speedMoved = speedRequest || (lastSpeed >= 0 && speed != lastSpeed);
    lastSpeed = speed;

    if (speedMoved && firstCounter != -1)
        lastStep = m;
    else if (lastPhase - last > 0.5)
        lastStep = -1; // the ramp wrapped since the last block, whichever clock step it left from

    auto target = m;

    if (loopWrapArmed || blockEndLate)
        target = lastStep;

    if (run && target > lastStep)
    {
        const auto found = findStepStart (target, numSamples);

        if (found >= 0)
        {
            lastStep = target;

            if (found == 0)
            {
                // The step may have begun before this block. Its blocks start
                // where they would stand by now, counted in whole samples as
                // a block that started on time would have counted them.
                const auto p0 = clockPosition (rampValue (0));
                const auto elapsed = p0 - std::floor (p0);

                if (elapsed < maxCatchUpFraction)
                {
                    const auto samplesPerClockStep = 1.0 / (clockStepsPerCycle * increment);
                    const auto elapsedSamples = std::floor (elapsed * samplesPerClockStep);
                    globalData.chainerCatchUp[(size_t) index] = elapsedSamples / samplesPerClockStep * blockRampPerClockStep;
                }
            }

            int k;

            if (firstCounter == -1)
            {
                k = countForFirstStep (ppq, target, found, speed);
                firstCounter = k;
            }
            else
            {
                k = counter + 1;
            }

            counter = k;

            if (k >= numCounterSteps)
            {
                counter = 0;
                k = 0;
                ++cycles;
            }

            if (restartPending)
            {
                if (! globalData.hostSync.load())
                {
                    origin = k;
                    cycles = 0;
                }

                restartPending = false;
            }

            auto relative = k - origin;

            if (relative < 0)
                relative += numCounterSteps;

            const auto step = chainerOrder (relative, snapshot.dir, snapshot.getLength(), cycles);

            // audio thread writes, the processor's display timer publishes
            chainer.setPlayStep (step);
            result.slot = step;
            result.start = found + startDelay;
        }
    }

    lastPhase = last;
}

int LvQSX2_ChainerClock::countForFirstStep (double ppq, int target, int foundSample, int speed) const noexcept
{
    if (! (ppq >= 0.0))
        return target;

    // The number of clock steps from the song start to this one, so that a
    // start anywhere in the song, at any speed, lands on the count that
    // playing from the start would have reached. The ramp says which step of
    // its cycle this is; the song position only picks the cycle, which keeps
    // the count right where the two meet at a step boundary.
    const auto atStep = ppq + (foundSample + 1) / samplesPerBeat;
    const auto clockSteps = atStep / getBeatsPerClockStep (speed);
    const auto cycle = std::round ((clockSteps - target) / clockStepsPerCycle);

    if (! std::isfinite (cycle))
        return target;

    const auto absolute = (juce::int64) cycle * clockStepsPerCycle + target;
    return (int) (((absolute % numCounterSteps) + numCounterSteps) % numCounterSteps);
}

int LvQSX2_ChainerClock::chainerOrder (int relativeCount, int dir, int length, int cyclesDone) noexcept
{
    const auto L = juce::jlimit (2, numCounterSteps, length);
    auto a = (juce::int64) relativeCount + (juce::int64) numCounterSteps * cyclesDone;

    const auto reduce = [&a] (juce::int64 period)
    {
        a %= period;

        if (a < 0)
            a += period;
    };

    switch (dir)
    {
        case 2:
            reduce (2 * L - 2);
            break;
        case 3:
            reduce (2 * L);
            break;
        case 0:
        case 1:
        case 4:
        case 5:
            reduce (L);
            break;
        default:
            break;
    }

    order.update (L, random);

    const auto position = (int) a;

    switch (dir)
    {
        case 0:
            return position;
        case 1:
            return L - position - 1;
        case 2:
            return position < L ? position : 2 * L - 2 - position;
        case 3:
            return position < L ? position : 2 * L - 1 - position;
        case 4:
            return random.nextInt (L);
        case 5:
            return order.next (position);
        default:
            return juce::jlimit (0, numCounterSteps - 1, position);
    }
}
