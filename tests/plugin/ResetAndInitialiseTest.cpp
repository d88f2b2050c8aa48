/*
 * Checks how a processor's parameters, state trees and records go back to their defaults. The
 * tests move values off their defaults, run a reset, and compare what the tree nodes and the
 * records then hold, because these are two copies of the same settings and a change in one has to
 * be carried to the other. Where a reset is meant to leave something alone, such as kept
 * parameters, removed nodes or unselected snapshots, that is checked as well. The last test covers
 * undo and redo of a tree edit.
 */
#include "plugin/StateTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using StateTestSupport::chainerSnapshot;
using StateTestSupport::gridSnapshot;
using StateTestSupport::names;

// The tests store both ints and doubles as properties, so values are compared as numbers and not
// by their stored type.
double number (const juce::ValueTree& node, const juce::Identifier& name)
{
    return StateTreeValues::readNumber (node.getProperty (name));
}

/** A processor whose trees, records and parameters all differ from the
    defaults, as after loading a song. */
void loadNonDefaultState (Lvqsx2AudioProcessor& processor)
{
    // The state is built in a second processor and handed over as a chunk, so the processor under
    // test gets it through its load path.
    Lvqsx2AudioProcessor source;
    StateTestSupport::makeNonDefaultState (source, 9);
    StateTestSupport::load (processor, StateTestSupport::chunkOf (source));

    // The load window ends on its timer (later on a loaded machine); until
    // then tree edits are not routed.
    MessagePump::until ([&] { return ! processor.stateLoading.load(); });
    // ASSERT macros need a void function. A failure here ends only this helper and is recorded
    // against the calling test.
    ASSERT_FALSE (processor.stateLoading.load());
}

// Tells which parameter rows initialiseAll must leave as they were. The list holds two runs of
// eight rows spaced 27 apart (6 + 7 * 27 = 195 and 7 + 7 * 27 = 196) and seven single rows; every
// row from 920 on is kept too. So 919 is kept through the list, 918 is not kept, and 920 is kept
// by the comparison. A change to the order of the parameters has to be followed here.
bool isKeptByInitialise (int index)
{
    const int keptRows[] { 6, 33, 60, 87, 114, 141, 168, 195, 7, 34, 61, 88, 115, 142, 169, 196,
                           769, 890, 891, 892, 893, 910, 919 };

    return index >= 920 || std::find (std::begin (keptRows), std::end (keptRows), index) != std::end (keptRows);
}
} // namespace

TEST (ResetAndInitialise, InitialiseAllResetsTreesRecordsAndAllButTheKeptParameters)
{
    Lvqsx2AudioProcessor processor;
    loadNonDefaultState (processor);

    // Both values are set before the copy below is taken, so the loop expects them to survive, and
    // the exact checks after it have known numbers to look for.
    processor.setParamValue (processor.catalogue.indexOf ("trk2_note"), 50.0f);
    processor.setParamValue (processor.catalogue.indexOf ("euclid_dispmode"), 2.0f);
    const auto before = StateTestSupport::parameterValues (processor);
    // A fresh catalogue supplies the expected defaults, because initialiseAll changes the
    // processor's own: its default for trk2_note is 50 afterwards.
    const ParamCatalogue original;

    processor.initialiseAll();

    for (int i = 0; i < LvParamBase::numParams; ++i)
    {
        const auto expected = isKeptByInitialise (i) ? before[(size_t) i] : original.getDefault (i);
        // The tolerance is a millionth of the parameter's range, so a range of 0 to 127 allows a
        // difference of 0.000127.
        const auto tolerance = 1.0e-6f * (original.getRangeEnd (i) - original.getRangeStart (i));
        EXPECT_NEAR (processor.getParamValue (i), expected, tolerance) << processor.catalogue.getID (i);
    }

    EXPECT_EQ (processor.getParamValue (processor.catalogue.indexOf ("trk2_note")), 50.0f);
    EXPECT_EQ (processor.getParamValue (processor.catalogue.indexOf ("euclid_dispmode")), 2.0f);
    EXPECT_EQ (processor.catalogue.getDefault (processor.catalogue.indexOf ("trk2_note")), 50.0f)
        << "the kept values become the defaults a later load falls back on";

    for (int t = 0; t < 8; ++t)
    {
        const auto& property = names().gridProperty[(size_t) t];

        for (int s = 0; s < 8; ++s)
        {
            const auto node = gridSnapshot (processor, t, s);
            const auto& record = processor.gridData.tracks[(size_t) t].snapshots[(size_t) s];
            // The master chainer of a grid snapshot defaults to the index of its own track, not to
            // zero, so track 3 must hold 3 in both the node and the record.
            EXPECT_EQ (number (node, property[0]), t);
            EXPECT_EQ ((int) record.masterChainer, t);

            for (int b = 0; b < 8; ++b)
            {
                const auto& block = record.blocks[(size_t) b];
                EXPECT_EQ (number (node, property[(size_t) StateTreeNames::gridDirIndex (b)]), 0.0);
                EXPECT_EQ (number (node, property[(size_t) StateTreeNames::gridSizeIndex (b)]), 3.0);
                EXPECT_EQ ((int) block.dir, 0);
                EXPECT_EQ ((int) block.size, 3);

                for (int i = 0; i < 8; ++i)
                {
                    // Defaults indexed by step code. They add up to 100 + 50 + 100 = 250, the
                    // total expected of the record below.
                    const double expected[] { 0.0, 100.0, 50.0, 0.0, 100.0, 0.0, 0.0 };

                    for (int code = 0; code < StateTreeNames::numStepCodes; ++code)
                        EXPECT_EQ (number (node, property[(size_t) StateTreeNames::gridStepIndex (b, code, i)]), expected[code]);

                    const auto at = (size_t) i;
                    // One sum stands for seven comparisons per step, which matters with 8 * 8 * 8
                    // * 8 = 4096 steps to visit.
                    EXPECT_EQ ((double) block.stepOn[at] + block.velocity[at] + block.gate[at] + block.pitch[at]
                                   + block.probability[at] + block.shift[at] + (int) block.roll[at],
                               250.0) << "record " << t << "/" << s << "/" << b << "/" << i;
                }
            }
        }
    }

    for (int k = 0; k < 8; ++k)
    {
        const auto& property = names().chainerProperty[(size_t) k];

        for (int s = 0; s < 8; ++s)
        {
            const auto node = chainerSnapshot (processor, k, s);
            const auto& record = processor.chainerData.chainers[(size_t) k].snapshots[(size_t) s];
            // Packs three small settings into one number, so a single comparison checks them all:
            // 0 * 100 + 2 * 10 + 2 = 22.
            EXPECT_EQ (number (node, property[0]) * 100 + number (node, property[1]) * 10 + number (node, property[2]), 22.0);
            EXPECT_EQ ((int) record.dir * 100 + (int) record.speed * 10 + (int) record.size, 22);

            for (int n = 0; n < 128; ++n)
            {
                // By default the chain cycles through the first four blocks: steps 0 to 5 hold
                // blocks 0, 1, 2, 3, 0, 1, each with snapshot 0.
                EXPECT_EQ (number (node, property[(size_t) StateTreeNames::chainerStepBlockIndex (n)]), n % 4);
                EXPECT_EQ (number (node, property[(size_t) StateTreeNames::chainerStepSnapIndex (n)]), 0.0);
                EXPECT_EQ ((int) record.stepBlock[(size_t) n], n % 4);
                EXPECT_EQ ((int) record.stepSnap[(size_t) n], 0);
            }
        }
    }
}

// Edits the velocity and pitch pages of the second track through the tree, then expects the reset
// to restore both the nodes and the record.
TEST (ResetAndInitialise, StepModeResetReachesTheEuclideanModel)
{
    Lvqsx2AudioProcessor processor;
    // A ValueTree is a handle to a shared node. The handles fetched here are read again after the
    // reset, so the test also requires that the reset writes into the existing nodes; had it put
    // new ones in their place, these would still show 77.
    auto page = processor.mainTree.getChildWithName (names().stepModeNode)
                                  .getChildWithName (names().euclidTrackNode[1])
                                  .getChildWithName (names().pageNode[StateTreeNames::velocityPage]);
    auto pitchPage = page.getParent().getChildWithName (names().pageNode[StateTreeNames::pitchPage]);
    auto chord = pitchPage.getChildWithName (names().chordNode[1][2]);

    page.setProperty (names().stepValue[1][StateTreeNames::velocityPage][4], 77.0, nullptr);
    page.setProperty (names().pageShiftRange, 3.0, nullptr);
    chord.setProperty (names().chordNote[1][2][0], 64, nullptr);
    pitchPage.setProperty (names().stepShift[1][2], 5.0, nullptr);

    const auto& record = processor.euclidData.tracks[1];
    // Shows that the edits reached the record before the reset. Without this, the checks
    // afterwards would also pass on a record that had never left its defaults.
    ASSERT_EQ ((float) record.stepVelocity[4], 77.0f);
    ASSERT_EQ ((int) record.stepChord[2][0], 64);

    processor.resetStepModeTree();

    EXPECT_EQ (number (page, names().stepValue[1][StateTreeNames::velocityPage][4]), 100.0);
    EXPECT_EQ (number (page, names().pageShiftRange), 8.0);
    EXPECT_EQ (number (chord, names().chordNote[1][2][0]), 0.0);
    EXPECT_EQ ((float) record.stepVelocity[4], 100.0f);
    EXPECT_EQ ((int) record.stepChord[2][0], 0);
    EXPECT_EQ ((int) record.stepShift[2], 0);
    // Compares the whole tree with a newly created one, so the reset may not leave behind, add or
    // alter anything beyond the properties checked above.
    EXPECT_TRUE (processor.mainTree.isEquivalentTo (LvParamBase::createMainTree()));
}

// A reset must work on a tree that lacks some of its nodes: it resets what is there and does not
// create what is not.
TEST (ResetAndInitialise, MissingNodesAreSkipped)
{
    Lvqsx2AudioProcessor processor;
    auto& tree = processor.mainTree;
    // Gives the grid reset something to do. The default here is the track index 2, so the 6 must
    // be gone at the end.
    gridSnapshot (processor, 2, 5).setProperty (names().gridProperty[2][0], 6, nullptr);

    tree.removeChild (tree.getChildWithName (names().stepModeNode), nullptr);
    tree.removeChild (tree.getChildWithName (names().chainerNode), nullptr);
    // Index 4 counts the children left after the two removals above, so the order of these lines
    // matters.
    tree.getChild (4).removeChild (3, nullptr);
    const auto withoutNodes = tree.toXmlString();

    processor.resetStepModeTree();
    // Comparing the text shows that the step mode reset changed nothing at all, the 6 set above
    // included.
    EXPECT_EQ (tree.toXmlString(), withoutNodes);

    processor.resetGridTrees();
    EXPECT_EQ ((int) gridSnapshot (processor, 2, 5).getProperty (names().gridProperty[2][0]), 2);
    EXPECT_FALSE (tree.getChildWithName (names().chainerNode).isValid());
    EXPECT_EQ (tree.getChild (4).getNumChildren(), 7);
}

// The grid reset reaches the records only through the tree listener, which
// carries step values into the selected snapshot; block settings and the
// master chainer wait for the next reload.
TEST (ResetAndInitialise, LockedGridResetReachesOnlyTheSelectedSnapshotsSteps)
{
    Lvqsx2AudioProcessor processor;
    // Selects snapshot 2 of the first track. The listener carries step values into the selected
    // snapshot only, so this must come before the edits below.
    processor.setParamValue (processor.catalogue.indexOf ("trk1_snap"), 2.0f);

    auto node = gridSnapshot (processor, 0, 2);
    // The two edits sit at opposite corners, block 0 step 0 and block 7 step 7, so a reset that
    // stopped early would be noticed.
    node.setProperty (names().gridProperty[0][(size_t) StateTreeNames::gridStepIndex (0, StateTreeNames::velocityCode, 0)], 12.0, nullptr);
    node.setProperty (names().gridProperty[0][(size_t) StateTreeNames::gridStepIndex (7, StateTreeNames::rollCode, 7)], 4.0, nullptr);

    auto& track = processor.gridData.tracks[0];
    // Written straight into the records, past the tree. These values must survive the reset: the
    // first three because they are not step values, the last because snapshot 4 is not selected.
    track.snapshots[2].blocks[0].dir = 2;
    track.snapshots[2].blocks[0].size = 6;
    track.snapshots[2].masterChainer = 5;
    track.snapshots[4].blocks[0].velocity[0] = 33.0f;
    ASSERT_EQ ((float) track.snapshots[2].blocks[0].velocity[0], 12.0f);

    processor.resetGridTreesLocked();

    EXPECT_EQ ((float) track.snapshots[2].blocks[0].velocity[0], 100.0f);
    EXPECT_EQ ((int) track.snapshots[2].blocks[7].roll[7], 0);
    EXPECT_EQ ((int) track.snapshots[2].blocks[0].dir, 2);
    EXPECT_EQ ((int) track.snapshots[2].blocks[0].size, 6);
    EXPECT_EQ ((int) track.snapshots[2].masterChainer, 5);
    EXPECT_EQ ((float) track.snapshots[4].blocks[0].velocity[0], 33.0f);
}

TEST (ResetAndInitialise, UndoAndRedoActOnlyWithHistory)
{
    Lvqsx2AudioProcessor processor;
    // With nothing in the history, both calls must simply return.
    processor.undo();
    processor.redo();

    // Starts a transaction of its own, so that undo takes back exactly the edit below. Passing the
    // undo manager is what records that edit; the other tests pass nullptr and leave no history.
    processor.undoManager.beginNewTransaction();
    processor.mainTree.setProperty ("ssrndrng", 0.5, &processor.undoManager);
    processor.undo();
    EXPECT_EQ ((double) processor.mainTree.getProperty ("ssrndrng"), 1.0);
    processor.redo();
    EXPECT_EQ ((double) processor.mainTree.getProperty ("ssrndrng"), 0.5);
}
