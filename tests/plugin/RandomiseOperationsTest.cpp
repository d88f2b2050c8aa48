/*
 * Checks which values the randomise operations write and, just as much, which they leave alone.
 * Grid and chainer results are read from snapshot nodes of the state tree and compared with the
 * processor's own records, while Euclid results are read from parameters. The operations look up
 * track, snapshot and size when they are called, so those parameters are set first. Cells are
 * filled beforehand with a value no draw can give, which shows afterwards what was written, and
 * fixed seeds through randomSeedSource make the tests for exact extremes repeatable.
 */
#include "plugin/StateTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using StateTestSupport::chainerSnapshot;
using StateTestSupport::gridSnapshot;
using StateTestSupport::names;

// Track, block, code and step all count from 0; the last three are folded into one index within
// the track's row of property names.
const juce::Identifier& stepName (int track, int block, int code, int step)
{
    return names().gridProperty[(size_t) track][(size_t) StateTreeNames::gridStepIndex (block, code, step)];
}

// ASSERT_GE returns from this helper alone, so an unknown id is reported and skipped while the
// calling test carries on.
void setParameterValue (Lvqsx2AudioProcessor& processor, const juce::String& id, float value)
{
    const auto index = processor.catalogue.indexOf (id);
    ASSERT_GE (index, 0) << id;
    processor.setParamValue (index, value);
}

float param (Lvqsx2AudioProcessor& processor, const juce::String& id)
{
    return processor.getParamValue (processor.catalogue.indexOf (id));
}

juce::String treeText (Lvqsx2AudioProcessor& processor)
{
    return processor.mainTree.toXmlString();
}

// Marks a cell as not written. It has to stay outside what an operation can draw, or a fresh value
// would pass for an old one.
constexpr int sentinel = 77;
} // namespace

// With the full range the values spread over the page's range, the top value
// of a unipolar page never reached; with a smaller range each value stays
// near its current one, a bipolar value counting half of its place.
TEST (RandomiseOperations, StepSliderValuesStayInTheirRanges)
{
    struct Case
    {
        int page;
        int code;
        double range;
        double current;
        int lowest;
        int highest;
    };

    // The full range stops at 126 for velocity because the draw stays below its upper end, while a
    // range capped at 1 can land on 127 itself. The lower end of that row is 127 x (100 / 127 -
    // 0.25) = 68.25, read as 68.
    const Case cases[] {
        { 0, StateTreeNames::velocityCode,    1.0,  100.0, 0,   126 },
        { 1, StateTreeNames::gateCode,        1.0,  50.0,  0,   99 },
        { 2, StateTreeNames::pitchCode,       1.0,  0.0,   -24, 23 },
        { 3, StateTreeNames::probabilityCode, 1.0,  100.0, 0,   99 },
        { 4, StateTreeNames::shiftCode,       1.0,  0.0,   -100, 99 },
        { 5, StateTreeNames::rollCode,        1.0,  0.0,   0,   6 },
        { 2, StateTreeNames::pitchCode,       0.25, 10.0,  -1,  10 },  // 24 x (10 / 48 -+ 0.25)
        { 0, StateTreeNames::velocityCode,    0.25, 100.0, 68,  127 }, // 127 x (100 / 127 -+ 0.25), capped at 1
        { 5, StateTreeNames::rollCode,        0.5,  0.0,   0,   3 },
    };

    Lvqsx2AudioProcessor processor;
    // The selected track 2 is "trk3", its snapshot is 4, and size 7 covers all eight steps of the
    // first block, so node (2, 4) is the one that changes.
    setParameterValue (processor, "trksel", 2.0f);
    setParameterValue (processor, "trk3_snap", 4.0f);
    setParameterValue (processor, "trk3_size1", 7.0f);

    for (const auto& c : cases)
    {
        setParameterValue (processor, "trk3_stepparam", (float) c.page);
        processor.mainTree.setProperty (names().stepSliderRandomRange, c.range, nullptr);

        std::set<int> seen;
        // Starting the seeds anew for every case keeps a row's result independent of the rows
        // before it. 300 runs of eight steps give 2400 draws to reach both ends.
        juce::Random seeds (20240611);

        for (int run = 0; run < 300; ++run)
        {
            const auto seed = seeds.nextInt64();
            auto node = gridSnapshot (processor, 2, 4);

            // A narrow range is centred on the current value, so the steps are put back before
            // each run; otherwise the values would wander away from the expected limits.
            for (int i = 0; i < 8; ++i)
                node.setProperty (stepName (2, 0, c.code, i), c.current, nullptr);

            processor.randomSeedSource = [seed] { return seed; };
            processor.randomizeStepSliders();

            for (int i = 0; i < 8; ++i)
            {
                const auto value = node.getProperty (stepName (2, 0, c.code, i));
                // The values must be stored as doubles, not integers, though they are compared
                // here as whole numbers.
                EXPECT_TRUE (value.isDouble());
                seen.insert ((int) (double) value);
            }
        }

        // The set is sorted, so its first and last elements are the extremes. Both must be met
        // exactly: a range too narrow fails as well as one too wide.
        EXPECT_EQ (*seen.begin(), c.lowest) << "page " << c.page << " range " << c.range;
        EXPECT_EQ (*seen.rbegin(), c.highest) << "page " << c.page << " range " << c.range;
    }
}

// A size of n covers steps 0 to n, so size 0 leaves seven steps of the first block alone and size
// 7 rewrites the whole second block. The mark 1000 lies far above any velocity.
TEST (RandomiseOperations, StepSlidersWriteOnlyTheStepsInsideEachBlocksSize)
{
    Lvqsx2AudioProcessor processor;
    setParameterValue (processor, "trk1_size1", 0.0f);
    setParameterValue (processor, "trk1_size2", 7.0f);
    auto node = gridSnapshot (processor, 0, 0);

    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 8; ++i)
            node.setProperty (stepName (0, b, StateTreeNames::velocityCode, i), 1000.0, nullptr);

    const auto untouchedSnapshot = gridSnapshot (processor, 0, 1).toXmlString();
    processor.randomizeStepSliders();

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ ((double) node.getProperty (stepName (0, 0, StateTreeNames::velocityCode, i)) == 1000.0, i > 0) << i;
        EXPECT_LT ((double) node.getProperty (stepName (0, 1, StateTreeNames::velocityCode, i)), 127.0) << i;
    }

    EXPECT_EQ (gridSnapshot (processor, 0, 1).toXmlString(), untouchedSnapshot);

    // The tree listener carries what was written into the selected snapshot's record.
    const auto& block = processor.gridData.tracks[0].snapshots[0].blocks[1];

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (block.velocity[(size_t) i], (float) (double) node.getProperty (stepName (0, 1, StateTreeNames::velocityCode, i)));
}

TEST (RandomiseOperations, GridBlockAndTrackSetOnlyTheirStepsOnFlags)
{
    Lvqsx2AudioProcessor processor;
    setParameterValue (processor, "trk4_snap", 6.0f);
    setParameterValue (processor, "trk4_size3", 0.0f);
    setParameterValue (processor, "trk4_size5", 7.0f);

    // Called before each operation, so that writes of the previous one are not counted for the
    // next.
    const auto fillWithSentinel = [&]
    {
        auto node = gridSnapshot (processor, 3, 6);

        for (int b = 0; b < 8; ++b)
            for (int i = 0; i < 8; ++i)
                node.setProperty (stepName (3, b, StateTreeNames::stepOnCode, i), sentinel, nullptr);
    };

    const auto written = [&] (int block, int step)
    {
        const auto value = (int) gridSnapshot (processor, 3, 6).getProperty (stepName (3, block, StateTreeNames::stepOnCode, step));
        return value != sentinel;
    };

    fillWithSentinel();
    const auto otherSnapshot = gridSnapshot (processor, 3, 0).toXmlString();
    processor.randomizeGridBlock (3, 2);

    // "trk4_size3" belongs to block 2 and is 0, so a single cell of the 64 may change.
    for (int b = 0; b < 8; ++b)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (written (b, i), b == 2 && i == 0) << b << "/" << i;

    fillWithSentinel();
    processor.randomizeGridBlock (3, 4);

    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE (written (4, i)) << "size 7 randomises all eight steps";

    fillWithSentinel();
    processor.randomizeGridTrack (3);

    for (int b = 0; b < 8; ++b)
    {
        // Two sizes were set above; the others keep their defaults and are read back, so the test
        // does not depend on what those are.
        const auto size = (int) param (processor, "trk4_size" + juce::String (b + 1));

        for (int i = 0; i < 8; ++i)
        {
            EXPECT_EQ (written (b, i), i <= size) << b << "/" << i;

            // Cells still holding the mark are left out, since they say nothing about the draw. In
            // the written ones a stored number above 0 must match a step that is on in the record.
            if (written (b, i))
            {
                EXPECT_EQ ((bool) processor.gridData.tracks[3].snapshots[6].blocks[(size_t) b].stepOn[(size_t) i],
                           (int) gridSnapshot (processor, 3, 6).getProperty (stepName (3, b, StateTreeNames::stepOnCode, i)) > 0);
            }
        }
    }

    EXPECT_EQ (gridSnapshot (processor, 3, 0).toXmlString(), otherSnapshot);
}

// The chain length is the size plus 2: size 0 draws two entries and size 126 all 128. The snapshot
// numbers beside the blocks are set to 5 and must survive.
TEST (RandomiseOperations, ChainerDrawsBlocksForItsLengthOnly)
{
    Lvqsx2AudioProcessor processor;
    setParameterValue (processor, "chner6_snap", 3.0f);
    setParameterValue (processor, "chner6_size", 0.0f);
    auto node = chainerSnapshot (processor, 5, 3);
    const auto& property = names().chainerProperty[5];

    for (int n = 0; n < 128; ++n)
    {
        node.setProperty (property[(size_t) StateTreeNames::chainerStepBlockIndex (n)], sentinel, nullptr);
        node.setProperty (property[(size_t) StateTreeNames::chainerStepSnapIndex (n)], 5, nullptr);
    }

    processor.randomizeChainer (5);

    for (int n = 0; n < 128; ++n)
    {
        const auto block = (int) node.getProperty (property[(size_t) StateTreeNames::chainerStepBlockIndex (n)]);
        EXPECT_EQ (block != sentinel, n < 2) << n;
        EXPECT_EQ ((int) node.getProperty (property[(size_t) StateTreeNames::chainerStepSnapIndex (n)]), 5);

        if (n < 2)
        {
            EXPECT_TRUE (juce::isPositiveAndBelow (block, 8));
            EXPECT_EQ ((int) processor.chainerData.chainers[5].snapshots[3].stepBlock[(size_t) n], block);
        }
    }

    // Over many draws every block turns up.
    setParameterValue (processor, "chner6_size", 126.0f);
    // No seed is given here. With even draws the chance that 128 of them miss one of the eight
    // blocks is about 3 in ten million. The exact set also shows that no mark is left from the
    // first part.
    processor.randomizeChainer (5);
    std::set<int> blocks;

    for (int n = 0; n < 128; ++n)
        blocks.insert ((int) node.getProperty (property[(size_t) StateTreeNames::chainerStepBlockIndex (n)]));

    EXPECT_EQ (blocks, (std::set<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
}

// The stored maximum is held to 1 to 32 and the highest steps value is one less: 5 gives 4, 1000
// gives 31, and 0, -3 and "junk" all end at 0.
TEST (RandomiseOperations, EuclidTrackRangeIsLimitedBeforeItIsDrawnFrom)
{
    struct Case
    {
        juce::var storedMax; // void: no property
        int expectedHighestSteps;
    };

    const Case cases[] {
        { 1, 0 },
        { 5, 4 },
        { {}, 31 },   // missing behaves as 32
        { 0, 0 },     // would make the generator draw from an empty range
        { -3, 0 },
        { 1000, 31 },
        { "junk", 0 },
    };

    Lvqsx2AudioProcessor processor;
    const auto& rangeName = names().randomRangeMax[6];

    for (const auto& c : cases)
    {
        if (c.storedMax.isVoid())
            processor.mainTree.removeProperty (rangeName, nullptr);
        else
            processor.mainTree.setProperty (rangeName, c.storedMax, nullptr);

        int highestSteps = -1;
        juce::Random seeds (777);

        // 400 runs make it very likely that the highest of 32 values turns up, and the fixed seeds
        // give the same outcome on each execution.
        for (int run = 0; run < 400; ++run)
        {
            const auto seed = seeds.nextInt64();
            processor.randomSeedSource = [seed] { return seed; };
            processor.randomizeEuclidTrack (6);

            const auto steps = (int) param (processor, "euclid_trk7_steps");
            // Pulses and rotation are drawn within the steps just chosen, so neither may exceed
            // them, whatever the maximum.
            EXPECT_LE ((int) param (processor, "euclid_trk7_pulse"), steps);
            EXPECT_LE ((int) param (processor, "euclid_trk7_rot"), steps);
            highestSteps = juce::jmax (highestSteps, steps);
        }

        EXPECT_EQ (highestSteps, c.expectedHighestSteps) << c.storedMax.toString();
    }
}

TEST (RandomiseOperations, ReseedsFromTheSystemUnlessASeedIsGiven)
{
    Lvqsx2AudioProcessor processor;
    // The full 128 entries make two equal unseeded results practically impossible.
    setParameterValue (processor, "chner1_size", 126.0f);

    const auto run = [&]
    {
        processor.randomizeChainer (0);
        return chainerSnapshot (processor, 0, 0).toXmlString();
    };

    EXPECT_NE (run(), run());

    // Both runs match because the source is asked again for each operation. A generator seeded
    // once and then continued would give a different second result.
    processor.randomSeedSource = [] { return (juce::int64) 42; };
    EXPECT_EQ (run(), run());
}

TEST (RandomiseOperations, IndicesOutsideTheUnitsChangeNothing)
{
    Lvqsx2AudioProcessor processor;
    const auto tree = treeText (processor);
    const auto steps = param (processor, "euclid_trk1_steps");

    // Covers a negative index, the first one past the eight units and one far outside.
    for (const auto bad : { -1, 8, 1000 })
    {
        processor.randomizeChainer (bad);
        processor.randomizeGridTrack (bad);
        processor.randomizeGridBlock (bad, 0);
        processor.randomizeGridBlock (0, bad);
        processor.randomizeEuclidTrack (bad);
    }

    EXPECT_EQ (treeText (processor), tree);
    // The Euclid operation sets parameters, so the tree text alone might not show a change. Track
    // 1 is where an index wrongly pulled up to 0 would land.
    EXPECT_EQ (param (processor, "euclid_trk1_steps"), steps);
}
