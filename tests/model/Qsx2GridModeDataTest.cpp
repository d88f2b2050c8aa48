/*
 * Checks the grid model, whose tracks hold snapshots, whose snapshots hold blocks, and whose
 * blocks hold per-step values. Text identifiers go through setParam into the snapshot that the
 * track's snap selects, so the order of snap changes and other values decides where data lands.
 * allFields turns the stored state into one list for before-and-after comparisons. Block play
 * steps are stored by setBlockPlayStep and reach the juce::Value objects, and through them their
 * listeners, after publishDisplayValues.
 */
#include "model/Qsx2GridModeData.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
/** Every stored field of the model in a fixed order, to see that a change
    touched nothing else. */
std::vector<double> allFields (const Qsx2GridModeData& model)
{
    // double holds the float, int and bool fields of this model without rounding, so lists can be
    // compared with plain equality. The block play steps are not in the list.
    std::vector<double> fields;

    for (const auto& track : model.tracks)
    {
        fields.insert (fields.end(), { (double) (int) track.snap, (double) track.snapLink, (double) track.trackOn,
                                       (double) track.playingShownSnap, (double) (int) track.playingBlockSize });

        for (const auto& snapshot : track.snapshots)
        {
            fields.push_back ((int) snapshot.masterChainer);

            for (const auto& block : snapshot.blocks)
            {
                fields.push_back ((int) block.dir);
                fields.push_back ((int) block.size);

                for (size_t i = 0; i < GridStepGroup::numSteps; ++i)
                    fields.insert (fields.end(), { (double) block.stepOn[i], (double) block.velocity[i], (double) block.gate[i],
                                                   (double) block.pitch[i], (double) block.probability[i], (double) block.shift[i],
                                                   (double) (int) block.roll[i] });
            }
        }
    }

    return fields;
}

struct GridModelTest : public ::testing::Test
{
    GridModelTest()
    {
        model.initParamKeys();
    }

    Qsx2GridModeData model;
};
} // namespace

TEST_F (GridModelTest, ConstructionHoldsTheInitialValues)
{
    for (int t = 0; t < Qsx2GridModeData::numTracks; ++t)
    {
        const auto& track = model.tracks[(size_t) t];
        EXPECT_EQ ((int) track.snap, 0);
        EXPECT_FALSE (track.snapLink);
        EXPECT_TRUE (track.trackOn);
        EXPECT_TRUE (track.playingShownSnap);
        EXPECT_EQ ((int) track.playingBlockSize, 4);

        for (const auto& snapshot : track.snapshots)
        {
            // The initial master chainer is the track's own index, so it differs from track to
            // track, unlike the other initial values checked here.
            EXPECT_EQ ((int) snapshot.masterChainer, t);

            for (const auto& block : snapshot.blocks)
            {
                EXPECT_EQ ((int) block.dir, 0);
                EXPECT_EQ ((int) block.size, 3);

                for (size_t i = 0; i < GridStepGroup::numSteps; ++i)
                {
                    EXPECT_FALSE (block.stepOn[i]);
                    EXPECT_EQ ((float) block.velocity[i], 100.0f);
                    EXPECT_EQ ((float) block.gate[i], 50.0f);
                    EXPECT_EQ ((float) block.pitch[i], 0.0f);
                    EXPECT_EQ ((float) block.probability[i], 100.0f);
                    EXPECT_EQ ((float) block.shift[i], 0.0f);
                    EXPECT_EQ ((int) block.roll[i], 1);
                }
            }
        }

        for (const auto& value : track.blockPlayStep)
            EXPECT_TRUE (value.getValue().isVoid());
    }

    EXPECT_FALSE (model.handleParam ("trk1_snap", 3.0f)) << "the grid model takes values through setParam only";
    EXPECT_EQ ((int) model.tracks[0].snap, 0);
}

TEST_F (GridModelTest, IdentifiersSetTheirFieldInTheSelectedSnapshot)
{
    // Each track starts on a different snapshot, so a value that lands in the
    // wrong track or snapshot shows.
    for (int t = 0; t < Qsx2GridModeData::numTracks; ++t)
        model.tracks[(size_t) t].snap = 7 - t;

    // Mirrors the loop above: track 0 uses snapshot 7 and track 7 uses snapshot 0. The auto&
    // return type matters, since plain auto would hand back a copy of the whole snapshot.
    const auto snap = [this] (int track) -> auto& { return model.tracks[(size_t) track].snapshots[(size_t) (7 - track)]; };
    const auto block = [snap] (int track, int b) -> auto& { return snap (track).blocks[(size_t) b]; };

    struct Case
    {
        const char* id;
        float value;
        // Called after setParam, so it reads the field as it is at that moment. Returning double
        // lets switches, indices and fractional values share one table.
        std::function<double()> field;
        double expected;
    };

    // Track, block and step numbers count from 1, so tk3_bk2_v5 is track index 2, block index 1,
    // step index 4. A switch turns on above 0.5: 0.5 gives 0 and 0.51 gives 1. Index fields drop
    // the fraction (2.9 gives 2), while gate and shift keep it, as 12.5 and -33.25 show. trkonoff0
    // and trkonoff9 fall to the first and last track.
    const Case cases[] {
        { "trk1_masterchainer", 5.0f, [&] { return (int) snap (0).masterChainer; }, 5 },
        { "trk8_masterchainer", 0.0f, [&] { return (int) snap (7).masterChainer; }, 0 },
        { "trk5_snaplink", 0.5f, [&] { return model.tracks[4].snapLink.load(); }, 0 },
        { "trk5_snaplink", 0.51f, [&] { return model.tracks[4].snapLink.load(); }, 1 },
        { "trk1_dir1", 3.0f, [&] { return (int) block (0, 0).dir; }, 3 },
        { "trk6_dir8", 2.0f, [&] { return (int) block (5, 7).dir; }, 2 },
        { "trk1_size2", 2.9f, [&] { return (int) block (0, 1).size; }, 2 },
        { "trk8_size8", 7.0f, [&] { return (int) block (7, 7).size; }, 7 },
        { "trkonoff1", 0.0f, [&] { return model.tracks[0].trackOn.load(); }, 0 },
        { "trkonoff0", 0.0f, [&] { return model.tracks[0].trackOn.load(); }, 0 },
        { "trkonoff9", 0.0f, [&] { return model.tracks[7].trackOn.load(); }, 0 },
        { "trkonoff9", 1.0f, [&] { return model.tracks[7].trackOn.load(); }, 1 },
        { "tk3_bk2_v5", 64.0f, [&] { return block (2, 1).velocity[4].load(); }, 64 },
        { "tk1_bk1_oo1", 1.0f, [&] { return block (0, 0).stepOn[0].load(); }, 1 },
        { "tk1_bk1_oo1", 0.5f, [&] { return block (0, 0).stepOn[0].load(); }, 0 },
        { "tk2_bk8_g8", 12.5f, [&] { return block (1, 7).gate[7].load(); }, 12.5 },
        { "tk4_bk3_pc2", -12.0f, [&] { return block (3, 2).pitch[1].load(); }, -12 },
        { "tk5_bk4_p3", 40.0f, [&] { return block (4, 3).probability[2].load(); }, 40 },
        { "tk6_bk5_st4", -33.25f, [&] { return block (5, 4).shift[3].load(); }, -33.25 },
        { "tk2_bk1_r3", 2.7f, [&] { return (int) block (1, 0).roll[2]; }, 2 },
        { "tk8_bk8_r8", 8.0f, [&] { return (int) block (7, 7).roll[7]; }, 8 },
    };

    for (const auto& c : cases)
    {
        model.setParam (c.id, c.value);
        EXPECT_EQ (c.field(), c.expected) << c.id << " " << c.value;
    }
}

TEST_F (GridModelTest, StepPropertyTouchesOnlyTheSelectedSnapshot)
{
    model.tracks[2].snap = 3;
    // Taken after snap was set to 3, so the selection is part of the expected state and cannot
    // cause a difference.
    auto expected = allFields (model);

    model.setParam ("tk3_bk2_v5", 64.0f);

    EXPECT_EQ ((float) model.tracks[2].snapshots[3].blocks[1].velocity[4], 64.0f);
    // Undoes the one intended change by hand. Whatever still differs from the earlier list was
    // touched by mistake.
    model.tracks[2].snapshots[3].blocks[1].velocity[4] = GridStepGroup::defaultVelocity;
    EXPECT_EQ (allFields (model), expected);
}

TEST_F (GridModelTest, ChangingTheSnapshotRedirectsLaterValuesWithoutMovingData)
{
    model.setParam ("trk4_dir1", 1.0f);
    model.setParam ("trk4_snap", 2.0f);
    EXPECT_EQ ((int) model.tracks[3].snap, 2);
    EXPECT_EQ ((int) model.tracks[3].snapshots[0].blocks[0].dir, 1);
    // Selecting a snapshot copies nothing into it: the 1 stays in snapshot 0, and snapshot 2 keeps
    // its initial 0.
    EXPECT_EQ ((int) model.tracks[3].snapshots[2].blocks[0].dir, 0);

    model.setParam ("trk4_dir1", 3.0f);
    model.setParam ("trk4_size5", 6.0f);
    model.setParam ("tk4_bk1_oo2", 1.0f);

    const auto& old = model.tracks[3].snapshots[0].blocks;
    const auto& now = model.tracks[3].snapshots[2].blocks;
    EXPECT_EQ ((int) old[0].dir, 1);
    EXPECT_EQ ((int) now[0].dir, 3);
    EXPECT_EQ ((int) old[4].size, 3);
    EXPECT_EQ ((int) now[4].size, 6);
    EXPECT_FALSE (old[0].stepOn[1]);
    EXPECT_TRUE (now[0].stepOn[1]);
}

TEST_F (GridModelTest, UnknownAndOutOfRangeIdentifiersChangeNothing)
{
    const auto before = allFields (model);

    // Numbers outside 1 to 8 are dropped for these forms, although trkonoff0 and trkonoff9 are
    // accepted. The list also holds unknown names and step codes, identifiers without a step
    // number, a wrong capital, a two-digit step and two identifiers that the chainer model takes.
    for (const auto* id : { "trk1_size9", "trk1_dir0", "trk1_dir9", "trk1_page", "trk1_stepparam", "trk1_note",
                            "trk1_ch", "trk9_snap", "trk0_snap", "trk1_", "trk1_Snap", "trksel",
                            "tk2_bk1_x3", "tk1_bk1_dr", "tk1_bk1_sz", "tk1_mcr", "tk9_bk1_v1", "tk1_bk0_v1",
                            "tk1_bk9_v1", "tk1_bk1_v0", "tk1_bk1_v9", "tk1_bk1_v10", "tk1_bk1_oo", "tk1_bk1_", "",
                            "c1_sbk1", "chner1_dir" })
    {
        model.setParam (id, 5.0f);
        EXPECT_EQ (allFields (model), before) << id;
        EXPECT_FALSE (model.handleParam (id, 5.0f)) << id;
    }
}

TEST_F (GridModelTest, InitParamKeysAgainGivesTheSameTables)
{
    // The fixture has already filled the tables once, so these counts come from the first call and
    // are compared with those after the second.
    const auto suffixes = model.suffixCases.size();
    const auto codes = model.stepCodeCases.size();
    model.initParamKeys();

    EXPECT_EQ (model.prefixCases.size(), 17);
    EXPECT_EQ (model.suffixCases.size(), suffixes);
    EXPECT_EQ (suffixes, 19);
    EXPECT_EQ (model.stepCodeCases.size(), codes);
    // Case numbers do not simply run from 1 to the number of entries: there are 19 suffixes, yet
    // this one has case 20. A new case number cannot be taken from the table size.
    EXPECT_EQ (model.suffixCases["size8"], 20);
    EXPECT_EQ (model.stepCodeCases["r"], 7);

    model.setParam ("tk1_bk1_r1", 5.0f);
    EXPECT_EQ ((int) model.tracks[0].snapshots[0].blocks[0].roll[0], 5);
}

TEST_F (GridModelTest, NonFiniteValuesCountAsTheDefault)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    auto& track = model.tracks[2];
    auto& block = track.snapshots[0].blocks[0];

    // These values differ from the defaults, such as master chainer 6 against 2 and size 7 against
    // 3, so a default read further down shows that the non-finite value was acted on.
    model.setParam ("trk3_masterchainer", 6.0f);
    model.setParam ("trk3_size1", 7.0f);
    model.setParam ("trk3_dir1", 2.0f);
    model.setParam ("trkonoff3", 0.0f);
    model.setParam ("tk3_bk1_r1", 5.0f);
    model.setParam ("tk3_bk1_pc1", 7.0f);
    model.setParam ("tk3_bk1_oo1", 1.0f);

    model.setParam ("trk3_masterchainer", nan);
    model.setParam ("trk3_size1", inf);
    model.setParam ("trk3_dir1", -inf);
    model.setParam ("trkonoff3", nan);
    model.setParam ("tk3_bk1_r1", nan);
    model.setParam ("tk3_bk1_pc1", nan);
    model.setParam ("tk3_bk1_v1", inf);
    model.setParam ("tk3_bk1_oo1", nan);

    // The default depends on the track: trk3 has index 2, so its master chainer goes back to 2 and
    // not to 0.
    EXPECT_EQ ((int) track.snapshots[0].masterChainer, 2);
    EXPECT_EQ ((int) block.size, 3);
    EXPECT_EQ ((int) block.dir, 0);
    EXPECT_TRUE (track.trackOn);
    // A new model holds a roll of 1, but a non-finite roll gives 0. The initial value and the
    // fallback are two different numbers for this field.
    EXPECT_EQ ((int) block.roll[0], 0) << "a missing roll property means 0";
    EXPECT_EQ ((float) block.pitch[0], 0.0f);
    EXPECT_EQ ((float) block.velocity[0], 100.0f);
    EXPECT_FALSE (block.stepOn[0]);

    model.setParam ("trk3_snap", nan);
    EXPECT_EQ ((int) track.snap, 0);
}

TEST_F (GridModelTest, IndicesStayInTheirRangesWhateverIsStored)
{
    auto& track = model.tracks[0];

    // Through the parameters...
    model.setParam ("trk1_snap", 12.0f);
    EXPECT_EQ ((int) track.snap, 7);
    // Shows that the limited index is really used for addressing: with 12 held to 7, this velocity
    // lands in snapshots[7].
    model.setParam ("tk1_bk1_v1", 1.0f);
    EXPECT_EQ ((float) track.snapshots[7].blocks[0].velocity[0], 1.0f);

    model.setParam ("trk1_snap", -3.0f);
    EXPECT_EQ ((int) track.snap, 0);

    struct Case
    {
        const char* id;
        float value;
        std::function<int()> field;
        int expected;
    };

    // The selection is back at 0, so the trk1 and tk1_bk1 identifiers in the table reach this same
    // block.
    auto& block = track.snapshots[0].blocks[0];

    // Rows pair a value just above a range with one below zero. The -1 and -2 rows come after a
    // row that left the field above 0, so the 0 must come from that write. 3.0e10 does not fit a
    // 32-bit int and must still end at the upper limit of 8.
    const Case cases[] {
        { "trk1_masterchainer", 8.0f, [&] { return (int) track.snapshots[0].masterChainer; }, 7 },
        { "trk1_masterchainer", -1.0f, [&] { return (int) track.snapshots[0].masterChainer; }, 0 },
        { "trk1_dir1", 4.0f, [&] { return (int) block.dir; }, 3 },
        { "trk1_dir1", -1.0f, [&] { return (int) block.dir; }, 0 },
        { "trk1_size1", 8.0f, [&] { return (int) block.size; }, 7 },
        { "trk1_size1", -1.0f, [&] { return (int) block.size; }, 0 },
        { "tk1_bk1_r1", 9.0f, [&] { return (int) block.roll[0]; }, 8 },
        { "tk1_bk1_r1", -2.0f, [&] { return (int) block.roll[0]; }, 0 },
        { "tk1_bk1_r1", 3.0e10f, [&] { return (int) block.roll[0]; }, 8 },
    };

    for (const auto& c : cases)
    {
        model.setParam (c.id, c.value);
        EXPECT_EQ (c.field(), c.expected) << c.id << " " << c.value;
    }

    // ...and through direct writes, as the tree reader, the randomisers and
    // the note-map dispatcher make them.
    track.snap = 99;
    track.playingBlockSize = -4;
    block.size = 1000;
    block.dir = -7;
    block.roll[3] = 42;
    track.snapshots[1].masterChainer = 8;

    EXPECT_EQ ((int) track.snap, 7);
    EXPECT_EQ ((int) track.playingBlockSize, 0);
    EXPECT_EQ ((int) block.size, 7);
    // The step count is the stored size plus one, so the limited size of 7 gives 8 steps, and the
    // lowest size of 0 stands for one step.
    EXPECT_EQ (block.getNumSteps(), 8);
    EXPECT_EQ ((int) block.dir, 0);
    EXPECT_EQ ((int) block.roll[3], 8);
    EXPECT_EQ ((int) track.snapshots[1].masterChainer, 7);
}

TEST_F (GridModelTest, SnapshotAndBlockCopiesCarryEveryField)
{
    auto& source = model.tracks[1].snapshots[4];
    // 6 is neither the 1 that track index 1 starts with nor the 2 of track index 2, so finding it
    // in the copy proves it came from the source.
    source.masterChainer = 6;
    source.blocks[0].dir = 2;
    source.blocks[0].size = 5;
    source.blocks[0].stepOn[3] = true;
    source.blocks[0].velocity[3] = 87.5f;
    source.blocks[0].roll[3] = 4;

    model.tracks[2].snapshots[0] = source;
    model.tracks[5].snapshots[1].blocks[7] = source.blocks[0];

    const auto& copied = model.tracks[2].snapshots[0];
    EXPECT_EQ ((int) copied.masterChainer, 6);
    EXPECT_EQ ((int) copied.blocks[0].size, 5);

    // One block arrived inside a whole snapshot and the other was assigned by itself; both must
    // hold the same values.
    const GridStepGroup* copies[] { &copied.blocks[0], &model.tracks[5].snapshots[1].blocks[7] };

    for (const auto* block : copies)
    {
        EXPECT_EQ ((int) block->dir, 2);
        EXPECT_TRUE (block->stepOn[3]);
        EXPECT_EQ ((float) block->velocity[3], 87.5f);
        EXPECT_EQ ((int) block->roll[3], 4);
    }
}

TEST_F (GridModelTest, BlockStepsReachTheValuesOnlyWhenPublished)
{
    auto& track = model.tracks[3];

    // The engine's side, on the audio thread.
    track.setBlockPlayStep (2, 5);
    // Step 11 is held to 7, the last step index, as soon as it is stored and before publishing.
    track.setBlockPlayStep (4, 11);
    EXPECT_TRUE (track.blockPlayStep[2].getValue().isVoid());
    EXPECT_EQ (track.getBlockPlayStep (4), 7);

    model.publishDisplayValues();
    EXPECT_EQ ((int) track.blockPlayStep[2].getValue(), 5);
    EXPECT_EQ ((int) track.blockPlayStep[4].getValue(), 7);
    EXPECT_TRUE (track.blockPlayStep[0].getValue().isVoid()) << "a block that never played keeps no value";

    // -1 is a legal step here and is passed on unchanged, not raised to 0. In the next call it is
    // the block number that is limited: 9 falls to the last block, index 7.
    track.setBlockPlayStep (2, -1);
    track.setBlockPlayStep (9, 3);
    EXPECT_EQ ((int) track.blockPlayStep[2].getValue(), 5);

    model.publishDisplayValues();
    EXPECT_EQ ((int) track.blockPlayStep[2].getValue(), -1);
    EXPECT_EQ ((int) track.blockPlayStep[7].getValue(), 3);
}

TEST_F (GridModelTest, PublishingTellsTheListenersOfAChangedBlock)
{
    struct Counter : public juce::Value::Listener
    {
        void valueChanged (juce::Value&) override { ++calls; }
        int calls = 0;
    };

    Counter counter;
    auto& value = model.tracks[0].blockPlayStep[1];
    value.addListener (&counter);

    model.tracks[0].setBlockPlayStep (1, 3);
    // The second call publishes the same step 3 again. One change of the step must lead to one
    // call of the listener, however often it is published.
    model.publishDisplayValues();
    model.publishDisplayValues();

    // juce::Value calls its listeners later, from the message loop, and not while the value is
    // being set. Without running that loop the counter would stay at 0.
    EXPECT_TRUE (MessagePump::until ([&] { return counter.calls > 0; }));
    // The condition above is met by the first call, while another could still be queued. The exact
    // count is therefore checked after this.
    MessagePump::drain();
    EXPECT_EQ (counter.calls, 1);
    // The value lives in the fixture and outlasts the local counter, so it must not keep a pointer
    // to it.
    value.removeListener (&counter);
}
