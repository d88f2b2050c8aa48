#include "plugin/VersusEmpty.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
constexpr double processorSampleRate = 48000.0;

/** A host transport that plays at 120 BPM from bar 1 and moves on by one
    block each time the benchmark hands a block to the processor. */
class AdvancingPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (samples);
        info.setTimeInSeconds ((double) samples / processorSampleRate);
        info.setPpqPosition ((double) samples / processorSampleRate * bpm / 60.0);
        info.setPpqPositionOfLastBarStart (0.0);
        return info;
    }

    void advance (int numSamples) noexcept { samples += numSamples; }

private:
    static constexpr double bpm = 120.0;
    juce::int64 samples = 0;
};

/** One processor for every run: it only processes two seconds after it was
    made, and the benchmark calls each run several times. */
Lvqsx2AudioProcessor& readyProcessor()
{
    static std::unique_ptr<Lvqsx2AudioProcessor> processor;

    if (processor == nullptr)
    {
        processor = std::make_unique<Lvqsx2AudioProcessor>();
        auto* messageManager = juce::MessageManager::getInstance();

        for (int waited = 0; ! processor->isReadyToProcess() && waited < 100; ++waited)
            messageManager->runDispatchLoopUntil (50);
    }

    return *processor;
}

void processorBlocks (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto& processor = readyProcessor();

    if (! processor.isReadyToProcess())
    {
        state.SkipWithError ("the processor never became ready");
        return;
    }

    AdvancingPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (processorSampleRate, blockSize);
    processor.prepareToPlay (processorSampleRate, blockSize);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);

    juce::int64 events = 0;
    juce::int64 blocks = 0;
    VersusEmpty versus (processorSampleRate, blockSize);

    for (auto _ : state)
    {
        versus.runBatch ([&]
        {
            midi.clear();
            processor.processBlock (audio, midi);
            playHead.advance (blockSize);
            events += midi.getNumEvents();
        });

        blocks += VersusEmpty::blocksPerBatch;
    }

    versus.report (state);
    processor.setPlayHead (nullptr);

    // Shows whether the default state plays anything at all.
    if (blocks > 0)
        state.counters["midi_events_per_block"] = (double) events / (double) blocks;
}
/** The empty instrument alone, called through the processor interface as a
    host calls it (the ratio runs let the compiler inline it), so that
    profilers can count what one of its blocks costs. */
void emptyInstrumentBlocks (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    EmptyInstrument instrument;
    instrument.setRateAndBufferSizeDetails (sampleRate, blockSize);
    instrument.prepareToPlay (sampleRate, blockSize);

    juce::AudioProcessor* processor = &instrument;
    benchmark::DoNotOptimize (processor);

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        midi.clear();
        processor->processBlock (audio, midi);
        benchmark::DoNotOptimize (audio.getReadPointer (0));
    }
}
} // namespace

BENCHMARK (emptyInstrumentBlocks)->Arg (64)->Arg (512)->ArgName ("block");
BENCHMARK (processorBlocks)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (1.0);
