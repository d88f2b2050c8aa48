#pragma once

#include "engine/LvQSX2_WaveShapeLib.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The eight waveforms of the LFO units' waveform selector as 128-point
    tables over the phase 0..1, sampled from the library the engine plays, so
    that the LFO display draws what the unit plays. A lookup clamps the phase
    to 0..1 and interpolates linearly.

    One instance per process, shared by every LFO display through a
    juce::SharedResourcePointer: the first display builds it, the last one
    frees it. Message thread only.
*/
class LfoWaveDispTables
{
public:
    LfoWaveDispTables();

    static constexpr int numTables = 8;
    static constexpr int numPoints = 128;

    /** The library shape behind waveform k; waveform 3 ("Up") is the S-curve. */
    static constexpr std::array<int, numTables> shapeIds { 0, 2, 6, 7, 12, 15, 19, 20 };

    /** Waveform k (clamped to 0..7) at the phase. */
    float lookup (int waveform, float phase) const noexcept;

private:
    juce::SharedResourcePointer<LvQSX2_WaveShapeLib> shapes;
    std::array<juce::dsp::LookupTableTransform<float>, numTables> tables;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWaveDispTables)
};
