/*
 * Turns the clock's phase into steps and the steps into pattern positions for one Euclidean track.
 * In each block process picks the master, synced or free clock, compares the step at the block's
 * end with currentStep, and when a new step begins finds its first sample. It then applies pending
 * restarts and resyncs to stepCount, rebuilds the pattern if needed, and lets selectStep map the
 * count to a position. A pulse on a track that is on goes to playEuclidStep. Much of the state
 * carries over between blocks, so prepare must come first and process must see the blocks in
 * order.
 */
#include "engine/LvQSX2_EuclidTrackUnit.h"
#include "engine/ClockMaths.h"
#include "engine/EngineSeeds.h"

#include "engine/PendingNoteOffList.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int countModulus = std::numeric_limits<int>::max(); // 2^31 - 1
constexpr double stepsPerRamp = 15.999999;
constexpr int lastRampStep = 15;
constexpr int maxShuffleRetries = 50;

// Folds a count into 0 to 2^31 - 2 so that the cast to int can't overflow. The negated test also
// sends NaN to 0.
int wrapCount (double count) noexcept
{
    if (! (count > 0.0))
        return 0;

    return (int) std::fmod (std::trunc (count), (double) countModulus);
}
} // namespace

// The index is clamped because it is used to index per-track arrays. The ramp has no samples until
// prepare sizes it, and process returns at once until then.
LvQSX2_EuclidTrackUnit::LvQSX2_EuclidTrackUnit (Qsx2GlobalData& global, Qsx2EuclidModeData& euclid, ScaleData& scale, int trackIndex) :
    index (juce::jlimit (0, 7, trackIndex)),
    globalData (global),
    euclidData (euclid),
    freeClock (global),
    ramp (2, 0),
    scaleData (scale),
    speedTables (EuclidSpeedTable::get().getRows()),
    syncClock (global)
{
    chordNotes.fill (-1);
    shuffleEngine.seed ((std::mt19937::result_type) random.nextInt());
}

LvQSX2_EuclidTrackUnit::~LvQSX2_EuclidTrackUnit() = default;

EuclidTrackRecord& LvQSX2_EuclidTrackUnit::track() const noexcept
{
    return euclidData.tracks[index];
}

void LvQSX2_EuclidTrackUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    freeClock.prepare (spec);
    syncClock.prepare (spec);
    // At least one sample, even if the host announces a block size of 0.
    ramp.setSize (2, (int) juce::jmax ((juce::uint32) 1, spec.maximumBlockSize));
    ramp.clear();

    shuffleEngine.seed ((std::mt19937::result_type) EngineSeeds::next());

    reset();
}

void LvQSX2_EuclidTrackUnit::reset() noexcept
{
    stepCount = 0;
    EngineSeeds::seed (random);
    clearShownNotes();
    freeClock.reset();
    // Lies below each ramp step, so even step 0 counts as new after a reset.
    currentStep = -1;
    lastShufflePick = -1;
    lastRampValue = 0.0;
    // Makes the first step on the master clock take its count from the global counter.
    ownClockUsed = true;
    resyncPending = globalData.hostSync;
    patternRebuild = true;
}

// Reset seeds random again and prepare seeds both generators, so a fixed seed has to be set after
// them.
void LvQSX2_EuclidTrackUnit::seedRandom (juce::int64 seed) noexcept
{
    random.setSeed (seed);
    shuffleEngine.seed ((std::mt19937::result_type) seed);
}

double LvQSX2_EuclidTrackUnit::getSpeedFactor (int speedRange, int speed) const noexcept
{
    return EuclidSpeedTable::get().getFactor (speedRange, speed);
}

void LvQSX2_EuclidTrackUnit::clearShownNotes() noexcept
{
    // Nothing is staged when no notes are shown.
    if (shownNotes.isEmpty())
        return;

    shownNotes.clear();
    euclidData.stageNoteNumbers (index, nullptr, 0);
}

void LvQSX2_EuclidTrackUnit::advanceStepCount() noexcept
{
    // Goes back to 0 before the count can overflow, and turns a negative count into 0 as well.
    stepCount = stepCount >= countModulus - 1 ? 0 : juce::jmax (stepCount, -1) + 1;
}

int LvQSX2_EuclidTrackUnit::rampStep (double rampValue, double jitter) noexcept
{
    // A ramp value of 0.51 gives 8.16 and so step 8. The factor just under 16 and the cap keep a
    // value of 1.0 on step 15.
    return juce::jmin (ClockMaths::floorToInt (juce::jmax (rampValue + jitter, 0.0) * stepsPerRamp), lastRampStep);
}

float LvQSX2_EuclidTrackUnit::modulation (const ModTargetRecord& mod, const juce::dsp::AudioBlock<const float>& sources,
                                          int numSamples, int sampleIndex) const noexcept
{
    return LvQSX2_CurveTables::modulationSum (sources,
                                              mod.source1, curves->signedLookup (0, mod.depth1),
                                              mod.source2, curves->signedLookup (0, mod.depth2),
                                              numSamples, sampleIndex);
}

int LvQSX2_EuclidTrackUnit::modulatedPatternValue (const ModTargetRecord& mod, int value, const BlockInputs& in,
                                                   int numSamples, int stepOffset) const noexcept
{
    if (! mod.modulated)
        return value;

    const auto m = modulation (mod, in.modSources, numSamples, stepOffset);
    // Full modulation moves the value by 31: a value of 4 with m = 0.5 gives 19.5, rounded to 20.
    return juce::jlimit (0, maxSteps - 1, (int) std::round ((float) value + m * 31.0f));
}

//==============================================================================
void LvQSX2_EuclidTrackUnit::process (const BlockInputs& in, EuclidStepList& positions, bool& dirty)
{
    auto& T = track();
    jassert (in.numSamples <= ramp.getNumSamples());
    const auto n = juce::jmin (in.numSamples, ramp.getNumSamples());

    if (n <= 0 || in.clockRamp == nullptr)
        return;

    auto* r = ramp.getWritePointer (0);

    // Remembered across blocks until a step is handled, since this block may not start one.
    if (in.restart)
        restartPending = true;

    const bool syncOn = T.syncSpeedOn;
    const int speedValue = juce::jlimit (0, numSpeeds - 1, T.speed.load());
    const int speedRange = juce::jlimit (0, numSpeedRanges - 1, T.speedRange.load());
    const bool ownClock = syncOn || T.speedMod.modulated || speedValue != unitySpeed;

    // The jitter only ever delays a step: it lies in [-0.003, 0] of a cycle.
    const bool humanizing = globalData.humanizeOn[(size_t) index] && in.humanizeAmount > 0.0f;
    double jitter = 0.0;

    if (humanizing)
    {
        const auto u = (double) (juce::uint32) random.nextInt() / 4294967296.0;
        // With u = 0.5 and an amount of 0.256 the jitter is -0.001 of a cycle.
        jitter = juce::jlimit (-0.003, 0.003, -u * (double) in.humanizeAmount / 128.0);
    }

    auto samplesPerStep = in.samplesPerStep;

    // The clocks run on without writing their ramps: most blocks only need
    // the last value, and a block in which a step starts writes the ramp then.
    const TempoPhasor* clockUsed = in.masterClock;

    if (ownClock && syncOn)
    {
        samplesPerStep = syncClock.advanceSynced (n, in.ppq, T.syncSpeedValue, T.syncClockType).samplesPerStep;
        clockUsed = &syncClock;
    }
    else if (ownClock)
    {
        auto speed = speedValue;

        if (T.speedMod.modulated)
        {
            const auto m = modulation (T.speedMod, in.modSources, n, 0);
            speed = juce::jlimit (0, 127, (int) std::round ((float) speed + m * 127.0f));
        }

        samplesPerStep = freeClock.advanceFree (n, in.increment, speedTables[(size_t) speedRange][(size_t) speed], in.samplesPerStep);
        clockUsed = &freeClock;
    }

    const auto lastValue = clockUsed != nullptr ? clockUsed->getPhase() : in.clockRamp[n - 1];

    // A later switch to the synced clock starts where the master clock stands.
    if (! ownClock)
        syncClock.setPhase (lastValue);

    // Remembered so that a return to the master clock takes the count from the global counter.
    if (ownClock)
        ownClockUsed = true;

    // A phase lower than the last block's means that the cycle has started over.
    if (lastRampValue > lastValue)
        wrapped = true;

    lastRampValue = lastValue;

    const bool swung = globalData.swingOn[(size_t) index] && in.swingAmount != 0.0f;

    if (swung)
        swingWarp.setSwing (in.swingAmount);

    const auto renderRamp = [&]
    {
        if (clockUsed != nullptr)
            clockUsed->renderLastBlock (r, n);
        else
            std::copy (in.clockRamp, in.clockRamp + n, r);

        if (swung)
            swingWarp.apply (r, n);
    };

    // The jitter is only used once the track is past step 0 of its cycle.
    const bool jittered = humanizing && currentStep > 0;

    if (! jittered)
        jitter = 0.0;

    auto s = rampStep (swung ? swingWarp.warp (lastValue) : lastValue, jitter);

    // The jitter is drawn anew for each block, so a larger delay could fall back into the step
    // just left: 0.501 is step 8, but with -0.003 it reads as step 7. Holding currentStep keeps
    // step 8 from starting twice.
    if (jittered && ! wrapped && s < currentStep)
        s = currentStep;

    bool stepChanged = false;

    if (! in.loopWrapArmed)
    {
        auto begins = s > currentStep;

        // A lower step only counts as new after a wrap, as when 15 is followed by 0.
        if (! begins && s < currentStep && wrapped)
        {
            begins = true;
            wrapped = false;
        }

        if (begins)
        {
            currentStep = s;
            stepChanged = true;

            if (! ownClock)
            {
                // An ordinary wrap to a lower step has already cleared the flag. It is still set
                // when the cycle came round to a higher step, say from 3 to 5, where adding one
                // would miss the steps between.
                if (ownClockUsed || wrapped)
                {
                    ownClockUsed = false;
                    wrapped = false;
                    stepCount = juce::jmax (in.globalCounter, 0);
                }
                else
                {
                    advanceStepCount();
                }
            }
        }
    }

    const bool on = T.on;

    if (on != onCopy)
    {
        onCopy = on;
        dirty = true;
    }

    bool stepHandled = false;

    if (stepChanged)
    {
        if (in.globalCounter >= 0)
            clearShownNotes();

        // A track that is off still works through the step when the display needs an update, but
        // it plays nothing.
        if (on || dirty)
        {
            stepHandled = true;

            if (restartPending)
            {
                restartPending = false;
                stepCount = 0;
            }

            // The step's first sample in the block. A clock's own ramp only
            // rises between its wraps, so it is searched instead of written
            // out and scanned; a swung ramp is scanned as it always was.
            int stepOffset = 0;

            if (clockUsed != nullptr && ! swung)
            {
                const auto stepOf = [jitter] (double value) { return rampStep (value, jitter); };
                // The phase at which step s begins, solved back from rampStep: step 8 with a
                // jitter of -0.001 starts at about 0.501. The jitter is subtracted here because
                // rampStep adds it.
                stepOffset = juce::jmax (0, clockUsed->findFirstSampleOnStep (n, s, (double) s / stepsPerRamp - jitter, stepOf));
            }
            else
            {
                renderRamp();

                for (int i = 0; i < n; ++i)
                {
                    if (rampStep (r[i], jitter) == s)
                    {
                        stepOffset = i;
                        break;
                    }
                }
            }

            // Comes after the restart, so a resync pending at the same step decides the count. A
            // free clock scales the global counter by its speed: counter 10 at factor 2 gives 20.
            if (resyncPending)
            {
                resyncPending = false;

                if (ownClock && syncOn)
                    stepCount = s;
                else if (ownClock)
                    stepCount = wrapCount ((double) in.globalCounter * speedTables[(size_t) speedRange][(size_t) speedValue]);
                else
                    stepCount = juce::jmax (in.globalCounter, 0);
            }

            const bool patternModulated = T.stepsMod.modulated || T.pulsesMod.modulated || T.rotationMod.modulated;
            auto rotation = T.rotation.load();

            // The flag is cleared before the values are read, so a change that
            // lands meanwhile raises it again and is picked up at the next step.
            const bool patternDirty = T.patternDirty.exchangeUnlessEqual (false);

            if (patternDirty || patternModulated || patternRebuild)
            {
                auto steps = T.steps.load();
                auto pulses = T.pulses.load();

                if (patternModulated)
                {
                    steps = modulatedPatternValue (T.stepsMod, steps, in, n, stepOffset);
                    pulses = modulatedPatternValue (T.pulsesMod, pulses, in, n, stepOffset);
                    rotation = modulatedPatternValue (T.rotationMod, rotation, in, n, stepOffset);
                }

                // Built without rotation; selectStep turns a copy, so the rotation can change at
                // each step without a rebuild.
                pattern.setEuclidPattern (steps, pulses, 0);
                positions = pattern;
                dirty = true;
                patternRebuild = false;
            }

            if (! pattern.isEmpty())
            {
                const auto selection = selectStep (positions, pattern.size(), rotation);
                euclidData.publishCurrentStep (index, selection.position);

                if (selection.isPulse && on)
                    playEuclidStep (selection.position, stepOffset, humanizing, in, samplesPerStep);
            }
        }

        // On its own clock the track counts after playing, so a restart plays from count 0. On the
        // master clock the count has already moved above.
        if (ownClock)
            advanceStepCount();
    }

    // Lets edits reach the display while no step is handled, for example when the track is off.
    // The flag is tested last so that it is only cleared here when the step code has not run.
    if (! stepHandled && T.patternDirty.exchangeUnlessEqual (false))
    {
        pattern.setEuclidPattern (T.steps, T.pulses, 0);
        positions = pattern;
        positions.rotateRight (juce::jmax (T.rotation.load(), 0));
        dirty = true;

        euclidData.stageNoteNumbers (index, nullptr, 0, true);
    }

    // A wrap only counts for the block that saw it.
    wrapped = false;
}

//==============================================================================
void LvQSX2_EuclidTrackUnit::buildPattern (int steps, int pulses) noexcept
{
    pattern.setEuclidPatternFromCounts (steps, pulses, 0);
}

//==============================================================================
void LvQSX2_EuclidTrackUnit::refillShuffleBag (int length) noexcept
{
    shuffleBagSize = juce::jlimit (0, maxSteps, length);

    for (int i = 0; i < shuffleBagSize; ++i)
        shuffleBag[(size_t) i] = i;

    // Swaps each entry, from the back, with a random one at or before it, which makes all orders
    // equally likely.
    for (int i = shuffleBagSize - 1; i > 0; --i)
    {
        std::uniform_int_distribution<int> pick (0, i);
        std::swap (shuffleBag[(size_t) i], shuffleBag[(size_t) pick (shuffleEngine)]);
    }
}

int LvQSX2_EuclidTrackUnit::takeFromShuffleBag (int length) noexcept
{
    // The length must be at least 1, or the refilled bag would have nothing to draw; selectStep
    // only asks when it is above 1.
    if (shuffleBagSize == 0)
        refillShuffleBag (length);

    auto p = shuffleBag[(size_t) --shuffleBagSize];

    // Left over from a longer pattern: start a bag for this length.
    if (p >= length)
    {
        refillShuffleBag (length);
        p = shuffleBag[(size_t) --shuffleBagSize];
    }

    return p;
}

LvQSX2_EuclidTrackUnit::StepSelection LvQSX2_EuclidTrackUnit::selectStep (EuclidStepList& positions, int length, int rotation) noexcept
{
    const auto L = juce::jmin (length, pattern.size());

    if (L < 1)
        return {};

    // Turning a copy keeps the rotation from adding up from step to step.
    auto turned = pattern;

    if (rotation > 0)
    {
        turned.rotateRight (rotation);
        positions = turned;
    }

    auto p = juce::jmax (stepCount, 0);

    // The count runs on past the pattern's end: count 35 in a pattern of 16 is position 3.
    if (stepCount > 0)
        p %= L;

    if (L > 1)
    {
        switch (track().direction.load())
        {
            case 1:
                // Runs backwards: position 3 of 16 becomes 12.
                p = juce::jmax (L - p - 1, 0);
                break;

            case 2:
                p = random.nextInt (L);
                break;

            case 3:
                p = takeFromShuffleBag (L);

                // Positions don't repeat within a bag, but a new bag may begin with the last one
                // played. Such a pick is thrown away and another drawn, with a limit so that the
                // loop must end.
                for (int tries = 0; p == lastShufflePick && tries < maxShuffleRetries; ++tries)
                    p = takeFromShuffleBag (L);

                p = juce::jlimit (0, L - 1, p);
                lastShufflePick = p;
                break;

            default:
                break;
        }
    }

    p = juce::jlimit (0, L - 1, p);
    // The pulse is read from the turned pattern, so the position matches what is shown.
    return { p, turned[p] != 0 };
}
