/*
 * Runs the processor's audio callback for 4000 blocks of 64 samples with a heavy Euclidean setup
 * and fails if counted blocks touch the heap. Parameters and track data are set before play
 * starts; the loop then advances the play head, processes a block and adds up its allocations.
 */
#include "AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

// The whole Euclidean mode at its busiest: eight tracks with chords, all four
// LFOs modulating, the scale on and the circle display published as it
// changes. Every block it uses was sized in prepare.
TEST (EuclidEngineAllocation, BusyEuclideanPlaybackAllocatesNothing)
{
    ProcessorHarness harness (48000.0, 64);
    auto& processor = harness.processor;
    processor.setParamValue (processor.catalogue.indexOf ("mainmode"), 1.0f);
    processor.setParamValue (processor.catalogue.indexOf ("scale_onoff"), 1.0f);

    auto& euclid = processor.euclidData;

    for (int t = 0; t < 8; ++t)
    {
        auto& track = euclid.tracks[t];
        track.on = true;
        track.steps = 31;
        track.pulses = 31;
        track.chordMode = true;
        track.speed = 64 + 8 * t;

        for (int k = 0; k < EuclidTrackRecord::numChordNotes; ++k)
            track.chordNote[k] = 48 + 3 * k + t;

        for (auto* mod : { &track.pulsesMod, &track.rotationMod, &track.velocityMod, &track.pitchMod })
        {
            // Tracks 0 to 7 take sources 1, 2, 3, 4, 1, 2, 3, 4, so each of the four drives two
            // tracks.
            mod->source1 = 1 + t % 4;
            mod->depth1 = 0.3f;
            mod->updateModulated();
        }

        track.patternDirty = true;
    }

    for (auto* mod : { &euclid.globalVelocityMod, &euclid.globalResetMod, &processor.globalData.swingMod })
    {
        mod->source1 = 2;
        mod->depth1 = 0.2f;
        mod->updateModulated();
    }

    juce::AudioBuffer<float> audio (2, harness.blockSize);
    juce::MidiBuffer midi;
    // Reserved up front so that events added during a counted block need not grow the buffer.
    midi.ensureSize (65536);
    harness.play();
    long allocations = 0;

    for (int block = 0; block < 4000; ++block)
    {
        midi.clear();

        if (block % 300 == 150)
            euclid.restartRequest = true;

        // Marks one track at a time: block 300 marks track 3, block 900 track 1.
        if (block % 100 == 0)
            euclid.tracks[block / 100 % 8].patternDirty = true;

        const auto ppq = *harness.playHead.info.getPpqPosition();
        harness.playHead.info.setPpqPosition (ppq + harness.blockSize * harness.beatsPerSample());

        {
            // Counts this thread only, and its scope ends before the message loop below, whose
            // allocations must stay out.
            const AllocationCounter counter;
            processor.processBlock (audio, midi);

            // The first 200 blocks, about 0.27 s of audio, may allocate.
            if (block >= 200)
                allocations += counter.count();
        }

        if (block % 8 == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    EXPECT_EQ (allocations, 0);
}
