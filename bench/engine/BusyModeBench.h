#pragma once

#include "BenchCounters.h"
#include "plugin/PluginProcessor.h"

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

/** The whole processing callback, as a host calls it. */
inline void processorBlocks (benchmark::State& state, Lvqsx2AudioProcessor& processor, int blockSize)
{
    PlayHead playHead;
    processor.setPlayHead (&playHead);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (65536);
    juce::int64 events = 0;
    const RealtimeFraction cpu;

    for (auto _ : state)
    {
        midi.clear();
        processor.processBlock (audio, midi);
        playHead.samples += blockSize;
        events += midi.getNumEvents();
    }

    cpu.report (state, blockSize / sampleRate);
    processor.setPlayHead (nullptr);
    reportEvents (state, events);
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
} // namespace BusyModeBench
