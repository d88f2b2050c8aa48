#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"
#include "support/Fixtures.h"
#include "support/ScopedTestFolder.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Crafted states through the built plug-ins and the headless host, as a host
// loads them from a project. Each once crashed the host.

namespace
{
/** A plug-in chunk as the framework's VST3 host stores it: the component
    state in base64 inside its own binary XML. */
juce::MemoryBlock vst3HostState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement root ("VST3PluginState");
    root.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (root, state);
    return state;
}

/** A plug-in chunk as the framework's VST2 host stores it: a chunk bank. */
juce::MemoryBlock vst2HostState (const juce::MemoryBlock& chunk)
{
    juce::MemoryBlock state;
    juce::MemoryOutputStream out (state, false);
    out.write ("CcnK", 4);
    out.writeIntBigEndian ((int) chunk.getSize() + 152);
    out.write ("FBCh", 4);
    out.writeIntBigEndian (1);
    out.writeIntBigEndian (0);
    out.writeIntBigEndian (1);
    out.writeIntBigEndian (1);
    out.writeRepeatedByte (0, 128);
    out.writeIntBigEndian ((int) chunk.getSize());
    out << chunk;
    return state;
}

std::unique_ptr<juce::XmlElement> printedState (const HostToolResult& run)
{
    const auto states = run.records ("state");
    return states.size() == 1 ? juce::parseXML (states[0][1]) : nullptr;
}

/** Loads a host state into the plug-in, plays a few blocks and prints the
    plug-in's state; a crash shows as a failed run. */
HostToolResult loadThroughHost (const juce::String& plugin, const juce::File& stateFile)
{
    return runHostTool ({ plugin, "--no-info", "--blocks", "20", "--load-state", stateFile.getFullPathName(), "--print-state" });
}

class CraftedHostState : public ::testing::TestWithParam<PluginBinary>
{
protected:
    juce::File write (const juce::String& name, const juce::MemoryBlock& pluginChunk)
    {
        const auto file = directory.folder().getChildFile (name);
        const auto state = GetParam().isVst3 ? vst3HostState (pluginChunk) : vst2HostState (pluginChunk);
        file.replaceWithData (state.getData(), state.getSize());
        return file;
    }

    ScopedTestFolder directory { "lvqsx2-e2e-crafted" };
};
} // namespace

TEST_P (CraftedHostState, HiddenDeepNestingLoadsNothing)
{
    const auto plain = runHostTool ({ GetParam().path(), "--no-info", "--print-state" });
    ASSERT_EQ (plain.exitCode, 0) << plain.describe();
    const auto defaults = printedState (plain);
    ASSERT_NE (defaults, nullptr);

    for (const auto* name : { "nesting-quoted-end-tags", "nesting-commented-end-tags", "nesting-quoted-empty-tags" })
    {
        const auto run = loadThroughHost (GetParam().path(), write (name, Fixtures::load ("crafted-states/" + juce::String (name) + ".chunk.gz")));
        ASSERT_EQ (run.exitCode, 0) << name << ": " << run.describe();
        const auto state = printedState (run);
        ASSERT_NE (state, nullptr) << name;
        EXPECT_TRUE (state->isEquivalentTo (defaults.get(), false)) << name;
    }
}

TEST_P (CraftedHostState, ControlCharactersInTheNameAreDropped)
{
    const auto run = loadThroughHost (GetParam().path(), write ("name", Fixtures::load ("crafted-states/control-characters-in-name.chunk")));
    ASSERT_EQ (run.exitCode, 0) << run.describe();
    const auto state = printedState (run);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("presetName"), "Bass line");
    EXPECT_DOUBLE_EQ (state->getDoubleAttribute ("swing"), 0.5);
}

TEST_P (CraftedHostState, TheHostListsOneProgramNamedAfterThePreset)
{
    const auto stateFile = write ("name", Fixtures::load ("crafted-states/control-characters-in-name.chunk"));
    const auto run = runHostTool ({ GetParam().path(), "--load-state", stateFile.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto count = run.records ("programs");
    ASSERT_EQ (count.size(), 1u);
    const auto programs = run.records ("program");

    // The framework's VST3 host finds programs only through a program-change
    // parameter, which its wrapper makes for more than one program; a VST3
    // validator asks the unit info, which the processor test covers.
    if (GetParam().isVst3)
    {
        EXPECT_EQ (count[0][0], "0");
        return;
    }

    EXPECT_EQ (count[0][0], "1");
    ASSERT_EQ (programs.size(), 1u);
    EXPECT_EQ (programs[0][0], "0");
    EXPECT_EQ (programs[0][1], "Bass line");
}

// A processing instruction followed by text once made the load loop for ever
// inside the host: the state loads nothing, within the bound.
TEST_P (CraftedHostState, AStateTheParserWouldNeverFinishLoadsNothing)
{
    const auto plain = runHostTool ({ GetParam().path(), "--no-info", "--print-state" });
    ASSERT_EQ (plain.exitCode, 0) << plain.describe();
    const auto defaults = printedState (plain);
    ASSERT_NE (defaults, nullptr);

    const auto stateFile = write ("pi", Fixtures::load ("hostile/state-pi-then-text.chunk"));
    const auto run = runHostTool ({ GetParam().path(), "--no-info", "--load-state", stateFile.getFullPathName(), "--print-state" }, 30000);
    ASSERT_FALSE (run.timedOut) << run.describe();
    ASSERT_EQ (run.exitCode, 0) << run.describe();
    const auto state = printedState (run);
    ASSERT_NE (state, nullptr);
    EXPECT_TRUE (state->isEquivalentTo (defaults.get(), false));
}

INSTANTIATE_TEST_SUITE_P (HostTool, CraftedHostState, ::testing::Values (vst3Binary, vst2Binary), PluginBinaryName());

// The VST3 wrapper's private block at the end of a component state gives its
// own size; one that does not fit inside the state is no block, and the
// plug-in reads its own chunk from the rest.
TEST (CraftedVst3State, TrailerSizeOutsideTheChunkIsNoTrailer)
{
    const ScopedTestFolder directory { "lvqsx2-e2e-crafted" };

    for (const auto* name : { "vst3-trailer-huge", "vst3-trailer-chunk-length", "vst3-trailer-minus-five" })
    {
        const auto file = directory.folder().getChildFile (name);
        const auto state = vst3HostState (Fixtures::load ("crafted-states/" + juce::String (name) + ".component"));
        ASSERT_TRUE (file.replaceWithData (state.getData(), state.getSize()));

        const auto run = loadThroughHost (vst3Path(), file);
        ASSERT_EQ (run.exitCode, 0) << name << ": " << run.describe();
        const auto printed = printedState (run);
        ASSERT_NE (printed, nullptr) << name;
        EXPECT_DOUBLE_EQ (printed->getDoubleAttribute ("swing"), 0.5) << name;
    }
}

// The framework's VST3 host allocates a base64 block's size prefix before
// decoding it: the tool refuses a prefix its text cannot fill.
TEST (CraftedVst3State, HostStateWithAnImpossibleBase64SizeIsRefused)
{
    for (const auto* name : { "negative", "int-max", "huge" })
    {
        const auto file = Fixtures::file ("crafted-states/host-state-base64-prefix-" + juce::String (name) + ".vst3state");
        const auto run = runHostTool ({ vst3Path(), "--no-info", "--load-state", file.getFullPathName() }, 30000);

        EXPECT_FALSE (run.timedOut) << name;
        EXPECT_EQ (run.exitCode, 1) << name << ": " << run.describe();
        ASSERT_EQ (run.errorLines().size(), 1) << name << ": " << run.describe();
        EXPECT_TRUE (run.errorLines()[0].contains ("base64 size prefix")) << run.errorLines()[0];
    }
}

// The wrapper's own private block is read by a recursive reader that also
// reserves what the block claims: blocks nesting 200,000 levels or claiming
// 10^9 or 2^31-1 children are ignored, and the plug-in's own state (an empty
// "LVQSX2" element here) still loads. Run under a 4 GiB address-space limit,
// in which the claimed children could not be reserved.
TEST (CraftedVst3State, PrivateBlocksTheWrapperCannotReadAreIgnored)
{
    const ScopedTestFolder directory { "lvqsx2-e2e-crafted" };

    for (const juce::String name : { "vst3-private-data-nest-200000.vst3state.gz", "vst3-private-data-children-1e9.vst3state",
                                     "vst3-private-data-children-2g.vst3state" })
    {
        const auto file = directory.folder().getChildFile (name.upToLastOccurrenceOf (".gz", false, false));
        const auto bytes = Fixtures::load ("hostile/" + name);
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));

        const auto run = runProgram ({ "/bin/sh", "-c", "ulimit -v 4194304 && exec \"$0\" \"$@\"", hostToolPath(), vst3Path(),
                                       "--no-info", "--load-state", file.getFullPathName(), "--print-state" }, 60000);
        ASSERT_EQ (run.exitCode, 0) << name << ": " << run.describe();
        const auto printed = printedState (run);
        ASSERT_NE (printed, nullptr) << name;
        EXPECT_EQ (printed->getStringAttribute ("presetName"), "--------") << name;

        // A debug build's framework asserts on the claimed sizes it reserves.
        for (const auto& line : run.stderrLines())
            EXPECT_FALSE (line.contains ("Assertion failure")) << name << ": " << line;
    }
}
