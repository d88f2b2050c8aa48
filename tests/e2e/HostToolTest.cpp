/*
 * Runs the host tool on the built plug-in binaries and checks what it prints: identity, buses,
 * parameter table, usage text, JSON and error messages. Tests of the full listing share one run
 * per format through parameterListing, while those that need other arguments start their own.
 * Expected names, ranges and defaults come from ParamCatalogue, compiled into the test, and a few
 * are repeated as literals. Row positions double as parameter indices, so the tests that index
 * into the listing check its size first.
 */
#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"
#include "support/ScopedTestFolder.h"
#include "plugin/ParamCatalogue.h"

#include <map>

namespace
{
/** Listing every parameter takes a second per format; the tests that only
    read the listing share one run. */
const HostToolResult& parameterListing (const PluginBinary& binary)
{
    // Filled on first use and kept until the process ends. Adding the second format leaves
    // references to the first valid, as std::map doesn't move its elements.
    static std::map<bool, HostToolResult> listings;
    auto found = listings.find (binary.isVst3);

    // A failed run is stored like a good one and not repeated, which is why each test that uses
    // the listing asserts the exit code itself.
    if (found == listings.end())
        found = listings.emplace (binary.isVst3, runHostTool ({ binary.path(), "--params" })).first;

    return found->second;
}

// Maps the catalogue's plain default to the 0..1 scale that hosts see: a default of 36 in a range
// of 0 to 127 becomes 36 / 127, about 0.283.
float normalisedDefault (const ParamCatalogue& catalogue, int index)
{
    return catalogue.getRange (index).convertTo0to1 (catalogue.getDefault (index));
}

class HostToolFormats : public ::testing::TestWithParam<PluginBinary>
{
};
} // namespace

TEST_P (HostToolFormats, ReportsThePluginsIdentity)
{
    const auto& run = parameterListing (GetParam());
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto vst3 = GetParam().isVst3;

    struct Expected
    {
        const char* key;
        juce::String value;
    };

    // The unique IDs derive from the manufacturer and plug-in codes; hosts
    // find the plug-in of a saved project by them.
    const Expected expected[] = {
        { "name", "LV-QSX2" },
        { "manufacturer", "Lumivane" },
        { "version", vst3 ? "1.2.6" : "1.2.6.0" },
        { "format", vst3 ? "VST3" : "VST2" },
        { "category", vst3 ? "Instrument" : "Synth" },
        { "isInstrument", "1" },
        { "acceptsMidi", "1" },
        { "producesMidi", "1" },
        { "isMidiEffect", "0" },
        { "hasEditor", "1" },
        { "uniqueIdHex", vst3 ? "d9556809" : "4c763435" },
    };

    // An identity key that was not printed reads as an empty string, which matches none of the
    // expected values and so fails here.
    for (const auto& row : expected)
        EXPECT_EQ (run.identity (row.key), row.value) << row.key;
}

TEST_P (HostToolFormats, HasNoInputAndTwoOutputChannels)
{
    const auto& run = parameterListing (GetParam());
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto buses = run.records ("bus");
    // The single "buses" record is a summary that starts with the number of inputs; each "bus"
    // record describes one bus.
    ASSERT_EQ (run.records ("buses").size(), 1u);
    EXPECT_EQ (run.records ("buses")[0][0], "0") << "input buses";

    if (GetParam().isVst3)
    {
        ASSERT_EQ (buses.size(), 1u);
        EXPECT_EQ (buses[0].joinIntoString ("|"), "output|0|Output|2|1");
        return;
    }

    // VST2 has no buses: JUCE's host rebuilds them from the output pins.
    auto outputChannels = 0;

    // Channels are summed because the number of rebuilt buses is left open: one stereo bus or two
    // mono ones both give 2.
    for (const auto& bus : buses)
    {
        EXPECT_EQ (bus[0], "output");
        EXPECT_TRUE (bus[2].startsWith ("Output")) << bus[2];
        outputChannels += bus[3].getIntValue();
    }

    EXPECT_EQ (outputChannels, 2);
}

TEST_P (HostToolFormats, ListsTheCatalogueInOrder)
{
    const auto& run = parameterListing (GetParam());
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto params = run.records ("param");
    // VST3 lists further parameters after the catalogue's, so the count is a lower bound. It has
    // to be an assertion, as the loop below indexes up to numParams - 1.
    ASSERT_GE (params.size(), (size_t) ParamCatalogue::numParams);

    const ParamCatalogue catalogue;

    for (int i = 0; i < ParamCatalogue::numParams; ++i)
    {
        const auto& row = params[(size_t) i];
        SCOPED_TRACE ("row " + std::to_string (i));
        EXPECT_EQ (row[colIndex].getIntValue(), i);
        EXPECT_EQ (row[colName], catalogue.getName (i));
        EXPECT_NEAR (row[colDefault].getFloatValue(), normalisedDefault (catalogue, i), 1.0e-6);
        // Compared as text: a plug-in that has just been loaded must print its current value
        // exactly as it prints its default.
        EXPECT_EQ (row[colValue], row[colDefault]);
        EXPECT_EQ (row[colAutomatable], "1");
        EXPECT_EQ (row[colKind], "own");

        // Only VST3 carries step counts; VST2 hosts see every parameter as continuous.
        if (GetParam().isVst3)
        {
            EXPECT_EQ (row[colDiscrete], catalogue.isDiscrete (i) ? "1" : "0");

            if (catalogue.isDiscrete (i))
            {
                // Both ends of the range count as steps, so 0 to 127 gives 128. Rounding absorbs
                // any float error in the difference.
                EXPECT_EQ (row[colSteps].getIntValue(), juce::roundToInt (catalogue.getRangeEnd (i) - catalogue.getRangeStart (i)) + 1);
            }
        }
    }
}

// Comparing with the catalogue can't reveal a mistake made in the catalogue itself; these literal
// rows can.
TEST_P (HostToolFormats, ShowsKnownRowsWithTheirDefaults)
{
    const auto& run = parameterListing (GetParam());
    ASSERT_EQ (run.exitCode, 0) << run.describe();
    const auto params = run.records ("param");
    ASSERT_GE (params.size(), (size_t) ParamCatalogue::numParams);

    struct Row
    {
        int index;
        const char* name;
        float normalisedDefault;
        const char* defaultText; // nullptr: continuous, the text format is the framework's
    };

    // Normalised value and text are separate scales: index 291 sits at 0.5 and shows 0, while
    // index 921 sits at 0 and shows 1.
    const Row rows[] = {
        { 0, "Track Select", 0.0f, "0" },
        { 1, "Swing", 0.5f, nullptr },
        { 2, "Humanize", 0.0f, nullptr },
        { 6, "Track1 Note", 36.0f / 127.0f, "36" },
        { 13, "Dummy", 0.0f, "0" },
        { 195, "Track8 Note", 48.0f / 127.0f, "48" },
        { 291, "Euclikd Track1 Pitch Shift", 0.5f, "0" },
        { 776, "Euclikd Global Velo", 0.7875f, nullptr },
        { 892, "Mute", 0.0f, "0" },
        { 921, "Euclid Trk1Acc Pattern", 0.0f, "1" },
        { 1000, "Sync to host pos", 1.0f, "1" },
    };

    for (const auto& expected : rows)
    {
        const auto& row = params[(size_t) expected.index];
        SCOPED_TRACE ("row " + std::to_string (expected.index));
        EXPECT_EQ (row[colName], expected.name);
        EXPECT_NEAR (row[colDefault].getFloatValue(), expected.normalisedDefault, 1.0e-6);

        if (expected.defaultText != nullptr)
        {
            EXPECT_EQ (row[colDefaultText], expected.defaultText);
        }
    }
}

TEST_P (HostToolFormats, OwnParametersLeaveOutTheWrappersAdditions)
{
    // Needs its own run, because the shared listing is made without --own-params and includes the
    // wrapper's parameters.
    const auto run = runHostTool ({ GetParam().path(), "--own-params", "--no-info" });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto params = run.records ("param");
    // An exact count here, unlike the lower bound for the full listing: one extra wrapper
    // parameter would fail it.
    ASSERT_EQ (params.size(), (size_t) ParamCatalogue::numParams);
    EXPECT_EQ (params.back()[colName], "Sync to host pos");
    EXPECT_TRUE (run.records ("plugin").empty());
}

INSTANTIATE_TEST_SUITE_P (HostTool, HostToolFormats, ::testing::Values (vst3Binary, vst2Binary), PluginBinaryName());

TEST (HostTool, Vst2ShowsExactlyTheCatalogue)
{
    const auto& run = parameterListing (vst2Binary);
    ASSERT_EQ (run.exitCode, 0) << run.describe();
    ASSERT_EQ (run.records ("params").size(), 1u);
    // The first number counts all parameters and the second the plug-in's own; they are equal
    // because nothing is added for VST2.
    EXPECT_EQ (run.records ("params")[0].joinIntoString ("|"), "1001|1001");
    EXPECT_EQ (run.records ("param").size(), 1001u);
}

TEST (HostTool, Vst3AddsBypassAndMidiControllerStandIns)
{
    const auto& run = parameterListing (vst3Binary);
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    // JUCE's VST3 wrapper appends a bypass parameter, then one hidden,
    // non-automatable parameter per MIDI channel and controller (128
    // controllers plus aftertouch and pitch bend) so hosts can send
    // controllers through parameters.
    constexpr int numChannels = 16;
    constexpr int numControllers = 130;
    // 1001 + 1 + 16 * 130 = 3082 parameters, with bypass at index 1001 and the controllers from
    // 1002 to 3081.
    constexpr int total = ParamCatalogue::numParams + 1 + numChannels * numControllers;

    ASSERT_EQ (run.records ("params").size(), 1u);
    EXPECT_EQ (run.records ("params")[0].joinIntoString ("|"), juce::String (total) + "|1001");

    const auto params = run.records ("param");
    ASSERT_EQ (params.size(), (size_t) total);

    const auto& bypass = params[ParamCatalogue::numParams];
    EXPECT_EQ (bypass[colName], "Bypass");
    EXPECT_EQ (bypass[colKind], "bypass");
    EXPECT_EQ (bypass[colDefault], "0");

    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int controller = 0; controller < numControllers; ++controller)
        {
            // Controllers run fastest, then channels, both counted from 0: channel 1, controller 0
            // is at 1002 + 130 = 1132.
            const auto index = ParamCatalogue::numParams + 1 + channel * numControllers + controller;
            const auto& row = params[(size_t) index];
            // Assertions stop at the first mismatch; with expectations, a single shifted row could
            // report thousands of failures.
            ASSERT_EQ (row[colName], "MIDI CC " + juce::String (channel) + "|" + juce::String (controller)) << index;
            ASSERT_EQ (row[colKind], "midi-cc") << index;
            ASSERT_EQ (row[colAutomatable], "0") << index;
        }
    }
}

TEST (HostTool, HelpPrintsUsage)
{
    const auto run = runHostTool ({ "--help" });
    EXPECT_EQ (run.exitCode, 0) << run.describe();
    EXPECT_TRUE (run.out.startsWith ("Usage: lvqsx2_host")) << run.out.substring (0, 200);
    // Help that was asked for is no error, so it goes to stdout with exit code 0 and leaves no
    // error line.
    EXPECT_TRUE (run.errorLines().isEmpty()) << run.err;
    EXPECT_TRUE (run.records ("done").empty());
}

TEST (HostTool, JsonModeWritesOneObjectPerLine)
{
    const auto run = runHostTool ({ vst2Path(), "--json", "--get", "Track1 Note" });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    // The parameter checks sit inside a condition in the loop, so without this flag a run that
    // printed no param record would pass.
    auto sawParameter = false;

    // Trimming matters: the final newline would otherwise yield an empty last line, which doesn't
    // parse as an object.
    for (const auto& line : juce::StringArray::fromLines (run.out.trim()))
    {
        const auto parsed = juce::JSON::parse (line);
        ASSERT_TRUE (parsed.isObject()) << line;
        ASSERT_TRUE (parsed.hasProperty ("record")) << line;

        if (parsed["record"] == juce::var ("param"))
        {
            sawParameter = true;
            EXPECT_EQ ((int) parsed["index"], 6);
            EXPECT_EQ (parsed["name"].toString(), "Track1 Note");
            EXPECT_EQ (parsed["valueText"].toString(), "36");
        }

        if (parsed["record"] == juce::var ("plugin") && parsed["key"] == juce::var ("name"))
        {
            EXPECT_EQ (parsed["value"].toString(), "LV-QSX2");
        }
    }

    EXPECT_TRUE (sawParameter);
}

// Exit code 2 goes with arguments rejected as given, such as an unknown option or a value out of
// range, and 1 with failures found in the file or plug-in, such as an unknown parameter. Input
// files differ: an events file that doesn't exist gives 2, a state file that can't be read gives
// 1.
TEST (HostTool, BadInputFailsWithOneLine)
{
    const ScopedTestFolder tempDir { "lvqsx2-e2e-host" };
    const auto textFile = tempDir.folder().getChildFile ("notaplugin.so");
    ASSERT_TRUE (textFile.replaceWithText ("not a plug-in\n"));
    const auto emptyBundle = tempDir.folder().getChildFile ("Empty.vst3");
    // The bundle has the expected folder layout but no binary in it, so it gets past the check for
    // existence and fails as a plug-in.
    ASSERT_TRUE (emptyBundle.getChildFile ("Contents").getChildFile ("x86_64-linux").createDirectory());

    struct Case
    {
        juce::StringArray args;
        // A fragment of the error line, so the rest of its wording is left open.
        const char* message;
        int exitCode;
    };

    const auto vst2 = vst2Path();
    const auto vst3 = vst3Path();

    // Several cases sit just past a limit: index 1001 follows the last VST2 parameter, channel 17
    // follows 16, and the loop 4:2 ends before it starts. The binary matters too, since on VST3
    // index 1001 exists and is the bypass parameter.
    const Case cases[] = {
        { {}, "no plug-in path given", 2 },
        { { "/nonexistent/LV-QSX2.vst3" }, "no such file or directory", 1 },
        { { textFile.getFullPathName() }, "not a VST2 plug-in", 1 },
        { { emptyBundle.getFullPathName() }, "not a VST3 plug-in", 1 },
        { { vst2, "--format", "vst3" }, "not a VST3 plug-in", 1 },
        { { vst2, "--set", "No Such Parameter=0.5" }, "unknown parameter: No Such Parameter", 1 },
        { { vst3, "--set", "Dummy=1" }, "ambiguous parameter name 'Dummy'", 1 },
        { { vst2, "--get", "1001" }, "unknown parameter index 1001", 1 },
        { { vst3, "--get", "id:12345" }, "unknown parameter ID", 1 },
        { { vst2, "--set", "Swing" }, "malformed --set", 2 },
        { { vst2, "--set", "Swing=1.5" }, "normalised value 0..1", 2 },
        { { vst2, "--blocks", "many" }, "for --blocks", 2 },
        { { vst2, "--block-size" }, "--block-size needs a value", 2 },
        { { vst2, "--note-on", "0:17:60:100" }, "bad channel '17'", 2 },
        { { vst2, "--note-on", "x:1:60:100" }, "bad position 'x'", 2 },
        { { vst2, "--cc", "b1:1:74" }, "malformed --cc", 2 },
        { { vst2, "--loop", "4:2" }, "bad --loop", 2 },
        { { vst2, "--time-sig", "4/3" }, "bad --time-sig", 2 },
        { { vst2, "--events", "/nonexistent/events.txt" }, "events file not found", 2 },
        { { vst2, "--load-state", "/nonexistent/state.bin" }, "cannot read state file", 1 },
        { { vst2, "--frobnicate" }, "unknown option --frobnicate", 2 },
        { { vst2, vst3 }, "only one plug-in path", 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" ").toStdString());
        const auto run = runHostTool (c.args);
        EXPECT_EQ (run.exitCode, c.exitCode) << run.describe();

        const auto errors = run.errorLines();
        // Must stop the test on a wrong count, because errors[0] is read next.
        ASSERT_EQ (errors.size(), 1) << run.describe();
        EXPECT_TRUE (errors[0].contains (c.message)) << errors[0];
        // The error has to be the last thing on stderr. Comparing with the last line, not the
        // whole output, leaves room for JUCE's banners before it.
        EXPECT_EQ (run.stderrLines().strings.getLast(), errors[0]);
        EXPECT_TRUE (run.records ("done").empty());
    }
}
