#include "BenchCounters.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;

/** A host transport at 120 BPM that moves on by one block per call. */
class GridPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info (samples); }

    static PositionInfo info (juce::int64 samples)
    {
        PositionInfo position;
        position.setIsPlaying (true);
        position.setBpm (bpm);
        position.setTimeInSamples (samples);
        position.setPpqPosition ((double) samples / sampleRate * bpm / 60.0);
        return position;
    }

    void advance (int numSamples) noexcept { samples += numSamples; }

    juce::int64 samples = 0;
};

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

/** The whole processing callback, as a host calls it. */
void gridWorstCaseProcessor (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = busyGridProcessor (blockSize);
    GridPlayHead playHead;
    processor->setPlayHead (&playHead);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (65536);
    juce::int64 events = 0;
    const RealtimeFraction cpu;

    for (auto _ : state)
    {
        midi.clear();
        processor->processBlock (audio, midi);
        playHead.advance (blockSize);
        events += midi.getNumEvents();
    }

    cpu.report (state, blockSize / sampleRate);
    processor->setPlayHead (nullptr);
    state.counters["midi_events_per_block"] = benchmark::Counter ((double) events, benchmark::Counter::kAvgIterations);
}

/** The main engine alone: the clocks, the track players and the note-off list. */
void gridWorstCaseEngine (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = busyGridProcessor (blockSize);
    auto& engine = processor->engine;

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
        const juce::Optional<juce::AudioPlayHead::PositionInfo> position (GridPlayHead::info (samples));
        engine.processMidi (input, out, position, changes, blockSize);
        samples += blockSize;
        events += out.getNumEvents();
    }

    cpu.report (state, blockSize / sampleRate);
    state.counters["midi_events_per_block"] = benchmark::Counter ((double) events, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK (gridWorstCaseProcessor)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
BENCHMARK (gridWorstCaseEngine)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
