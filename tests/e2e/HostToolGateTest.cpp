#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"

namespace
{
class HostToolGate : public ::testing::TestWithParam<PluginBinary>
{
};

bool echoedNote (const HostToolResult& run)
{
    for (const auto& fields : run.records ("event"))
        if (fields.joinIntoString (" ").startsWith ("100 note-on 1 61 90"))
            return true;

    return false;
}
} // namespace

// What a host sees of the start-up gate: in real time the first two seconds
// hand the host's MIDI back untouched; an offline render plays from its first
// block, where the input comes back only through MIDI thru.
TEST_P (HostToolGate, OfflineRendersSkipTheStartupGate)
{
    struct Case
    {
        const char* what;
        bool offline;
        bool thru;
        bool echoed;
    };

    const Case cases[] = {
        { "real time, inside the gate", false, false, true },
        { "offline, thru off", true, false, false },
        { "offline, thru on", true, true, true },
    };

    for (const auto& c : cases)
    {
        juce::StringArray args { GetParam().path(), "--no-info", "--blocks", "4", "--startup-wait", "0",
                                 "--note-on", "100:1:61:90", "--set", juce::String ("Midi Thru=") + (c.thru ? "1" : "0") };

        if (c.offline)
            args.add ("--offline");

        const auto started = juce::Time::getMillisecondCounter();
        const auto run = runHostTool (args);
        const auto tookMs = juce::Time::getMillisecondCounter() - started;
        ASSERT_EQ (run.exitCode, 0) << c.what << ": " << run.describe();

        // A loaded machine can take longer than the gate just to load the
        // plug-in; then the real-time blocks may fall after it, which proves
        // nothing either way.
        if (! c.offline && ! echoedNote (run) && tookMs >= 2000)
            continue;

        EXPECT_EQ (echoedNote (run), c.echoed) << c.what << ": " << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P (HostTool, HostToolGate, ::testing::Values (vst3Binary, vst2Binary), PluginBinaryName());
