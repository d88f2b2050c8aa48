#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
struct NoteOn
{
    juce::int64 sample;
    int channel;
    int note;
    int velocity;

    bool operator== (const NoteOn& other) const
    {
        return sample == other.sample && channel == other.channel && note == other.note && velocity == other.velocity;
    }
};

std::ostream& operator<< (std::ostream& os, const NoteOn& n)
{
    return os << "{" << n.sample << " ch" << n.channel << " n" << n.note << " v" << n.velocity << "}";
}

std::vector<NoteOn> noteOnsOf (const std::vector<NotePairing::TimedMessage>& stream)
{
    std::vector<NoteOn> ons;

    for (const auto& timed : stream)
        if (timed.message.isNoteOn())
            ons.push_back ({ timed.sample, timed.message.getChannel(), timed.message.getNoteNumber(), timed.message.getVelocity() });

    return ons;
}

std::vector<juce::int64> noteOffSamplesOf (const std::vector<NotePairing::TimedMessage>& stream)
{
    std::vector<juce::int64> offs;

    for (const auto& timed : stream)
        if (timed.message.isNoteOff())
            offs.push_back (timed.sample);

    return offs;
}

std::vector<juce::int64> samplesOf (const std::vector<NoteOn>& ons)
{
    std::vector<juce::int64> samples;

    for (const auto& n : ons)
        samples.push_back (n.sample);

    return samples;
}

/** A processor in grid mode at 120 BPM and 48 kHz, played offline block by
    block from the song start. Settings go in by their parameter or tree
    property names, as the editor and the host set them. */
struct GridPlay
{
    explicit GridPlay (int blockSize = 512) : harness (48000.0, blockSize) {}

    void set (const juce::String& id, float value)
    {
        auto& p = harness.processor;

        if (const auto index = p.catalogue.indexOf (id); index >= 0)
            p.setParamValue (index, value);
        else if (id.startsWith ("c"))
            p.chainerData.setParam (id, value);
        else
            p.gridData.setParam (id, value);
    }

    /** Runs until at least `samples` samples went by, in blocks of the given sizes in turn. */
    void runFor (juce::int64 samples, const std::vector<int>& sizes = {})
    {
        size_t next = 0;

        while (harness.samplePosition < samples)
        {
            const auto n = sizes.empty() ? harness.blockSize : sizes[next++ % sizes.size()];
            harness.runBlock ({}, n);
        }
    }

    std::vector<NoteOn> noteOns() const { return noteOnsOf (harness.stream); }

    ProcessorHarness harness;
    Qsx2GlobalData& global = harness.processor.globalData;
    Qsx2GridModeData& grid = harness.processor.gridData;
    Qsx2GridModeChainerData& chainers = harness.processor.chainerData;
};

constexpr juce::int64 gridBeat = 24000; // 120 BPM at 48 kHz
} // namespace

TEST (GridEngine, DefaultChainerPlaysBlockOneEveryFourBeats)
{
    GridPlay grid;
    grid.set ("tk1_bk1_oo1", 1.0f);
    grid.harness.play();
    grid.runFor (9 * gridBeat);

    const std::vector<NoteOn> expected { { 5, 1, 36, 100 }, { 4 * gridBeat + 5, 1, 36, 100 }, { 8 * gridBeat + 5, 1, 36, 100 } };
    EXPECT_EQ (grid.noteOns(), expected);

    // Gate 50 of a sixteenth (6000 samples).
    const auto offs = noteOffSamplesOf (grid.harness.stream);
    ASSERT_GE (offs.size(), 2u);
    EXPECT_EQ (offs[0], 3005);
    EXPECT_EQ (offs[1], 4 * gridBeat + 3005);
}

TEST (GridEngine, ChainerStepsStartFiveSamplesAfterTheirClockSteps)
{
    GridPlay grid;

    // The first step of each block, told apart by pitch.
    for (int b = 1; b <= 4; ++b)
    {
        grid.set ("tk1_bk" + juce::String (b) + "_oo1", 1.0f);
        grid.set ("tk1_bk" + juce::String (b) + "_pc1", (float) b);
    }

    grid.harness.play();
    grid.runFor (5 * gridBeat + 100);

    const auto ons = grid.noteOns();
    ASSERT_EQ (ons.size(), 6u);

    for (size_t k = 0; k < ons.size(); ++k)
    {
        EXPECT_EQ (ons[k].sample, (juce::int64) k * gridBeat + 5);
        EXPECT_EQ (ons[k].note, 36 + 1 + (int) (k % 4));
    }

    // The chainer shows the step now playing, the block the step of it.
    EXPECT_EQ (grid.chainers.chainers[0].getPlayStep(), 1);
    EXPECT_EQ (grid.grid.tracks[0].getBlockPlayStep (1), 0);
    EXPECT_EQ (grid.grid.tracks[0].getBlockPlayStep (0), -1);
}

TEST (GridEngine, PingPongChainersTurnAtTheirEnds)
{
    struct Case
    {
        int dir;
        std::vector<int> blocks;
    };

    const Case cases[] {
        { 2, { 0, 1, 2, 3, 2, 1, 0, 1 } },
        { 3, { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dir);
        GridPlay grid;
        grid.set ("chner1_dir", (float) c.dir);

        for (int b = 1; b <= 4; ++b)
        {
            grid.set ("tk1_bk" + juce::String (b) + "_oo1", 1.0f);
            grid.set ("tk1_bk" + juce::String (b) + "_pc1", (float) b);
        }

        grid.harness.play();
        grid.runFor ((juce::int64) c.blocks.size() * gridBeat - 600);

        std::vector<int> played;

        for (const auto& on : grid.noteOns())
            played.push_back (on.note - 37);

        EXPECT_EQ (played, c.blocks);
    }
}

TEST (GridEngine, RollRepeatsStartOneSampleEarlyWhateverTheBlockSize)
{
    // Roll 4 at gate 100 on a block of 4 steps (6000 samples each): four
    // notes of 1500 samples, each repeat one sample early, cutting the note
    // before it one sample before it starts.
    for (const auto blockSize : { 64, 512, 4096 })
    {
        SCOPED_TRACE (blockSize);
        GridPlay grid (blockSize);
        grid.set ("tk1_bk1_oo1", 1.0f);
        grid.set ("tk1_bk1_g1", 100.0f);
        grid.set ("tk1_bk1_r1", 4.0f);
        grid.harness.play();
        grid.runFor (2 * gridBeat);

        EXPECT_EQ (samplesOf (grid.noteOns()), (std::vector<juce::int64> { 5, 1504, 3003, 4502 }));
        EXPECT_EQ (noteOffSamplesOf (grid.harness.stream), (std::vector<juce::int64> { 1503, 3002, 4501, 6002 }));
    }
}

TEST (GridEngine, ANoteOutsideTheMidiRangeSilencesTheStep)
{
    struct Case
    {
        float pitch;
        bool plays;
    };

    // Track 1 plays note 36.
    for (const auto& c : { Case { 91.0f, true }, Case { 92.0f, false }, Case { -36.0f, true }, Case { -37.0f, false } })
    {
        SCOPED_TRACE (c.pitch);
        GridPlay grid;
        grid.set ("tk1_bk1_oo1", 1.0f);
        grid.set ("tk1_bk1_pc1", c.pitch);
        grid.set ("tk1_bk1_r1", 3.0f);
        grid.harness.play();
        grid.runFor (gridBeat);

        EXPECT_EQ (grid.noteOns().empty(), ! c.plays);
    }
}

TEST (GridEngine, AStepOfVelocityZeroSendsNothingAndCutsNothing)
{
    GridPlay grid;
    grid.set ("tk1_bk1_oo1", 1.0f);
    grid.set ("tk1_bk1_g1", 150.0f);
    grid.set ("tk1_bk1_oo2", 1.0f);
    grid.set ("tk1_bk1_v2", 0.0f);
    grid.set ("tk1_bk1_r2", 4.0f);
    grid.harness.play();
    grid.runFor (gridBeat);

    for (const auto& timed : grid.harness.stream)
    {
        if (timed.message.isNoteOnOrOff())
        {
            EXPECT_TRUE (timed.message.isNoteOff() || timed.message.getVelocity() > 0) << timed.sample;
        }
    }

    EXPECT_EQ (samplesOf (grid.noteOns()), (std::vector<juce::int64> { 5 }));
    EXPECT_EQ (noteOffSamplesOf (grid.harness.stream), (std::vector<juce::int64> { 5 + 9000 }));
}

TEST (GridEngine, VelocityAndGateFollowTheStep)
{
    struct Case
    {
        float velocity;
        float gate;
        int velocityByte;
        juce::int64 length;
    };

    for (const auto& c : { Case { 100.0f, 50.0f, 100, 3000 }, Case { 127.0f, 100.0f, 127, 6000 },
                           Case { 1.0f, 10.0f, 2, 600 }, Case { 63.0f, 1.0f, 64, 60 } })
    {
        SCOPED_TRACE (c.velocity);
        GridPlay grid;
        grid.set ("tk1_bk1_oo1", 1.0f);
        grid.set ("tk1_bk1_v1", c.velocity);
        grid.set ("tk1_bk1_g1", c.gate);
        grid.harness.play();
        grid.runFor (gridBeat);

        const auto ons = grid.noteOns();
        ASSERT_EQ (ons.size(), 1u);
        EXPECT_EQ (ons[0].velocity, c.velocityByte);
        EXPECT_EQ (noteOffSamplesOf (grid.harness.stream), (std::vector<juce::int64> { 5 + c.length }));
    }
}

TEST (GridEngine, BlockSizeSetsHowManyStepsShareAChainerStep)
{
    struct Case
    {
        int size;
        std::vector<juce::int64> samples;
    };

    const Case cases[] {
        { 0, { 5 } },
        { 1, { 5, 12005 } },
        { 3, { 5, 6005, 12005, 18005 } },
        { 7, { 5, 3005, 6005, 9005, 12005, 15005, 18005, 21005 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.size);
        GridPlay grid;
        grid.set ("trk1_size1", (float) c.size);

        for (int i = 1; i <= 8; ++i)
        {
            grid.set ("tk1_bk1_oo" + juce::String (i), 1.0f);
            grid.set ("tk1_bk1_g" + juce::String (i), 10.0f);
        }

        grid.harness.play();
        grid.runFor (gridBeat);

        EXPECT_EQ (samplesOf (grid.noteOns()), c.samples);
    }
}

TEST (GridEngine, AChainerStepCanSwitchTheSnapshotThatPlays)
{
    GridPlay grid;
    grid.set ("c1_ssp2", 3.0f);

    // Block 2 of snapshot 3 plays pitch 5; the selected snapshot's block 2 is silent.
    auto& block = grid.grid.tracks[0].snapshots[2].blocks[1];
    block.stepOn[0] = true;
    block.pitch[0] = 5.0f;

    grid.harness.play();
    grid.runFor (gridBeat + 512);

    EXPECT_EQ (grid.noteOns(), (std::vector<NoteOn> { { gridBeat + 5, 1, 41, 100 } }));
    EXPECT_FALSE ((bool) grid.grid.tracks[0].playingShownSnap);
    EXPECT_EQ (grid.grid.tracks[0].getBlockPlayStep (1), 0);
}

TEST (GridEngine, AChainerStepOnXPlaysNoBlockAndStopsTheOneBefore)
{
    GridPlay grid;

    // The first step of each block, told apart by pitch, held for the whole beat.
    for (int b = 1; b <= 4; ++b)
    {
        grid.set ("tk1_bk" + juce::String (b) + "_oo1", 1.0f);
        grid.set ("tk1_bk" + juce::String (b) + "_pc1", (float) b);
    }

    grid.set ("c1_sbk2", 8.0f);
    grid.harness.play();
    grid.runFor (gridBeat + 512);

    EXPECT_EQ (grid.grid.tracks[0].getBlockPlayStep (0), -1) << "block 1 shows as stopped";
    EXPECT_EQ (grid.grid.tracks[0].getBlockPlayStep (1), -1) << "block 2 never starts";

    grid.runFor (4 * gridBeat - 1000);

    const std::vector<NoteOn> expected { { 5, 1, 37, 100 }, { 2 * gridBeat + 5, 1, 39, 100 }, { 3 * gridBeat + 5, 1, 40, 100 } };
    EXPECT_EQ (grid.noteOns(), expected);
    EXPECT_EQ (noteOffSamplesOf (grid.harness.stream).size(), 3u);
}

TEST (GridEngine, MuteSoloAndTrackSwitchSilenceNotesButNotThePositions)
{
    struct Case
    {
        const char* id;
        float value;
    };

    for (const auto& c : { Case { "trk1_mute", 1.0f }, Case { "trk2_solo", 1.0f }, Case { "trkonoff1", 0.0f }, Case { "global_mute", 1.0f } })
    {
        SCOPED_TRACE (c.id);
        GridPlay grid;
        grid.set ("tk1_bk1_oo1", 1.0f);
        grid.set ("tk1_bk1_oo2", 1.0f);
        grid.set ("tk1_bk1_r1", 2.0f);
        grid.set (c.id, c.value);
        grid.harness.play();
        grid.runFor (6005 + 512);

        EXPECT_TRUE (grid.noteOns().empty());
        EXPECT_EQ (grid.grid.tracks[0].getBlockPlayStep (0), 1);
        EXPECT_EQ (grid.chainers.chainers[0].getPlayStep(), 0);
    }
}

TEST (GridEngine, ProbabilityDecidesEachStep)
{
    struct Case
    {
        float probability;
        int low;
        int high;
    };

    // 64 beats of four steps each.
    for (const auto& c : { Case { 100.0f, 256, 256 }, Case { 0.0f, 0, 0 }, Case { 50.0f, 96, 160 } })
    {
        SCOPED_TRACE (c.probability);
        GridPlay grid (4096);

        for (int b = 1; b <= 4; ++b)
        {
            for (int i = 1; i <= 4; ++i)
            {
                const auto step = "tk1_bk" + juce::String (b);
                grid.set (step + "_oo" + juce::String (i), 1.0f);
                grid.set (step + "_p" + juce::String (i), c.probability);
            }
        }

        grid.harness.play();
        grid.runFor (64 * gridBeat);

        const auto count = (int) grid.noteOns().size();
        EXPECT_GE (count, c.low);
        EXPECT_LE (count, c.high);
    }
}

TEST (GridEngine, MidiTriggerNotesGateTheGrid)
{
    // Every step of the first four blocks is on; the musician's notes come
    // in at the samples given, in host blocks of 512.
    struct Event
    {
        juce::int64 sample;
        bool on;
    };

    struct Case
    {
        int mode;
        std::vector<Event> events;
    };

    // Mode 1 follows the held note; mode 0 toggles on each note-on. The gate
    // closes 100 samples after the step at 42005, in the same host block.
    const Case cases[] {
        { 1, { { 20480, true }, { 42105, false } } },
        { 0, { { 20480, true }, { 21504, false }, { 42105, true } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        GridPlay grid;
        grid.set ("miditrig_onoff", 1.0f);
        grid.set ("miditrig_mode", (float) c.mode);

        for (int b = 1; b <= 4; ++b)
            for (int i = 1; i <= 4; ++i)
                grid.set ("tk1_bk" + juce::String (b) + "_oo" + juce::String (i), 1.0f);

        grid.harness.play();

        while (grid.harness.samplePosition < 3 * gridBeat)
        {
            juce::MidiBuffer input;
            const auto blockStart = grid.harness.samplePosition;

            for (const auto& e : c.events)
                if (e.sample >= blockStart && e.sample < blockStart + 512)
                    input.addEvent (e.on ? juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)
                                         : juce::MidiMessage::noteOff (1, 60),
                                    (int) (e.sample - blockStart));

            grid.harness.runBlock (input);
        }

        // Silent until the first note; the chainer step under way starts
        // where it stands (step 4 of block 1 by then); a step before the
        // closing event of its host block still sounds.
        std::vector<juce::int64> expected { 20485, gridBeat + 5, gridBeat + 6005, gridBeat + 12005, gridBeat + 18005 };
        std::vector<juce::int64> played;

        for (const auto& on : grid.noteOns())
            if (on.note == 36)
                played.push_back (on.sample);

        EXPECT_EQ (played, expected);

        // Closed, the gate also holds the chainer on its step.
        EXPECT_EQ (grid.chainers.chainers[0].getPlayStep(), 1);
    }
}

TEST (GridEngine, AClockStepInTheLastSixSamplesOfABlockStartsInTheNext)
{
    // A host block that ends 3 samples after the clock step at 24000: the
    // chainer step starts at sample 5 of the next block, 3 samples late, and
    // its block's later steps keep their places.
    GridPlay grid;

    for (int i = 1; i <= 4; ++i)
        grid.set ("tk1_bk2_oo" + juce::String (i), 1.0f);

    grid.harness.play();
    grid.runFor (21000, { 3000 });
    grid.harness.runBlock ({}, 3003);
    grid.runFor (2 * gridBeat, { 512 });

    EXPECT_EQ (samplesOf (grid.noteOns()), (std::vector<juce::int64> { gridBeat + 3 + 5, gridBeat + 6005, gridBeat + 12005, gridBeat + 18005 }));
}

namespace
{
/** Tracks on several chainers, speeds, block sizes, directions and
    snapshots, with swing, time shifts, rolls and tracks that share a
    channel and a note. Its steps are never closer than a host block of
    4096 samples, so only the block-boundary effects named below differ. */
void setUpBusyPattern (GridPlay& grid)
{
    grid.set ("swing", 0.3f);

    // Track 1: chainer 1 forward through blocks of sizes 3, 1, 2 and 0.
    const int sizes[] { 3, 1, 2, 0 };

    for (int b = 1; b <= 4; ++b)
    {
        const auto block = "tk1_bk" + juce::String (b);
        grid.set ("trk1_size" + juce::String (b), (float) sizes[b - 1]);
        grid.set ("trk1_dir" + juce::String (b), (float) (b % 2));

        for (int i = 1; i <= 4; ++i)
        {
            const auto step = juce::String (i);
            grid.set (block + "_oo" + step, (b + i) % 3 != 0 ? 1.0f : 0.0f);
            grid.set (block + "_pc" + step, (float) (i - b));
            grid.set (block + "_v" + step, (float) (40 + 20 * i));
            grid.set (block + "_g" + step, (float) (30 * i));
        }
    }

    grid.set ("tk1_bk1_r2", 3.0f);
    grid.set ("tk1_bk1_g2", 100.0f);
    grid.set ("tk1_bk2_st2", 20.0f);
    grid.set ("tk1_bk3_r1", 5.0f);

    // Track 2: chainer 2 in ping-pong over 6 steps, backward blocks of 5 steps, its own channel.
    grid.set ("trk2_ch", 1.0f);
    grid.set ("trk2_masterchainer", 1.0f);
    grid.set ("chner2_dir", 2.0f);
    grid.set ("chner2_size", 4.0f);

    for (int b = 1; b <= 4; ++b)
    {
        grid.set ("trk2_size" + juce::String (b), 4.0f);
        grid.set ("trk2_dir" + juce::String (b), 1.0f);

        for (int i = 1; i <= 5; ++i)
            grid.set ("tk2_bk" + juce::String (b) + "_oo" + juce::String (i), 1.0f);
    }

    // Track 3 shares chainer 1, track 1's channel and note, and swings not.
    grid.set ("trk3_note", 36.0f);
    grid.set ("trk3_masterchainer", 0.0f);
    grid.set ("trk3_swgonoff", 0.0f);

    for (int b = 1; b <= 4; ++b)
        grid.set ("tk3_bk" + juce::String (b) + "_oo" + juce::String (5 - b), 1.0f);

    // Track 4: chainer 3 at half speed; track 5: chainer 4 at double speed,
    // two-step blocks; chainer 4's second step switches to snapshot 2.
    grid.set ("chner3_spd", 1.0f);
    grid.set ("trk4_masterchainer", 2.0f);

    for (int i = 1; i <= 4; ++i)
        grid.set ("tk4_bk" + juce::String (i) + "_oo" + juce::String (i), 1.0f);

    grid.set ("chner4_spd", 3.0f);
    grid.set ("chner4_dir", 3.0f);
    grid.set ("c4_ssp2", 2.0f);
    grid.set ("trk5_masterchainer", 3.0f);

    for (int b = 0; b < 4; ++b)
    {
        for (int s = 0; s < 2; ++s)
        {
            auto& block = grid.grid.tracks[4].snapshots[(size_t) s].blocks[(size_t) b];
            block.size = 1;
            block.stepOn[0] = true;
            block.stepOn[1] = s == 1;
            block.pitch[1] = 12.0f;
            block.roll[0] = s == 1 ? 2 : 0;
        }
    }
}
} // namespace

TEST (GridEngine, PlaysTheSameWhateverTheHostBlockSize)
{
    // Equal up to the block-boundary effects the engine has by design, which
    // this pattern and these block sizes stay clear of:
    //  - a clock step that begins in the last 6 samples of a host block (or
    //    in a block of 6 samples or fewer) starts its chainer step at sample
    //    5 of the next block (checked by the test above; asserted absent here);
    //  - one block step per track and host block, and no chainer step when a
    //    host block ends in the last 2 % of a clock step (the steps here are
    //    all longer than the largest host block).
    constexpr juce::int64 length = 40 * gridBeat;

    const auto render = [] (int blockSize, const std::vector<int>& sizes)
    {
        GridPlay grid (blockSize);
        setUpBusyPattern (grid);
        grid.harness.play();
        grid.runFor (length, sizes);
        grid.harness.stop();
        grid.harness.runBlock ({}, 64);

        EXPECT_TRUE (NotePairing::check (grid.harness.stream).isClean()) << NotePairing::check (grid.harness.stream).describe();

        std::vector<NoteOn> ons;

        for (const auto& on : grid.noteOns())
            if (on.sample < length)
                ons.push_back (on);

        return ons;
    };

    const auto reference = render (64, {});
    ASSERT_GT (reference.size(), 150u);

    const std::vector<int> varying { 100, 333, 1000, 7, 4096, 2048, 64, 555, 1234, 17, 4000, 8 };

    // Every clock step (a multiple of 12000 samples here) must begin at
    // least 6 samples before the end of its host block.
    juce::int64 blockEnd = 0;

    for (size_t k = 0; blockEnd < length; ++k)
    {
        blockEnd += varying[k % varying.size()];
        ASSERT_FALSE (blockEnd % 12000 >= 1 && blockEnd % 12000 <= 6) << "pick other block sizes: " << blockEnd;
    }

    for (const auto& [blockSize, sizes] : { std::pair<int, std::vector<int>> { 512, {} },
                                            std::pair<int, std::vector<int>> { 4096, {} },
                                            std::pair<int, std::vector<int>> { 4096, varying } })
    {
        SCOPED_TRACE (sizes.empty() ? blockSize : -1);
        const auto ons = render (blockSize, sizes);
        ASSERT_EQ (ons.size(), reference.size());

        for (size_t k = 0; k < ons.size(); ++k)
            ASSERT_EQ (ons[k], reference[k]) << "note-on " << k;
    }
}

TEST (GridEngine, NoNoteHangsThroughARandomScriptOfTransportAndSettingChanges)
{
    std::mt19937 random (20261217);
    const auto pick = [&random] (int count) { return (int) (random() % (unsigned) count); };

    GridPlay grid (512);

    // Every track plays on channel 1 or 2 and notes 36 or 38; long gates and
    // rolls make notes overlap their tracks' next ones.
    for (int t = 1; t <= 8; ++t)
    {
        const auto track = juce::String (t);
        grid.set ("trk" + track + "_ch", (float) (t % 2));
        grid.set ("trk" + track + "_note", t % 3 == 0 ? 38.0f : 36.0f);
        grid.set ("trk" + track + "_masterchainer", (float) (t % 4));

        for (int s = 0; s < 2; ++s)
        {
            for (int b = 0; b < 8; ++b)
            {
                auto& block = grid.grid.tracks[(size_t) t - 1].snapshots[(size_t) s].blocks[(size_t) b];
                block.size = pick (8);
                block.dir = pick (4);

                for (int i = 0; i < 8; ++i)
                {
                    block.stepOn[(size_t) i] = pick (3) != 0;
                    block.gate[(size_t) i] = (float) (10 + pick (300));
                    block.roll[(size_t) i] = pick (3) == 0 ? pick (9) : 0;
                    block.pitch[(size_t) i] = (float) (pick (3) - 1);
                    block.probability[(size_t) i] = (float) (50 + pick (51));
                    block.shift[(size_t) i] = (float) (pick (201) - 100);
                }
            }
        }
    }

    for (int c = 1; c <= 4; ++c)
    {
        grid.set ("chner" + juce::String (c) + "_dir", (float) pick (6));
        grid.set ("chner" + juce::String (c) + "_spd", (float) (1 + pick (4)));
    }

    grid.set ("swing", 0.6f);
    grid.set ("humanize", 0.8f);

    auto& head = grid.harness.playHead.info;
    grid.harness.play();
    const int blockSizes[] { 7, 64, 100, 512, 1024, 4096 };

    for (int step = 0; step < 4000; ++step)
    {
        // Mostly playing on; every so often one move, and the switches lean towards sound.
        switch (pick (120))
        {
            case 0:
                grid.harness.stop();

                for (int k = pick (4); k >= 0; --k)
                    grid.harness.runBlock ({}, blockSizes[pick (6)]);

                grid.harness.play (pick (2) == 0 ? *head.getPpqPosition() : pick (64) * 0.25);
                break;
            case 1: head.setPpqPosition (pick (64) * 0.25); break;
            case 2:
                head.setIsLooping (pick (2) == 0);
                head.setLoopPoints (juce::AudioPlayHead::LoopPoints { 4.0, 4.0 + 1 + pick (8) });
                break;
            case 3: head.setBpm (pick (6) == 0 ? 0.0 : 40.0 + pick (260)); break;
            case 4: grid.set ("trk" + juce::String (1 + pick (8)) + "_mute", pick (4) == 0 ? 1.0f : 0.0f); break;
            case 5: grid.set ("trk" + juce::String (1 + pick (8)) + "_solo", pick (4) == 0 ? 1.0f : 0.0f); break;
            case 6: grid.set ("trkonoff" + juce::String (1 + pick (8)), pick (4) == 0 ? 0.0f : 1.0f); break;
            case 7: grid.set ("trk" + juce::String (1 + pick (8)) + "_snap", (float) pick (2)); break;
            case 8: grid.set ("chner" + juce::String (1 + pick (4)) + "_snap", (float) pick (2)); break;
            case 9: grid.set ("global_mute", pick (4) == 0 ? 1.0f : 0.0f); break;
            case 10: grid.set ("chner" + juce::String (1 + pick (4)) + "_spd", (float) pick (5)); break;
            case 11: grid.set ("mainmode", pick (4) == 0 ? 1.0f : 0.0f); break;
            case 12: grid.set ("trk" + juce::String (1 + pick (8)) + "_size" + juce::String (1 + pick (8)), (float) pick (8)); break;
            default: break;
        }

        grid.harness.runBlock ({}, blockSizes[pick (6)]);
    }

    grid.harness.stop();
    grid.harness.runBlock ({}, 64);

    const auto report = NotePairing::check (grid.harness.stream);
    EXPECT_TRUE (report.allPaired()) << report.describe();
    EXPECT_GT (grid.noteOns().size(), 1000u);
}
