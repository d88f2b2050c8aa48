#include "BenchCounters.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;

juce::AudioPlayHead::PositionInfo positionAt (juce::int64 samples)
{
    juce::AudioPlayHead::PositionInfo position;
    position.setIsPlaying (true);
    position.setBpm (bpm);
    position.setTimeInSamples (samples);
    position.setPpqPosition ((double) samples / sampleRate * bpm / 60.0);
    return position;
}

class EuclidPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return positionAt (samples); }
    juce::int64 samples = 0;
};

void modulateBy (ModTargetRecord& mod, int first) noexcept
{
    mod.source1 = 1 + first % 4;
    mod.depth1 = 0.2f;
    mod.source2 = 1 + (first + 1) % 4;
    mod.depth2 = -0.1f;
    mod.updateModulated();
}

/** The Euclidean mode at its busiest: 8 tracks of 32 steps, every step a
    pulse with a 5-note chord, all four LFOs on every modulatable value, the
    scale on. */
std::unique_ptr<Lvqsx2AudioProcessor> busyEuclidProcessor (int blockSize)
{
    auto processor = std::make_unique<Lvqsx2AudioProcessor>();
    processor->setNonRealtime (true);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    processor->setParamValue (processor->catalogue.indexOf ("mainmode"), 1.0f);
    processor->setParamValue (processor->catalogue.indexOf ("scale_onoff"), 1.0f);
    processor->scaleData.on = true;

    auto& global = processor->globalData;
    auto& euclid = processor->euclidData;
    global.swing = 0.3;
    global.humanize = 0.4;
    modulateBy (global.swingMod, 0);
    modulateBy (global.humanizeMod, 1);

    for (auto& unit : processor->lfoSahData.units)
    {
        unit.on = true;
        unit.rate = 0.6f;
    }

    int k = 0;

    for (auto* mod : { &euclid.clockMod, &euclid.globalVelocityMod, &euclid.globalGateMod,
                       &euclid.globalResetMod, &euclid.globalTransposeMod })
        modulateBy (*mod, k++);

    for (int t = 0; t < 8; ++t)
    {
        auto& track = euclid.tracks[t];
        track.on = true;
        track.steps = 31;
        track.pulses = 31;
        track.chordMode = true;
        track.probability = 1.0f;

        for (int n = 0; n < EuclidTrackRecord::numChordNotes; ++n)
            track.chordNote[n] = 48 + 4 * n + t;

        for (auto* mod : { &track.speedMod, &track.stepsMod, &track.pulsesMod, &track.rotationMod,
                           &track.pitchMod, &track.pitchShiftMod, &track.velocityMod, &track.gateMod,
                           &track.probabilityMod, &track.slurProbabilityMod })
            modulateBy (*mod, k++);

        track.patternDirty = true;
        global.channel[(size_t) t] = t + 1;
        global.swingOn[(size_t) t] = true;
        global.humanizeOn[(size_t) t] = true;
    }

    return processor;
}

void euclidWorstCaseProcessor (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = busyEuclidProcessor (blockSize);
    EuclidPlayHead playHead;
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
        playHead.samples += blockSize;
        events += midi.getNumEvents();
    }

    cpu.report (state, blockSize / sampleRate);
    processor->setPlayHead (nullptr);
    state.counters["midi_events_per_block"] = benchmark::Counter ((double) events, benchmark::Counter::kAvgIterations);
}

void euclidWorstCaseEngine (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto processor = busyEuclidProcessor (blockSize);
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
        const juce::Optional<juce::AudioPlayHead::PositionInfo> position (positionAt (samples));
        engine.processMidi (input, out, position, changes, blockSize);
        samples += blockSize;
        events += out.getNumEvents();
    }

    cpu.report (state, blockSize / sampleRate);
    state.counters["midi_events_per_block"] = benchmark::Counter ((double) events, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK (euclidWorstCaseProcessor)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
BENCHMARK (euclidWorstCaseEngine)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);
