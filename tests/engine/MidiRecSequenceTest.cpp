/*
 * Tests the MIDI take recorder alone, then inside the whole processor, and last the writer that
 * turns a take into a MIDI file. An armed take begins with startTake, receives events through
 * record, and stops capturing at its length, when full or on stopTake. It is then published by
 * finishTake or by a further record call. The tests read a copy of the finished take and the flags
 * in MidiRecData, which they share with the recorder. Times go in as samples and come out as
 * ticks, 960 to the beat.
 */
#include "engine/MidiRecFileWriter.h"
#include "engine/MidiRecSequence.h"
#include "model/MidiRecData.h"
#include "support/NotePairing.h"
#include "support/ProcessorHarness.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace
{
struct TimedEvent
{
    // Counted from the start of the take, not from the start of a block; playUntil turns it into a
    // block offset.
    juce::int64 sample;
    juce::MidiMessage message;
};

/** Checks a take the way a receiver of its MIDI file would, in thousandths of a tick. */
NotePairing::Report pairing (const juce::MidiMessageSequence& take)
{
    std::vector<NotePairing::TimedMessage> stream;

    // Scaling before rounding keeps events apart that lie within one tick: 3818.84 becomes 3818840
    // and 3818.88 becomes 3818880.
    for (const auto* holder : take)
        stream.push_back ({ std::llround (holder->message.getTimeStamp() * 1000.0), holder->message });

    return NotePairing::check (stream);
}

// The pointers lead into the take that was passed in, so it must outlive the result. With a
// temporary take, only the size of the result may be used.
std::vector<const juce::MidiMessage*> notes (const juce::MidiMessageSequence& take)
{
    std::vector<const juce::MidiMessage*> result;

    for (const auto* holder : take)
        if (holder->message.isNoteOnOrOff())
            result.push_back (&holder->message);

    return result;
}

int tempoOf (const juce::MidiMessageSequence& take)
{
    // The tempo event has to be the very first event; a take that is empty or opens with anything
    // else gives -1. A tempo of 120 BPM gives 0.5 s per beat, returned as 500000.
    if (take.getNumEvents() == 0 || ! take.getEventPointer (0)->message.isTempoMetaEvent())
        return -1;

    return juce::roundToInt (take.getEventPointer (0)->message.getTempoSecondsPerQuarterNote() * 1.0e6);
}

/** One recorder, fed block by block as the engine feeds it, with the host's
    position following the samples. */
struct RecorderFixture : public ::testing::Test
{
    void start (int recorderIndex = 0, int bars = 1, double newBpm = 120.0)
    {
        // The order matters: the length and the armed flag are set before startTake, which does
        // nothing but keep the last take when its recorder is not armed, and which has the end
        // ticks ready as soon as it returns.
        recorder.setIndex (recorderIndex, &data);
        recorder.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
        recorder.setTempo (newBpm);
        bpm = newBpm;
        data.recordLength = bars;
        data.recordArmed[(size_t) recorderIndex] = true;
        recorder.startTake();
        blockStart = 0;
    }

    /** Records blocks until `endSample`, the events placed at their samples. */
    void playUntil (juce::int64 endSample, const std::vector<TimedEvent>& events = {})
    {
        // Carries on from where the last call stopped, in whole blocks, so it can run past
        // endSample: 90000 ends at 90112. It also leaves the loop once the recorder stops running,
        // and blockStart then shows how soon that happened.
        for (; blockStart < endSample && recorder.running; blockStart += blockSize)
        {
            juce::MidiBuffer buffer;

            for (const auto& e : events)
                if (e.sample >= blockStart && e.sample < blockStart + blockSize)
                    buffer.addEvent (e.message, (int) (e.sample - blockStart));

            // Converts the sample to beats as a host would: at 120 BPM and 48 kHz, sample 24000
            // gives 24000 * 120 / 60 / 48000 = 1.0.
            recorder.record (buffer, (double) blockStart * bpm / 60.0 / sampleRate, blockSize);
        }
    }

    double sampleRate = 48000.0;
    int blockSize = 512;
    double bpm = 120.0;
    juce::int64 blockStart = 0;
    MidiRecData data;
    MidiRecSequence recorder;
};

juce::MidiMessage on (int channel, int note) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) 100); }
juce::MidiMessage off (int channel, int note) { return juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0); }
} // namespace

TEST_F (RecorderFixture, TicksFollowTheTempoAndTheTempoEventHoldsIt)
{
    struct Case
    {
        double bpm;
        juce::int64 noteSamples;
        double ticks;
        int microseconds;
    };

    // Below 10 BPM the clock and the tempo event hold 10 BPM.
    for (const auto& c : { Case { 120.0, 3000, 120.0, 500000 }, Case { 60.0, 48000, 960.0, 1000000 },
                           Case { 5.0, 288000, 960.0, 6000000 } })
    {
        // Zero bars selects the longest take, so none of these closes by its length and finishTake
        // has to end it.
        start (0, 0, c.bpm);
        // The two extra blocks make sure that the block holding the note-off is played. At 120 BPM
        // its 3000 samples are 3000 / 25 = 120 ticks; at the floor of 10 BPM a beat lasts 6 s, so
        // 288000 samples are 960 ticks.
        playUntil (c.noteSamples + 2 * blockSize, { { 0, on (1, 60) }, { c.noteSamples, off (1, 60) } });
        recorder.finishTake();

        const auto take = recorder.copyFinishedTake();
        const auto n = notes (take);
        ASSERT_EQ (n.size(), 2u) << c.bpm;
        EXPECT_EQ (tempoOf (take), c.microseconds) << c.bpm;
        EXPECT_DOUBLE_EQ (n[0]->getTimeStamp(), 0.0);
        EXPECT_DOUBLE_EQ (n[1]->getTimeStamp(), c.ticks) << c.bpm;
        EXPECT_TRUE (data.takeReady[0]);
        EXPECT_FALSE (data.recordArmed[0]);
    }
}

TEST_F (RecorderFixture, TakeLengthFromRecleng)
{
    struct Case
    {
        int bars;
        double noteOnEnd;
        double takeEnd;
    };

    // A bar is 4 * 960 = 3840 ticks. Note-ons stop at 0.9945 of the last bar, 3818.88, and the
    // take ends at 0.9997 of it, 3838.848. Zero bars means 128, but with its own end: 3840 *
    // 127.9999 = 491519.616 against 491518.848 for an explicit 128.
    for (const auto& c : { Case { 1, 3818.88, 3838.848 }, Case { 2, 3840.0 + 3818.88, 3840.0 + 3838.848 },
                           Case { 0, 127.0 * 3840.0 + 3818.88, 3840.0 * 127.9999 },
                           Case { 128, 127.0 * 3840.0 + 3818.88, 127.0 * 3840.0 + 3838.848 } })
    {
        start (0, c.bars);
        EXPECT_NEAR (recorder.noteOnEnd, c.noteOnEnd, 1.0e-6) << c.bars;
        EXPECT_NEAR (recorder.takeEnd, c.takeEnd, 1.0e-6) << c.bars;
    }
}

// At 120 BPM and 48 kHz a tick is 25 samples: note-ons end at sample 95472
// (tick 3818.88), the take at sample 95971.2 (tick 3838.848).
TEST_F (RecorderFixture, OneBarTakeClosesAtItsLengthAndEndsEverySoundingNote)
{
    // Recorder 0 takes every channel, so the notes on channels 1 and 2 all land in this one take.
    start (0, 1);
    playUntil (200000, { { 0, on (1, 40) },          // held across the end
                         { 2500, on (2, 50) },       // ended in the take: the last note-off
                         { 5000, off (2, 50) },
                         { 95471, on (1, 61) },      // tick 3818.84: kept, held across the end
                         { 95473, on (1, 62) },      // tick 3818.92: too late to start
                         { 95500, off (1, 62) },     // the end of a note the take never started
                         { 95971, on (3, 70) } });   // tick 3838.84: too late to start

    // The take closes by itself at its length, with nothing played after it,
    // and finishes on the next block.
    EXPECT_FALSE (recorder.running);
    EXPECT_FALSE (data.recordArmed[0]);
    EXPECT_TRUE (data.takeReady[0]);
    // The end lies in the block that starts at 95744. With one more block to finish, blockStart is
    // left at 96768, below the limit of 97507.
    EXPECT_LT (blockStart, 95971 + 3 * blockSize);

    const auto take = recorder.copyFinishedTake();
    EXPECT_TRUE (pairing (take).isClean()) << pairing (take).describe();

    struct Expected
    {
        bool isOn;
        int channel;
        int note;
        double tick;
    };

    // Held notes are ended at tick 3828, after the last permitted note-on and ahead of the take's
    // end. Note 62 leaves no trace: its start came too late, and a lone note-off would be an
    // unpaired event.
    const Expected expected[] { { true, 1, 40, 0.0 },  { true, 2, 50, 100.0 },    { false, 2, 50, 200.0 },
                                { true, 1, 61, 3818.84 }, { false, 1, 40, 3828.0 }, { false, 1, 61, 3828.0 } };
    const auto n = notes (take);
    ASSERT_EQ (n.size(), std::size (expected));

    for (size_t i = 0; i < n.size(); ++i)
    {
        EXPECT_EQ (n[i]->isNoteOn(), expected[i].isOn) << i;
        EXPECT_EQ (n[i]->getChannel(), expected[i].channel) << i;
        EXPECT_EQ (n[i]->getNoteNumber(), expected[i].note) << i;
        EXPECT_NEAR (n[i]->getTimeStamp(), expected[i].tick, 1.0e-3) << i;
    }
}

TEST_F (RecorderFixture, AnEventAtTheTakeEndClosesIt)
{
    start (0, 1);
    // Note-offs are still accepted between the end of the note-ons and the end of the take; the
    // held note gives the later release something to end.
    playUntil (90000, { { 0, on (1, 40) } });
    ASSERT_TRUE (recorder.capturing);

    juce::MidiBuffer buffer;
    buffer.addEvent (off (1, 40), 100); // tick 3838.84: still inside
    buffer.addEvent (on (1, 41), 101);  // tick 3838.88: at the end
    // The clock is moved by hand so that offset 100 falls on sample 95971 and offset 101 on 95972,
    // either side of the end at 95971.2. The position 0.0 passed below lies on a beat and leaves
    // the clock alone.
    recorder.samplePos = 95971 - 100;
    recorder.record (buffer, 0.0, 200);
    EXPECT_FALSE (recorder.capturing);

    // Capturing ended inside the last block; this empty block is what finishes the take and makes
    // it available to copy.
    recorder.record ({}, 0.0, 200);
    const auto take = recorder.copyFinishedTake();
    const auto n = notes (take);
    ASSERT_EQ (n.size(), 2u);
    EXPECT_NEAR (n[1]->getTimeStamp(), 3838.84, 1.0e-3);
}

TEST_F (RecorderFixture, StopRecordsTheReleasesAndEndsTheRestAtTheStop)
{
    start (0, 0);
    playUntil (10 * 512, { { 0, on (1, 40) }, { 100, on (5, 41) } });
    ASSERT_TRUE (recorder.capturing);

    // The stop ends channel 1's note at the block's last sample; channel 5's
    // note is not among the releases and ends there as well.
    juce::MidiBuffer releases;
    releases.addEvent (off (1, 40), 511);
    // The releases carry offsets within the stopping block, so 511 is counted from sample 5120,
    // where playback stood: sample 5631, tick 225.24.
    recorder.stopTake (releases, 512);
    EXPECT_FALSE (recorder.capturing);
    // stopTake ends the capture and the sounding notes; disarming and offering the take are
    // checked after this second step.
    recorder.finishTake();

    const auto take = recorder.copyFinishedTake();
    EXPECT_TRUE (pairing (take).isClean()) << pairing (take).describe();
    const auto stopTick = (10 * 512 + 511) * 0.04;

    for (const auto* m : notes (take))
    {
        if (m->isNoteOff())
        {
            EXPECT_NEAR (m->getTimeStamp(), stopTick, 1.0e-3);
        }
    }

    EXPECT_EQ (notes (take).size(), 4u);
    EXPECT_FALSE (data.recordArmed[0]);
    EXPECT_FALSE (data.takeActive[0]);
    // Tells whoever watches the shared data that the state of a take has changed.
    EXPECT_TRUE (data.takeStateChanged);
}

TEST_F (RecorderFixture, TrackRecorderTakesOnlyItsChannel)
{
    // Recorders above 0 follow the channel of the same number. Of the six events sent, the three
    // on channel 3 remain, plus the tempo event.
    start (3, 0);
    playUntil (4 * 512, { { 0, on (3, 60) }, { 0, on (4, 60) }, { 10, juce::MidiMessage::controllerEvent (3, 7, 9) },
                          { 20, juce::MidiMessage::controllerEvent (2, 7, 9) }, { 600, off (3, 60) }, { 600, off (4, 60) } });
    recorder.finishTake();

    const auto take = recorder.copyFinishedTake();
    ASSERT_EQ (take.getNumEvents(), 4); // tempo, note-on, controller, note-off

    // Starts at 1 because the tempo event at index 0 is a meta event and has no channel.
    for (int i = 1; i < take.getNumEvents(); ++i)
        EXPECT_EQ (take.getEventPointer (i)->message.getChannel(), 3);

    EXPECT_TRUE (data.takeReady[3]);
}

TEST_F (RecorderFixture, AFullTakeStopsWithEveryNoteEnded)
{
    start (2, 0);
    const auto capacity = recorder.getCapacity();

    // Channel 2 holds a note throughout and restarts short ones 32 per block.
    int blocks = 0;
    juce::MidiBuffer held;
    // This note never gets a note-off from the test, so the recorder has to supply it when the
    // take fills up.
    held.addEvent (on (2, 30), 0);
    recorder.record (held, 0.0, blockSize);

    // The block count is only a guard against an endless loop: a block brings 65 events, so the
    // take is full long before capacity blocks have been played.
    while (recorder.capturing && blocks < capacity)
    {
        juce::MidiBuffer buffer;

        for (int i = 0; i < 32; ++i)
        {
            buffer.addEvent (on (2, 60 + i % 4), i * 16);
            buffer.addEvent (off (2, 60 + i % 4), i * 16 + 8);
        }

        // Starts again in every block without a note-off in between, so the recorder must also end
        // the earlier note when the same one is struck again.
        buffer.addEvent (on (2, 90), 511);
        recorder.record (buffer, 0.0, blockSize);
        ++blocks;
    }

    EXPECT_TRUE (recorder.isTakeFull());
    EXPECT_FALSE (recorder.capturing);
    EXPECT_LE (recorder.getNumTakeEvents(), capacity);
    // The take has to stop just short of its capacity, with room left for the note-offs it still
    // owes, and not give up much earlier.
    EXPECT_GT (recorder.getNumTakeEvents(), capacity - 64);

    recorder.record ({}, 0.0, blockSize);
    EXPECT_FALSE (recorder.running);
    EXPECT_TRUE (recorder.finishedTakeIsFull());
    EXPECT_TRUE (data.takeReady[2]);

    const auto take = recorder.copyFinishedTake();
    EXPECT_TRUE (pairing (take).allPaired()) << pairing (take).describe();
}

TEST_F (RecorderFixture, StartDiscardsTheLastTakeOnlyWhenArmed)
{
    start (0, 0);
    playUntil (1024, { { 0, on (1, 60) }, { 500, off (1, 60) } });
    recorder.finishTake();
    ASSERT_EQ (notes (recorder.copyFinishedTake()).size(), 2u);
    // Cleared by hand so that the check below can show startTake setting it again for the take
    // that stays on offer.
    data.takeActive[0] = false;

    // Not armed: nothing starts, the last take stays on offer.
    recorder.startTake();
    EXPECT_FALSE (recorder.running);
    EXPECT_TRUE (data.takeActive[0]);
    EXPECT_TRUE (data.takeReady[0]);
    EXPECT_EQ (notes (recorder.copyFinishedTake()).size(), 2u);
    // A block that arrives while nothing is running must leave the finished take untouched.
    recorder.record ({}, 0.0, blockSize);
    EXPECT_EQ (notes (recorder.copyFinishedTake()).size(), 2u);

    // Armed: the last take is gone at once, and a take with nothing in it
    // finishes without offering anything.
    data.recordArmed[0] = true;
    recorder.startTake();
    EXPECT_FALSE (data.takeReady[0]);
    EXPECT_EQ (recorder.copyFinishedTake().getNumEvents(), 0);

    // Plays two more blocks without events, as blockStart already stands at 1024.
    playUntil (2048);
    recorder.finishTake();
    EXPECT_FALSE (data.takeReady[0]);
    EXPECT_FALSE (data.recordArmed[0]);
    EXPECT_EQ (recorder.copyFinishedTake().getNumEvents(), 0);
}

TEST_F (RecorderFixture, DisarmingDuringATakeAbandonsIt)
{
    start (0, 1);
    playUntil (2048, { { 0, on (1, 60) } });
    // Clearing the flag in the middle of a take is a cancel, unlike stopTake: the note recorded so
    // far is thrown away and nothing is offered. The long run that follows ends as soon as the
    // recorder stops running.
    data.recordArmed[0] = false;
    playUntil (200000);

    EXPECT_FALSE (recorder.running);
    EXPECT_FALSE (data.takeReady[0]);
    EXPECT_EQ (recorder.copyFinishedTake().getNumEvents(), 0);
}

TEST_F (RecorderFixture, BlocksStartingInsideABeatRealignToIt)
{
    struct Case
    {
        double position;
        juce::int64 expected;
    };

    // 24000 samples per beat; the take's clock stands at beat 5.02.
    for (const auto& c : { Case { 5.30, 5 * 24000 + 7200 }, Case { 17.30, 5 * 24000 + 7200 },
                           Case { 5.05, 120480 }, Case { 5.95, 120480 } })
    {
        // The whole beat comes from the take's own clock and the fraction from the host, so 5.30
        // and 17.30 both give beat 5 plus 0.30 * 24000 = 7200 samples. Fractions near a beat, such
        // as 0.05 and 0.95, change nothing, since there the two could disagree about which beat it
        // is.
        start (0, 0);
        recorder.samplePos = 120480;
        // A block of zero samples does not advance the clock, so samplePos shows the realignment
        // alone.
        recorder.record ({}, c.position, 0);
        EXPECT_EQ (recorder.samplePos, c.expected) << c.position;
    }
}

//==============================================================================
namespace
{
/** The whole processor with the recorders armed, playing a pattern through the note-off list. */
struct RecordingFixture : public ::testing::Test
{
    explicit RecordingFixture()
    {
        harness.processor.engine.setModeEngine (0, &pattern);
    }

    // The pattern is destroyed before the harness, so it is taken out of the engine first.
    ~RecordingFixture() override { harness.processor.engine.setModeEngine (0, nullptr); }

    void armAndPlay (int bars)
    {
        recording.recordLength = bars;

        for (auto& armed : recording.recordArmed)
            armed = true;

        // Running one stopped block before playing gives the engine a change from stopped to
        // playing, and the armed takes begin at that change.
        harness.stop();
        harness.runBlock();
        harness.play();
    }

    juce::MidiMessageSequence take (int recorder) { return harness.processor.engine.recorders[(size_t) recorder].copyFinishedTake(); }

    ProcessorHarness harness { 48000.0, 512 };
    PatternModeEngine pattern;
    MidiRecData& recording = harness.processor.midiRecData;
};
} // namespace

TEST_F (RecordingFixture, AtSixtyBpmTheTakesCarryTheHostTempo)
{
    harness.playHead.info.setBpm (60.0);
    // A note every 96000 samples, 48000 long. At 60 BPM that length is one beat, so 960 ticks; 200
    // blocks are 102400 samples, enough to reach the second note.
    pattern.interval = 96000;
    pattern.length = 48000;
    armAndPlay (0);
    harness.runBlocks (200);
    harness.stop();
    harness.runBlocks (4);

    for (const auto recorder : { 0, 1 })
    {
        const auto recorded = take (recorder);
        const auto n = notes (recorded);
        EXPECT_EQ (tempoOf (recorded), 1000000) << recorder;
        ASSERT_GE (n.size(), 2u) << recorder;
        EXPECT_NEAR (n[1]->getTimeStamp() - n[0]->getTimeStamp(), 960.0, 1.0e-3) << recorder;
    }
}

TEST_F (RecordingFixture, AllNineFinishAtTheTakeLengthEvenWhenTheirTracksFallSilent)
{
    // Three tracks each play one note early in the bar, the second and third
    // holding theirs past the take's end; nothing plays after that.
    pattern.tracks = 3;
    // Far longer than the run, so no track plays a second note.
    pattern.interval = 10000000;
    pattern.stagger = -4800;
    pattern.length = 2400;
    armAndPlay (1);
    harness.runBlock();
    // The first note is already out with its 2400 samples; the longer length applies to the notes
    // still to come, which then reach beyond the take's end at sample 95971.
    pattern.length = 200000;
    harness.runBlocks (200);

    for (int i = 0; i < MidiRecData::numRecorders; ++i)
    {
        EXPECT_FALSE (recording.recordArmed[(size_t) i]) << i;
        EXPECT_FALSE (harness.processor.engine.recorders[(size_t) i].running) << i;
        // Every recorder finishes and disarms, but those without notes, 4 and up, offer nothing.
        EXPECT_EQ ((bool) recording.takeReady[(size_t) i], i <= 3) << i;
    }

    for (int k = 0; k <= 3; ++k)
    {
        const auto recorded = take (k);
        EXPECT_TRUE (pairing (recorded).isClean()) << k << "\n" << pairing (recorded).describe();
        // Recorder 0 holds the notes of all three tracks, 3 * 2 = 6, and each track recorder its
        // own pair.
        EXPECT_EQ (notes (recorded).size(), k == 0 ? 6u : 2u) << k;

        for (const auto* m : notes (recorded))
        {
            if (k > 0)
            {
                EXPECT_EQ (m->getChannel(), k);
            }
        }
    }
}

TEST_F (RecordingFixture, StopPublishesEveryTrackAndDisarms)
{
    pattern.tracks = 2;
    pattern.interval = 10000000;
    // Longer than the 30720 samples played, so both notes are still sounding when the host stops.
    pattern.length = 100000;
    armAndPlay (0);
    harness.runBlocks (60);
    const auto stopSample = 60 * 512;
    harness.stop();
    harness.runBlock();
    // The takes are not finished in the stopping block itself: the flag is still set after it and
    // clears within the next two.
    EXPECT_TRUE (recording.recordArmed[0]);
    harness.runBlocks (2);

    for (int i = 0; i < MidiRecData::numRecorders; ++i)
    {
        EXPECT_FALSE (recording.recordArmed[(size_t) i]) << i;
        EXPECT_EQ ((bool) recording.takeReady[(size_t) i], i <= 2) << i;
    }

    for (int k = 0; k <= 2; ++k)
    {
        const auto recorded = take (k);
        EXPECT_TRUE (pairing (recorded).isClean()) << k << "\n" << pairing (recorded).describe();

        for (const auto* m : notes (recorded))
        {
            if (m->isNoteOff())
            {
                // The notes end at the last sample of the stopping block: 30720 + 511 = 31231,
                // tick 1249.24.
                EXPECT_NEAR (m->getTimeStamp(), (stopSample + 511) * 0.04, 1.0e-3) << k;
            }
        }
    }
}

//==============================================================================
TEST (MidiRecFileWriter, WritesFormatOneWithOneNamedTrackAt960Ticks)
{
    juce::MidiMessageSequence recorded;
    recorded.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    recorded.addEvent (on (1, 60), 0.0);
    recorded.addEvent (on (1, 64), 0.3); // the file rounds it to tick 0 too
    recorded.addEvent (off (1, 60), 120.0);
    recorded.addEvent (off (1, 64), 120.0);

    const ScopedTestFolder folder ("lvqsx2-take-test");
    ASSERT_TRUE (folder.isValid());

    const auto file = MidiRecFileWriter::writeTakeFile (recorded, folder.folder());
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getFileName(), "file.mid");
    EXPECT_EQ (file.getParentDirectory(), folder.folder());

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    ASSERT_GT (bytes.getSize(), 14u);
    // Read from the raw bytes: the two-byte format field follows the four-byte tag and four-byte
    // length, high byte first, so its low byte is at index 9.
    const auto* header = static_cast<const juce::uint8*> (bytes.getData());
    EXPECT_EQ (header[9], 1); // format 1

    juce::FileInputStream stream (file);
    juce::MidiFile read;
    ASSERT_TRUE (read.readFrom (stream));
    EXPECT_EQ (read.getNumTracks(), 1);
    EXPECT_EQ (read.getTimeFormat(), 960);

    // The take's tempo, then the name after every other event at tick 0.
    const auto& track = *read.getTrack (0);
    // Six is the tempo, the track name and the four note events.
    ASSERT_GE (track.getNumEvents(), 6);
    EXPECT_TRUE (track.getEventPointer (0)->message.isTempoMetaEvent());
    EXPECT_TRUE (track.getEventPointer (1)->message.isNoteOn());
    EXPECT_TRUE (track.getEventPointer (2)->message.isNoteOn());
    const auto& name = track.getEventPointer (3)->message;
    EXPECT_TRUE (name.isTrackNameEvent());
    EXPECT_EQ (name.getTextFromTextMetaEvent(), "MidiRec");
    EXPECT_EQ (name.getTimeStamp(), 0.0);

    const auto n = notes (track);
    ASSERT_EQ (n.size(), 4u);
    EXPECT_DOUBLE_EQ (n[2]->getTimeStamp() - n[0]->getTimeStamp(), 120.0);
}

namespace
{
/** Writes into the file until the budget is spent, then fails every write. */
struct FailingStream : public juce::OutputStream
{
    FailingStream (const juce::File& file, size_t budgetBytes) : out (file), budget (budgetBytes) {}

    bool write (const void* data, size_t numBytes) override
    {
        // A write that does not fit is refused whole and nothing of it reaches the file.
        if (numBytes > budget)
            return false;

        budget -= numBytes;
        return out.write (data, numBytes);
    }

    void flush() override                      { out.flush(); }
    juce::int64 getPosition() override         { return out.getPosition(); }
    bool setPosition (juce::int64 p) override  { return out.setPosition (p); }

    juce::FileOutputStream out;
    size_t budget;
};
} // namespace

TEST (MidiRecFileWriter, AWriteThatFailsLeavesNoFile)
{
    juce::MidiMessageSequence recorded;
    recorded.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);
    recorded.addEvent (on (1, 60), 0.0);
    recorded.addEvent (off (1, 60), 120.0);

    const ScopedTestFolder folder ("lvqsx2-take-test");
    ASSERT_TRUE (folder.isValid());

    for (const size_t budget : { 0u, 10u, 30u })
    {
        // The third argument replaces how the file is opened. Even a budget of 0 leaves something
        // to clean up, because opening the output stream already creates the file.
        const auto file = MidiRecFileWriter::writeTakeFile (recorded, folder.folder(), [budget] (const juce::File& f)
                                                            { return std::make_unique<FailingStream> (f, budget); });
        // A default-constructed File is the writer's sign of failure, so callers have to compare
        // against it before they use the result.
        EXPECT_EQ (file, juce::File()) << budget;
        EXPECT_FALSE (folder.folder().getChildFile ("file.mid").exists()) << budget << ": the cut-short file is removed";
    }

    EXPECT_EQ (MidiRecFileWriter::writeTakeFile (recorded, folder.folder(), [] (const juce::File&) { return nullptr; }),
               juce::File()) << "a file that cannot be opened";
    EXPECT_EQ (MidiRecFileWriter::writeTakeFile (recorded, folder.folder().getChildFile ("missing")), juce::File());
}

TEST (MidiRecFileWriter, AnOldFileThatCannotBeRemovedStopsTheWrite)
{
    juce::MidiMessageSequence recorded;
    recorded.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0.0);

    const ScopedTestFolder folder ("lvqsx2-take-test");
    ASSERT_TRUE (folder.isValid());

    // A non-empty folder under the name cannot be deleted as a file.
    const auto blocker = folder.folder().getChildFile ("file.mid");
    // create() also makes the missing parent, which is what turns file.mid into a folder here.
    ASSERT_TRUE (blocker.getChildFile ("inside").create());

    EXPECT_EQ (MidiRecFileWriter::writeTakeFile (recorded, folder.folder()), juce::File());
    // The failed write must leave the contents of that folder as they were.
    EXPECT_TRUE (blocker.getChildFile ("inside").existsAsFile());
}
