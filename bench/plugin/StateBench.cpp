#include "plugin/StateTestSupport.h"

#include <benchmark/benchmark.h>

#include <thread>

// Saving and loading a full state whose every part differs from the
// defaults: 1001 parameters, all grid and chainer snapshots, the step-mode
// pages, chord notes, scale and preset information. Hosts save and load on
// their own schedule, often while audio runs, so both should stay well
// below the length of a few audio blocks.

namespace
{
Lvqsx2AudioProcessor& nonDefaultProcessor()
{
    static auto processor = []
    {
        auto made = std::make_unique<Lvqsx2AudioProcessor>();
        StateTestSupport::makeNonDefaultState (*made, 99);
        return made;
    }();

    return *processor;
}

void stateSave (benchmark::State& state)
{
    auto& processor = nonDefaultProcessor();
    juce::MemoryBlock chunk;

    for (auto _ : state)
    {
        processor.getStateInformation (chunk);
        benchmark::DoNotOptimize (chunk.getData());
    }

    state.counters["bytes"] = (double) chunk.getSize();
}

void stateLoad (benchmark::State& state)
{
    const auto chunk = StateTestSupport::chunkOf (nonDefaultProcessor());
    Lvqsx2AudioProcessor processor;

    for (auto _ : state)
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

    state.counters["bytes"] = (double) chunk.getSize();
}

/** The same for a fresh instance's state, what a host saves and loads
    most often. */
void stateSaveDefault (benchmark::State& state)
{
    Lvqsx2AudioProcessor processor;
    juce::MemoryBlock chunk;

    for (auto _ : state)
    {
        processor.getStateInformation (chunk);
        benchmark::DoNotOptimize (chunk.getData());
    }

    state.counters["bytes"] = (double) chunk.getSize();
}

void stateLoadDefault (benchmark::State& state)
{
    juce::MemoryBlock chunk;
    Lvqsx2AudioProcessor processor;
    processor.getStateInformation (chunk);

    for (auto _ : state)
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

    state.counters["bytes"] = (double) chunk.getSize();
}

/** The part of a load that a host thread waits for; the trees follow on the
    message thread, which this run lets catch up outside the timed part. */
void stateLoadOnHostThread (benchmark::State& state)
{
    const auto chunk = StateTestSupport::chunkOf (nonDefaultProcessor());
    Lvqsx2AudioProcessor processor;

    for (auto _ : state)
    {
        std::thread host ([&] { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); });
        host.join();

        state.PauseTiming();
        while (processor.isStateLoadPending())
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        state.ResumeTiming();
    }
}

/** The framework's own route, for comparison: tree to XmlElement, the models'
    XML writers, XmlElement to text. */
void stateSaveThroughXmlElement (benchmark::State& state)
{
    auto& processor = nonDefaultProcessor();

    for (auto _ : state)
        benchmark::DoNotOptimize (StateTestSupport::frameworkChunkOf (processor).getData());
}
} // namespace

BENCHMARK (stateSave)->Unit (benchmark::kMillisecond);
BENCHMARK (stateLoad)->Unit (benchmark::kMillisecond);
BENCHMARK (stateSaveDefault)->Unit (benchmark::kMillisecond);
BENCHMARK (stateLoadDefault)->Unit (benchmark::kMillisecond);
BENCHMARK (stateLoadOnHostThread)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (stateSaveThroughXmlElement)->Unit (benchmark::kMillisecond);
