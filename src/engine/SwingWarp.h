#pragma once

#include <juce_dsp/juce_dsp.h>

#include <limits>

/** Bends a phase ramp so that the second step of every pair of steps starts
    early or late.

    A ramp cycle of 16 steps is 8 pairs. Within a pair (measured in steps,
    0..2) the second step normally begins at 1; the warp moves that point to
    the swing point c, mapping [0, c) of the pair onto [0, 1) and [c, 2) onto
    [1, 2). With c above 1 the off-beat comes late, below 1 early, and at
    exactly 1 the warp leaves the ramp as it is.

    The warp is a 512-point table, interpolated between its points. A point
    depends only on its index and the swing point, and a block of ramp reads
    only a few neighbouring points, so the points are worked out as they are
    read rather than stored: with modulated swing the swing point moves every
    block, and a stored table would have to be refilled each time for the
    sake of those few points. Construction allocates; nothing else does, so
    everything but construction may run on the audio thread. */
class SwingWarp
{
public:
    static constexpr int tableSize = 512;
    static constexpr int stepsPerCycle = 16;
    static constexpr double swingPointMin = 0.51;
    static constexpr double swingPointMax = 1.49;

    SwingWarp();

    /** Takes a swing amount -1..1 (0 none): maps it through the swing curve
        (sign (x) * x^2 + 1) / 2 to 0..1, then onto a swing point between
        0.51 and 1.49 (exactly 1 for the middle of the curve). */
    void setSwing (double swing) noexcept;

    /** Replaces each of ramp[0..numSamples) by its warped value. Values are
        taken as 0..1 (anything outside is clamped, NaN counts as 0). */
    void apply (double* ramp, int numSamples) const noexcept;

    /** The same on channel 0 of a block. */
    void apply (const juce::dsp::AudioBlock<double>& ramp) const noexcept
    {
        apply (ramp.getChannelPointer (0), (int) ramp.getNumSamples());
    }

    /** The warped value of one ramp value. */
    double warp (double x) const noexcept;

    double getSwingPoint() const noexcept { return swingPoint; }

    /** The swing curve's value 0..1 for a swing amount (input clamped to -1..1). */
    double getSwingCurveValue (double swing) const noexcept;

    /** Reads the table at its points only, without interpolating between them. */
    void setInterpolation (bool shouldInterpolate) noexcept { interpolate = shouldInterpolate; }

private:
    /** Table point i (0..tableSize) for the current swing point; the point
        past the last is the first again, so a cycle's end reads its start. */
    double tablePoint (int i) const noexcept;

    double swingPoint = 1.0;
    bool interpolate = true;

    // The amount the swing point was last worked out for, and the two table
    // points warp last read with their index: a grid block reads the same
    // few points for one setting block after block.
    double swingSetting = std::numeric_limits<double>::quiet_NaN();
    mutable int pointsIndex = -1;
    mutable double pointBelow = 0.0;
    mutable double pointAbove = 0.0;
    juce::dsp::LookupTableTransform<double> swingCurve;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwingWarp)
};
