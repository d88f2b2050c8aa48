#pragma once

#include "engine/LvQSX2_ChainerClock.h"

#include <array>
#include <memory>

/** The 8 chainer clocks of the grid engine and the 8-channel block they
    render their ramps into (the main engine's clockPhases, channel c for
    clock c). */
class LvQSX2_ChainerClockSet
{
public:
    static constexpr int numClocks = 8;

    LvQSX2_ChainerClockSet (Qsx2GlobalData& globalData, Qsx2GridModeChainerData& chainerData);

    /** Message thread or prepare: hands clock i channel i of the block. */
    void setAudioBlock (const juce::dsp::AudioBlock<double>& block) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Every clock counts from the start again. */
    void reset() noexcept;

    void setTempoChanged() noexcept;

    /** Runs the clocks in index order over one block. chainerStart must
        hold -1 for every chainer on entry; a clock that starts a step writes
        its start, slot and speed, the others only their speed. */
    void process (std::array<int, numClocks>& chainerSlot,
                  std::array<int, numClocks>& chainerStart,
                  std::array<int, numClocks>& chainerSpeed,
                  double ppq, bool loopWrapArmed, int numSamples) noexcept;

    LvQSX2_ChainerClock& getClock (int index) noexcept { return *clocks[(size_t) juce::jlimit (0, numClocks - 1, index)]; }

    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }

private:
    juce::dsp::ProcessSpec spec { 44100.0, 0, 1 };
    std::array<std::unique_ptr<LvQSX2_ChainerClock>, numClocks> clocks;
    juce::dsp::AudioBlock<double> phases;
    std::array<LvQSX2_ChainerClock::SharedRamp, LvQSX2_ChainerClock::numSpeeds> sharedRamps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_ChainerClockSet)
};
