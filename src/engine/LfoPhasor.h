#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The phase ramp of an LFO / sample-and-hold unit: a rate in hertz that
    glides to each new target, and a constant phase offset.

    The rate glides linearly over a number of blocks, not samples: it
    advances one step per render.

    Audio thread only after prepare; no call allocates. */
class LfoPhasor
{
public:
    static constexpr float maxOffset = 0.9999f;

    LfoPhasor();

    /** Sets the sample rate (taken as at least 1000 Hz) and the number of
        renders a rate change glides over; the rate jumps to its target and
        the phase goes back to 0. */
    void prepare (double sampleRate, int rateRampSteps);

    /** The rate jumps to its target and the phase goes back to 0. */
    void reset() noexcept;

    /** The rate in hertz to glide to. Before any glide length is set, or with
        a length of 0, the rate jumps there at once. */
    void setRateTarget (float hz) noexcept { rate.setTargetValue (hz); }
    float getRateTarget() const noexcept { return rate.getTargetValue(); }
    float getCurrentRate() const noexcept { return rate.getCurrentValue(); }

    /** Phase offset added to every output value, clamped to 0..0.9999. */
    void setOffset (float newOffset) noexcept;
    float getOffset() const noexcept { return offset; }

    /** The ramp's phase without the offset (0 <= phase < 1). */
    float getPhase() const noexcept { return phase; }

    /** Moves the ramp; the value is wrapped into 0..1. */
    void setPhase (float newPhase) noexcept;

    /** Puts the phase where a ramp of cyclesPerBeat cycles per quarter note
        stands at song position ppq (quarter notes, sign ignored). Worked out
        in double precision, because the number of cycles since the song
        start outgrows a float's precision within minutes of music. */
    void lockToPosition (double ppq, double cyclesPerBeat) noexcept;

    /** Phase advance per sample for one hertz. */
    float getRateToIncrement() const noexcept { return rateToIncrement; }

    /** Advances the rate by one glide step, then fills out[0..numSamples)
        with the ramp plus the offset, wrapped into 0..1. Returns true. */
    bool render (float* out, int numSamples) noexcept;

    /** The same as render, without writing the ramp out: the rate and the
        phase end up exactly where render would leave them, to the last bit. */
    void advance (int numSamples) noexcept;

private:
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> rate { 0.1f };
    float rateToIncrement = 1.0f / 48000.0f;
    float phase = 0.0f;
    float offset = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoPhasor)
};
