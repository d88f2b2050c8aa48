#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"
#include "support/MessagePump.h"
#include "support/ScopedTestFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

// The host state on the built plug-ins: what one instance saves, another
// restores, tree data included; and saves and loads on host threads while
// audio runs leave the state whole.

namespace
{
class StateThroughTheHost : public ::testing::TestWithParam<PluginBinary>
{
protected:
    ScopedTestFolder directory { "lvqsx2-e2e-state" };
};

std::unique_ptr<juce::XmlElement> singlePrintedState (const HostToolResult& run)
{
    const auto states = run.records ("state");
    return states.size() == 1 ? juce::parseXML (states[0][1]) : nullptr;
}

const juce::XmlElement* gridSnapshot (const juce::XmlElement& state, const char* track, const char* snapshot)
{
    const auto* main = state.getChildByName ("maintree");
    const auto* trackElement = main != nullptr ? main->getChildByName (track) : nullptr;
    return trackElement != nullptr ? trackElement->getChildByName (snapshot) : nullptr;
}

/** Changes the text of the plug-in's own chunk inside a host's saved state
    without changing its length, so that the host's own framing stays valid:
    VST2 banks carry the chunk as it is, VST3 states carry it in base64 inside
    an XML element. */
bool editPluginChunk (juce::MemoryBlock& hostState, bool isVst3, const juce::String& from, const juce::String& to)
{
    jassert (from.length() == to.length());

    const auto replaceIn = [&] (juce::MemoryBlock& block)
    {
        auto* bytes = static_cast<char*> (block.getData());
        const auto size = block.getSize();
        const auto* pattern = from.toRawUTF8();
        const auto patternSize = (size_t) from.getNumBytesAsUTF8();

        for (size_t i = 0; i + patternSize <= size; ++i)
        {
            if (std::memcmp (bytes + i, pattern, patternSize) == 0)
            {
                std::memcpy (bytes + i, to.toRawUTF8(), patternSize);
                return true;
            }
        }

        return false;
    };

    if (! isVst3)
        return replaceIn (hostState);

    auto outer = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = outer != nullptr ? outer->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
        return false;

    juce::MemoryBlock chunk;

    if (! chunk.fromBase64Encoding (component->getAllSubText()) || ! replaceIn (chunk))
        return false;

    component->deleteAllTextElements();
    component->addTextElement (chunk.toBase64Encoding());
    juce::AudioProcessor::copyXmlToBinary (*outer, hostState);
    return true;
}

/** The plug-in loaded into this process, the way the headless host loads it. */
struct InProcessPlugin
{
    explicit InProcessPlugin (const PluginBinary& binary)
    {
        formats.addFormat (binary.isVst3 ? static_cast<juce::AudioPluginFormat*> (new juce::VST3PluginFormat())
                                         : static_cast<juce::AudioPluginFormat*> (new juce::VSTPluginFormat()));
        const auto path = binary.path();
        auto* format = formats.getFormat (0);

        juce::OwnedArray<juce::PluginDescription> found;

        if (! binary.isVst3 || keepVst3BinaryOpen (juce::File (path)))
            format->findAllTypesForFile (found, path);

        if (! found.isEmpty())
        {
            juce::String error;
            instance = formats.createPluginInstance (*found.getFirst(), 48000.0, 512, error);
        }
    }

    /** The scanner asserts on a bundle it cannot open, and opening the
        binary once more later would run its static initialisers again. */
    bool keepVst3BinaryOpen (const juce::File& bundle)
    {
        const auto name = bundle.getFileNameWithoutExtension() + ".so";

        for (const auto& archDir : bundle.getChildFile ("Contents").findChildFiles (juce::File::findDirectories, false, "*-linux"))
            if (const auto binary = archDir.getChildFile (name); binary.existsAsFile() && library.open (binary.getFullPathName()))
                return library.getFunction ("GetPluginFactory") != nullptr;

        return false;
    }

    juce::DynamicLibrary library;
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

struct PlayingHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setTimeInSamples (samples.load());
        info.setPpqPosition ((double) samples.load() / 24000.0);
        return info;
    }

    std::atomic<juce::int64> samples { 0 };
};

/** The plug-in's own state element in a host's saved state. */
std::unique_ptr<juce::XmlElement> pluginState (const juce::MemoryBlock& hostState, bool isVst3)
{
    if (isVst3)
    {
        auto outer = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        auto* component = outer != nullptr ? outer->getChildByName ("IComponent") : nullptr;
        juce::MemoryBlock chunk;

        if (component == nullptr || ! chunk.fromBase64Encoding (component->getAllSubText()))
            return {};

        return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    }

    const auto* bytes = static_cast<const char*> (hostState.getData());

    for (size_t offset = 0; offset + 8 <= hostState.getSize(); ++offset)
        if (std::memcmp (bytes + offset, "VC2!", 4) == 0)
            return juce::AudioProcessor::getXmlFromBinary (bytes + offset, (int) (hostState.getSize() - offset));

    return {};
}

bool isWholeState (const juce::XmlElement* state)
{
    if (state == nullptr || ! state->hasTagName ("LVQSX2") || state->getNumAttributes() != 7 + 1001)
        return false;

    const auto* main = state->getChildByName ("maintree");
    return main != nullptr && main->getNumChildElements() == 10 && state->getChildByName ("scale") != nullptr;
}
} // namespace

TEST_P (StateThroughTheHost, AStateWithTreeDataComesBackInAnotherInstance)
{
    const auto plugin = GetParam().path();
    const auto saved = directory.folder().getChildFile ("saved.state");
    const auto resaved = directory.folder().getChildFile ("resaved.state");

    // Track1 Note to 50 and Swing to 0.25, by their normalised values.
    const auto first = runHostTool ({ plugin, "--no-info",
                                      "--set", "Track1 Note=" + juce::String (50.0 / 127.0, 9),
                                      "--set", "1=0.625",
                                      "--save-state", saved.getFullPathName() });
    ASSERT_EQ (first.exitCode, 0) << first.describe();

    // A grid step velocity and a Euclidean chord note, edited in the stored
    // tree as a preset from another session would hold them.
    juce::MemoryBlock hostState;
    ASSERT_TRUE (saved.loadFileAsData (hostState));
    ASSERT_TRUE (editPluginChunk (hostState, GetParam().isVst3, "tk1_bk1_v1=\"100.0\"", "tk1_bk1_v1=\"064.5\""));
    ASSERT_TRUE (editPluginChunk (hostState, GetParam().isVst3, "tk2_s3_cn1=\"0\"", "tk2_s3_cn1=\"7\""));
    ASSERT_TRUE (saved.replaceWithData (hostState.getData(), hostState.getSize()));

    const auto second = runHostTool ({ plugin, "--no-info", "--load-state", saved.getFullPathName(),
                                       "--get", "6", "--get", "1", "--print-state",
                                       "--save-state", resaved.getFullPathName() });
    ASSERT_EQ (second.exitCode, 0) << second.describe();

    const auto params = second.records ("param");
    ASSERT_EQ (params.size(), 2u);
    EXPECT_EQ (params[0][colValueText], "50");
    EXPECT_NEAR (params[1][colValue].getFloatValue(), 0.625f, 1.0e-6f);

    const auto state = singlePrintedState (second);
    ASSERT_NE (state, nullptr) << second.out.substring (0, 300);
    EXPECT_TRUE (isWholeState (state.get()));
    EXPECT_EQ (state->getStringAttribute ("trk1_note"), "50.0");
    EXPECT_EQ (state->getStringAttribute ("swing"), "0.25");

    // The models took the edited values and the saved state follows them.
    const auto* snapshot = gridSnapshot (*state, "tk1te", "sp1te");
    ASSERT_NE (snapshot, nullptr);
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_v1"), "64.5");

    const auto* chord = state->getChildByName ("maintree")->getChildByName ("smt")->getChildByName ("tk2st")
                            ->getChildByName ("pcte")->getChildByName ("tk2_scn3");
    ASSERT_NE (chord, nullptr);
    EXPECT_EQ (chord->getStringAttribute ("tk2_s3_cn1"), "7");

    // And that state in turn restores unchanged: save, load, save gives the same bytes.
    const auto third = runHostTool ({ plugin, "--no-info", "--load-state", resaved.getFullPathName(),
                                      "--save-state", saved.getFullPathName() });
    ASSERT_EQ (third.exitCode, 0) << third.describe();

    juce::MemoryBlock resavedBytes, thirdBytes;
    ASSERT_TRUE (resaved.loadFileAsData (resavedBytes));
    ASSERT_TRUE (saved.loadFileAsData (thirdBytes));
    EXPECT_EQ (resavedBytes, thirdBytes);
}

TEST_P (StateThroughTheHost, SavesAndLoadsOnHostThreadsWhileAudioRuns)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    InProcessPlugin plugin (GetParam());
    ASSERT_NE (plugin.instance, nullptr);
    auto& instance = *plugin.instance;

    PlayingHead playHead;
    instance.setPlayHead (&playHead);
    instance.setNonRealtime (true);
    instance.prepareToPlay (48000.0, 512);

    juce::MemoryBlock reference;
    instance.getStateInformation (reference);
    ASSERT_TRUE (isWholeState (pluginState (reference, GetParam().isVst3).get()));

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        while (! stop)
        {
            midi.clear();
            instance.processBlock (buffer, midi);
            playHead.samples += 512;
            ++blocks;
        }
    });

    // A host thread loads and saves in turn, as a host does on its own
    // threads (the framework's VST2 wrapper hands out one shared chunk buffer,
    // so hosts never overlap its state calls), while audio runs. The message
    // thread keeps its loop running: the framework's VST3 hosting takes the
    // message manager's lock for each state call.
    std::atomic<int> rounds { 0 };
    std::atomic<int> differing { 0 };
    std::atomic<bool> hostDone { false };

    std::thread host ([&]
    {
        const auto start = juce::Time::getMillisecondCounter();

        while (juce::Time::getMillisecondCounter() - start < 3000)
        {
            instance.setStateInformation (reference.getData(), (int) reference.getSize());

            // The same state went in each time and nothing else changed it,
            // so a save, whenever it falls, must give it back exactly.
            juce::MemoryBlock saved;
            instance.getStateInformation (saved);

            if (saved != reference)
                ++differing;

            ++rounds;
        }

        hostDone = true;
    });

    auto* messageManager = juce::MessageManager::getInstance();

    while (! hostDone)
        messageManager->runDispatchLoopUntil (5);

    host.join();
    stop = true;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (rounds.load(), 0);
    EXPECT_EQ (differing.load(), 0) << "of " << rounds.load() << " saves";

    // And the instance ends holding the state whole, once the last load's
    // moves on the message thread are done.
    juce::MemoryBlock last;
    MessagePump::until ([&]
    {
        instance.getStateInformation (last);
        return last == reference;
    });
    EXPECT_EQ (last, reference);

    instance.releaseResources();
    instance.setPlayHead (nullptr);
}

INSTANTIATE_TEST_SUITE_P (HostTool, StateThroughTheHost,
                          ::testing::Values (vst3Binary, vst2Binary), PluginBinaryName());
