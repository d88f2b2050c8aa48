#pragma once

#include "engine/AccumulatedRamp.h"
#include "engine/ClockMaths.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>

class Qsx2GlobalData;

/** A phase ramp whose cycle is a musical length, rendered a block at a time.

    The ramp rises from 0 towards 1 once per cycle of 16 steps and wraps. The
    cycle is picked by a clock index 0..9 (128 bars down to a quarter bar per
    cycle, so a step lasts 8 bars down to a sixty-fourth note) and a clock
    type (0 straight, 1 triplet, 2 dotted).

    renderSynced locks the ramp to the host's song position at the start of
    every block; renderFree runs it as a speed multiple of another clock's
    increment, carrying on from where it stood.

    The tempo comes from the global model's bpm, taken as at least 5 BPM for
    everything this clock derives from it (the per-sample increment, the
    samples per beat and the step length), so that the ramp a block renders
    ends where the next block's song position puts it, and a tempo of 0 or
    below never stalls the clock or runs it backwards.

    Audio thread only after prepare; no call allocates. */
class TempoPhasor
{
public:
    static constexpr int numClockIndices = 10;
    static constexpr int stepsPerCycle = 16;
    static constexpr double minTempo = 5.0;

    /** What one synced render yields. */
    struct Render
    {
        /** Phase advance per sample, in cycles. */
        double increment = 0.0;

        /** Length of one of the 16 steps, in samples. */
        double samplesPerStep = 0.0;
    };

    /** globalData supplies bpm; it is only stored here, so it may be an
        object that is still being built. */
    explicit TempoPhasor (const Qsx2GlobalData& globalData);

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Back to phase 0. */
    void reset() noexcept { phase = 0.0; }

    /** Fills out[0..numSamples) with the ramp of the cycle picked by
        clockIndex and clockType. With ppq >= 0 the phase is first set from
        the song position (ppq in quarter notes); with a negative ppq the
        ramp runs on from the previous block. Each written value is one
        increment past the one before, the first one past the start phase. */
    Render renderSynced (double* out, int numSamples, double ppq, int clockIndex, int clockType) noexcept;

    /** The same into channel 0 of a block. */
    Render renderSynced (const juce::dsp::AudioBlock<double>& out, double ppq, int clockIndex, int clockType) noexcept
    {
        return renderSynced (out.getChannelPointer (0), (int) out.getNumSamples(), ppq, clockIndex, clockType);
    }

    /** Fills out[0..numSamples) with a ramp running speed times as fast as a
        clock whose increment is baseIncrement, from the current phase, and
        returns its step length (baseSamplesPerStep / speed). A speed of 0 or
        below holds the ramp still and reports a step length of 0. */
    double renderFree (double* out, int numSamples, double baseIncrement, double speed, double baseSamplesPerStep) noexcept;

    double renderFree (const juce::dsp::AudioBlock<double>& out, double baseIncrement, double speed, double baseSamplesPerStep) noexcept
    {
        return renderFree (out.getChannelPointer (0), (int) out.getNumSamples(), baseIncrement, speed, baseSamplesPerStep);
    }

    /** The same as renderSynced and renderFree, without writing the ramp
        out: the phase, increment and step length end up exactly where the
        render would leave them. renderLastBlock writes the ramp afterwards
        for a block that turns out to need it. */
    Render advanceSynced (int numSamples, double ppq, int clockIndex, int clockType) noexcept
    {
        return renderSynced (nullptr, numSamples, ppq, clockIndex, clockType);
    }

    double advanceFree (int numSamples, double baseIncrement, double speed, double baseSamplesPerStep) noexcept
    {
        return renderFree (nullptr, numSamples, baseIncrement, speed, baseSamplesPerStep);
    }

    /** Writes the ramp of the last render or advance into out[0..numSamples),
        value for value as the render itself would have. */
    void renderLastBlock (double* out, int numSamples) const noexcept;

    /** The first sample of the last render or advance over numSamples whose
        value stepOf puts on step target, or -1: the sample a scan of the
        ramp renderLastBlock writes would find, found without writing it.
        stepOf must never fall as the value rises, so that between two wraps
        the samples on one step form a single run; firstValue, the lowest
        value on the target step, only says where to look first. */
    template <class StepOf>
    int findFirstSampleOnStep (int numSamples, int target, double firstValue, StepOf&& stepOf) const noexcept;

    /** Set by the main engine when the host tempo changes; the next render
        clears it. Every synced render reads the tempo afresh, so a change
        that nobody marked still keeps the ramp on the song position. */
    void setTempoChanged() noexcept { tempoChanged = true; }
    bool isTempoChanged() const noexcept { return tempoChanged; }

    /** Where the next render carries on from (0 <= phase < 1). */
    double getPhase() const noexcept { return phase; }

    /** Moves the ramp, for instance to where another clock stands; the value
        is wrapped into 0..1. */
    void setPhase (double newPhase) noexcept { phase = ClockMaths::wrapPhase (newPhase); }

    double getIncrement() const noexcept { return increment; }
    double getSamplesPerStep() const noexcept { return samplesPerStep; }
    double getSamplesPerBeat() const noexcept { return samplesPerBeat; }

    /** Cycle length in bars for a clock index (clamped to 0..9). */
    static double getCycleBars (int clockIndex) noexcept;

    /** One sixteenth of a step in ticks of 960 per quarter note for a clock
        index; 0 outside 0..9. */
    static double getStepLengthValue (int clockIndex) noexcept;

    /** How much faster the ramp runs for a clock type (triplet 1.5, dotted
        0.666667, otherwise 1). */
    static double getRateFactor (int clockType) noexcept;

    /** How much longer a step lasts for a clock type (triplet 0.666665,
        dotted 1.5, otherwise 1). */
    static double getStepLengthFactor (int clockType) noexcept;

private:
    double getTempo() const noexcept;

    /** What the ramp rises by per sample: the increment rounded to single
        precision, as the clocks always have stepped. */
    double getBlockStep() const noexcept { return static_cast<double> (static_cast<float> (increment)); }

    /** The ramp's next value after p, as renderLastBlock writes it. */
    static double nextBlockValue (double p, double step) noexcept
    {
        p += step;
        return p >= 0.0 && p < 1.0 ? p : ClockMaths::wrapPhase (p);
    }

    /** Runs the ramp on over numSamples samples, writing them to out unless it is nullptr. */
    void fillRamp (double* out, int numSamples) noexcept;

    // The clamped sample rate is used throughout, so the ramp, the samples per
    // beat and the step length never disagree, even before prepare.
    double sampleRate = 44100.0;
    double samplePeriod = 1.0 / 44100.0;

    double phase = 0.0;
    double blockStartPhase = 0.0;
    double samplesPerBeat = 0.0;
    double samplesPerStep = 0.0;
    double increment = 0.0;
    bool tempoChanged = false;
    const Qsx2GlobalData& globalData;

    // What the synced rates above were worked out for; a tempo of -1 for
    // none (before the first synced render, after prepare or a free render).
    double rateTempo = -1.0;
    int rateClockIndex = -1;
    int rateClockType = -1;
    double cyclesPerBeat = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TempoPhasor)
};

template <class StepOf>
int TempoPhasor::findFirstSampleOnStep (int numSamples, int target, double firstValue, StepOf&& stepOf) const noexcept
{
    using AccumulatedRamp::End;
    const auto step = getBlockStep();

    // The accumulated ramp wraps by taking 1 off, as renderLastBlock does,
    // for a step below a quarter of a cycle and a start inside the cycle;
    // anything else is walked sample by sample.
    if (! (step > 0.0 && step < 0.25 && blockStartPhase >= 0.0 && blockStartPhase < 1.0))
    {
        auto p = blockStartPhase;

        for (int i = 0; i < numSamples; ++i)
        {
            p = nextBlockValue (p, step);

            if (stepOf (p) == target)
                return i;
        }

        return -1;
    }

    // The additions from the start of each stretch between wraps: the
    // values only rise within one, so the target's run in it starts at the
    // first value on or past the target. The ramp is close enough to a
    // straight line that the guesses are nearly always right.
    const auto additionsTo = [step] (double from, double value, std::int64_t limit)
    {
        const auto k = std::ceil ((value - from) / step);
        return k >= 1.0 ? (k <= (double) limit ? (std::int64_t) k : limit + 1) : std::int64_t { 1 };
    };

    auto base = blockStartPhase;
    std::int64_t done = 0;
    std::int64_t left = numSamples;

    while (left > 0)
    {
        // The addition that wraps is the first that reaches 1 on the same ramp held at 1.
        auto stretch = left;

        if (AccumulatedRamp::advance (base, step, left, End::hold) >= 1.0)
            stretch = AccumulatedRamp::firstReachingNear (base, step, 1, left, End::hold, additionsTo (base, 1.0, left),
                                                          [] (double value) { return value >= 1.0; }) - 1;

        const auto reached = AccumulatedRamp::firstReachingNear (base, step, 1, stretch, End::wrap, additionsTo (base, firstValue, stretch),
                                                                 [&] (double value) { return stepOf (value) >= target; });

        // Past the target without a value on it: only a later stretch can hold it.
        if (reached <= stretch && stepOf (AccumulatedRamp::advance (base, step, reached, End::wrap)) == target)
            return (int) (done + reached - 1);

        if (stretch == left)
            break;

        // The wrapped value opens the next stretch.
        base = AccumulatedRamp::advance (base, step, stretch + 1, End::wrap);
        done += stretch + 1;
        left -= stretch + 1;

        if (stepOf (base) == target)
            return (int) done - 1;
    }

    return -1;
}
