/*
 * Checks which notes a track unit of the Euclidean sequencer sends: their pitch, velocity, length
 * and start sample. Most tests write settings into a track record or the shared inputs, let the
 * harness clock run through a given step, and then compare the recorded note events with
 * hand-computed numbers. The notes shown on the display and the notes track 1 leaves for relative
 * tracks are checked beside them, because both can hold notes that were not sent. Settings must be
 * written before the block that holds the step they are meant for, since a step uses what it finds
 * when it begins. The scale test is the exception: it calls the unit directly without running the
 * clock.
 */
#include <gtest/gtest.h>

#include "engine/EuclidTrackUnitHarness.h"

#include <cmath>
#include <vector>

namespace
{
using Event = EuclidTrackUnitHarness::Event;

std::vector<int> notesOf (const std::vector<Event>& events)
{
    std::vector<int> notes;

    for (const auto& e : events)
        notes.push_back (e.note);

    return notes;
}

std::vector<int> toVector (const EuclidNoteList& list)
{
    return { list.begin(), list.end() };
}

/** One track playing a pulse on every master step. */
class EuclidNoteGenerationTest : public ::testing::Test
{
protected:
    EuclidNoteGenerationTest()
    {
        // The pulse setting is the count minus one, so 7 means 8 pulses on the default 8 steps,
        // and no step is a rest.
        track1().on = true;
        track1().pulses = 7;
        track1().pitch = 60;
    }

    EuclidTrackRecord& track1() { return h.track (0); }
    LvQSX2_EuclidTrackUnit& unit1() { return h.unit (0); }

    // Fills the chord slots from the front in the given order, which is also the order in which
    // the tests expect the notes. The list must not be longer than chordNote, since k is not
    // checked against its size.
    static void setChord (EuclidTrackRecord& T, std::initializer_list<int> notes)
    {
        T.chordMode = true;
        int k = 0;

        // A slot of -1 is unused. Clearing all of them first keeps notes of an earlier, longer
        // chord from sounding on: going from { 60, 65, 69 } to { 62, 66 } would otherwise leave 69
        // in the third slot.
        for (auto& note : T.chordNote)
            note = -1;

        for (auto note : notes)
            T.chordNote[k++] = note;
    }

    static void modulate (ModTargetRecord& mod, int source, float depth)
    {
        mod.source1 = source;
        mod.depth1 = depth;
        // Called last, so that it sees both the new source and the new depth.
        mod.updateModulated();
    }

    EuclidTrackUnitHarness h;
};
} // namespace

TEST (EuclidNoteGeneration, VelocityComesFromTheTrackTheGlobalVelocityOrTheStep)
{
    struct Case
    {
        const char* what;
        float trackVelocity;
        bool modulated;
        bool stepMode;
        float stepVelocity;
        int expectedByte; // 0: nothing plays
    };

    // Track and global velocities run from 0 to 1 and are scaled by 127 and rounded: 0.7875 gives
    // 100.01, so 100; 0.5 gives 63.5, so 64; 0.003 gives 0.38, so 0. Step velocities are already
    // in the range 0 to 127.
    const Case cases[] = {
        { "track 0 takes the global 0.7875", 0.0f, false, false, 0.0f, 100 },
        { "track 0.5", 0.5f, false, false, 0.0f, 64 },
        { "modulation summing to 0 keeps the track's 0", 0.0f, true, false, 0.0f, 0 },
        { "step velocity 127", 0.3f, false, true, 127.0f, 127 },
        { "step velocity 100", 0.3f, false, true, 100.0f, 100 },
        { "step velocity 0", 0.3f, false, true, 0.0f, 0 },
        { "a velocity that rounds to byte 0", 0.003f, false, false, 0.0f, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EuclidTrackUnitHarness h;
        auto& T = h.track (0);
        T.on = true;
        T.velocity = c.trackVelocity;

        // The source stays at 0, so the velocity does too. What changes is that a modulated track
        // no longer falls back to the global velocity, as the first case does with the same 0.
        if (c.modulated)
        {
            T.velocityMod.source1 = 5; // a macro knob at 0
            T.velocityMod.depth1 = 0.5f;
            T.velocityMod.updateModulated();
        }

        // Entry 1 switches the step's own velocity on. The track's 0.3 would give byte 38, so the
        // expected 127, 100 and 0 can only come from the step.
        T.stepModeOn[1] = c.stepMode;
        T.stepVelocity[0] = c.stepVelocity;
        // With the default single pulse in 8 steps, step 0 is the only one that can play here,
        // hence exactly one note-on or none.
        h.runThroughStep (0);

        if (c.expectedByte == 0)
        {
            // Neither a note-on nor a note-off, and nothing shown.
            EXPECT_TRUE (h.events.empty());
            EXPECT_TRUE (h.unit (0).getShownNotes().isEmpty());
            EXPECT_TRUE (h.noteOffs.isEmpty());
        }
        else
        {
            const auto ons = h.noteOns();
            ASSERT_EQ (ons.size(), 1u);
            EXPECT_EQ (ons[0].velocity, c.expectedByte);
        }
    }
}

// The length is the gate times the 100-sample step, cut to whole samples, so 0.005 gives 0 and no
// note. In step mode the gate is a percentage, and the track's 0.7 would show as 70 samples if it
// were used by mistake.
TEST (EuclidNoteGeneration, GateLengthsInSamples)
{
    struct Case
    {
        const char* what;
        float trackGate;
        bool stepMode;
        float stepGate;
        int expectedLength; // -1: nothing plays
    };

    // A step lasts 100 samples.
    const Case cases[] = {
        { "track gate 0.5", 0.5f, false, 0.0f, 50 },
        { "track gate 1 ends just before the next step", 1.0f, false, 0.0f, 99 },
        { "track gate 0 takes the global 0.5", 0.0f, false, 0.0f, 50 },
        // 30 * 0.01 in single precision lies just below 0.3.
        { "step gate 30", 0.7f, true, 30.0f, 29 },
        { "step gate 50", 0.7f, true, 50.0f, 50 },
        { "step gate 0 plays nothing", 0.7f, true, 0.0f, -1 },
        { "a gate shorter than a sample plays nothing", 0.005f, false, 0.0f, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EuclidTrackUnitHarness h;
        auto& T = h.track (0);
        T.on = true;
        T.pulses = 7;
        T.gate = c.trackGate;
        T.stepModeOn[2] = c.stepMode;
        T.stepGate[3] = c.stepGate;
        h.runThroughStep (3);
        // The block that holds step 3 ends at sample 320. The further 200 samples reach past 399,
        // the latest end expected for this note.
        h.run (200);

        const auto ons = h.noteOns();
        const Event* step3 = nullptr;

        // The note is found by its start at 300 and not by its index, because the number of notes
        // before it depends on the case. The pointer leads into ons, which therefore has to stay
        // unchanged until the end of the loop body.
        for (const auto& e : ons)
            if (e.sample == 300)
                step3 = &e;

        if (c.expectedLength < 0)
        {
            EXPECT_EQ (step3, nullptr);
            continue;
        }

        ASSERT_NE (step3, nullptr);
        const auto* off = h.endOf (*step3);
        ASSERT_NE (off, nullptr);
        EXPECT_EQ (off->sample - step3->sample, c.expectedLength);
    }
}

TEST_F (EuclidNoteGenerationTest, ChordOfFiveNotesStartsTogetherAndEndsTogether)
{
    setChord (track1(), { 60, 64, 67, 71, 74 });
    h.runThroughStep (3);
    // Step 3 begins at 300 in the block from 256 to 319, but its notes end at 350. Without one
    // more block they would have no note-off.
    h.runBlock();

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 20u);

    for (int step = 0; step < 4; ++step)
    {
        SCOPED_TRACE (step);

        for (int k = 0; k < 5; ++k)
        {
            // Events are in time order and, within a step, in chord order: index 7 is step 1, note
            // 2, which is 67 at sample 100.
            const auto& on = ons[(size_t) (step * 5 + k)];
            EXPECT_EQ (on.sample, step * 100);
            EXPECT_EQ (on.note, std::vector<int> ({ 60, 64, 67, 71, 74 })[(size_t) k]);

            const auto* off = h.endOf (on);
            ASSERT_NE (off, nullptr);
            EXPECT_EQ (off->sample, step * 100 + 50);
        }
    }

    EXPECT_EQ (toVector (unit1().getShownNotes()), (std::vector<int> { 60, 64, 67, 71, 74 }));
}

TEST_F (EuclidNoteGenerationTest, ChordNotesAreMovedByTheOctaveAndDroppedOutsideTheNoteRange)
{
    setChord (track1(), { 60, 110, 100 });
    h.in.octaveShift = 24;
    h.runThroughStep (0);

    // 60 + 24 is 84 and 100 + 24 is 124, while 110 + 24 is 134 and is left out instead of being
    // clamped. The remaining notes keep their order.
    EXPECT_EQ (notesOf (h.noteOns()), (std::vector<int> { 84, 124 }));
    EXPECT_EQ (toVector (unit1().getShownNotes()), (std::vector<int> { 84, 124 }));
}

TEST_F (EuclidNoteGenerationTest, StepChordsKeepMenuIndices)
{
    track1().stepModeOn[0] = true;
    track1().stepChordMode[0] = 1;

    // A stored 61 plays note 60; a stored 0 adds nothing.
    const int stored[] = { 61, 0, 65, 0, 68 };

    for (int k = 0; k < 5; ++k)
        track1().stepChord[0][k] = stored[k];

    // Step 1 is not in chord mode and plays its single pitch. That value is the note number
    // itself, without the offset of one that the chord entries have.
    track1().stepPitch[1] = 50;
    h.runThroughStep (1);

    EXPECT_EQ (notesOf (h.noteOns()), (std::vector<int> { 60, 64, 67, 50 }));
}

TEST_F (EuclidNoteGenerationTest, RelativeTrackFollowsTrackOne)
{
    setChord (track1(), { 60, 64, 67 });
    track1().pulses = 0; // track 1 plays step 0 of every 8
    auto& T2 = h.track (1);
    T2.on = true;
    T2.pulses = 7;
    T2.pitchRelative = true;
    T2.pitchShift = 7;
    // A channel of its own lets noteOns (2) pick out the notes of track 2.
    h.global.channel[1] = 2;

    // Track 1 plays at step 0; track 2 in the same block and at step 1 plays a fifth up.
    h.runThroughStep (1);

    const auto ons = h.noteOns (2);
    ASSERT_EQ (ons.size(), 6u);
    // Track 2 can only use track 1's notes of the same sample if track 1 is handled first. At step
    // 1 track 1 rests, yet its last notes remain available, so track 2 plays the same chord again.
    EXPECT_EQ (notesOf (ons), (std::vector<int> { 67, 71, 74, 67, 71, 74 }));
    EXPECT_EQ (ons[0].sample, 0);
    EXPECT_EQ (ons[3].sample, 100);

    EXPECT_EQ (toVector (h.euclid.relativeNotes), (std::vector<int> { 60, 64, 67 }));
}

TEST_F (EuclidNoteGenerationTest, RelativeTrackIsSilentUntilTrackOneHasPlayed)
{
    track1().on = false;
    auto& T2 = h.track (1);
    T2.on = true;
    T2.pulses = 7;
    T2.pitchRelative = true;
    h.runThroughStep (3);

    // The relative notes start out empty and track 1 is off, so there is nothing to shift: track 2
    // has pulses on every step but neither sends nor shows a note.
    EXPECT_TRUE (h.events.empty());
    EXPECT_TRUE (h.unit (1).getShownNotes().isEmpty());
    EXPECT_TRUE (h.euclid.noteNumbers[1].isEmpty());
}

TEST_F (EuclidNoteGenerationTest, RelativeStepModeUsesTheStepShiftAndTheOctave)
{
    auto& T2 = h.track (1);
    T2.on = true;
    T2.pulses = 7;
    T2.pitchRelative = true;
    T2.stepModeOn[0] = true;
    T2.stepShift[0] = -5;
    h.in.octaveShift = 12;
    h.runThroughStep (0);

    // Track 1 plays 60 + 12 and leaves 60; track 2 plays 60 - 5 + 12.
    EXPECT_EQ (notesOf (h.noteOns()), (std::vector<int> { 72, 67 }));
    // The notes are left without the octave because each track adds it itself. If 72 were stored,
    // track 2 would play 72 - 5 + 12 = 79.
    EXPECT_EQ (toVector (h.euclid.relativeNotes), (std::vector<int> { 60 }));
}

TEST_F (EuclidNoteGenerationTest, SlurHoldsTheNoteIntoTheNextStep)
{
    track1().slurProbability = 1.0f;
    // Step 2 begins at 200, in the block from 192 to 255. The next block therefore starts at 256,
    // which the numbers below depend on.
    h.runThroughStep (2);

    // The same note is held on: one note-on, no note-off yet.
    ASSERT_EQ (h.noteOns().size(), 1u);
    EXPECT_TRUE (h.noteOffEvents().empty());

    // A different note without slur releases the held one 15 % of the new
    // note's length after the start of the block: the step begins at 300, 44
    // samples into the block at 256, so that length is 44 + 50 and the held
    // note ends 14 samples into the block.
    track1().slurProbability = 0.0f;
    track1().pitch = 62;
    h.runThroughStep (3);
    // The new note ends at 350, beyond the block that ends at 319.
    h.runBlock();

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 2u);
    EXPECT_EQ (ons[1].note, 62);
    EXPECT_EQ (ons[1].sample, 300);
    const auto* held = h.endOf (ons[0]);
    ASSERT_NE (held, nullptr);
    // 15 % of 94 samples is 14.1, cut to 14.
    EXPECT_EQ (held->sample, 256 + 14);
    const auto* next = h.endOf (ons[1]);
    ASSERT_NE (next, nullptr);
    EXPECT_EQ (next->sample, 350);
}

TEST_F (EuclidNoteGenerationTest, HeldChordsGiveWayToTheNextChord)
{
    // Every chord is slurred: each step's chord must end the held notes that
    // it does not play again, and play no second note-on of one that it does.
    setChord (track1(), { 60, 64, 67 });
    track1().slurProbability = 1.0f;
    h.runThroughStep (3);
    EXPECT_EQ (h.noteOns().size(), 3u) << "the same held chord just goes on sounding";

    setChord (track1(), { 60, 65, 69 });
    h.runThroughStep (7);
    // 60 belongs to both chords and is simply held on, so only 65 and 69 start anew: 3 + 2 = 5.
    EXPECT_EQ (h.noteOns().size(), 5u);
    EXPECT_LE (h.noteOffs.size(), 3) << "only the sounding chord is held";

    for (const auto& on : h.noteOns())
    {
        if (on.note == 64 || on.note == 67)
        {
            SCOPED_TRACE (on.note);
            EXPECT_NE (h.endOf (on), nullptr);
        }
    }

    // A chord without slur releases the last held one.
    track1().slurProbability = 0.0f;
    setChord (track1(), { 62, 66 });
    h.runThroughStep (9);
    // Track 1 keeps playing during these two blocks: the first holds step 10 at 1000, the second
    // its end at 1050. Stopping after the first would leave notes waiting for their note-off.
    h.runBlock();
    h.runBlock();
    EXPECT_TRUE (h.noteOffs.isEmpty());

    for (const auto& on : h.noteOns())
    {
        SCOPED_TRACE (on.note);
        EXPECT_NE (h.endOf (on), nullptr);
    }
}

TEST_F (EuclidNoteGenerationTest, ScaleAndTranspose)
{
    struct Case
    {
        const char* what;
        bool on;
        int type;
        int root;
        bool rootShift;
        int order;
        int transpose;
        int note;
        int expected; // -1: dropped
    };

    // Type 0 uses the major map and type 1 the custom one; order 0 transposes before the map and
    // order 1 after it. Without root shift the map is applied relative to the root: for D major,
    // 63 - 2 = 61 moves up to 62, and adding 2 again gives 64. With root shift 61 itself moves to
    // 62 and then gets the root added: 64.
    const Case cases[] = {
        { "C major, transpose first", true, 0, 0, false, 0, 1, 60, 62 },
        { "C major, transpose after", true, 0, 0, false, 1, 1, 60, 61 },
        { "D major keeps 61", true, 0, 2, false, 0, 0, 61, 61 },
        { "D major moves 63 up", true, 0, 2, false, 0, 0, 63, 64 },
        { "root shift quantises to C major, then adds the root", true, 0, 2, true, 0, 0, 61, 64 },
        { "below the root counts as the root", true, 0, 5, false, 0, 0, 1, 5 },
        { "the top is capped before the transpose after", true, 0, 0, false, 1, 12, 127, 127 },
        { "scale off: transpose only, unclamped", false, 0, 0, false, 0, -12, 5, -7 },
        { "scale off: high notes are left for the player to clamp", false, 0, 0, false, 0, 12, 120, 132 },
        { "custom map drops C sharp", true, 1, 0, false, 0, 0, 61, -1 },
        { "custom map keeps C", true, 1, 0, false, 0, 0, 60, 60 },
        { "custom map, transpose after", true, 1, 0, false, 1, 2, 62, 64 },
        // A note transposed below 0 has no pitch class: dropped.
        { "root shift below 0", true, 0, 0, true, 0, -12, 5, -1 },
        { "custom map below 0", true, 1, 0, false, 0, -12, 5, -1 },
        { "no root shift below 0 counts as 0", true, 0, 0, false, 0, -12, 5, 0 },
    };

    // C major: every black key moves up to the next white key.
    const ScaleData::NoteMap cMajor { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 };
    // Only C sharp is dropped, by its -1; the other pitch classes map to themselves, so a change
    // of note in these cases comes from the transpose.
    ScaleData::NoteMap custom { 0, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        h.scale.on = c.on;
        h.scale.type = c.type;
        h.scale.root = c.root;
        h.scale.rootShift = c.rootShift;
        h.scale.processOrder = c.order;

        EuclidNoteList notes;
        notes.add (c.note);
        unit1().applyScale (notes, c.transpose, cMajor, custom);
        // A dropped note keeps its place in the list as -1, so the size stays 1. Whoever plays the
        // list has to skip it.
        ASSERT_EQ (notes.size(), 1);
        EXPECT_EQ (notes[0], c.expected);
    }

    // A track the scale is not enabled for only transposes.
    h.scale.on = true;
    h.scale.type = 1;
    h.scale.trackEnabled[0] = false;
    EuclidNoteList notes;
    notes.add (61);
    unit1().applyScale (notes, 3, cMajor, custom);
    EXPECT_EQ (notes[0], 64);
}

TEST_F (EuclidNoteGenerationTest, DroppedChordNotesPlayNothingAndTheRestStillPlay)
{
    setChord (track1(), { 60, 61, 64 });
    h.scale.on = true;
    h.scale.type = 1;
    // Index 1 is the pitch class of 61, since 61 is 5 * 12 + 1.
    h.customMap[1] = -1;
    h.runThroughStep (1);

    EXPECT_EQ (notesOf (h.noteOns()), (std::vector<int> { 60, 64, 60, 64 }));
    EXPECT_EQ (toVector (unit1().getShownNotes()), (std::vector<int> { 60, 64 }));
}

TEST_F (EuclidNoteGenerationTest, TransposeOutOfTheNoteRange)
{
    h.scale.on = false;
    h.in.transpose = -12;
    track1().pitch = 5;
    h.runThroughStep (0);
    EXPECT_TRUE (h.events.empty());

    h.in.transpose = 12;
    track1().pitch = 120;
    h.runThroughStep (1);
    ASSERT_EQ (h.noteOns().size(), 1u);
    // The two ends are treated differently: 5 - 12 is below 0 and plays nothing, while 120 + 12 =
    // 132 is clamped to 127. An octave shift, in contrast, drops notes above the range.
    EXPECT_EQ (h.noteOns()[0].note, 127);
}

TEST_F (EuclidNoteGenerationTest, ProbabilityPlaysAboutHalfOfThePulsesAndTrackOneStillLeavesItsNotes)
{
    track1().probability = 0.5f;
    h.runThroughStep (399);

    const auto played = h.noteOns().size();
    // 400 pulses at one half give 200 on average with a standard deviation of 10, so the limits
    // lie five deviations away and chance alone hardly ever crosses them.
    EXPECT_GT (played, 150u);
    EXPECT_LT (played, 250u);

    EuclidTrackUnitHarness silent;
    silent.track (0).on = true;
    silent.track (0).pitch = 48;
    silent.track (0).probability = 0.0f;
    silent.runThroughStep (0);
    EXPECT_TRUE (silent.events.empty());
    // Relative tracks depend on this: the notes are stored even when the probability keeps track 1
    // itself from playing them.
    EXPECT_EQ (toVector (silent.euclid.relativeNotes), (std::vector<int> { 48 }));
}

TEST_F (EuclidNoteGenerationTest, GlobalMuteShowsTheNotesButSendsNothing)
{
    setChord (track1(), { 60, 64, 67 });
    h.in.globalMute = true;
    h.runThroughStep (0);

    EXPECT_TRUE (h.events.empty());
    // The mute acts on sending only. The notes are still worked out, so the display keeps
    // following the pattern.
    EXPECT_EQ (toVector (h.euclid.noteNumbers[0]), (std::vector<int> { 60, 64, 67 }));
}

TEST_F (EuclidNoteGenerationTest, MutedAndUnsoloedTracksPlayNothing)
{
    auto& T2 = h.track (1);
    T2.on = true;
    T2.pulses = 7;
    h.global.channel[1] = 2;

    h.euclid.mute[0] = true;
    h.runThroughStep (0);
    EXPECT_TRUE (h.noteOns (1).empty());
    EXPECT_EQ (h.noteOns (2).size(), 1u);

    h.euclid.mute[0] = false;
    // The solo setting holds a track index, so 0 is track 1.
    h.euclid.soloTrack = 0;
    h.runThroughStep (1);
    EXPECT_EQ (h.noteOns (1).size(), 1u);
    // This is still the note from step 0. Track 2 was due again at step 1 but is silenced by the
    // solo of track 1.
    EXPECT_EQ (h.noteOns (2).size(), 1u);
}

TEST_F (EuclidNoteGenerationTest, ShownNotesAreEmptiedAtEveryStepAndRefilledByAPulse)
{
    track1().pulses = 1; // 8 steps, 2 pulses: x...x...
    h.runThroughStep (0);
    EXPECT_EQ (toVector (h.euclid.noteNumbers[0]), (std::vector<int> { 60 }));

    // Step 1 is a rest and adds no notes, but it still has to clear those of step 0.
    h.runThroughStep (1);
    EXPECT_TRUE (h.euclid.noteNumbers[0].isEmpty());
}

TEST_F (EuclidNoteGenerationTest, HumanizeVariesVelocityAndGateWithinTheirBounds)
{
    track1().velocity = 0.5f;
    track1().gate = 0.5f;
    h.global.humanizeOn[0] = true;
    h.in.humanizeAmount = 1.0f;
    // 20 cycles of 16 steps give 320 notes, enough for the random values to come near both of
    // their limits.
    h.run (20 * EuclidTrackUnitHarness::cycleLength);

    const auto ons = h.noteOns();
    ASSERT_GT (ons.size(), 300u);

    int minVelocity = 127, maxVelocity = 0, minLength = 1000, maxLength = 0;

    for (const auto& on : ons)
    {
        const auto* off = h.endOf (on);
        ASSERT_NE (off, nullptr);
        const auto length = (int) (off->sample - on.sample);

        minVelocity = juce::jmin (minVelocity, on.velocity);
        maxVelocity = juce::jmax (maxVelocity, on.velocity);
        minLength = juce::jmin (minLength, length);
        maxLength = juce::jmax (maxLength, length);
    }

    // 0.5 +- 0.2 of velocity, 0.5 +- 0.08 of a 100-sample step.
    EXPECT_GE (minVelocity, (int) std::floor (0.3 * 127));
    EXPECT_LE (maxVelocity, (int) std::ceil (0.7 * 127));
    // The bounds above would also hold for a constant velocity of 64. These limits, like the two
    // on the length further down, make sure that the values really spread to both sides.
    EXPECT_LT (minVelocity, 50);
    EXPECT_GT (maxVelocity, 77);
    EXPECT_GE (minLength, 42);
    EXPECT_LE (maxLength, 58);
    EXPECT_LT (minLength, 46);
    EXPECT_GT (maxLength, 54);

    // Near the top the velocity stops just below 1.
    EuclidTrackUnitHarness loud;
    loud.track (0).on = true;
    loud.track (0).pulses = 7;
    loud.track (0).velocity = 1.0f;
    loud.global.humanizeOn[0] = true;
    loud.in.humanizeAmount = 1.0f;
    loud.run (4 * EuclidTrackUnitHarness::cycleLength);

    // 1.0 - 0.2 leaves 0.8, which is 101.6 of 127, so no note may be softer than 101.
    for (const auto& on : loud.noteOns())
        EXPECT_GE (on.velocity, (int) std::floor (0.8 * 127));
}

TEST_F (EuclidNoteGenerationTest, ModulatedPitchFollowsItsSourceWithinThePitchRange)
{
    // Depth 1 through curve 0 is 1; source value 0.5 of a 12-semitone range: +6.
    modulate (track1().pitchMod, 9, 1.0f);
    h.setSource (9, 0.5f);
    h.runThroughStep (0);

    // Range 1 (24 semitones): +12.
    track1().pitchModRange = 1.0f;
    h.runThroughStep (1);

    // Each step starts again from the track's pitch of 60. If the modulation added up, the second
    // note would be 66 + 12 = 78.
    EXPECT_EQ (notesOf (h.noteOns()), (std::vector<int> { 66, 72 }));
}
