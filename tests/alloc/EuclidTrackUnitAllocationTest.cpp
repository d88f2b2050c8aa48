/*
 * Plays eight differently configured tracks for 3000 blocks and sums the heap allocations made
 * while they run. Each block first changes the inputs, the clock ramp and the position, then runs
 * every track, advances the pending note-offs, and stages and publishes the step positions under a
 * counter. Counting begins at block 100, and the note-on total proves that the tracks really
 * played.
 */
#include "AllocationCounter.h"
#include "engine/EuclidTrackUnitHarness.h"

#include <gtest/gtest.h>

// Every list a track unit fills while it plays (pattern, positions, shuffle
// bag, notes, relative notes, the notes it shows) has a fixed capacity, and
// what the display needs leaves as note numbers, so a busy block of eight
// tracks touches no heap.
TEST (EuclidTrackUnitAllocation, BusyTracksAllocateNothing)
{
    EuclidTrackUnitHarness h;
    // Room is reserved before the loop because clearing a MIDI buffer keeps its storage; growth
    // during a counted block would be charged to the tracks.
    h.out.ensureSize (65536);
    h.rec.ensureSize (65536);

    for (int t = 0; t < EuclidTrackUnitHarness::numTracks; ++t)
    {
        auto& T = h.track (t);
        T.on = true;
        // Steps run from 7 to 28 and pulses from 2 to 9, so each track has its own pattern length.
        T.steps = 7 + 3 * t;
        T.pulses = 2 + t;
        T.rotation = t;
        T.direction = t % 4;
        T.slurProbability = 0.3f;
        T.probability = 0.8f;
        T.chordMode = t % 2 == 1;
        T.pitchRelative = t == 2;
        T.stepModeOn[0] = t == 4;
        T.stepChordMode[0] = 1;
        T.speed = t == 5 ? 100 : 64;
        T.syncSpeedOn = t == 6;
        T.syncSpeedValue = 9;
        T.pulsesMod.source1 = 5;
        T.pulsesMod.depth1 = 0.3f;
        T.pulsesMod.updateModulated();

        for (int k = 0; k < EuclidTrackRecord::numChordNotes; ++k)
        {
            T.chordNote[k] = 48 + 4 * k;
            T.stepChord[0][k] = 61 + 3 * k;
        }

        h.global.humanizeOn[(size_t) t] = true;
        h.global.channel[(size_t) t] = t + 1;
    }

    h.scale.on = true;
    h.scale.type = 1;
    h.in.humanizeAmount = 0.5f;
    h.in.swingAmount = 0.4f;
    h.in.transpose = -3;

    long allocations = 0;
    long noteOns = 0;
    const auto blockStart = [&h] (int block)
    {
        // Integer division holds the source for seven blocks before it moves by 0.1: block 15
        // gives 15 / 7 = 2, so 0.2. Source 5 is the one every track's pulse modulation reads.
        h.setSource (5, (float) ((block / 7) % 5) * 0.1f);
        h.track (block % 8).patternDirty = true;

        if (block % 97 == 0)
            h.in.restart = true;
    };

    for (int block = 0; block < 3000; ++block)
    {
        blockStart (block);

        for (int i = 0; i < EuclidTrackUnitHarness::blockSize; ++i)
            h.clockRamp[(size_t) i] = std::fmod (((double) (h.sample + i) + 0.5) / EuclidTrackUnitHarness::cycleLength, 1.0);

        h.in.globalCounter = (int) (h.sample / EuclidTrackUnitHarness::stepLength);
        // A quarter note is 24000 samples here, so sample 12000 is position 0.5.
        h.in.ppq = (double) h.sample / 24000.0;
        h.in.numSamples = EuclidTrackUnitHarness::blockSize;
        h.out.clear();
        h.rec.clear();

        {
            const AllocationCounter counter;
            // One flag is shared by the tracks: if it ends up true, positions are staged for all
            // of them.
            bool dirty = false;

            for (int t = 0; t < EuclidTrackUnitHarness::numTracks; ++t)
                h.unit (t).process (h.in, h.positions[(size_t) t], dirty);

            h.noteOffs.advance (h.out, h.rec, h.in.numSamples);

            if (dirty)
                for (int t = 0; t < EuclidTrackUnitHarness::numTracks; ++t)
                    h.euclid.stageStepPositions (t, h.positions[(size_t) t]);

            h.euclid.publishStaged();

            // The first reset comes at block 499, well after the warm-up, so resets are counted
            // too.
            if (block % 500 == 499)
                for (int t = 0; t < EuclidTrackUnitHarness::numTracks; ++t)
                    h.unit (t).reset();

            if (block >= 100)
                allocations += counter.count();
        }

        for (const auto metadata : h.out)
            noteOns += metadata.getMessage().isNoteOn() ? 1 : 0;

        h.in.restart = false;
        h.sample += EuclidTrackUnitHarness::blockSize;
    }

    EXPECT_EQ (allocations, 0);
    // Without this an engine that stayed silent would pass with zero allocations.
    EXPECT_GT (noteOns, 3000);
}
