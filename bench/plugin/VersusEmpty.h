#pragma once

#include "plugin/EmptyInstrument.h"

#include <benchmark/benchmark.h>

#include <ctime>

/** Times a case's blocks against a reference's in one run. Each timed
    iteration plays a batch of blocks through the case and then the same
    number through the reference, each batch timed on the thread's CPU clock,
    so that both see the same load on the machine and their ratio means
    something where absolute times are noise. */
class BatchRatio
{
public:
    static constexpr int blocksPerBatch = 64;

    template <typename PlayCase, typename PlayReference>
    void runBatch (PlayCase&& playCase, PlayReference&& playReference)
    {
        const auto start = now();

        for (int i = 0; i < blocksPerBatch; ++i)
            playCase();

        const auto middle = now();

        for (int i = 0; i < blocksPerBatch; ++i)
            playReference();

        const auto end = now();
        caseSeconds += middle - start;
        referenceSeconds += end - middle;
        blocks += blocksPerBatch;
    }

    /** "vs_empty" is the case's CPU time over the reference's; the per-block
        times and the case's share of a core in real time go alongside for
        orientation. */
    void report (benchmark::State& state, double secondsPerBlock) const
    {
        if (blocks == 0 || referenceSeconds <= 0.0)
            return;

        state.counters["vs_empty"] = caseSeconds / referenceSeconds;
        state.counters["ns_per_block"] = caseSeconds * 1.0e9 / (double) blocks;
        state.counters["empty_ns_per_block"] = referenceSeconds * 1.0e9 / (double) blocks;
        state.counters["realtime_fraction"] = caseSeconds / ((double) blocks * secondsPerBlock);
    }

private:
    static double now() noexcept
    {
        timespec t {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
    }

    double caseSeconds = 0.0;
    double referenceSeconds = 0.0;
    juce::int64 blocks = 0;
};

/** A case's blocks against the empty instrument's, called in-process. */
class VersusEmpty
{
public:
    static constexpr int blocksPerBatch = BatchRatio::blocksPerBatch;

    VersusEmpty (double sampleRate, int blockSize) : audio (2, blockSize), secondsPerBlock (blockSize / sampleRate)
    {
        reference.setRateAndBufferSizeDetails (sampleRate, blockSize);
        reference.prepareToPlay (sampleRate, blockSize);
        referenceMidi.ensureSize (8192);
    }

    /** Runs playBlock (one block of the case) blocksPerBatch times, then the
        empty instrument as often. */
    template <typename PlayBlock>
    void runBatch (PlayBlock&& playBlock)
    {
        ratio.runBatch (playBlock, [this]
        {
            referenceMidi.clear();
            reference.processBlock (audio, referenceMidi);
            benchmark::DoNotOptimize (audio.getReadPointer (0));
        });
    }

    void report (benchmark::State& state) const { ratio.report (state, secondsPerBlock); }

private:
    EmptyInstrument reference;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer referenceMidi;
    double secondsPerBlock;
    BatchRatio ratio;
};
