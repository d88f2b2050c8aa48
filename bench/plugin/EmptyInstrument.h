#pragma once

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <ctime>

/** The yardstick for the processing callback: an instrument that does
    nothing, with this plug-in's buses (one stereo output named "Output", no
    input, MIDI in and out). Its callback is the one every new JUCE
    instrument starts from: denormals off, outputs cleared. */
class EmptyInstrument final : public juce::AudioProcessor
{
public:
    EmptyInstrument() : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        juce::ScopedNoDenormals noDenormals;

        for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
            buffer.clear (channel, 0, buffer.getNumSamples());
    }

    const juce::String getName() const override { return "Empty"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

/** Times a case's blocks against the empty instrument's in one run. Each
    timed iteration plays a batch of blocks through the case and then the
    same number through the empty instrument, each batch timed on the
    thread's CPU clock, so that both see the same load on the machine and
    their ratio means something where absolute times are noise. */
class VersusEmpty
{
public:
    static constexpr int blocksPerBatch = 64;

    VersusEmpty (double sampleRate, int blockSize) : audio (2, blockSize), numSamples (blockSize), rate (sampleRate)
    {
        reference.setRateAndBufferSizeDetails (sampleRate, blockSize);
        reference.prepareToPlay (sampleRate, blockSize);
        referenceMidi.ensureSize (8192);
    }

    /** Runs playBlock (one block of the case) blocksPerBatch times, then the
        empty instrument as often, adding up the CPU time of each. */
    template <typename PlayBlock>
    void runBatch (PlayBlock&& playBlock)
    {
        const auto start = now();

        for (int i = 0; i < blocksPerBatch; ++i)
            playBlock();

        const auto middle = now();

        for (int i = 0; i < blocksPerBatch; ++i)
        {
            referenceMidi.clear();
            reference.processBlock (audio, referenceMidi);
            benchmark::DoNotOptimize (audio.getReadPointer (0));
        }

        const auto end = now();
        caseSeconds += middle - start;
        referenceSeconds += end - middle;
        blocks += blocksPerBatch;
    }

    /** "vs_empty" is the case's CPU time over the empty instrument's; the
        per-block times and the case's share of a core in real time go
        alongside for orientation. */
    void report (benchmark::State& state) const
    {
        if (blocks == 0 || referenceSeconds <= 0.0)
            return;

        state.counters["vs_empty"] = caseSeconds / referenceSeconds;
        state.counters["ns_per_block"] = caseSeconds * 1.0e9 / (double) blocks;
        state.counters["empty_ns_per_block"] = referenceSeconds * 1.0e9 / (double) blocks;
        state.counters["realtime_fraction"] = caseSeconds / ((double) blocks * numSamples / rate);
    }

private:
    static double now() noexcept
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    }

    EmptyInstrument reference;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer referenceMidi;
    int numSamples;
    double rate;
    double caseSeconds = 0.0;
    double referenceSeconds = 0.0;
    juce::int64 blocks = 0;
};
