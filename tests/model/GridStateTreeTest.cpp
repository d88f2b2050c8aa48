/*
 * Checks both directions between the grid and chainer records and a "maintree": properties of a
 * ValueTree are read into the records, and the records are written as attributes into an
 * XmlElement made from such a tree. gridTree and chainerTree build skeletons of bare nodes, a case
 * adds the few properties it needs, and the fixture's records or the XML are compared afterwards.
 * Reading tolerates odd text and limits numbers to their ranges; writing adds missing attributes
 * but creates no missing elements. Property names come from the shared StateTreeNames tables by
 * index, so positions here count from zero while the names count from one.
 */
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"

#include <gtest/gtest.h>

// The grid and chainer records against the grid and chainer nodes of
// "maintree": reading after a load, writing into the XML copy of a save.

namespace
{
const StateTreeNames& treeNames = StateTreeNames::get();

// Track, block and step count from zero here, and from one in the name: gridStep (0, 0,
// velocityCode, 0) is the property that the writing test finds as "tk1_bk1_v1".
const juce::Identifier& gridStep (int track, int block, int code, int step)
{
    return treeNames.gridProperty[(size_t) track][(size_t) StateTreeNames::gridStepIndex (block, code, step)];
}

/** "maintree" with the grid nodes of every track and snapshot, each holding
    only the properties a case gives it. */
juce::ValueTree gridTree()
{
    juce::ValueTree main (treeNames.mainTree);

    for (int t = 0; t < 8; ++t)
    {
        juce::ValueTree track (treeNames.trackNode[(size_t) t]);

        for (int s = 0; s < 8; ++s)
            track.appendChild (juce::ValueTree (treeNames.snapshotNode[(size_t) s]), nullptr);

        main.appendChild (track, nullptr);
    }

    return main;
}

// The chainers reuse the track and snapshot node types of the grid, but sit one level deeper,
// under a single "cte" node. That extra level is what tells a chainer's "tk1te" from a track's.
juce::ValueTree chainerTree()
{
    juce::ValueTree main (treeNames.mainTree);
    juce::ValueTree chainers (treeNames.chainerNode);

    for (int k = 0; k < 8; ++k)
    {
        juce::ValueTree chainer (treeNames.trackNode[(size_t) k]);

        for (int s = 0; s < 8; ++s)
            chainer.appendChild (juce::ValueTree (treeNames.snapshotNode[(size_t) s]), nullptr);

        chainers.appendChild (chainer, nullptr);
    }

    main.appendChild (chainers, nullptr);
    return main;
}

// Keys are set up for the grid alone because one test calls its setParam by identifier; the
// chainers are reached only through their tree functions and their fields.
struct GridTreeTest : public ::testing::Test
{
    GridTreeTest() { grid.initParamKeys(); }

    GridStepGroup& block (int t, int s, int b) { return grid.tracks[(size_t) t].snapshots[(size_t) s].blocks[(size_t) b]; }

    Qsx2GridModeData grid;
    Qsx2GridModeChainerData chainers;
};
} // namespace

TEST_F (GridTreeTest, ReadingTakesEachPropertyThroughItsText)
{
    struct Case
    {
        int code;
        juce::var stored;
        // A double holds the switch, float and integer results alike, so one table covers every
        // code.
        double expected;
    };

    // Step 4 of block 2 of snapshot 3 of track 5, one code at a time.
    const Case cases[] = {
        { StateTreeNames::stepOnCode, "2", 1 },
        { StateTreeNames::stepOnCode, "-1", 0 },
        { StateTreeNames::stepOnCode, "0.9", 0 },
        { StateTreeNames::stepOnCode, 1, 1 },
        { StateTreeNames::velocityCode, "87.5", 87.5 },
        { StateTreeNames::velocityCode, 64.0, 64.0 },
        { StateTreeNames::velocityCode, "abc", 0.0 },
        { StateTreeNames::velocityCode, "1e308", 127.0 },
        { StateTreeNames::velocityCode, "-3", 0.0 },
        { StateTreeNames::velocityCode, "nan", 100.0 },
        { StateTreeNames::velocityCode, "inf", 100.0 },
        { StateTreeNames::gateCode, "150", 100.0 },
        { StateTreeNames::pitchCode, "-30", -24.0 },
        { StateTreeNames::pitchCode, "12.5", 12.5 },
        { StateTreeNames::probabilityCode, "-inf", 100.0 },
        { StateTreeNames::shiftCode, "-250", -100.0 },
        { StateTreeNames::rollCode, "3.7", 3 },
        { StateTreeNames::rollCode, "  7x", 7 },
        { StateTreeNames::rollCode, "99999999999", 8 },
        { StateTreeNames::rollCode, "-2", 0 },
    };

    // A finite number is limited, so "1e308" gives velocity 127, while "nan" and "inf" give the
    // default 100 and text without a number gives 0. Integers stop at the first character that
    // does not belong: "3.7" reads as 3 and "  7x" as 7. "99999999999" is too large for 32 bits
    // and still ends at the upper limit, 8.
    for (const auto& c : cases)
    {
        // The tree is new for each case but the record is not. Earlier values cannot leak through,
        // because a property absent from an existing node is read as its default.
        auto tree = gridTree();
        tree.getChild (4).getChild (2).setProperty (gridStep (4, 1, c.code, 3), c.stored, nullptr);
        grid.readFromTree (tree);

        const auto& read = block (4, 2, 1);
        // The order must match the numbering of the codes, since the code of the case picks the
        // element to compare.
        const double values[] { (double) read.stepOn[3], read.velocity[3], read.gate[3], read.pitch[3],
                                read.probability[3], read.shift[3], (double) (int) read.roll[3] };
        EXPECT_EQ (values[c.code], c.expected) << StateTreeNames::stepCodes[c.code] << " = " << c.stored.toString();
    }
}

TEST_F (GridTreeTest, AMissingPropertyGivesItsDefaultAndAMissingNodeKeepsTheRecord)
{
    // These values differ from the defaults, so that a kept field can be told from a reset one.
    block (1, 2, 0).velocity[0] = 12.0f;
    block (1, 2, 0).gate[0] = 13.0f;
    block (1, 0, 0).gate[0] = 14.0f;
    block (1, 0, 0).roll[0] = 5;
    grid.tracks[1].snapshots[0].masterChainer = 6;

    auto tree = gridTree();
    // The removal moves the next snapshot into position 2. A reader going by position would fill
    // the record from that node's defaults, which the kept 12 and 13 rule out.
    tree.getChild (1).removeChild (2, nullptr); // "sp3te" of "tk2te"
    tree.getChild (1).getChild (0).setProperty (gridStep (1, 0, StateTreeNames::velocityCode, 0), "87.5", nullptr);
    grid.readFromTree (tree);

    EXPECT_EQ ((float) block (1, 2, 0).velocity[0], 12.0f) << "snapshot 3 keeps what it had";
    EXPECT_EQ ((float) block (1, 2, 0).gate[0], 13.0f);
    EXPECT_EQ ((float) block (1, 0, 0).velocity[0], 87.5f);
    EXPECT_EQ ((float) block (1, 0, 0).gate[0], 50.0f) << "absent gate reads as its default";
    EXPECT_EQ ((int) block (1, 0, 0).roll[0], 0) << "absent roll reads as the tree's 0, not the record's initial 1";
    EXPECT_EQ ((int) grid.tracks[1].snapshots[0].masterChainer, 1) << "absent master chainer is the track's own";
}

TEST_F (GridTreeTest, IndicesFromAStateAreLimitedToTheirRanges)
{
    auto tree = gridTree();
    auto node = tree.getChild (0).getChild (0);
    node.setProperty (treeNames.gridProperty[0][0], "12", nullptr);
    node.setProperty (treeNames.gridProperty[0][(size_t) StateTreeNames::gridDirIndex (0)], "-4", nullptr);
    // This is one more than the largest 32-bit integer. If it were narrowed before being limited
    // it would turn negative and end at 0, not at 7.
    node.setProperty (treeNames.gridProperty[0][(size_t) StateTreeNames::gridSizeIndex (0)], "2147483648", nullptr);
    grid.readFromTree (tree);

    EXPECT_EQ ((int) grid.tracks[0].snapshots[0].masterChainer, 7);
    EXPECT_EQ ((int) block (0, 0, 0).dir, 0);
    EXPECT_EQ ((int) block (0, 0, 0).size, 7);
}

TEST_F (GridTreeTest, TheChainerReaderFallsBackToDefaultsWithoutNodes)
{
    // Unlike the grid reader, which keeps a record whose node is missing, the chainer reader
    // resets it. The fields therefore start away from their defaults.
    auto& snapshot = chainers.chainers[2].snapshots[4];
    snapshot.dir = 3;
    snapshot.speed = 4;
    snapshot.size = 90;
    snapshot.stepBlock[9] = 7;
    snapshot.stepSnap[9] = 5;

    chainers.readFromTree (juce::ValueTree (treeNames.mainTree)); // no "cte"

    EXPECT_EQ ((int) snapshot.dir, 0);
    EXPECT_EQ ((int) snapshot.speed, 2);
    EXPECT_EQ ((int) snapshot.size, 2);

    for (int n = 0; n < 128; ++n)
    {
        // The default blocks repeat 0, 1, 2, 3, so step index 9, set to 7 above, must return to 1.
        EXPECT_EQ ((int) snapshot.stepBlock[(size_t) n], n % 4);
        EXPECT_EQ ((int) snapshot.stepSnap[(size_t) n], 0);
    }
}

TEST_F (GridTreeTest, ChainerValuesAreReadAsIntegersAndLimited)
{
    struct Case
    {
        int index;
        const char* stored;
        int expected;
    };

    const Case cases[] = {
        { 0, "5", 5 }, { 0, "6", 5 }, { 1, "9", 4 }, { 2, "126.9", 126 }, { 2, "500", 126 },
        { StateTreeNames::chainerStepBlockIndex (0), "x", 0 },
        { StateTreeNames::chainerStepBlockIndex (127), "12", ChainerSnapshotRecord::noBlock },
        { StateTreeNames::chainerStepSnapIndex (127), "8", 8 },
        { StateTreeNames::chainerStepSnapIndex (5), "-1", 0 },
    };

    for (const auto& c : cases)
    {
        auto tree = chainerTree();
        // Child 0 is the "cte" node; below it come the second chainer and its first snapshot.
        tree.getChild (0).getChild (1).getChild (0).setProperty (treeNames.chainerProperty[1][(size_t) c.index], c.stored, nullptr);
        chainers.readFromTree (tree);
        // The property table and getSnapshotPropertyValue share one index order, so a single index
        // names the property to store and the field to check.
        EXPECT_EQ (Qsx2GridModeChainerData::getSnapshotPropertyValue (chainers.chainers[1].snapshots[0], c.index), c.expected)
            << treeNames.chainerProperty[1][(size_t) c.index].toString() << " = " << c.stored;
    }
}

TEST_F (GridTreeTest, WritingFollowsTheRecordsAndAddsWhatIsMissing)
{
    // What host automation did to the record and never to the tree.
    grid.setParam ("trk1_dir1", 2.0f);
    block (0, 0, 0).velocity[0] = 100.0f;
    block (0, 0, 0).gate[0] = 0.1f;
    block (0, 0, 0).stepOn[2] = true;

    auto tree = gridTree();
    auto node = tree.getChild (0).getChild (0);
    node.setProperty ("foreign", "kept", nullptr);
    // An outdated value, which the writer has to replace in place with the record's 100.
    node.setProperty (gridStep (0, 0, StateTreeNames::velocityCode, 0), "1", nullptr);
    auto xml = tree.createXml();
    // The XML is a separate copy of the tree by now, so the snapshot has to be removed from each
    // of them.
    tree.getChild (3).removeChild (0, nullptr);
    xml->getChildByName ("tk4te")->removeChildElement (xml->getChildByName ("tk4te")->getChildByName ("sp1te"), true);

    grid.writeToTree (*xml);

    const auto* snapshot = xml->getChildByName ("tk1te")->getChildByName ("sp1te");
    EXPECT_EQ (snapshot->getAttributeName (0), "foreign") << "existing attributes keep their place";
    EXPECT_EQ (snapshot->getAttributeName (1), "tk1_bk1_v1");
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_v1"), "100.0");
    EXPECT_EQ (snapshot->getAttributeName (2), "tk1_mcr") << "missing ones follow, in record order";
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_dr"), "2");
    // The float nearest to 0.1 shows these digits once widened to double, and they lead back to
    // the same float in the reread below.
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_g1"), "0.1000000014901161");
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_oo3"), "1");
    // It has to be written out even though it is the initial value, because an absent roll would
    // read back as 0.
    EXPECT_EQ (snapshot->getStringAttribute ("tk1_bk1_r1"), "1") << "the record's roll";
    // The extra one is "foreign". The velocity that was already there counts among the record's
    // own properties, so an exact total also rules out duplicates.
    EXPECT_EQ (snapshot->getNumAttributes(), 1 + StateTreeNames::numGridSnapshotProperties);
    EXPECT_EQ (xml->getChildByName ("tk4te")->getChildByName ("sp1te"), nullptr) << "no element is created";

    // What was written reads back unchanged.
    Qsx2GridModeData reread;
    // This model never had initParamKeys called, so reading a tree does not depend on the keys.
    reread.readFromTree (juce::ValueTree::fromXml (*xml));
    EXPECT_EQ ((int) reread.tracks[0].snapshots[0].blocks[0].dir, 2);
    EXPECT_EQ ((float) reread.tracks[0].snapshots[0].blocks[0].gate[0], 0.1f);
    EXPECT_TRUE (reread.tracks[0].snapshots[0].blocks[0].stepOn[2]);
}

TEST_F (GridTreeTest, TheChainerWriterSkipsWhatIsMissing)
{
    // The last step of the last snapshot of the last chainer, to show that the loops reach their
    // ends.
    chainers.chainers[7].snapshots[7].stepSnap[127] = 8;

    auto xml = chainerTree().createXml();
    auto* cte = xml->getChildByName ("cte");
    cte->removeChildElement (cte->getChildByName ("tk1te"), true);
    chainers.writeToTree (*xml);

    // Seven, not eight: the chainer removed above was not put back.
    EXPECT_EQ (cte->getNumChildElements(), 7);
    const auto* last = cte->getChildByName ("tk8te")->getChildByName ("sp8te");
    EXPECT_EQ (last->getNumAttributes(), StateTreeNames::numChainerSnapshotProperties);
    EXPECT_EQ (last->getAttributeName (0), "c8_dr");
    // An untouched default: step 6 has index 5, and 5 % 4 is 1.
    EXPECT_EQ (last->getStringAttribute ("c8_sbk6"), "1");
    EXPECT_EQ (last->getStringAttribute ("c8_ssp128"), "8");

    juce::XmlElement bare ("maintree");
    chainers.writeToTree (bare);
    EXPECT_EQ (bare.getNumChildElements(), 0);
}
