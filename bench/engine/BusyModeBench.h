#pragma once

#include "BenchCounters.h"
#include "plugin/VersusEmpty.h"
#include "plugin/PluginProcessor.h"

#include <memory>
#include <vector>

/** The timed loops the mode benchmarks share: a prepared, busy processor is
    played at 120 BPM and 48 kHz from the start of the song, either through
    the whole processing callback or through the main engine alone. */
namespace BusyModeBench
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;

inline juce::AudioPlayHead::PositionInfo positionAt (juce::int64 samples)
{
    juce::AudioPlayHead::PositionInfo position;
    position.setIsPlaying (true);
    position.setBpm (bpm);
    position.setTimeInSamples (samples);
    position.setPpqPosition ((double) samples / sampleRate * bpm / 60.0);
    return position;
}

/** A processor prepared at the benchmarks' rate for blockSize; offline, it
    plays at once instead of after its start-up wait. */
inline std::unique_ptr<Lvqsx2AudioProcessor> preparedProcessor (int blockSize)
{
    auto processor = std::make_unique<Lvqsx2AudioProcessor>();
    processor->setNonRealtime (true);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    return processor;
}

/** A host transport that moves on by one block per block played. */
class PlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return positionAt (samples); }
    juce::int64 samples = 0;
};

inline void reportEvents (benchmark::State& state, juce::int64 events)
{
    state.counters["midi_events_per_block"] = benchmark::Counter ((double) events, benchmark::Counter::kAvgIterations);
}

/** The whole processing callback, as a host calls it, timed against an
    empty instrument with the same buses in the same run. */
inline void processorBlocks (benchmark::State& state, Lvqsx2AudioProcessor& processor, int blockSize)
{
    PlayHead playHead;
    processor.setPlayHead (&playHead);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (65536);
    juce::int64 events = 0;
    juce::int64 blocks = 0;
    VersusEmpty versus (sampleRate, blockSize);

    for (auto _ : state)
    {
        versus.runBatch ([&]
        {
            midi.clear();
            processor.processBlock (audio, midi);
            playHead.samples += blockSize;
            events += midi.getNumEvents();
        });

        blocks += VersusEmpty::blocksPerBatch;
    }

    versus.report (state);
    processor.setPlayHead (nullptr);

    if (blocks > 0)
        state.counters["midi_events_per_block"] = (double) events / (double) blocks;
}

/** The main engine alone: clocks, players or track units, and the note-off list. */
inline void engineBlocks (benchmark::State& state, Lvqsx2AudioProcessor& processor, int blockSize)
{
    auto& engine = processor.engine;
    const juce::MidiBuffer input;
    juce::MidiBuffer out;
    out.ensureSize (65536);
    std::vector<IndexValuePair> changes;
    changes.reserve (64);
    juce::int64 samples = 0;
    juce::int64 events = 0;
    const RealtimeFraction cpu;

    for (auto _ : state)
    {
        out.clear();
        changes.clear();
        const juce::Optional<juce::AudioPlayHead::PositionInfo> position (positionAt (samples));
        engine.processMidi (input, out, position, changes, blockSize);
        samples += blockSize;
        events += out.getNumEvents();
    }

    cpu.report (state, blockSize / sampleRate);
    reportEvents (state, events);
}
using ProcessorFactory = std::unique_ptr<Lvqsx2AudioProcessor> (*) (int blockSize);

/** The whole callback on a processor that `make` set up, at the benchmark's block size. */
template <ProcessorFactory make>
void processorCase (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = make (blockSize);
    processorBlocks (state, *processor, blockSize);
}

/** The main engine alone on a processor that `make` set up. */
template <ProcessorFactory make>
void engineCase (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = make (blockSize);
    engineBlocks (state, *processor, blockSize);
}
} // namespace BusyModeBench

/** Registers the processor and engine runs of a mode case at 64 and 512 samples. */
#define LVQSX2_MODE_BENCHMARKS(factory, name)                                                                    \
    BENCHMARK (BusyModeBench::processorCase<factory>)->Name (name "Processor")->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0); \
    BENCHMARK (BusyModeBench::engineCase<factory>)->Name (name "Engine")->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0)
