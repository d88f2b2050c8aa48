/*
 * Sends the chainer model text identifiers with float values through setParam, or writes its
 * fields directly, then reads the fields back to check where a value landed and how it was
 * limited. The fixture builds a model and fills its lookup tables before a test body runs. Tests
 * that look for side effects flatten the model with allFields before and after and compare the
 * lists. The play step takes its own path: setPlayStep stores it, and publishDisplayValues later
 * carries it into the playStep value.
 */
#include "model/Qsx2GridModeChainerData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace
{
/** Every stored field of the model in a fixed order, to see that a change
    touched nothing else. */
std::vector<int> allFields (const Qsx2GridModeChainerData& model)
{
    // The walk order is fixed, so two lists from one model line up entry by entry. playStep is
    // left out, so comparing lists says nothing about it.
    std::vector<int> fields;

    for (const auto& chainer : model.chainers)
    {
        fields.push_back (chainer.snap);
        fields.push_back (chainer.speedChanged ? 1 : 0);

        for (const auto& snapshot : chainer.snapshots)
        {
            fields.insert (fields.end(), { (int) snapshot.dir, (int) snapshot.size, (int) snapshot.speed });

            for (size_t n = 0; n < ChainerSnapshotRecord::numSteps; ++n)
                fields.insert (fields.end(), { (int) snapshot.stepBlock[n], (int) snapshot.stepSnap[n] });
        }
    }

    return fields;
}

struct ChainerModelTest : public ::testing::Test
{
    ChainerModelTest()
    {
        model.initParamKeys();
    }

    Qsx2GridModeChainerData model;
};
} // namespace

TEST_F (ChainerModelTest, ConstructionHoldsTheInitialValues)
{
    for (const auto& chainer : model.chainers)
    {
        EXPECT_EQ ((int) chainer.snap, 0);
        EXPECT_FALSE (chainer.speedChanged);
        EXPECT_TRUE (chainer.playStep.getValue().isVoid());

        for (const auto& snapshot : chainer.snapshots)
        {
            EXPECT_EQ ((int) snapshot.dir, 0);
            EXPECT_EQ ((int) snapshot.size, 2);
            EXPECT_EQ ((int) snapshot.speed, 2);
            // The stored size is two less than the length in steps: 2 gives 4 here, and 0 gives
            // the shortest chainer of 2.
            EXPECT_EQ (snapshot.getLength(), 4);

            for (int n = 0; n < ChainerSnapshotRecord::numSteps; ++n)
            {
                // Initially the steps repeat blocks 0 to 3, so step index 5 names block 5 % 4 = 1.
                // ASSERT ends the test at the first mismatch instead of printing a failure per
                // step.
                ASSERT_EQ ((int) snapshot.stepBlock[(size_t) n], n % 4) << n;
                ASSERT_EQ ((int) snapshot.stepSnap[(size_t) n], 0) << n;
            }
        }
    }

    EXPECT_FALSE (model.handleParam ("chner1_dir", 3.0f)) << "the chainer model takes values through setParam only";
    EXPECT_EQ ((int) model.chainers[0].snapshots[0].dir, 0);
}

TEST_F (ChainerModelTest, IdentifiersSetTheirFieldInTheSelectedSnapshot)
{
    // Chainer 0 selects snapshot 5, chainer 2 snapshot 7, and chainer 3 wraps to 0. With a
    // different selection per chainer, a value written to the wrong place misses the field being
    // read.
    for (int c = 0; c < Qsx2GridModeChainerData::numChainers; ++c)
        model.chainers[(size_t) c].snap = (c + 5) % 8;

    const auto snap = [this] (int chainer) -> auto& { return model.chainers[(size_t) chainer].snapshots[(size_t) ((chainer + 5) % 8)]; };

    struct Case
    {
        const char* id;
        float value;
        std::function<int()> field;
        int expected;
    };

    // Chainer and step numbers count from 1, so c2_sbk128 reaches step index 127 of chainer index
    // 1. Fractions are cut off: 15.9 gives 15. In the chner form, 9 and 0 fall to the last and
    // first chainer. The snap row changes the selection of chainer index 3, so a later row for
    // that chainer could no longer read its field through snap (3).
    const Case cases[] {
        { "chner3_spd", 4.0f, [&] { return (int) snap (2).speed; }, 4 },
        { "chner3_dir", 5.0f, [&] { return (int) snap (2).dir; }, 5 },
        { "chner1_size", 126.0f, [&] { return (int) snap (0).size; }, 126 },
        { "chner8_size", 15.9f, [&] { return (int) snap (7).size; }, 15 },
        { "chner9_dir", 3.0f, [&] { return (int) snap (7).dir; }, 3 },
        { "chner0_dir", 1.0f, [&] { return (int) snap (0).dir; }, 1 },
        { "c2_sbk128", 7.0f, [&] { return (int) snap (1).stepBlock[127]; }, 7 },
        { "c2_ssp1", 3.0f, [&] { return (int) snap (1).stepSnap[0]; }, 3 },
        { "c8_sbk1", 6.0f, [&] { return (int) snap (7).stepBlock[0]; }, 6 },
        { "c5_ssp64", 8.0f, [&] { return (int) snap (4).stepSnap[63]; }, 8 },
        { "c1_sbk10", 5.5f, [&] { return (int) snap (0).stepBlock[9]; }, 5 },
        { "chner4_snap", 6.0f, [&] { return (int) model.chainers[3].snap; }, 6 },
    };

    for (const auto& c : cases)
    {
        model.setParam (c.id, c.value);
        EXPECT_EQ (c.field(), c.expected) << c.id << " " << c.value;
    }
}

TEST_F (ChainerModelTest, OnlyASpeedChangeRaisesSpeedChanged)
{
    auto& chainer = model.chainers[2];
    chainer.snap = 5;

    model.setParam ("chner3_dir", 2.0f);
    model.setParam ("chner3_size", 7.0f);
    model.setParam ("c3_sbk1", 1.0f);
    EXPECT_FALSE (chainer.speedChanged);

    // Taken after the three edits above, so the list already contains them.
    const auto before = allFields (model);
    model.setParam ("chner3_spd", 4.0f);

    EXPECT_EQ ((int) chainer.snapshots[5].speed, 4);
    // exchange reads the flag and lowers it in one step. This and putting the speed back to its
    // initial 2 are both needed before the model can match the earlier list.
    EXPECT_TRUE (chainer.speedChanged.exchange (false));
    chainer.snapshots[5].speed = 2;
    EXPECT_EQ (allFields (model), before) << "nothing else changed";
}

TEST_F (ChainerModelTest, StepPropertyFollowsTheSelectedSnapshot)
{
    model.setParam ("c4_sbk2", 7.0f);
    model.setParam ("chner4_snap", 3.0f);
    // The identifier is the same as before, but snapshot 3 is now selected, so the 6 goes there
    // and the 7 in snapshot 0 stays.
    model.setParam ("c4_sbk2", 6.0f);
    model.setParam ("c4_ssp2", 2.0f);

    const auto& chainer = model.chainers[3];
    EXPECT_EQ ((int) chainer.snapshots[0].stepBlock[1], 7);
    EXPECT_EQ ((int) chainer.snapshots[0].stepSnap[1], 0);
    EXPECT_EQ ((int) chainer.snapshots[3].stepBlock[1], 6);
    EXPECT_EQ ((int) chainer.snapshots[3].stepSnap[1], 2);
}

TEST_F (ChainerModelTest, UnknownAndOutOfRangeIdentifiersChangeNothing)
{
    const auto before = allFields (model);

    // Covers bad chainer and step numbers, unknown or cut-off suffixes, a capital letter and a
    // two-digit chainer number. The two forms differ: chner9_dir falls to the last chainer, while
    // c9_sbk1 is dropped.
    for (const auto* id : { "c0_sbk1", "c9_sbk1", "c9_ssp128", "c1_sbk0", "c1_sbk129", "c1_ssp0", "c1_ssp200",
                            "c1_dir1", "c1_spd1", "c1_sxx1", "c1_dr", "c1_sd", "c1_sz", "c1_sbk", "chnersel",
                            "chner1_sbk", "chner1_speed", "chner1_", "chner1_Dir", "chner10_dir", "trk1_snap", "" })
    {
        model.setParam (id, 5.0f);
        EXPECT_EQ (allFields (model), before) << id;
        EXPECT_FALSE (model.handleParam (id, 5.0f)) << id;
    }
}

TEST_F (ChainerModelTest, InitParamKeysAgainGivesTheSameTables)
{
    model.initParamKeys();

    EXPECT_EQ (model.suffixCases.size(), 6);
    EXPECT_EQ (model.suffixCases["ssp"], 6);
    EXPECT_EQ (model.prefixCases.size(), 1);
    EXPECT_EQ (model.prefixCases["ch"], 1);

    model.setParam ("c1_ssp128", 4.0f);
    EXPECT_EQ ((int) model.chainers[0].snapshots[0].stepSnap[127], 4);
}

TEST_F (ChainerModelTest, NonFiniteValuesCountAsTheDefault)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    auto& chainer = model.chainers[0];
    auto& snapshot = chainer.snapshots[0];

    // Moves the five fields off their defaults first. 4 differs from 0, 1 and 2, so a default read
    // later shows that the non-finite value was acted on and not ignored.
    for (const auto* id : { "chner1_dir", "chner1_spd", "chner1_size", "c1_sbk6", "c1_ssp6" })
        model.setParam (id, 4.0f);

    // The speed of 4 raised the flag. Lowering it lets the check below show that an infinite speed
    // raises it as well.
    chainer.speedChanged = false;

    model.setParam ("chner1_dir", nan);
    model.setParam ("chner1_spd", inf);
    model.setParam ("chner1_size", -inf);
    model.setParam ("c1_sbk6", nan);
    model.setParam ("c1_ssp6", nan);

    EXPECT_EQ ((int) snapshot.dir, 0);
    EXPECT_EQ ((int) snapshot.speed, 2);
    EXPECT_TRUE (chainer.speedChanged);
    EXPECT_EQ ((int) snapshot.size, 2);
    EXPECT_EQ ((int) snapshot.stepBlock[5], 1) << "the block a sixth step names by default";
    EXPECT_EQ ((int) snapshot.stepSnap[5], 0);

    model.setParam ("chner1_snap", 4.0f);
    model.setParam ("chner1_snap", nan);
    EXPECT_EQ ((int) chainer.snap, 0);
}

TEST_F (ChainerModelTest, IndicesStayInTheirRangesWhateverIsStored)
{
    auto& chainer = model.chainers[1];

    // 8 is one past the last snapshot and is held to 7. The step written next lands in
    // snapshots[7], so the limited index is the one in use.
    model.setParam ("chner2_snap", 8.0f);
    EXPECT_EQ ((int) chainer.snap, 7);
    model.setParam ("c2_sbk1", 3.0f);
    EXPECT_EQ ((int) chainer.snapshots[7].stepBlock[0], 3);
    model.setParam ("chner2_snap", 0.0f);

    auto& snapshot = chainer.snapshots[0];

    struct Case
    {
        const char* id;
        float value;
        std::function<int()> field;
        int expected;
    };

    // Each -1 row follows a row that left its field above 0, so the 0 must come from that write.
    // 3.0e10 lies outside a 32-bit int, where a plain cast from float would be undefined; it has
    // to end at 126, just as 127 does.
    const Case cases[] {
        { "chner2_dir", 6.0f, [&] { return (int) snapshot.dir; }, 5 },
        { "chner2_dir", -1.0f, [&] { return (int) snapshot.dir; }, 0 },
        { "chner2_spd", 5.0f, [&] { return (int) snapshot.speed; }, 4 },
        { "chner2_spd", -1.0f, [&] { return (int) snapshot.speed; }, 0 },
        { "chner2_size", 127.0f, [&] { return (int) snapshot.size; }, 126 },
        { "chner2_size", 3.0e10f, [&] { return (int) snapshot.size; }, 126 },
        { "chner2_size", -1.0f, [&] { return (int) snapshot.size; }, 0 },
        { "c2_sbk5", 8.0f, [&] { return (int) snapshot.stepBlock[4]; }, 8 },
        { "c2_sbk5", 9.0f, [&] { return (int) snapshot.stepBlock[4]; }, 8 },
        { "c2_sbk5", -1.0f, [&] { return (int) snapshot.stepBlock[4]; }, 0 },
        { "c2_ssp5", 9.0f, [&] { return (int) snapshot.stepSnap[4]; }, 8 },
        { "c2_ssp5", -1.0f, [&] { return (int) snapshot.stepSnap[4]; }, 0 },
    };

    for (const auto& c : cases)
    {
        model.setParam (c.id, c.value);
        EXPECT_EQ (c.field(), c.expected) << c.id << " " << c.value;
    }

    // Direct writes, as the tree reader, the randomiser and the note-map
    // dispatcher make them, are held to the same ranges.
    chainer.snap = -2;
    snapshot.size = -1;
    snapshot.speed = 12;
    snapshot.dir = 99;
    snapshot.stepBlock[127] = 1000;
    snapshot.stepSnap[127] = -5;

    EXPECT_EQ ((int) chainer.snap, 0);
    EXPECT_EQ ((int) snapshot.speed, 4);
    EXPECT_EQ ((int) snapshot.dir, 5);
    EXPECT_EQ ((int) snapshot.stepBlock[127], ChainerSnapshotRecord::noBlock);
    EXPECT_EQ ((int) snapshot.stepSnap[127], 0);

    // A stored size of -1 would give a one-step chainer, whose ping-pong
    // cycle 2 * length - 2 would be zero.
    EXPECT_EQ ((int) snapshot.size, 0);
    EXPECT_EQ (snapshot.getLength(), 2);
    EXPECT_GE (2 * snapshot.getLength() - 2, 2);

    // 500 is held to 126, and 126 + 2 is the full numSteps.
    snapshot.size = 500;
    EXPECT_EQ (snapshot.getLength(), ChainerSnapshotRecord::numSteps);
}

TEST_F (ChainerModelTest, SnapshotCopyCarriesEveryField)
{
    auto& source = model.chainers[0].snapshots[1];
    // The values differ from what the target holds initially, such as speed 0 against 2 and block
    // 6 against 100 % 4 = 0, so a field left out of the copy would show.
    source.dir = 3;
    source.size = 40;
    source.speed = 0;
    source.stepBlock[100] = 6;
    source.stepSnap[100] = 8;

    model.chainers[2].snapshots[1] = source;

    const auto& copied = model.chainers[2].snapshots[1];
    EXPECT_EQ ((int) copied.dir, 3);
    EXPECT_EQ ((int) copied.size, 40);
    EXPECT_EQ ((int) copied.speed, 0);
    EXPECT_EQ ((int) copied.stepBlock[100], 6);
    EXPECT_EQ ((int) copied.stepSnap[100], 8);
}

TEST_F (ChainerModelTest, PlayStepReachesTheValueOnlyWhenPublished)
{
    auto& chainer = model.chainers[6];

    chainer.setPlayStep (17);
    EXPECT_TRUE (chainer.playStep.getValue().isVoid());

    model.publishDisplayValues();
    EXPECT_EQ ((int) chainer.playStep.getValue(), 17);
    EXPECT_TRUE (model.chainers[0].playStep.getValue().isVoid());

    // 300 is held to 127, the last step index, and getPlayStep already gives the limited number
    // before anything is published.
    chainer.setPlayStep (300);
    EXPECT_EQ (chainer.getPlayStep(), 127);
    model.publishDisplayValues();
    EXPECT_EQ ((int) chainer.playStep.getValue(), 127);
}
