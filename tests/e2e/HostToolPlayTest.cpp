/*
 * Drives the built plug-ins through the host tool and compares what the tool prints and writes
 * with exact expectations: MIDI passing in and out, generated output, editor size and transport
 * position. Each test writes its input files to a scratch folder, runs the tool as a child process
 * and reads back the tab-separated records, joined with spaces for comparison.
 */
#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"
#include "plugin/PluginSettingState.h"
#include "support/ScopedTestFolder.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <unistd.h>

namespace
{
// Each test instance gets its own folder, which lives as long as the fixture, so files handed to
// the tool exist for the whole run.
class HostToolPlay : public ::testing::TestWithParam<PluginBinary>
{
protected:
    ScopedTestFolder directory { "lvqsx2-e2e-play" };
};

juce::String eventLine (const juce::StringArray& fields)
{
    return fields.joinIntoString (" ");
}

juce::StringArray eventLines (const HostToolResult& run)
{
    juce::StringArray lines;

    for (const auto& fields : run.records ("event"))
        lines.add (eventLine (fields));

    return lines;
}

// A run can exit with 0 and still have reported trouble, so tests that need a quiet run call this
// besides checking the exit code.
void expectCleanStderr (const HostToolResult& run)
{
    for (const auto& line : run.stderrLines())
    {
        EXPECT_FALSE (line.contains ("Assertion failure")) << line;
        EXPECT_FALSE (line.contains ("Leaked objects")) << line;
        EXPECT_FALSE (line.contains ("corruption")) << line;
        EXPECT_FALSE (line.startsWith ("error:")) << line;
    }
}
} // namespace

// For its first two seconds the plug-in leaves the host's MIDI alone, so
// what goes in comes straight back out: this checks the tool's MIDI path in
// both directions, the events file and the block/offset positions.
TEST_P (HostToolPlay, InputPassesThroughBeforeTheStartupGate)
{
    const auto events = directory.folder().getChildFile ("events.txt");
    // A position is either an absolute sample or a block with an optional offset. With blocks of
    // 512 samples, b1+88 is 512 + 88 = 600 and b3+7 is 1536 + 7 = 1543.
    ASSERT_TRUE (events.replaceWithText ("# position kind fields\n"
                                         "b1+88 note-on 1 60 100\n"
                                         "1100 note-off 1 60 0\n"
                                         "b3+7 note-on 10 36 127  # drum\n"));
    const auto midiFile = directory.folder().getChildFile ("out.mid");

    const auto run = runHostTool ({ GetParam().path(), "--no-info", "--startup-wait", "0", "--blocks", "4",
                                    "--events", events.getFullPathName(),
                                    "--note-on", "5:16:127:1",
                                    "--write-midi", midiFile.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    // The last three fields are the raw MIDI bytes in hex. The status byte counts channels from 0,
    // so channel 16 gives 9f and channel 10 gives 99. The note from the command line is merged
    // with those of the file in order of position.
    const juce::StringArray expected { "5 note-on 16 127 1 9f 7f 01",
                                       "600 note-on 1 60 100 90 3c 64",
                                       "1100 note-off 1 60 0 80 3c 00",
                                       "1543 note-on 10 36 127 99 24 7f" };
    EXPECT_EQ (eventLines (run), expected);
    ASSERT_EQ (run.records ("done").size(), 1u);
    EXPECT_EQ (eventLine (run.records ("done")[0]), "4 4");

    // 48 kHz at 120 bpm and 960 ticks per quarter note: 25 samples a tick.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (midiFile.loadFileAsData (bytes));
    ASSERT_GE (bytes.getSize(), 14u);
    // The header is compared as bytes: a chunk length of 6, format 1, one track and 0x03c0 = 960
    // ticks per quarter note. The size check above keeps the 14-byte comparison inside the data.
    const juce::uint8 header[] { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0 };
    EXPECT_EQ (juce::MemoryBlock (bytes.getData(), 14), juce::MemoryBlock (header, sizeof (header)));

    juce::FileInputStream stream (midiFile);
    juce::MidiFile parsed;
    ASSERT_TRUE (parsed.readFrom (stream));
    ASSERT_EQ (parsed.getNumTracks(), 1);
    const auto& track = *parsed.getTrack (0);

    juce::StringArray seen;

    // Only tempo and note events are gathered; other events, such as the end of the track, do not
    // affect the comparison.
    for (const auto* holder : track)
    {
        const auto& message = holder->message;

        if (message.isTempoMetaEvent())
            seen.add ("tempo " + juce::String (message.getTempoSecondsPerQuarterNote(), 3) + " @" + juce::String (message.getTimeStamp()));
        else if (message.isNoteOnOrOff())
            seen.add (juce::String (message.isNoteOn() ? "on " : "off ") + juce::String (message.getNoteNumber())
                      + " @" + juce::String (message.getTimeStamp()));
    }

    // At 25 samples a tick, sample 5 rounds to tick 0, 600 gives 24, 1100 gives 44, and 1543 gives
    // 61.72, which rounds to 62. The tempo is 60 / 120 = 0.5 seconds per quarter note.
    const juce::StringArray expectedTrack { "tempo 0.500 @0", "on 127 @0", "on 60 @24", "off 60 @44", "on 36 @62" };
    EXPECT_EQ (seen, expectedTrack);
}

// An offline render plays from its first block, so the host's own events must not come back. The
// odd tempo, signature, start and loop also take the tool's transport options through a full run.
TEST_P (HostToolPlay, GeneratedOutputReplacesTheInputOnceReady)
{
    const auto saved = directory.folder().getChildFile ("after.state");
    const auto run = runHostTool ({ GetParam().path(), "--no-info", "--blocks", "8", "--offline",
                                    "--bpm", "93.5", "--time-sig", "7/8", "--ppq", "3", "--loop", "2:6",
                                    "--note-on", "b2:1:60:100", "--cc", "b2+3:1:1:64",
                                    "--save-state", saved.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.describe();
    expectCleanStderr (run);

    // The note is looked for at its own position, 2 * 512 = 1024, because the plug-in may generate
    // notes elsewhere; the controller must not appear at any position.
    for (const auto& line : eventLines (run))
    {
        EXPECT_FALSE (line.startsWith ("1024 note-on 1 60 100")) << line;
        EXPECT_FALSE (line.contains (" cc 1 1 64 ")) << line;
    }

    EXPECT_TRUE (saved.existsAsFile());
}

/** Opens the editor in the host tool under a server of its own and returns
    the "width height" it reports. The editor stores its size as it closes,
    so the run gets a home folder of its own, holding the given settings. */
static juce::String openEditorSize (const PluginBinary& binary, const juce::StringPairArray& settings)
{
    // The redirect must come before the settings path is asked for and before the child starts,
    // since both take the home folder from the environment.
    const ScopedTestFolder home ("lvqsx2-e2e-home", ScopedTestFolder::Home::redirect);
    EXPECT_TRUE (home.isValid());

    // With no settings no file is written, so the editor opens at its default size.
    if (settings.size() > 0)
    {
        // The settings file's own format, written without a message loop.
        juce::XmlElement properties ("PROPERTIES");

        for (const auto& key : settings.getAllKeys())
        {
            auto* value = properties.createNewChildElement ("VALUE");
            value->setAttribute ("name", key);
            value->setAttribute ("val", settings[key]);
        }

        const auto file = PluginSettingState::getSettingsFile();
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        EXPECT_TRUE (properties.writeTo (file));
    }

    // A server number of our own keeps parallel test processes apart.
    const auto serverNumber = 200 + (int) (::getpid() % 400) * 2 + (binary.isVst3 ? 0 : 1);
    // Process 12345 gives 200 + 345 * 2 = 890 for VST3 and 891 for VST2. The -a option lets
    // xvfb-run move on if that number is taken.
    const auto run = runProgram ({ "/usr/bin/xvfb-run", "-a", "-n", juce::String (serverNumber),
                                   hostToolPath(), binary.path(), "--no-info", "--open-editor" });
    EXPECT_EQ (run.exitCode, 0) << run.describe();
    expectCleanStderr (run);

    // What the editor stored stays in its home folder, never the user's.
    EXPECT_TRUE (PluginSettingState::getSettingsFile().isAChildOf (home.folder()));

    const auto records = run.records ("editor");
    // Without exactly one editor record the whole output is returned, so the failed comparison
    // shows what the tool printed.
    return records.size() == 1 ? eventLine (records[0]) : run.out;
}

TEST_P (HostToolPlay, EditorOpensAtItsDesignSize)
{
    if (! juce::File ("/usr/bin/xvfb-run").existsAsFile())
        GTEST_SKIP() << "xvfb-run is not installed";

    EXPECT_EQ (openEditorSize (GetParam(), {}), "1260 785");
}

TEST_P (HostToolPlay, EditorOpensAtTheStoredScale)
{
    if (! juce::File ("/usr/bin/xvfb-run").existsAsFile())
        GTEST_SKIP() << "xvfb-run is not installed";

    juce::StringPairArray settings;
    settings.set ("window_scalefactor", "1.5");
    // 1260 * 1.5 is 1890, and 785 * 1.5 is 1177.5, cut to 1177.
    EXPECT_EQ (openEditorSize (GetParam(), settings), "1890 1177");
}

TEST (HostToolTransport, PositionAdvancesStopsAndWrapsAtTheLoopEnd)
{
    const ScopedTestFolder directory { "lvqsx2-e2e-play" };
    const auto events = directory.folder().getChildFile ("transport.txt");
    // The stop takes hold in block 3, which still reports 3.5 but does not advance, so block 4
    // starts at 3.5 again. Starting at offset 100 makes block 4 count as playing in full: block 5
    // is at 4.5.
    ASSERT_TRUE (events.replaceWithText ("b3 stop\nb4+100 play\n"));

    // One quarter note per block: 24000 samples at 48 kHz and 120 bpm.
    const auto run = runHostTool ({ vst2Path(), "--no-info", "--startup-wait", "0", "--blocks", "9",
                                    "--block-size", "24000", "--time-sig", "6/8", "--ppq", "0.5",
                                    "--loop", "2:5", "--events", events.getFullPathName(), "--trace-transport" });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    juce::StringArray positions;

    for (const auto& fields : run.records ("position"))
        positions.add (eventLine (fields));

    // block sample ppq playing looping barStart timeInSamples bpm signature
    const juce::StringArray expected { "0 0 0.5 1 1 0 12000 120 6/8",
                                       "1 24000 1.5 1 1 0 36000 120 6/8",
                                       "2 48000 2.5 1 1 0 60000 120 6/8",
                                       "3 72000 3.5 0 1 3 84000 120 6/8",
                                       "4 96000 3.5 1 1 3 84000 120 6/8",
                                       "5 120000 4.5 1 1 3 108000 120 6/8",
                                       "6 144000 2.5 1 1 0 60000 120 6/8",
                                       "7 168000 3.5 1 1 3 84000 120 6/8",
                                       "8 192000 4.5 1 1 3 108000 120 6/8" };
    // After block 5 the position would be 5.5, past the loop end at 5, so it drops by the loop
    // length of 3 to 2.5. A 6/8 bar lasts three quarter notes, hence bar start 3 for position 3.5.
    // The time in samples follows the position (3.5 * 24000 = 84000), while the second column
    // keeps counting through stop and loop.
    EXPECT_EQ (positions, expected);
}

INSTANTIATE_TEST_SUITE_P (HostTool, HostToolPlay,
                          ::testing::Values (vst3Binary, vst2Binary), PluginBinaryName());
