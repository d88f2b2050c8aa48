#include "engine/BusyModeBench.h"
#include "engine/ModeCases.h"

#include <map>
#include <memory>

// The mode cases as a host runs them: LV-QSX2.vst3 and an empty instrument
// behind the same VST3 wrapper (Empty.vst3, built beside the benchmarks) are
// loaded through the framework's VST3 hosting and called block by block in
// one run. Both sides pay the host's and the wrapper's own work per block,
// the wrapper's MIDI-controller parameters included, so "vs_empty" is the
// ratio a host's CPU meter shows between the two.
namespace
{
constexpr double hostedSampleRate = BusyModeBench::sampleRate;
constexpr int hostedMaxBlock = 512;

std::unique_ptr<juce::AudioPluginInstance> loadVst3 (juce::VST3PluginFormat& format, const juce::String& bundle, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundle);

    if (found.isEmpty())
    {
        error = "no VST3 plug-in in " + bundle;
        return {};
    }

    auto instance = format.createInstanceFromDescription (*found.getFirst(), hostedSampleRate, hostedMaxBlock, error);

    if (instance == nullptr && error.isEmpty())
        error = "could not instantiate " + bundle;

    return instance;
}

/** One hosted instance, offline so that it plays at once instead of after
    its start-up wait (the in-process cases do the same), at the block size
    of the run. */
struct HostedSide
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioBuffer<float> audio { 2, hostedMaxBlock };
    juce::MidiBuffer midi;
    BusyModeBench::PlayHead playHead;
    juce::int64 events = 0;

    void prepare (int blockSize)
    {
        instance->releaseResources();
        instance->setPlayHead (&playHead);
        instance->setNonRealtime (true);
        instance->setRateAndBufferSizeDetails (hostedSampleRate, blockSize);
        instance->prepareToPlay (hostedSampleRate, blockSize);
        audio.setSize (2, blockSize, false, false, true);
        midi.ensureSize (65536);
        playHead.samples = 0;
        events = 0;
    }

    void playBlock()
    {
        midi.clear();
        instance->processBlock (audio, midi);
        playHead.samples += audio.getNumSamples();
        events += midi.getNumEvents();
    }
};

using StateMaker = std::unique_ptr<Lvqsx2AudioProcessor> (*) (int blockSize);

/** The plug-in with the case's state loaded, and the empty reference. Each
    case keeps its pair for the whole run: loading a VST3 takes a while. */
struct HostedPair
{
    HostedSide plugin, reference;
    juce::String error;
};

/** The pairs go before the framework shuts down, as a host unloads its
    plug-ins before it quits. */
struct HostedPairs : private juce::DeletedAtShutdown
{
    static HostedPairs& get()
    {
        static auto* pairs = new HostedPairs();
        return *pairs;
    }

    juce::VST3PluginFormat format;
    std::map<StateMaker, std::unique_ptr<HostedPair>> pairs;
};

HostedPair& pairFor (StateMaker makeState)
{
    auto& pairs = HostedPairs::get();
    auto& pair = pairs.pairs[makeState];

    if (pair != nullptr)
        return *pair;

    pair = std::make_unique<HostedPair>();
    pair->plugin.instance = loadVst3 (pairs.format, LVQSX2_BENCH_VST3, pair->error);

    if (pair->plugin.instance != nullptr)
        pair->reference.instance = loadVst3 (pairs.format, LVQSX2_BENCH_EMPTY_VST3, pair->error);

    if (pair->plugin.instance != nullptr && pair->reference.instance != nullptr)
    {
        // The case is set up in a processor of our own and handed to the
        // hosted one as the component state of a VST3 project, which the
        // framework's host keeps in base64 inside its own XML.
        juce::MemoryBlock state;
        makeState (hostedMaxBlock)->getStateInformation (state);

        juce::XmlElement hostState ("VST3PluginState");
        hostState.createNewChildElement ("IComponent")->addTextElement (state.toBase64Encoding());
        juce::MemoryBlock hostChunk;
        juce::AudioProcessor::copyXmlToBinary (hostState, hostChunk);
        pair->plugin.instance->setStateInformation (hostChunk.getData(), (int) hostChunk.getSize());
    }

    return *pair;
}

/** The case's pair, or nullptr when either plug-in did not load (the run
    then says why). */
HostedPair* loadedPair (benchmark::State& state, StateMaker makeState)
{
    auto& pair = pairFor (makeState);

    if (pair.plugin.instance != nullptr && pair.reference.instance != nullptr)
        return &pair;

    state.SkipWithError (pair.error.toRawUTF8());
    return nullptr;
}

template <StateMaker makeState>
void hostedCase (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto* loaded = loadedPair (state, makeState);

    if (loaded == nullptr)
        return;

    auto& pair = *loaded;
    pair.plugin.prepare (blockSize);
    pair.reference.prepare (blockSize);
    BatchRatio ratio;

    for (auto _ : state)
        ratio.runBatch ([&] { pair.plugin.playBlock(); }, [&] { pair.reference.playBlock(); });

    ratio.report (state, blockSize / hostedSampleRate);

    if (state.iterations() > 0)
        state.counters["midi_events_per_block"] = (double) pair.plugin.events / (double) (state.iterations() * BatchRatio::blocksPerBatch);
}

/** One side of a case alone (side 0 the plug-in, 1 the empty instrument),
    so that a profiler can count what each side's blocks cost. */
template <StateMaker makeState>
void hostedSide (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    auto* pair = loadedPair (state, makeState);

    if (pair == nullptr)
        return;

    auto& side = state.range (1) == 0 ? pair->plugin : pair->reference;
    side.prepare (blockSize);

    for (auto _ : state)
        side.playBlock();
}
} // namespace

#define LVQSX2_HOSTED_BENCHMARK(maker, name)                                                                 \
    BENCHMARK (hostedCase<maker>)->Name (name)->Arg (64)->Arg (512)->ArgName ("block")->MinTime (2.0);    \
    BENCHMARK (hostedSide<maker>)->Name (name "Alone")->ArgsProduct ({ { 64, 512 }, { 0, 1 } })->ArgNames ({ "block", "side" })

LVQSX2_HOSTED_BENCHMARK (ModeCases::idleGrid, "hostedGridIdle");
LVQSX2_HOSTED_BENCHMARK (ModeCases::busyGrid, "hostedGridBusy");
LVQSX2_HOSTED_BENCHMARK (ModeCases::idleEuclid, "hostedEuclidIdle");
LVQSX2_HOSTED_BENCHMARK (ModeCases::busyEuclid, "hostedEuclidBusy");
