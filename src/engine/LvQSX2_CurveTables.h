#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The response curves of the step and modulation controls, sampled once
    into 128-point tables on [0, 1], and the sum of a value's two modulation
    slots.

    Curves:
       0  3 x^2.3 - 2 x^3.3
       1  3 x^3.1 - 2 x^4.5
       2  3 x^3.8 - 2 x^4.5
       3  3 x^1.6 - 2 x^2.4
       4  3 x^3.2 - 2 x^4.8
       5  x^2
    All map 0 to 0 and 1 to 1; 0 to 4 are S-shaped ease curves of different
    steepness.

    One set of tables serves the whole process, engines and editor alike; the
    first holder builds it and the last one to let go deletes it:

        juce::SharedResourcePointer<LvQSX2_CurveTables> curves;
        auto humanize = curves->lookup (5, amount);

    The tables are read-only once built, so any thread may read them without
    a lock, and a lookup never evaluates a power function. */
class LvQSX2_CurveTables
{
public:
    static constexpr int numCurves = 6;
    static constexpr size_t numPoints = 128;

    /** The bound of a modulation sum, just inside -1..1. */
    static constexpr float maxModulation = 0.999999f;

    LvQSX2_CurveTables();

    /** Curve index at x, with x clamped to 0..1 (NaN counts as 0) and
        interpolated linearly between the table's points. An index outside
        0..5 gives 0. */
    float lookup (int index, float x) const noexcept;

    /** The odd extension of a curve, for bipolar depths: 0 at 0,
        lookup (index, x) above 0 and -lookup (index, -x) below. */
    float signedLookup (int index, float x) const noexcept;

    /** The combined offset of a value's two modulation slots.

        sources holds one signal per channel, source n being channel n - 1;
        a source of 0 or below, or one beyond the block's channels, adds
        nothing, and so does a depth of 0. Each slot adds its depth times its
        source's value at sampleIndex (limited to the last of numSamples
        samples), or, for a negative sampleIndex, times the source's largest
        value over those samples. The sum is clamped to +-0.999999. */
    static float modulationSum (const juce::dsp::AudioBlock<const float>& sources,
                                int source1, float depth1,
                                int source2, float depth2,
                                int numSamples, int sampleIndex) noexcept;

private:
    std::array<juce::dsp::LookupTableTransform<float>, numCurves> tables;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_CurveTables)
};
