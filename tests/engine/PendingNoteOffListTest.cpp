/*
 * Checks when a list of sounding notes writes their note-offs, and how a new note cuts, extends or
 * delays others. A test adds notes to the current block, advances the list by the block length,
 * and moves the MIDI buffers into streams with absolute sample times, which are then compared with
 * expected events. Two outputs run side by side: the played one uses the note's channel, the
 * recorded one uses track index + 1 and gets no note-offs at a stop. The last tests run random
 * clashing notes and check the pairing helper itself.
 */
#include "engine/PendingNoteOffList.h"
#include "model/Qsx2GlobalData.h"
#include "support/NotePairing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace
{
// A three-byte note message in comparable form. Channels run from 1 to 16 here, and velocity takes
// part in the comparison, so a note-off with a release velocity other than 0 counts as a mismatch.
struct Ev
{
    juce::int64 sample = 0;
    bool on = false;
    int channel = 0;
    int note = 0;
    int velocity = 0;

    bool operator== (const Ev& other) const
    {
        return sample == other.sample && on == other.on && channel == other.channel
               && note == other.note && velocity == other.velocity;
    }
};

// GoogleTest finds this overload through the argument's namespace and uses it in failure messages,
// for example "on@100 ch10 n36 v127".
void PrintTo (const Ev& e, std::ostream* os)
{
    *os << (e.on ? "on" : "off") << "@" << e.sample << " ch" << e.channel << " n" << e.note << " v" << e.velocity;
}

Ev noteOn (juce::int64 sample, int channel, int note, int velocity = 127) { return { sample, true, channel, note, velocity }; }
Ev noteOff (juce::int64 sample, int channel, int note) { return { sample, false, channel, note, 0 }; }

// Every byte as written: a note-off must be status 0x80 with velocity 0.
std::vector<Ev> eventsOf (const std::vector<NotePairing::TimedMessage>& stream)
{
    std::vector<Ev> events;

    for (const auto& timed : stream)
    {
        const auto* raw = timed.message.getRawData();
        EXPECT_EQ (timed.message.getRawDataSize(), 3);
        const auto status = raw[0] & 0xf0;
        EXPECT_TRUE (status == 0x80 || status == 0x90);
        // The low four bits of the status byte hold the channel from 0, hence the + 1: 0x99 is a
        // note-on on channel 10.
        events.push_back ({ timed.sample, status == 0x90, (raw[0] & 0x0f) + 1, raw[1], raw[2] });
    }

    return events;
}

class PendingNoteOffListTest : public ::testing::Test
{
protected:
    /** Plays a note and answers where it went. */
    int play (int note, int length, int position, int track, int channel, int blockSize,
              float velocity = 1.0f, bool chord = false, bool held = false)
    {
        // The list takes position by reference and may move the note later, so the value returned
        // by play can differ from the one passed in.
        list.addNote (out, rec, note, length, velocity, channel, track, position, blockSize, chord, held);
        return position;
    }

    // Closes a block: the list counts its notes down by blockSize and writes the note-offs that
    // fall due. Call it once per block, after the block's play calls, or the remaining lengths no
    // longer match blockStart.
    void endBlock (int blockSize)
    {
        list.advance (out, rec, blockSize);
        collect (blockSize);
    }

    // Releases what is still sounding, in a block of its own. Tests that loop over cases also use
    // it to empty the list, since clearing the streams does not touch pending notes.
    void stop (int blockSize)
    {
        list.releaseAll (out, blockSize);
        collect (blockSize);
    }

    // Flushes before reading, so that events the list still keeps back reach the buffers. The
    // buffers are emptied afterwards because the next block counts its samples from 0 again, and
    // blockStart moves last because the events just read belong to the old block. Called without
    // advance, it shows what addNote alone has produced.
    void collect (int blockSize)
    {
        // What the block played so far, as a host would see it at the block's end.
        list.flush (out, rec);
        NotePairing::appendBlock (outStream, out, blockStart);
        NotePairing::appendBlock (recStream, rec, blockStart);
        out.clear();
        rec.clear();
        blockStart += blockSize;
    }

    /** The events written since the block starting at sample from. */
    static std::vector<Ev> since (const std::vector<NotePairing::TimedMessage>& stream, juce::int64 from)
    {
        // Times are rebased to from, so expectations can be written relative to the block under
        // test: an event at 617 with from = 512 comes out as 105.
        std::vector<Ev> events;

        for (const auto& e : eventsOf (stream))
            if (e.sample >= from)
                events.push_back ({ e.sample - from, e.on, e.channel, e.note, e.velocity });

        return events;
    }

    // The list keeps a pointer to this object, so it is declared first: it is built before the
    // list and destroyed after it.
    Qsx2GlobalData global;
    PendingNoteOffList list { &global };
    juce::MidiBuffer out, rec;
    std::vector<NotePairing::TimedMessage> outStream, recStream;
    juce::int64 blockStart = 0;
};
} // namespace

// The length counts from the start of the block, not from the note's own position. Position 100
// with length 100 is therefore due on its own note-on and moves to 101, while position 0 with
// length 511 ends on sample 511.
TEST_F (PendingNoteOffListTest, NoteOffFallsOnItsExactSample)
{
    struct Case
    {
        const char* what;
        int blockSize;
        int position;
        int length;
        juce::int64 expectedOff; // samples from the start of the first block
    };

    const Case cases[] = {
        { "length equal to the block: sample 0 of the next block", 512, 0, 512, 512 },
        { "one less: last sample of the block", 512, 0, 511, 511 },
        { "counted down over several blocks", 64, 10, 300, 300 },
        { "due at its own note-on: one sample later", 512, 100, 100, 101 },
        { "due before its note-on: one sample after it", 512, 100, 20, 101 },
        { "struck on the last sample and due at once: start of the next block", 64, 63, 63, 64 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        outStream.clear();
        recStream.clear();
        blockStart = 0;

        EXPECT_EQ (play (64, c.length, c.position, 2, 5, c.blockSize), c.position);

        // Eight blocks cover the longest wait: 300 samples in blocks of 64 end on sample 44 of the
        // fifth block.
        for (int block = 0; block < 8; ++block)
            endBlock (c.blockSize);

        EXPECT_TRUE (list.isEmpty());
        EXPECT_EQ (eventsOf (outStream), (std::vector<Ev> { noteOn (c.position, 5, 64), noteOff (c.expectedOff, 5, 64) }));
        // Track index 2 is recorded on channel 3, although the note is played on channel 5.
        EXPECT_EQ (eventsOf (recStream), (std::vector<Ev> { noteOn (c.position, 3, 64), noteOff (c.expectedOff, 3, 64) }));
    }
}

// A track sounds one single note at a time, so the old note ends one sample before the new one
// begins. At sample 0 there is no earlier sample in the block: the note-off takes sample 0 and the
// new note moves to 1. A note struck later than the new one cannot end before it begins, so its
// note-off lands one sample after its own note-on, 511 + 1 = 512.
TEST_F (PendingNoteOffListTest, NextNoteOfTheTrackEndsThePreviousOne)
{
    constexpr int blockSize = 512;

    struct Case
    {
        const char* what;
        int firstAt; // -1: struck at sample 0 of the block before
        int firstLength;
        int secondNote;
        int secondAt;
        int expectedFirstOff;
        int expectedSecondOn;
    };

    const Case cases[] = {
        { "at the sample before the next note-on", 10, 5000, 62, 200, 199, 200 },
        { "the same note likewise", 10, 5000, 60, 200, 199, 200 },
        { "at its own due sample when that is earlier", 10, 150, 62, 200, 150, 200 },
        { "next note at sample 0 moves to sample 1", -1, 5000, 62, 0, 0, 1 },
        { "same note at sample 0 likewise", -1, 5000, 60, 0, 0, 1 },
        { "struck later in the block: ends after its own note-on", 511, 5000, 62, 200, 512, 200 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        outStream.clear();
        blockStart = 0;

        if (c.firstAt < 0)
        {
            play (60, c.firstLength, 0, 0, 1, blockSize);
            endBlock (blockSize);
        }
        else
        {
            play (60, c.firstLength, c.firstAt, 0, 1, blockSize);
        }

        const auto from = blockStart;
        // The added 5000 keeps the second note pending beyond the two blocks that follow, so that
        // it is the one entry the size check finds.
        EXPECT_EQ (play (c.secondNote, c.secondAt + 5000, c.secondAt, 0, 1, blockSize), c.expectedSecondOn);
        endBlock (blockSize);
        endBlock (blockSize);

        std::vector<Ev> expected { noteOff (c.expectedFirstOff, 1, 60), noteOn (c.expectedSecondOn, 1, c.secondNote) };
        if (c.firstAt >= 0)
            expected.push_back (noteOn (c.firstAt, 1, 60));

        // The expected events are collected by role, whereas the stream is ordered by time: 199,
        // 200, 10 has to become 10, 199, 200.
        std::stable_sort (expected.begin(), expected.end(), [] (const Ev& a, const Ev& b) { return a.sample < b.sample; });

        EXPECT_EQ (since (outStream, from), expected);
        ASSERT_EQ (list.size(), 1);
        EXPECT_EQ (list[0].note, c.secondNote);

        stop (blockSize);
    }
}

TEST_F (PendingNoteOffListTest, ChordNotesLeaveTheirSiblingsAlone)
{
    auto position = 40;
    // Notes flagged as a chord do not cut one another although they share a track. They also share
    // one position variable, so a shift caused by one of them would carry over to the next.
    for (const auto note : { 60, 64, 67 })
        list.addNote (out, rec, note, 1000, 1.0f, 1, 0, position, 512, true, false);

    EXPECT_EQ (list.size(), 3);
    EXPECT_EQ (position, 40);

    // A single note on the track ends the whole chord before it.
    play (72, 1000, 300, 0, 1, 512);
    // Only collected, not advanced: the cuts at 299 are written by addNote itself and do not wait
    // for the countdown.
    collect (512);

    EXPECT_EQ (eventsOf (outStream), (std::vector<Ev> { noteOn (40, 1, 60), noteOn (40, 1, 64), noteOn (40, 1, 67),
                                                        noteOff (299, 1, 60), noteOff (299, 1, 64), noteOff (299, 1, 67),
                                                        noteOn (300, 1, 72) }));
    EXPECT_EQ (list.size(), 1);
}

// Track 1 (index 0) sounds note 36 on channel 10 when track 3 (index 2)
// plays the same note on the same channel. Whichever of the two strikes
// later in time retriggers the other, and every note-off follows its note-on.
TEST_F (PendingNoteOffListTest, SameNoteOnAnotherTrackIsRetriggered)
{
    struct Step
    {
        int sample;
        bool on;
        char who; // 'A' track 1, 'B' track 3
    };

    struct Case
    {
        const char* what;
        int blockSize;
        int aAt; // -1: struck in the block before
        int bAt;
        int expectedB;
        std::vector<Step> expected;
        int entriesLeft;
    };

    // The new note is delayed by 10 samples and the old one ends 5 before it: 100 gives 105 and
    // 110. The delay stops at the last sample, so 508 gives 511 and 506. A note-off that would
    // then precede its note-on moves to one sample after it: A at 510 ends on 511, ahead of B's
    // note-on there. When A strikes later, B is the one cut, 5 samples before A, or at 101 when A
    // comes at 103. With A at 100 or 101 there is no room for a separate B, and only A sounds.
    const std::vector<Case> cases = {
        { "sounding from an earlier block", 512, -1, 100, 110, { { 105, false, 'A' }, { 110, true, 'B' } }, 1 },
        { "new note at sample 0", 512, -1, 0, 1, { { 0, false, 'A' }, { 1, true, 'B' } }, 1 },
        { "delay stops at the last sample", 512, -1, 508, 511, { { 506, false, 'A' }, { 511, true, 'B' } }, 1 },
        { "struck earlier in this block", 512, 50, 100, 110, { { 50, true, 'A' }, { 105, false, 'A' }, { 110, true, 'B' } }, 1 },
        { "struck just before, delay cut at the block end", 512, 505, 508, 511, { { 505, true, 'A' }, { 506, false, 'A' }, { 511, true, 'B' } }, 1 },
        { "struck one sample before the last", 512, 510, 511, 511, { { 510, true, 'A' }, { 511, false, 'A' }, { 511, true, 'B' } }, 1 },
        { "struck later: the new note ends before it", 512, 300, 100, 100, { { 100, true, 'B' }, { 295, false, 'B' }, { 300, true, 'A' } }, 1 },
        { "struck a few samples later", 512, 103, 100, 100, { { 100, true, 'B' }, { 101, false, 'B' }, { 103, true, 'A' } }, 1 },
        { "struck later on the last sample", 512, 511, 505, 505, { { 505, true, 'B' }, { 506, false, 'B' }, { 511, true, 'A' } }, 1 },
        { "struck at the same sample: one note", 512, 100, 100, 100, { { 100, true, 'A' } }, 1 },
        { "struck one sample later: one note", 512, 101, 100, 100, { { 101, true, 'A' } }, 1 },
        { "one-sample blocks", 1, -1, 0, 0, { { 0, false, 'A' }, { 0, true, 'B' } }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        outStream.clear();
        recStream.clear();
        blockStart = 0;

        if (c.aAt < 0)
        {
            play (36, 100000, 0, 0, 10, c.blockSize);
            endBlock (c.blockSize);
        }
        else
        {
            play (36, 100000, c.aAt, 0, 10, c.blockSize);
        }

        const auto from = blockStart;
        // The returned position is checked even where B is not played; it then stays where it was
        // asked for.
        EXPECT_EQ (play (36, 100000, c.bAt, 2, 10, c.blockSize), c.expectedB);
        endBlock (c.blockSize);

        std::vector<Ev> expectedOut, expectedRec;
        for (const auto& s : c.expected)
        {
            // The same two notes share channel 10 in the output but are recorded apart, on track
            // index + 1.
            const auto recChannel = s.who == 'A' ? 1 : 3;
            expectedOut.push_back (s.on ? noteOn (s.sample, 10, 36) : noteOff (s.sample, 10, 36));
            expectedRec.push_back (s.on ? noteOn (s.sample, recChannel, 36) : noteOff (s.sample, recChannel, 36));
        }

        EXPECT_EQ (since (outStream, from), expectedOut);
        EXPECT_EQ (since (recStream, from), expectedRec);
        EXPECT_EQ (list.size(), c.entriesLeft);

        endBlock (c.blockSize);
        stop (c.blockSize);

        const auto report = NotePairing::check (outStream);
        EXPECT_TRUE (report.isClean()) << report.describe();
        // The stop writes no note-offs to the recorder, so a note left open is expected here and
        // only a note-off without a note-on would be wrong.
        EXPECT_TRUE (NotePairing::check (recStream).offsWithoutOn.empty());
    }
}

// With the setting on and main mode 1, a note that has more than 512 samples left on the same
// channel wins over a new strike from another track. The limit is exclusive: at 513 the new note
// is dropped, at 512 it cuts as usual.
TEST_F (PendingNoteOffListTest, TriggerCancelKeepsALongSoundingNoteInEuclideanMode)
{
    struct Case
    {
        const char* what;
        bool trigCancel;
        int mainMode;
        int samplesLeftWhenRetriggered;
        bool newNotePlays;
    };

    const Case cases[] = {
        { "more than 512 samples to go", true, 1, 513, false },
        { "exactly 512 samples to go", true, 1, 512, true },
        { "grid mode", true, 0, 5000, true },
        { "setting off", false, 1, 5000, true },
    };

    constexpr int blockSize = 512;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        outStream.clear();
        blockStart = 0;
        global.trigCancel = c.trigCancel;
        global.mainMode = c.mainMode;

        // Lengths count from the block start, so after one full block exactly
        // samplesLeftWhenRetriggered remain: 512 + 513 = 1025, less 512, is 513.
        play (36, blockSize + c.samplesLeftWhenRetriggered, 0, 0, 10, blockSize);
        endBlock (blockSize);
        play (36, 100000, 100, 2, 10, blockSize);

        for (int block = 0; block < 3; ++block)
            endBlock (blockSize);

        if (c.newNotePlays)
        {
            EXPECT_EQ (eventsOf (outStream), (std::vector<Ev> { noteOn (0, 10, 36), noteOff (blockSize + 105, 10, 36), noteOn (blockSize + 110, 10, 36) }));
            ASSERT_EQ (list.size(), 1);
            EXPECT_EQ (list[0].track, 2);
        }
        else
        {
            // The dropped note leaves the first one's end untouched and adds no entry of its own,
            // so the list is empty once 1025 has passed.
            const auto due = (juce::int64) blockSize + c.samplesLeftWhenRetriggered;
            EXPECT_EQ (eventsOf (outStream), (std::vector<Ev> { noteOn (0, 10, 36), noteOff (due, 10, 36) }));
            EXPECT_TRUE (list.isEmpty());
        }

        stop (blockSize);
    }
}

TEST_F (PendingNoteOffListTest, HeldNoteIsReleasedOrExtendedByTheNextNote)
{
    constexpr int blockSize = 512;

    // Released after 15 % of the new note's length from the start of the block.
    play (60, 100, 0, 0, 1, blockSize, 1.0f, false, true);
    // The length of 100 runs out in the first of these blocks, yet a held note stays in the list
    // until something releases it.
    for (int block = 0; block < 3; ++block)
        endBlock (blockSize);

    EXPECT_EQ (list.size(), 1);
    const auto from = blockStart;
    // 15 % of 1200 is 180, which comes before the usual cut at 199, so the held note ends at 180
    // and leaves a gap before the new one.
    play (62, 1200, 200, 0, 1, blockSize);
    endBlock (blockSize);
    EXPECT_EQ (since (outStream, from), (std::vector<Ev> { noteOff (180, 1, 60), noteOn (200, 1, 62) }));
    stop (blockSize);

    // The same note extends the held one: no second note-on, and it now ends by its new length.
    const auto second = blockStart;
    play (60, 100, 0, 0, 1, blockSize, 1.0f, false, true);
    endBlock (blockSize);
    // The new length counts from the start of this second block, so the note ends at 512 + 400 =
    // 912 of the stream.
    play (60, 400, 100, 0, 1, blockSize);
    endBlock (blockSize);
    EXPECT_EQ (since (outStream, second), (std::vector<Ev> { noteOn (0, 1, 60), noteOff (blockSize + 400, 1, 60) }));
    EXPECT_TRUE (list.isEmpty());

    // Released before its own note-on in the same block: it ends right after it instead.
    const auto third = blockStart;
    play (60, 100, 300, 0, 1, blockSize, 1.0f, false, true);
    // 15 % of 500 is 75, before the held note begins at 300, so its end moves to 301.
    play (62, 500, 400, 0, 1, blockSize);
    endBlock (blockSize);
    EXPECT_EQ (since (outStream, third), (std::vector<Ev> { noteOn (300, 1, 60), noteOff (301, 1, 60), noteOn (400, 1, 62), noteOff (500, 1, 62) }));

    stop (blockSize);
    const auto report = NotePairing::check (outStream);
    EXPECT_TRUE (report.isClean()) << report.describe();
}

TEST_F (PendingNoteOffListTest, HeldChordEndsWhenTheNextChordMovesOn)
{
    constexpr int blockSize = 512;

    for (const auto note : { 60, 64, 67 })
        play (note, 1000, 40, 0, 1, blockSize, 1.0f, true, true);

    endBlock (blockSize);

    // The next chord keeps 60 sounding (no second note-on) and releases the
    // others after 15 % of its length, as a single note would.
    const auto from = blockStart;
    // Chord notes do not cut their own track, so the held notes that the new chord lacks are
    // released here, before its notes are added. The callback says which notes stay: 60 does,
    // while 64 and 67 end at 15 % of 600 = 90.
    list.releaseHeldOutsideChord (0, 600, [] (int note) { return note == 60 || note == 65 || note == 69; });

    for (const auto note : { 60, 65, 69 })
        play (note, 600, 100, 0, 1, blockSize, 1.0f, true, false);

    endBlock (blockSize);
    endBlock (blockSize);

    // The note-off of 60 shows that it took over the new chord's length: like 65 and 69 it ends
    // 600 samples after the block start, which is sample 88 of the next block.
    EXPECT_EQ (since (outStream, from), (std::vector<Ev> { noteOff (90, 1, 64), noteOff (90, 1, 67),
                                                           noteOn (100, 1, 65), noteOn (100, 1, 69),
                                                           noteOff (blockSize + 88, 1, 60), noteOff (blockSize + 88, 1, 65),
                                                           noteOff (blockSize + 88, 1, 69) }));
    EXPECT_TRUE (list.isEmpty());

    // Other tracks' held notes are not the chord's business.
    play (50, 100, 0, 1, 2, blockSize, 1.0f, false, true);
    // The callback keeps no note at all, so only the track index can spare the held note on track
    // 1.
    list.releaseHeldOutsideChord (0, 600, [] (int) { return false; });
    EXPECT_TRUE (list[0].held);
    stop (blockSize);

    const auto report = NotePairing::check (outStream);
    EXPECT_TRUE (report.isClean()) << report.describe();
}

TEST (PendingNoteOffListVelocity, ByteIsRoundedToNearestWithTiesToEven)
{
    struct Case
    {
        float velocity;
        int expected;
    };

    // The byte is velocity * 127, rounded. A tie goes to the even neighbour: 63.5 becomes 64, but
    // 62.5 becomes 62 and 0.5 becomes 0. Values beyond the ends are clamped, and NaN gives 0.
    const Case cases[] = {
        { 0.0f, 0 },
        { 1.0f, 127 },
        { 0.5f, 64 },          // 63.5
        { 62.5f / 127.0f, 62 },
        { 2.5f / 127.0f, 2 },
        { 1.5f / 127.0f, 2 },
        { 0.5f / 127.0f, 0 },
        { 0.25f, 32 },         // 31.75
        { 100.4f / 127.0f, 100 },
        { 1.5f, 127 },
        { -0.2f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PendingNoteOffList::velocityToByte (c.velocity), c.expected) << c.velocity;
}

TEST_F (PendingNoteOffListTest, NoteOnCarriesTheVelocityByteAndClampedBytes)
{
    play (60, 1000, 10, 0, 1, 512, 0.25f);
    play (200, 1000, 20, 20, 17, 512); // note, track and channel out of range
    collect (512);

    EXPECT_EQ (eventsOf (outStream), (std::vector<Ev> { noteOn (10, 1, 60, 32), noteOn (20, 16, 127) }));
    // Track 20 is clamped to index 15 and so recorded on channel 16, the same number that channel
    // 17 is clamped to in the output.
    EXPECT_EQ (eventsOf (recStream), (std::vector<Ev> { noteOn (10, 1, 60, 32), noteOn (20, 16, 127) }));

    stop (512);
    EXPECT_EQ (since (outStream, 512), (std::vector<Ev> { noteOff (511, 1, 60), noteOff (511, 16, 127) }));
}

// A note-on with velocity 0 would itself end the note at the receiver, so a
// note whose velocity byte is 0 makes its cuts and nothing else.
TEST_F (PendingNoteOffListTest, ZeroVelocityNoteCutsButIsNotPlayed)
{
    struct Case
    {
        const char* what;
        int soundingTrack; // -1: nothing sounding
        int soundingNote;
        int soundingChannel;
        int newNote;
        int expectedPosition;
        std::vector<Ev> expected;
    };

    constexpr int blockSize = 512;
    const std::vector<Case> cases = {
        { "same track", 0, 60, 1, 62, 100, { noteOff (99, 1, 60) } },
        { "same note on another track", 0, 36, 10, 36, 110, { noteOff (105, 10, 36) } },
        { "nothing sounding", -1, 0, 0, 36, 100, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        outStream.clear();
        blockStart = 0;

        if (c.soundingTrack >= 0)
            play (c.soundingNote, 100000, 0, c.soundingTrack, c.soundingChannel, blockSize);

        endBlock (blockSize);
        const auto from = blockStart;
        const auto newChannel = c.soundingTrack >= 0 ? c.soundingChannel : 10;

        // The new note goes to track 0 only in the first case, where the notes differ; the other
        // two use track 2. Its velocity of half a step rounds to byte 0. On another track the
        // position still moves to 110, because the cut and the delay are worked out although no
        // note-on follows.
        EXPECT_EQ (play (c.newNote, 100000, 100, c.soundingTrack == 0 && c.newNote != c.soundingNote ? 0 : 2, newChannel,
                         blockSize, 0.5f / 127.0f),
                   c.expectedPosition);
        endBlock (blockSize);

        EXPECT_EQ (since (outStream, from), c.expected);
        // The silent note must not leave an entry behind, as its note-off would later come without
        // a note-on.
        EXPECT_TRUE (list.isEmpty());
        EXPECT_TRUE (NotePairing::check (outStream).isClean());
    }
}

TEST_F (PendingNoteOffListTest, StopEndsEveryNoteOnTheLastSampleToTheOutputOnly)
{
    constexpr int blockSize = 256;
    play (60, 100000, 0, 0, 1, blockSize);
    play (36, 100000, 10, 2, 10, blockSize, 1.0f, false, true);
    play (40, 100000, 20, 5, 3, blockSize);
    endBlock (blockSize);

    // A block of no samples has no last sample to put a note-off on, so nothing is written and the
    // three notes stay for the next stop.
    stop (0);
    EXPECT_EQ (list.size(), 3);
    EXPECT_EQ (since (outStream, blockSize).size(), 0u);

    stop (blockSize);
    EXPECT_TRUE (list.isEmpty());
    EXPECT_EQ (since (outStream, blockSize), (std::vector<Ev> { noteOff (255, 1, 60), noteOff (255, 10, 36), noteOff (255, 3, 40) }));
    EXPECT_TRUE (since (recStream, blockSize).empty());

    const auto report = NotePairing::check (outStream);
    EXPECT_TRUE (report.isClean()) << report.describe();

    play (50, 100000, 0, 0, 1, 1);
    // Note-on and note-off share the only sample of this block, so their order in the buffer
    // decides whether the note ends. The stop has already moved blockStart on by 1, hence the - 1
    // in the check.
    stop (1);
    EXPECT_EQ (eventsOf (outStream).back(), noteOff (blockStart - 1, 1, 50));
}

TEST (PendingNoteOffListCapacity, FullListEndsTheOldestNoteThatIsNotHeld)
{
    struct Case
    {
        const char* what;
        std::vector<bool> held;
        int expectedEnded;
    };

    const std::vector<Case> cases = {
        { "none held: the oldest", { false, false, false }, 60 },
        { "oldest held: the next", { true, false, false }, 61 },
        { "all held: the oldest", { true, true, true }, 60 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Qsx2GlobalData global;
        PendingNoteOffList list (&global, 3);
        juce::MidiBuffer out, rec;

        // Different tracks and different notes keep these three from cutting one another, so the
        // list is truly full when the fourth arrives.
        for (int i = 0; i < 3; ++i)
        {
            auto position = i;
            list.addNote (out, rec, 60 + i, 100000, 1.0f, 1, i, position, 512, false, c.held[(size_t) i]);
        }

        list.advance (out, rec, 512);
        out.clear();

        auto position = 100;
        // A full list makes room at once: the evicted note ends on the new note's own sample, with
        // the note-off written first, and the count stays at 3.
        list.addNote (out, rec, 70, 100000, 1.0f, 2, 3, position, 512, false, false);

        EXPECT_EQ (list.size(), 3);
        EXPECT_EQ (list.getCapacity(), 3);

        list.flush (out, rec);
        std::vector<NotePairing::TimedMessage> stream;
        NotePairing::appendBlock (stream, out, 0);
        EXPECT_EQ (eventsOf (stream), (std::vector<Ev> { noteOff (100, 1, c.expectedEnded), noteOn (100, 2, 70) }));

        // Raising the capacity must not lose notes that are still sounding.
        list.prepare (8);
        EXPECT_EQ (list.getCapacity(), 8);
        EXPECT_EQ (list.size(), 3);
    }
}

// Eight tracks playing clashing notes at random samples, the way the engines
// call the list: whatever comes, every note-on gets its note-off after it.
TEST (PendingNoteOffListRandom, EveryNoteEndsAfterItBegins)
{
    struct Case
    {
        int blockSize;
        int capacity;
        bool trigCancel;
        bool chords;
        unsigned seed;
    };

    // Capacities 6 and 4 lie below the eight tracks, so notes are also evicted, and blocks of 7
    // and 1 samples leave little or no room for the 10 sample delay.
    const Case cases[] = {
        { 512, 1024, false, false, 1 },
        { 64, 1024, true, false, 2 },
        { 7, 1024, false, false, 3 },
        { 1, 1024, false, false, 4 },
        { 512, 1024, true, true, 5 },
        { 128, 6, false, true, 6 },
        { 33, 4, true, false, 7 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("block " + std::to_string (c.blockSize) + " capacity " + std::to_string (c.capacity)
                      + " seed " + std::to_string (c.seed));

        Qsx2GlobalData global;
        global.trigCancel = c.trigCancel;
        global.mainMode = 1;
        PendingNoteOffList list (&global, c.capacity);
        juce::MidiBuffer out, rec;
        std::vector<NotePairing::TimedMessage> outStream, recStream;
        // The seed is part of the trace, so a failing case can be run again.
        std::mt19937 random (c.seed);

        const auto pick = [&random] (int size) { return (int) (random() % (unsigned) size); };
        // Few notes and few channels make clashes frequent: four of the eight tracks share channel
        // 10.
        const int notes[] = { 36, 38, 60 };
        const int channels[] = { 10, 10, 1, 10, 1, 2, 10, 1 };
        // 0.002 * 127 is about 0.25 and rounds to byte 0, which mixes in notes that cut but do not
        // sound.
        const float velocities[] = { 1.0f, 0.5f, 0.002f, 0.8f };

        juce::int64 blockStart = 0;
        const auto blocks = c.blockSize < 16 ? 4000 : 400;

        for (int block = 0; block < blocks; ++block)
        {
            for (int track = 0; track < 8; ++track)
            {
                if (pick (10) >= 3)
                    continue;

                auto position = pick (c.blockSize);
                const auto count = c.chords && pick (3) == 0 ? 2 + pick (2) : 1;
                const auto held = pick (10) == 0;

                for (int k = 0; k < count; ++k)
                    list.addNote (out, rec, notes[pick (3)], position + pick (3 * c.blockSize), velocities[pick (4)],
                                  channels[track], track, position, c.blockSize, count > 1, held);
            }

            list.advance (out, rec, c.blockSize);
            NotePairing::appendBlock (outStream, out, blockStart);
            NotePairing::appendBlock (recStream, rec, blockStart);
            out.clear();
            rec.clear();
            blockStart += c.blockSize;
        }

        // Taken before releaseAll empties the list: these are the notes the recorder stream will
        // show as begun but not ended.
        const auto leftAtStop = list.size();
        list.releaseAll (out, c.blockSize);
        NotePairing::appendBlock (outStream, out, blockStart);
        EXPECT_TRUE (list.isEmpty());

        const auto outReport = NotePairing::check (outStream);
        EXPECT_TRUE (outReport.allPaired()) << outReport.describe();

        // The recorder buffer gets no note-offs at the stop.
        const auto recReport = NotePairing::check (recStream);
        EXPECT_TRUE (recReport.offsWithoutOn.empty()) << recReport.describe();
        EXPECT_EQ ((int) recReport.hanging.size(), leftAtStop);
    }
}

// Channel and note together identify a note, and times include the block start. The note-on at 64
// + 5 = 69 has velocity 0 and so ends channel 2. The second note-on for channel 1 at 64 + 6 = 70
// finds the one from sample 10 still open: it is reported as repeated, and both count as hanging.
TEST (NotePairingCheck, FindsHangingNotesAndStrayNoteOffs)
{
    juce::MidiBuffer first, second;
    first.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    first.addEvent (juce::MidiMessage::noteOff (1, 62), 20);
    first.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 100), 30);
    second.addEvent (juce::MidiMessage::noteOn (2, 60, (juce::uint8) 0), 5); // velocity 0 ends it
    second.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 6);

    std::vector<NotePairing::TimedMessage> stream;
    NotePairing::appendBlock (stream, first, 0);
    NotePairing::appendBlock (stream, second, 64);
    const auto report = NotePairing::check (stream);

    ASSERT_EQ (report.hanging.size(), 2u);
    EXPECT_EQ (report.hanging[0].sample, 10);
    EXPECT_EQ (report.hanging[1].sample, 70);
    ASSERT_EQ (report.offsWithoutOn.size(), 1u);
    EXPECT_EQ (report.offsWithoutOn[0].note, 62);
    ASSERT_EQ (report.repeatedOns.size(), 1u);
    EXPECT_EQ (report.repeatedOns[0].sample, 70);
    EXPECT_FALSE (report.allPaired());
}
