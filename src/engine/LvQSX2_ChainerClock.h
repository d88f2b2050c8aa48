#pragma once

#include "engine/RandomOrder.h"

#include <juce_core/juce_core.h>
#include <juce_dsp/juce_dsp.h>

#include <array>

class Qsx2GlobalData;
class Qsx2GridModeChainerData;

/** The clock of one block chainer.

    It renders a ramp tied to the host's song position whose cycle is 16
    clock steps (a clock step lasts 4, 2, 1, 0.5 or 0.25 beats for the
    chainer speeds 0..4), and each time a new clock step begins it counts on
    and turns the count into a chainer step 0..127 through the chainer's
    direction and length. What the grid's track players need of it is the
    chainer step, the sample in the block at which it starts (5 samples
    after its clock step, so that the notes it cuts can end first) and, for
    a step that began before the block, how far into it the block already is.

    The tempo is taken as at least 5 BPM for the ramp as well as for its
    samples per beat, so the increment always agrees with the phase that the
    next block derives from the song position.

    Audio thread only after prepare; nothing here allocates or locks. */
class LvQSX2_ChainerClock
{
public:
    static constexpr int clockStepsPerCycle = 16;
    static constexpr int numCounterSteps = 128;
    static constexpr int numSpeeds = 5;

    /** Samples from the start of a clock step to the start of its chainer step. */
    static constexpr int startDelay = 5;

    /** A clock step found this close to the end of a block waits for the next block. */
    static constexpr int endMargin = 6;

    static constexpr double minTempo = 5.0;

    /** What one block's run gives the track players. */
    struct Result
    {
        /** The chainer step 0..127 now selected; untouched when no step started. */
        int slot = -1;

        /** Sample in the block at which the new chainer step starts, -1 for none. */
        int start = -1;

        /** The speed 0..4 of the chainer's selected snapshot. */
        int speed = 2;
    };

    /** The models are only stored, so they may still be under construction. */
    LvQSX2_ChainerClock (Qsx2GlobalData& globalData, Qsx2GridModeChainerData& chainerData, int index);

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Counting starts again: the next step taken is the first. The ramp
        keeps its phase. Reseeds the generator, which neither allocates nor blocks. */
    void reset() noexcept;

    /** The block the clock may run over: numSamples samples. Set before the
        first process; a block longer than this takes no step. The ramp is
        worked out where a step needs it rather than written out sample by
        sample, so the channel itself is left alone. */
    void setPhaseView (double* channel, int numSamples) noexcept;

    /** The host tempo changed; the next run recomputes its samples per beat. */
    void setTempoChanged() noexcept { tempoChanged = true; }

    /** One block of numSamples samples, with the song position ppq (in
        quarter notes, negative when the host gives none) at its first sample.
        slot and speed are updated in result; start is written only when a
        step starts, so the caller clears it first. Writes this chainer's
        catch-up entry of the global model when a step began before the block. */
    void process (Result& result, double ppq, bool loopWrapArmed, int numSamples) noexcept;

    /** Turns a count relative to the chainer's origin into a chainer step by
        direction: 0 forward, 1 backward, 2 ping-pong, 3 ping-pong repeating
        the ends, 4 random, 5 random without repetition. */
    int chainerOrder (int relativeCount, int dir, int length, int cycles) noexcept;

    /** Beats per clock step for a speed 0..4 (clamped). */
    static double getBeatsPerClockStep (int speed) noexcept;

    int getIndex() const noexcept { return index; }
    int getCounter() const noexcept { return counter; }
    int getCycles() const noexcept { return cycles; }
    int getOrigin() const noexcept { return origin; }
    int getLastStep() const noexcept { return lastStep; }
    double getPhase() const noexcept { return phase; }
    double getIncrement() const noexcept { return increment; }
    double getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    bool isTempoChanged() const noexcept { return tempoChanged; }

    /** A block's ramp as one clock worked it out, kept for the clocks of
        the same speed: clocks that take the block's start from the same song
        position at the same tempo start and end it alike, and everything
        here is pure arithmetic on those, the sample rate and the length. */
    struct SharedRamp
    {
        // What it was worked out from; ppq is -1 for a start the clock ran on to.
        double ppq = -1.0;
        double tempo = 0.0;
        double sampleRate = 0.0;
        int numSamples = 0;

        // What it came to.
        double start = -1.0;
        double increment = 0.0;
        double samplesPerBeat = 0.0;
        double endValue = 0.0;
        double endPhase = 0.0;
        int endStep = 0;
        bool endLate = false;
    };

    /** Lets the clocks of a set share a SharedRamp per speed (numSpeeds of
        them; null for none). */
    void setSharedRamps (SharedRamp* ramps) noexcept { sharedRamps = ramps; }

private:
    void renderRamp (double ppq, int speed, int numSamples) noexcept;

    /** The part of renderRamp for a clock that found no ramp to take over:
        most clocks of a block do find one, and their path stays short. */
    void renderOwnRamp (double ppq, int speed, int numSamples, double tempo, SharedRamp* shared) noexcept;
    void takeBlockEnd (const SharedRamp& ramp) noexcept;

    /** The ramp at a sample of the block, as a per-sample loop from the
        block's start phase would have left it. */
    double rampValue (int sample) const noexcept;

    /** The sample at which the clock step target first shows, -1 for none
        before the end margin. */
    int findStepStart (int target, int numSamples) const noexcept;
    int countForFirstStep (double ppq, int target, int foundSample, int speed) const noexcept;
    double getTempo() const noexcept;

    Qsx2GlobalData& globalData;
    Qsx2GridModeChainerData& chainerData;
    const int index;

    int lastStep = -1;
    bool restartPending = true;
    int origin = 0;
    int firstCounter = -1;
    int counter = -1;
    int cycles = 0;
    int lastSpeed = -1;
    double lastPhase = 0.0;

    juce::Random random;
    RandomOrder<numCounterSteps> order;

    // The ramp.
    double sampleRate = 44100.0;
    double samplePeriod = 1.0 / 44100.0;
    double phase = 0.0;
    double rampStart = 0.0;
    double samplesPerBeat = 0.0;
    double increment = 0.0;

    // The tempo and speed the two above were worked out for (see renderRamp).
    double rateTempo = -1.0;
    int rateSpeed = -1;
    bool tempoChanged = false;
    SharedRamp* sharedRamps = nullptr;

    // The block's last ramp value, its clock step, and whether that step is
    // nearly over.
    double blockEndValue = 0.0;
    int blockEndStep = 0;
    bool blockEndLate = false;

    double* phaseView = nullptr;
    int phaseViewLength = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_ChainerClock)
};
