/*
 * Renders the plug-in through the host tool, once as VST3 and once as VST2, and checks the timing
 * of its notes. The tool's printed event records are parsed into notes, the note-ons are
 * collected, and each is then matched with the note-off that follows it.
 */
#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"

#include <algorithm>
#include <vector>

namespace
{
class EuclidThroughTheHost : public ::testing::TestWithParam<PluginBinary>
{
};

struct Note
{
    juce::int64 sample;
    bool on;
    int channel;
    int number;
    int value;
};

std::vector<Note> notesOf (const HostToolResult& run)
{
    std::vector<Note> notes;

    // The record type is already stripped, so field 0 is the sample position. The size check comes
    // first because controllers and other events may have fewer fields.
    for (const auto& fields : run.records ("event"))
        if (fields.size() >= 5 && (fields[1] == "note-on" || fields[1] == "note-off"))
            notes.push_back ({ fields[0].getLargeIntValue(), fields[1] == "note-on",
                               fields[2].getIntValue(), fields[3].getIntValue(), fields[4].getIntValue() });

    return notes;
}
} // namespace

// The default patch in Euclidean mode at 120 BPM and 48 kHz, rendered by the
// built plug-in: track 1's single pulse on a 16-step circle of sixteenths
// (one step a second at the default clock) is note 36 at velocity 100.
TEST_P (EuclidThroughTheHost, DefaultPatchPlaysTrackOneEverySecond)
{
    const auto run = runHostTool ({ GetParam().path(), "--no-info", "--offline", "--sample-rate", "48000",
                                    "--block-size", "512", "--blocks", "200", "--bpm", "120",
                                    "--set", "Main Mode=1" });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    std::vector<juce::int64> ons;

    for (const auto& note : notesOf (run))
    {
        EXPECT_EQ (note.channel, 1);
        EXPECT_EQ (note.number, 36);

        if (note.on)
        {
            EXPECT_EQ (note.value, 100);
            ons.push_back (note.sample);
        }
    }

    const auto notes = notesOf (run);
    // 200 blocks of 512 are 102400 samples, which hold starts at 0, 48000 and 96000 and the last
    // note-off near 99000.
    ASSERT_EQ (ons.size(), 3u) << run.out;

    for (size_t k = 0; k < ons.size(); ++k)
    {
        EXPECT_NEAR ((double) ons[k], 48000.0 * (double) k, 1.0);

        // The first later note-off is enough, since every note was checked above to be number 36
        // on channel 1.
        const auto off = std::find_if (notes.begin(), notes.end(), [&] (const Note& n)
        {
            return ! n.on && n.sample > ons[k];
        });

        ASSERT_NE (off, notes.end());
        EXPECT_NEAR ((double) (off->sample - ons[k]), 3000.0, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P (HostTool, EuclidThroughTheHost, ::testing::Values (vst3Binary, vst2Binary), PluginBinaryName());
