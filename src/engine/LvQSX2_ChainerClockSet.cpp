/*
 * Runs eight chainer clocks as one unit: the constructor gives them all one array of shared ramps,
 * setAudioBlock and prepare pass each its channel and the spec, and process carries entry c of
 * three parallel arrays through clock c.
 */
#include "engine/LvQSX2_ChainerClockSet.h"

LvQSX2_ChainerClockSet::LvQSX2_ChainerClockSet (Qsx2GlobalData& globalData, Qsx2GridModeChainerData& chainerData)
{
    for (int i = 0; i < numClocks; ++i)
    {
        clocks[(size_t) i] = std::make_unique<LvQSX2_ChainerClock> (globalData, chainerData, i);
        // One array with an entry per speed serves all the clocks, so a clock can take over a ramp
        // that another clock of its speed has worked out.
        clocks[(size_t) i]->setSharedRamps (sharedRamps.data());
    }
}

void LvQSX2_ChainerClockSet::setAudioBlock (const juce::dsp::AudioBlock<double>& block) noexcept
{
    phases = block;
    const auto channels = (int) block.getNumChannels();
    const auto length = (int) block.getNumSamples();

    // A clock without a channel gets a null view but the full length: with 6 channels, clocks 6
    // and 7 get null.
    for (int i = 0; i < numClocks; ++i)
        clocks[(size_t) i]->setPhaseView (i < channels ? block.getChannelPointer ((size_t) i) : nullptr, length);
}

void LvQSX2_ChainerClockSet::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    for (auto& clock : clocks)
        clock->prepare (spec);

    reset();
}

void LvQSX2_ChainerClockSet::reset() noexcept
{
    for (auto& clock : clocks)
        clock->reset();
}

void LvQSX2_ChainerClockSet::setTempoChanged() noexcept
{
    for (auto& clock : clocks)
        clock->setTempoChanged();
}

void LvQSX2_ChainerClockSet::process (std::array<int, numClocks>& chainerSlot,
                                      std::array<int, numClocks>& chainerStart,
                                      std::array<int, numClocks>& chainerSpeed,
                                      double ppq, bool loopWrapArmed, int numSamples) noexcept
{
    for (size_t c = 0; c < (size_t) numClocks; ++c)
    {
        // Seeded from the caller's entries, because a clock that starts no step leaves slot and
        // start alone and the copy back below must then return them unchanged.
        LvQSX2_ChainerClock::Result result { chainerSlot[c], chainerStart[c], chainerSpeed[c] };
        clocks[c]->process (result, ppq, loopWrapArmed, numSamples);
        chainerSlot[c] = result.slot;
        chainerStart[c] = result.start;
        chainerSpeed[c] = result.speed;
    }
}
