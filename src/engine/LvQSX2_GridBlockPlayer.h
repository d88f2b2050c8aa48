#pragma once

#include "engine/LvQSX2_CurveTables.h"
#include "engine/RandomOrder.h"
#include "engine/SwingWarp.h"

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cstdint>

class Qsx2GlobalData;
struct GridStepGroup;

/** Plays one block of a grid track: the positions 0..size, each on its
    sixteenth of a ramp that rises by (size + 1) / 16 per chainer clock step,
    so that a block of any size passes all its positions within one chainer
    step. Swing bends the ramp, a step's time shift and humanize move its
    start, and the block's direction turns a position into a step.

    The ramp starts when the chainer starts the block and stops at 1; a block
    that has played its last position stays on it until it is started again.
    Only one step can start per host block: when several positions pass
    within one, the last of them plays at the first boundary.

    The tempo is taken as at least 5 BPM for the ramp and the step length.

    Audio thread only after prepare; nothing here allocates or locks. */
class LvQSX2_GridBlockPlayer
{
public:
    static constexpr int maxSteps = 8;
    static constexpr int numSpeeds = 5;
    static constexpr double minTempo = 5.0;

    /** What one host block of this block's play gives. */
    struct Step
    {
        /** A new step starts in this host block. */
        bool changed = false;

        /** The step 0..7 that starts, by the block's direction. */
        int step = -1;

        /** Its sample, counted from the first sample handed to step(). */
        int sample = 0;

        /** The length of one block step in samples, whole. */
        double samplesPerStep = 0.0;
    };

    /** globalData is only stored, so it may still be under construction. */
    LvQSX2_GridBlockPlayer (const Qsx2GlobalData& globalData, int index);

    /** Takes the sample rate and the track's phase buffer (shared by the 8
        blocks of a track, which never play at the same time). */
    void prepare (const juce::dsp::ProcessSpec& spec, double* phaseBuffer, int phaseBufferLength);

    /** The chainer starts this block: phase 0, no position yet, a new
        generator seed and a new shuffle. */
    void restart() noexcept;

    /** Moves the ramp, for a block that starts part-way into its chainer step. */
    void setPhase (double newPhase) noexcept
    {
        phase = juce::jlimit (0.0, 1.0, newPhase);
        deferredSamples = 0;
    }

    void setTempoChanged() noexcept { tempoChanged = true; }

    /** Plays numSamples samples of the block's settings for the given grid
        track (0..7, for its swing and humanize switches) at the chainer's
        speed (0..4). */
    Step step (const GridStepGroup& block, int track, int speed, int numSamples) noexcept;

    /** The step that plays at position a of a block of length steps, by
        direction: 0 forward, 1 backward, 2 random, 3 random without repetition. */
    int blockOrder (int position, int dir, int length) noexcept;

    int getIndex() const noexcept { return index; }
    int getCurrentPosition() const noexcept { return currentPosition; }
    double getPhase() const noexcept { return settledPhase(); }
    double getIncrement() const noexcept { return increment; }
    double getSamplesPerStep() const noexcept { return samplesPerStep; }
    bool isTempoChanged() const noexcept { return tempoChanged; }

    /** The ramp rise per clock step over 0.25 for a block size 0..7: (size + 1) / 4. */
    static double getSizeFactor (int size) noexcept;

    /** For tests: with false, every host block works out its ramp value and
        its position, as if no block could be shown to pass without a new one. */
    void setSkipsQuietBlocks (bool shouldSkip) noexcept { skipsQuietBlocks = shouldSkip; }

private:
    double getTempo() const noexcept;

    /** The ramp after the samples it has been left behind by. */
    double settledPhase() const noexcept;

    const int index;
    const Qsx2GlobalData& globalData;
    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;

    // The ramp. phase is where it stood deferredSamples samples ago: a host
    // block in which no new position can show only counts its samples, and
    // their additions are done in one go when a block needs the value.
    double sampleRate = 44100.0;
    double samplePeriod = 1.0 / 44100.0;
    double phase = 0.0;
    std::int64_t deferredSamples = 0;
    bool skipsQuietBlocks = true;
    double samplesPerBeat = 0.0;
    double increment = 0.0;
    bool tempoChanged = false;
    double samplesPerStep = 0.0;

    // What the ramp's rates above were worked out for: most blocks keep the
    // tempo, the size and the speed, and the divisions need not run again.
    double rateTempo = -1.0;
    int rateSize = -1;
    size_t rateSpeed = 0;

    // The humanize amount and the setting it was looked up for.
    float humanizeSetting = 0.0f;
    float humanizeAmount = 0.0f;
    bool humanizeLooked = false;

    int currentPosition = -1;
    double* phaseView = nullptr;
    int phaseViewLength = 0;
    juce::Random random;
    RandomOrder<maxSteps> order;
    SwingWarp swing;
    juce::dsp::LookupTableTransform<float> shiftCurve;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridBlockPlayer)
};
