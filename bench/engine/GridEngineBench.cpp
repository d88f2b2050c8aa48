#include "BusyModeBench.h"

#include <memory>

namespace
{
using BusyModeBench::sampleRate;

/** Grid mode at its busiest: 8 tracks, 8 steps in every block and every
    step on, rolls of 8, swing and humanize on every track. */
std::unique_ptr<Lvqsx2AudioProcessor> busyGridProcessor (int blockSize)
{
    auto processor = std::make_unique<Lvqsx2AudioProcessor>();

    // Offline, the processor plays at once instead of after its start-up wait.
    processor->setNonRealtime (true);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    auto& global = processor->globalData;
    global.swing = 0.5;
    global.humanize = 0.7;

    for (int t = 0; t < 8; ++t)
    {
        global.swingOn[(size_t) t] = true;
        global.humanizeOn[(size_t) t] = true;
        global.channel[(size_t) t] = t + 1;

        for (auto& block : processor->gridData.tracks[(size_t) t].snapshots[0].blocks)
        {
            block.size = 7;

            for (int i = 0; i < 8; ++i)
            {
                block.stepOn[(size_t) i] = true;
                block.roll[(size_t) i] = 8;
                block.gate[(size_t) i] = 100.0f;
                block.shift[(size_t) i] = (float) (i * 10 - 40);
            }
        }
    }

    return processor;
}

/** Grid mode with nothing to play: every step of every block off, so that
    what is left is the cost of the clocks and block players alone. */
std::unique_ptr<Lvqsx2AudioProcessor> idleGridProcessor (int blockSize)
{
    auto processor = std::make_unique<Lvqsx2AudioProcessor>();
    processor->setNonRealtime (true);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    for (auto& track : processor->gridData.tracks)
        for (auto& snapshot : track.snapshots)
            for (auto& block : snapshot.blocks)
                for (auto& on : block.stepOn)
                    on = false;

    return processor;
}

void gridIdleProcessor (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = idleGridProcessor (blockSize);
    BusyModeBench::processorBlocks (state, *processor, blockSize);
}

void gridIdleEngine (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = idleGridProcessor (blockSize);
    BusyModeBench::engineBlocks (state, *processor, blockSize);
}

void gridWorstCaseProcessor (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = busyGridProcessor (blockSize);
    BusyModeBench::processorBlocks (state, *processor, blockSize);
}

void gridWorstCaseEngine (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = busyGridProcessor (blockSize);
    BusyModeBench::engineBlocks (state, *processor, blockSize);
}
} // namespace

BENCHMARK (gridIdleProcessor)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
BENCHMARK (gridIdleEngine)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
BENCHMARK (gridWorstCaseProcessor)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
BENCHMARK (gridWorstCaseEngine)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
