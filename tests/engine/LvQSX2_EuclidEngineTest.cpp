/*
 * Tests the Euclidean engine at two levels. The fixture hands hand-made blocks straight to the
 * engine and reads back its step, counter and shared settings. The processor tests set parameters
 * by id, run the whole plug-in through ProcessorHarness and judge the notes in its output stream.
 * In the fixture the running sample count is the one source of song position, so blocks have to be
 * run in sequence, and settings written between two blocks take effect in the next.
 */
#include "engine/LvQSX2_EuclidEngine.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <vector>

namespace
{
constexpr double euclidSampleRate = 48000.0;

/** The processor's own Euclidean engine, driven block by block on a 120 BPM
    song position that starts at 0. */
struct EuclidEngineFixture : public ::testing::Test
{
    EuclidEngineFixture()
    {
        processor.setNonRealtime (true);
        processor.prepareToPlay (euclidSampleRate, blockSize);
        processor.globalData.bpm = 120.0;
        processor.globalData.hostSync = false;
        // Reserves room up front for the MIDI buffers and the change list that runBlock passes to
        // the engine.
        out.ensureSize (65536);
        rec.ensureSize (65536);
        changes.reserve (64);
        engine.reset();
    }

    // Runs one block and moves the song on by n samples. The position is worked out from the total
    // sample count, so rounding does not build up: sample 24000 gives 24000 / 48000 * 2 = beat 1.
    // The factor 2 is 120 BPM in beats per second and must match the tempo set in the constructor.
    // Pending note-offs advance after the engine has run, and sample moves last because ppq stands
    // for the block's start.
    void runBlock (int n = blockSize, bool loopWrapArmed = false)
    {
        out.clear();
        rec.clear();
        const auto ppq = (double) sample / euclidSampleRate * 2.0;
        ModeEngineBlock block { input, out, rec, processor.engine.noteOffs, processor.engine.keyMap,
                                changes, ppq, false, loopWrapArmed, false, n };
        engine.process (block);
        processor.engine.noteOffs.advance (out, rec, n);
        sample += n;
    }

    /** Runs until the global step changes, or gives up after a cycle. */
    bool runToNextStep()
    {
        // 2000 blocks are 1024000 samples, about 42.7 beats. The bound turns a stalled clock into
        // a failed assertion in the caller instead of an endless loop.
        for (int i = 0; i < 2000; ++i)
        {
            runBlock();

            if (engine.getLastBlock().stepChanged)
                return true;
        }

        return false;
    }

    // Fills the record's first slot. updateModulated comes last so that it sees the new source and
    // depth. As the tests below show, source 5 is the first macro knob, 6 the second and 9 the
    // first macro button.
    void modulate (ModTargetRecord& mod, int source, float depth)
    {
        mod.source1 = source;
        mod.depth1 = depth;
        mod.updateModulated();
    }

    static constexpr int blockSize = 512;
    // Must stay declared ahead of the engine and euclid references, which are bound to its
    // members.
    Lvqsx2AudioProcessor processor;
    LvQSX2_EuclidEngine& engine = processor.engine.euclidEngine;
    Qsx2EuclidModeData& euclid = processor.euclidData;
    const juce::MidiBuffer input;
    juce::MidiBuffer out, rec;
    std::vector<IndexValuePair> changes;
    juce::int64 sample = 0;
};
} // namespace

// Clock 7 at 120 BPM: a sixteenth per step, 6000 samples at 48 kHz.
TEST_F (EuclidEngineFixture, GlobalStepAdvancesEvery6000SamplesWithItsFirstSampleAsOffset)
{
    euclid.clock = 7;
    std::vector<juce::int64> starts;

    // stepOffset counts from the start of its block, so the start is saved before runBlock moves
    // sample on.
    while (sample < 6000 * 8)
    {
        const auto blockStart = sample;
        runBlock();
        const auto& b = engine.getLastBlock();

        if (b.stepChanged)
            starts.push_back (blockStart + b.stepOffset);
    }

    ASSERT_GE (starts.size(), 8u);

    // Entry k has to be the step at 6000 k, so entry 0 belongs to the song start; its own position
    // isn't measured.
    for (size_t k = 1; k < starts.size(); ++k)
        EXPECT_NEAR ((double) starts[k], 6000.0 * (double) k, 1.0) << k;

    // The last of the 94 blocks covers samples 47616 to 48127, so step 8 at 48000 has just begun.
    EXPECT_EQ (engine.getLastGlobalStep(), 8);
}

TEST_F (EuclidEngineFixture, GlobalResetRestartsEveryRSteps)
{
    for (const int resetLength : { 0, 4 })
    {
        euclid.globalReset = resetLength;
        euclid.restartRequest = true;
        std::vector<int> counters;
        std::vector<bool> restarts;

        for (int k = 0; k < 10; ++k)
        {
            ASSERT_TRUE (runToNextStep());
            counters.push_back (engine.getStepCounter());
            restarts.push_back (engine.getLastBlock().restarted);
        }

        if (resetLength == 0)
        {
            // Ten recorded steps are nine advances, with no return to 0 in between.
            EXPECT_EQ (counters.back() - counters.front(), 9);
            // Only the restart request itself, at the first step.
            EXPECT_EQ (std::count (restarts.begin() + 1, restarts.end(), true), 0);
        }
        else
        {
            // The request is taken in a block before the first recorded step, so that step already
            // reads 1 and isn't marked as a restart. From then on the counter returns to 0 after
            // 3.
            EXPECT_EQ (counters, (std::vector<int> { 1, 2, 3, 0, 1, 2, 3, 0, 1, 2 }));
            EXPECT_EQ (restarts, (std::vector<bool> { false, false, false, true, false, false, false, true, false, false }));
        }
    }
}

TEST_F (EuclidEngineFixture, GlobalResetModulationMovesRByWholeSteps)
{
    euclid.globalReset = 4;
    modulate (euclid.globalResetMod, 5, 1.0f);

    // The values fit a full depth of 1024 steps: 4 + 0.5 * 1024 = 516. The ends are limited, 4 -
    // 1024 to 1 and 4 + 1024 to 1024. The lower limit is 1 because 0 means no reset at all.
    const std::pair<float, int> cases[] = { { 0.5f, 516 }, { -1.0f, 1 }, { 0.0f, 4 }, { 1.0f, 1024 } };

    for (const auto& [knob, expected] : cases)
    {
        processor.macroData.knob[0] = knob;
        runBlock();
        EXPECT_EQ (engine.getLastBlock().globalReset, expected) << knob;
    }
}

// The request is a flag that the engine consumes: the block that sees it restarts and clears it,
// and the following block reports no restart.
TEST_F (EuclidEngineFixture, RestartRequestRestartsOnceAndClears)
{
    ASSERT_TRUE (runToNextStep());
    ASSERT_TRUE (runToNextStep());
    euclid.restartRequest = true;
    runBlock();
    EXPECT_TRUE (engine.getLastBlock().restarted);
    EXPECT_FALSE (euclid.restartRequest);
    EXPECT_LE (engine.getStepCounter(), 1);
    runBlock();
    EXPECT_FALSE (engine.getLastBlock().restarted);
}

// A resync takes two stages. The next block turns the request into a pending state, and the
// counter is replaced when the next global step begins.
TEST_F (EuclidEngineFixture, ResyncTakesTheCounterFromTheClockAtTheNextStep)
{
    euclid.clock = 7;

    while (engine.getLastGlobalStep() != 9)
        runBlock();

    // 500 is far from the clock's count, so the 10 expected below can't come from plain counting,
    // which would lead to 501.
    engine.setStepCounter (500);
    euclid.resyncRequest = true;
    runBlock();
    EXPECT_FALSE (euclid.resyncRequest);
    EXPECT_TRUE (engine.isResyncPending());

    ASSERT_TRUE (runToNextStep());
    EXPECT_EQ (engine.getLastGlobalStep(), 10);
    EXPECT_EQ (engine.getStepCounter(), 10);
    EXPECT_FALSE (engine.isResyncPending());
}

TEST_F (EuclidEngineFixture, ArmedLoopWrapHoldsTheCounter)
{
    ASSERT_TRUE (runToNextStep());
    const auto counter = engine.getStepCounter();
    const auto step = engine.getLastGlobalStep();

    // The song position still moves on by 20480 samples, about 0.85 beats, while the flag holds
    // both counts.
    for (int i = 0; i < 40; ++i)
        runBlock (blockSize, true);

    EXPECT_EQ (engine.getStepCounter(), counter);
    EXPECT_EQ (engine.getLastGlobalStep(), step);
}

TEST_F (EuclidEngineFixture, SharedSettingsTakeTheirModulation)
{
    auto& global = processor.globalData;
    global.swing = -0.4;
    modulate (global.swingMod, 5, 1.0f);
    modulate (euclid.globalVelocityMod, 9, 1.0f);
    modulate (euclid.globalTransposeMod, 6, 1.0f);
    euclid.globalVelocity = 0.5f;
    euclid.globalTranspose = 3.0f;
    euclid.globalOctave = 4;
    processor.macroData.knob[0] = 0.1f;
    processor.macroData.knob[1] = -0.5f;
    processor.macroData.button[0] = true;

    runBlock();
    const auto& b = engine.getLastBlock();
    // Swing is -0.4 + 0.1. Velocity would be 0.5 + 1 and stops at 1. Transpose moves by 12
    // semitones at full depth, so 3 - 0.5 * 12 = -3. The octave setting 4 comes out as 24
    // semitones, so the stored value is not itself the number of octaves shifted.
    EXPECT_NEAR (b.swing, -0.3f, 1.0e-5f);
    EXPECT_FLOAT_EQ (b.velocity, 1.0f);
    EXPECT_EQ (b.transpose, -3);
    EXPECT_EQ (b.octaveShift, 24);

    const auto& sources = engine.getModSources();
    // Channel 4 carries source 5. The knobs are read at the last and the first sample, since a
    // source fills the block rather than a single sample.
    EXPECT_FLOAT_EQ (sources.getSample (4, blockSize - 1), 0.1f);
    EXPECT_FLOAT_EQ (sources.getSample (5, 0), -0.5f);
    EXPECT_FLOAT_EQ (sources.getSample (8, 7), 1.0f);
    EXPECT_FLOAT_EQ (sources.getSample (9, 7), 0.0f);
}

TEST_F (EuclidEngineFixture, PositionsReachTheCircleDisplay)
{
    auto& track = euclid.tracks[0];
    track.on = true;
    track.steps = 7;
    track.pulses = 3;
    // The fields were written directly, so the flag has to tell the engine that the pattern is out
    // of date.
    track.patternDirty = true;
    // Cleared beforehand so that a true value afterwards must have been set during the blocks.
    euclid.displayChanged = false;

    for (int i = 0; i < 30; ++i)
        runBlock();

    EXPECT_TRUE (euclid.displayChanged);
    std::array<EuclidStepList, Qsx2EuclidModeData::numTracks> shown;
    euclid.copyStepPositions (shown);
    int pulses = 0;

    for (auto value : shown[0])
        pulses += value;

    // The stored values count from 0: 3 means four pulses.
    EXPECT_EQ (pulses, 4);
}

//==============================================================================
namespace
{
// A note whose off stays -1 was never released.
struct PlayedNote
{
    juce::int64 on = 0;
    juce::int64 off = -1;
    int note = 0;
    int velocity = 0;
    int channel = 0;
};

// Pairs note-ons with note-offs by channel and note number, in order of the note-ons. The map
// holds indices because notes may reallocate as it grows. A second note-on for an open key takes
// over its entry, so the earlier note keeps off = -1; a note-off with no open note is ignored.
std::vector<PlayedNote> playedNotes (const std::vector<NotePairing::TimedMessage>& stream)
{
    std::vector<PlayedNote> notes;
    std::map<std::pair<int, int>, size_t> open;

    for (const auto& m : stream)
    {
        const auto key = std::make_pair (m.message.getChannel(), m.message.getNoteNumber());

        if (m.message.isNoteOn())
        {
            open[key] = notes.size();
            notes.push_back ({ m.sample, -1, m.message.getNoteNumber(), (int) m.message.getVelocity(), m.message.getChannel() });
        }
        else if (m.message.isNoteOff())
        {
            if (const auto it = open.find (key); it != open.end())
            {
                notes[it->second].off = m.sample;
                open.erase (it);
            }
        }
    }

    return notes;
}

struct EuclidProcessor
{
    EuclidProcessor()
    {
        // Selects the Euclidean mode, which the tests below rely on.
        set ("mainmode", 1.0f);
    }

    // Sets a parameter by its id. ASSERT_GE returns from this function alone, so a misspelt id
    // marks the test as failed and skips the write, but the test itself carries on.
    void set (const char* id, float value)
    {
        const auto index = harness.processor.catalogue.indexOf (id);
        ASSERT_GE (index, 0) << id;
        harness.processor.setParamValue (index, value);
    }

    std::vector<PlayedNote> play (int blocks)
    {
        harness.play();
        harness.runBlocks (blocks);
        return playedNotes (harness.stream);
    }

    ProcessorHarness harness { 48000.0, 512 };
};
} // namespace

TEST (EuclidEngineProcessor, DefaultPatchPlaysTrackOneEverySecond)
{
    EuclidProcessor p;
    // 300 blocks are 153600 samples, 3.2 seconds, enough for the notes at 0, 48000 and 96000.
    const auto notes = p.play (300);

    ASSERT_GE (notes.size(), 3u);

    for (size_t k = 0; k < 3; ++k)
    {
        EXPECT_NEAR ((double) notes[k].on, 48000.0 * (double) k, 1.0) << k;
        EXPECT_EQ (notes[k].note, 36);
        EXPECT_EQ (notes[k].velocity, 100);
        EXPECT_EQ (notes[k].channel, 1);
        EXPECT_EQ (notes[k].off - notes[k].on, 3000) << k;
    }
}

TEST (EuclidEngineProcessor, MacroKnobModulatesTrackVelocity)
{
    EuclidProcessor p;
    p.set ("euclid_trk1_velo", 0.25f);
    p.set ("euclid_trk1_velo_modsrc1", 5.0f);
    p.set ("euclid_trk1_velo_moddep1", 1.0f);
    // Set before playing starts, so that the first note already carries the modulation.
    p.set ("macro_knob1", 0.75f);
    const auto notes = p.play (100);

    ASSERT_FALSE (notes.empty());
    EXPECT_EQ (notes[0].velocity, 95);
}

TEST (EuclidEngineProcessor, MacroButtonModulatesTrackPitch)
{
    EuclidProcessor p;
    p.set ("euclid_trk1_ptch", 36.0f);
    p.set ("euclid_trk1_ptch_modsrc1", 9.0f);
    p.set ("euclid_trk1_ptch_moddep1", 1.0f);
    p.set ("macro_button1", 1.0f);
    const auto notes = p.play (100);

    ASSERT_FALSE (notes.empty());
    // The button at full depth adds 12 semitones: 36 + 12.
    EXPECT_EQ (notes[0].note, 48);
}

// A seeded host session: play, stop, jumps, loops, tempo changes, switches
// between the modes and pattern edits while playing must leave no note hanging.
TEST (EuclidEngineProcessor, RandomSessionLeavesNoHangingNotes)
{
    for (const int seed : { 1, 2, 3 })
    {
        EuclidProcessor p;
        // A reference to the play head's own position info, so edits made below are there for the
        // next block.
        auto& info = p.harness.playHead.info;
        // Fixed seeds make a failing session repeatable; the seed is printed with the report.
        juce::Random random (seed);
        p.set ("euclid_trk2_onoff", 1.0f);
        p.set ("euclid_trk2_pulse", 4.0f);
        p.set ("euclid_trk3_onoff", 1.0f);
        p.set ("euclid_trk3_spd", 100.0f);
        p.set ("euclid_trk1_gate", 0.9f);
        p.set ("euclid_clock", 8.0f);
        p.harness.play();

        for (int block = 0; block < 2500; ++block)
        {
            // 13 of the 60 values do something, so most blocks just play on and notes can sound
            // between events.
            switch (random.nextInt (60))
            {
                case 0: p.harness.stop(); break;
                case 1: p.harness.play (random.nextDouble() * 32.0); break;
                case 2: info.setPpqPosition (random.nextDouble() * 64.0); break;
                case 3:
                    info.setIsLooping (true);
                    // The loop starts at beat 4 and ends between beat 5 and beat 12.
                    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 4.0, 4.0 + 1.0 + random.nextInt (8) });
                    break;
                case 4: info.setIsLooping (false); break;
                case 5: info.setBpm (60.0 + random.nextInt (140)); break;
                case 6: p.set ("mainmode", (float) random.nextInt (2)); break;
                case 7: p.set ("euclid_trk1_steps", (float) random.nextInt (32)); break;
                case 8: p.set ("euclid_trk1_pulse", (float) random.nextInt (32)); break;
                case 9: p.set ("euclid_trk2_rot", (float) random.nextInt (32)); break;
                case 10: p.set ("euclid_global_reset", (float) random.nextInt (6)); break;
                case 11: p.set ("euclid_restart", 1.0f); break;
                case 12: p.set ("euclid_trk4_onoff", (float) random.nextInt (2)); break;
                default: break;
            }

            p.harness.runBlock();
        }

        p.harness.stop();
        // About 4.3 seconds of stopped transport give note-offs still pending time to come out
        // before the pairing is checked.
        p.harness.runBlocks (400);
        const auto report = NotePairing::check (p.harness.stream);
        EXPECT_TRUE (report.allPaired()) << "seed " << seed << "\n" << report.describe();
        // An empty stream would pass the pairing check without proving anything.
        EXPECT_FALSE (playedNotes (p.harness.stream).empty());
    }
}
