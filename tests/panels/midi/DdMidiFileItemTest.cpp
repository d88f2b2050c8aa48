/*
 * Records takes with the real engine, presses the icons that appear and examines the files offered
 * to the drag, through raw bytes, JUCE's reader and a separate Python program. A test arms the
 * recorder, plays whole bars, stops and lets the watchers run before it looks for icons. A press
 * then writes the take afresh into the processor's take folder and starts a drag, which the
 * fixture records as a file name. The remaining tests cover takes that must not appear, a write
 * that fails and an icon without an editor.
 */
#include "engine/MidiRecFileWriter.h"
#include "panels/midi/MidiRecFixture.h"

#include <map>
#include <string>
#include <vector>

using DdMidiFileItemTest = MidiRecFixture;

namespace
{
/** One event of a MIDI file as Debian's python3-mido reads it. */
struct ReadEvent
{
    int tick = 0;
    juce::String type;
    juce::String value;  // tempo, name, or "channel note" for notes
    int velocity = 0;
};

// Result of one reading. Until ok is true only the error text has meaning, and -1 marks header
// values that were not read.
struct ReadFile
{
    bool ok = false;
    juce::String error;
    int type = -1, tracks = -1, ticksPerBeat = -1;
    std::vector<ReadEvent> events;
};

// Runs a Python script on the file and parses its printed lines. Only the first track is listed.
// Delta times are summed into absolute ticks, so deltas 0, 240 and 240 become 0, 240 and 480.
ReadFile readWithMido (const juce::File& file)
{
    static const char* script = R"(
import sys, mido
m = mido.MidiFile(sys.argv[1])
print('header', m.type, len(m.tracks), m.ticks_per_beat)
tick = 0
for msg in m.tracks[0]:
    tick += msg.time
    if msg.type == 'set_tempo': value = str(msg.tempo)
    elif msg.type == 'track_name': value = msg.name
    elif msg.type in ('note_on', 'note_off'): value = '%d:%d' % (msg.channel, msg.note)
    else: value = '-'
    print('event', tick, msg.type, value, getattr(msg, 'velocity', 0))
)";

    ReadFile result;
    juce::ChildProcess python;

    if (! python.start (juce::StringArray { "/usr/bin/python3", "-c", script, file.getFullPathName() }))
    {
        result.error = "python3 did not start";
        return result;
    }

    // The output is read before the wait: a child that fills its pipe blocks until someone reads,
    // and would not finish.
    const auto output = python.readAllProcessOutput();
    python.waitForProcessToFinish (30000);

    // On failure the output holds Python's error text, as the process is started with its error
    // stream captured too.
    if (python.getExitCode() != 0)
    {
        result.error = output;
        return result;
    }

    for (const auto& line : juce::StringArray::fromLines (output))
    {
        // The split is at spaces, so a value must not contain one. An empty line gives no words;
        // words[0] is then an empty string and the line is skipped.
        const auto words = juce::StringArray::fromTokens (line, " ", {});

        if (words[0] == "header")
        {
            result.type = words[1].getIntValue();
            result.tracks = words[2].getIntValue();
            result.ticksPerBeat = words[3].getIntValue();
        }
        else if (words[0] == "event")
        {
            result.events.push_back ({ words[1].getIntValue(), words[2], words[3], words[4].getIntValue() });
        }
    }

    result.ok = true;
    return result;
}
} // namespace

// The whole road: the record button, the real engine recording tracks 1 and
// 3, the icons the strip shows afterwards, and the file a press hands to the
// drag, as another program reads it.
TEST_F (DdMidiFileItemTest, ARecordedTakeIsDraggedOutAsAStandardMidiFile)
{
    // Tracks are given from 0. Icon 0 stands for the take of all tracks together, and icons 1 and
    // 3 for track indices 0 and 2.
    recordBars ({ 0, 2 }, 3);
    EXPECT_EQ (shownIcons(), (std::vector<int> { 0, 1, 3 }));
    EXPECT_FALSE (strip().getRecordButton().getToggleState());

    auto& icon = strip().getTakeIcon (0);
    icon.mouseDown (WidgetFixture::leftMouse (icon));

    ASSERT_EQ (draggedFiles.size(), 1);
    EXPECT_EQ (draggedCanMove, std::vector<bool> { false }) << "offered as a copy only";
    const juce::File file (draggedFiles[0]);
    EXPECT_EQ (file.getFileName(), juce::String ("file.mid"));
    // The file lies in the processor's own take folder and not directly in the shared temporary
    // directory.
    EXPECT_EQ (file.getParentDirectory(), processor->takeFolder.getFolderIfMade());
    EXPECT_NE (file.getParentDirectory(), juce::File::getSpecialLocation (juce::File::tempDirectory));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // The header chunk has length 6, then format 1, one track and 0x03c0 = 960 ticks per quarter
    // note; the first track chunk follows at once.
    const juce::uint8 header[] = { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0x03, 0xc0, 'M', 'T', 'r', 'k' };
    ASSERT_GT (bytes.getSize(), sizeof (header));
    EXPECT_EQ (std::memcmp (bytes.getData(), header, sizeof (header)), 0);

    const auto read = readWithMido (file);
    ASSERT_TRUE (read.ok) << read.error;
    EXPECT_EQ (read.type, 1);
    EXPECT_EQ (read.tracks, 1);
    EXPECT_EQ (read.ticksPerBeat, 960);
    ASSERT_GE (read.events.size(), 4u);

    // The tempo is in microseconds per quarter note: 500000 is 120 beats per minute.
    EXPECT_EQ (read.events.front().type + " " + read.events.front().value, juce::String ("set_tempo 500000"));
    EXPECT_EQ (read.events.front().tick, 0);
    EXPECT_EQ (read.events.back().type, juce::String ("end_of_track"));

    int names = 0, endings = 0;
    // Number of open notes for each "channel:note" pair, so equal notes on different channels are
    // not mixed up.
    std::map<juce::String, int> sounding;
    int notesOn = 0;

    for (size_t i = 0; i < read.events.size(); ++i)
    {
        const auto& e = read.events[i];

        if (e.type == "track_name")
        {
            ++names;
            EXPECT_EQ (e.value, juce::String ("MidiRec"));
            EXPECT_EQ (e.tick, 0);

            for (size_t j = 0; j < i; ++j)
                EXPECT_EQ (read.events[j].tick, 0) << "only tick-0 events come before the name";

            // Asserted before the next event is read, as the name could otherwise be the last
            // entry. Together with the loop above, it pins the name as the last event at tick 0.
            ASSERT_LT (i + 1, read.events.size());
            EXPECT_GT (read.events[i + 1].tick, 0) << "every tick-0 event comes before the name";
        }
        else if (e.type == "end_of_track")
        {
            ++endings;
        }
        else if (e.type == "note_on" && e.velocity > 0)
        {
            // A note-on with velocity 0 counts as a note-off in MIDI, so it is left to the branch
            // below.
            ++notesOn;
            ++sounding[e.value];
        }
        else if (e.type == "note_off" || e.type == "note_on")
        {
            // The count is compared before it is lowered: 1 passes and becomes 0, while 0 fails.
            EXPECT_GT (sounding[e.value]--, 0) << "a note-off without its note-on at tick " << e.tick;
        }
    }

    EXPECT_EQ (names, 1);
    EXPECT_EQ (endings, 1);
    // At least 2 × 3 × 2 = 12 notes, so an almost empty take cannot pass.
    EXPECT_GE (notesOn, 2 * 3 * 2) << "two tracks, three bars, two steps per block at least";

    for (const auto& [note, count] : sounding)
        EXPECT_EQ (count, 0) << note << " is left sounding";
}

TEST_F (DdMidiFileItemTest, EachTrackIconWritesItsOwnTrack)
{
    recordBars ({ 0, 2 }, 1);
    auto& icon = strip().getTakeIcon (3);
    // Recorder 3 belongs to track index 2, as recorder 0 is the combined take.
    ASSERT_EQ (icon.getRecorderIndex(), 3);
    // An empty File would mean that nothing was written or dragged.
    ASSERT_NE (icon.writeAndDragTake(), juce::File());

    juce::FileInputStream stream { juce::File (draggedFiles[0]) };
    juce::MidiFile read;
    ASSERT_TRUE (read.readFrom (stream));
    int notes = 0;

    for (const auto* holder : *read.getTrack (0))
    {
        if (holder->message.isNoteOnOrOff())
        {
            ++notes;
            // JUCE counts channels from 1. Track 1 was recorded as well, so any of its notes in
            // this file would show up as another channel.
            EXPECT_EQ (holder->message.getChannel(), 3);
        }
    }

    EXPECT_GT (notes, 0);
}

TEST_F (DdMidiFileItemTest, ATakeWithNothingPlayedShowsNoIcon)
{
    // With no track playing, the recorder still runs for a bar and must disarm afterwards without
    // offering a take.
    recordBars ({}, 1);
    EXPECT_TRUE (shownIcons().empty());
    EXPECT_TRUE (allArmed (false));
}

TEST_F (DdMidiFileItemTest, SwitchingRecordOffWhilePlayingKeepsNoTake)
{
    letTrackPlay (0);
    runBlock();
    clickRecord (true);
    play();
    runSamples (samplesPerBar);
    runWatchers();
    // A bar has been recorded, but no icon may appear while the recording is still going on.
    EXPECT_TRUE (shownIcons().empty());

    clickRecord (false);
    EXPECT_TRUE (allArmed (false)) << "all nine disarm";
    runSamples (samplesPerBar);
    stop();
    // Runs on past the stop, so a take that was wrongly kept would have time to be reported before
    // the watchers look.
    runSamples (4 * blockSize);
    runWatchers();

    EXPECT_TRUE (shownIcons().empty());
    EXPECT_TRUE (strip().getRecordButton().isVisible());

    for (const auto& ready : flags().takeReady)
        EXPECT_FALSE (ready);
}

TEST_F (DdMidiFileItemTest, EveryPressWritesTheFileAfresh)
{
    recordBars ({ 0 }, 1);
    auto& icon = strip().getTakeIcon (0);
    const auto file = icon.writeAndDragTake();
    ASSERT_TRUE (file.existsAsFile());

    juce::MemoryBlock first;
    ASSERT_TRUE (file.loadFileAsData (first));
    // Makes the file longer than the take, so a writer that opened it without clearing it would
    // leave this tail behind.
    ASSERT_TRUE (file.appendText ("left over from before"));

    // The second press must use the same path again, not a new numbered file.
    EXPECT_EQ (icon.writeAndDragTake(), file);
    juce::MemoryBlock second;
    ASSERT_TRUE (file.loadFileAsData (second));
    EXPECT_EQ (first, second) << "the file is replaced, not appended to";
    EXPECT_EQ (draggedFiles.size(), 2);
}

TEST_F (DdMidiFileItemTest, AFailedWriteLeavesNoFileAndStartsNoDrag)
{
    recordBars ({ 0 }, 1);

    // Passes on at most 4 bytes and then reports failure. A partial file therefore really exists
    // on disk, and the icon has to delete it.
    struct BrokenStream : public juce::OutputStream
    {
        explicit BrokenStream (const juce::File& f) : out (f) {}
        bool write (const void* data, size_t n) override   { out.write (data, juce::jmin (n, (size_t) 4)); return false; }
        void flush() override                              { out.flush(); }
        juce::int64 getPosition() override                 { return out.getPosition(); }
        bool setPosition (juce::int64) override            { return false; }
        juce::FileOutputStream out;
    };

    // The opener is set on the class, not on one icon, so the icon fetched below uses it.
    DdMidiFileItem::setStreamOpener ([] (const juce::File& f) { return std::make_unique<BrokenStream> (f); });

    auto& icon = strip().getTakeIcon (0);
    icon.mouseDown (WidgetFixture::leftMouse (icon));

    EXPECT_TRUE (draggedFiles.isEmpty());
    // The folder itself may stay; only the partial file must be gone.
    EXPECT_FALSE (processor->takeFolder.getFolderIfMade().getChildFile ("file.mid").exists());
}

TEST_F (DdMidiFileItemTest, WithoutAnEditorAPressWritesNothing)
{
    // This icon has no parent, so it finds no editor and through it no take to write.
    DdMidiFileItem item ("midifile2", juce::Colours::white);
    EXPECT_EQ (item.writeAndDragTake(), juce::File());
    EXPECT_TRUE (draggedFiles.isEmpty());

    // A name that matches no recorder falls back to index 0, the combined take.
    DdMidiFileItem unknown ("somethingelse", juce::Colours::white);
    EXPECT_EQ (unknown.getRecorderIndex(), 0);
}
