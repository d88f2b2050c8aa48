/*
 * Checks the copying of grid blocks, grid snapshots and chainer snapshots in the processor, which
 * holds this data twice: as value tree properties and as records in gridData and chainerData. Most
 * tests fill the trees with repeatable random values, reload the records from them, run a copy and
 * compare source and destination on both sides. The last ones look at what surrounds a copy: the
 * tree listener, the preset-modified timer and stateLock, held by a helper thread while the
 * message thread asks for bulk work. Work put off that way runs through the message loop, so these
 * tests pump messages before they look at results.
 */
#include "plugin/StateTestSupport.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using StateTestSupport::chainerSnapshot;
using StateTestSupport::gridSnapshot;
using StateTestSupport::names;

const juce::Identifier& gridName (int track, int index)
{
    return names().gridProperty[(size_t) track][(size_t) index];
}

/** Whether two nodes hold the same properties in the same order; their names may differ. */
bool sameProperties (const juce::ValueTree& a, const juce::ValueTree& b)
{
    // The loop walks a's properties by position, so the counts must match first; otherwise extra
    // properties at the end of b would go unnoticed.
    if (a.getNumProperties() != b.getNumProperties())
        return false;

    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);

        // equalsWithSameType compares the type too, so an int 1 and a double 1.0 differ. A copy
        // that changes how a number is stored fails here.
        if (name != b.getPropertyName (i) || ! a.getProperty (name).equalsWithSameType (b.getProperty (name)))
            return false;
    }

    return true;
}

int stepIndex (int block, int code, int step)
{
    return StateTreeNames::gridStepIndex (block, code, step);
}

/** Gives every grid and chainer snapshot node distinct values, with the
    records filled from the tree, as after a state load. */
void fillTreeAndRecords (Lvqsx2AudioProcessor& processor)
{
    // A fixed seed gives the same values in each run, so a failure can be repeated.
    juce::Random random (31);

    for (int t = 0; t < 8; ++t)
    {
        for (int s = 0; s < 8; ++s)
        {
            auto node = gridSnapshot (processor, t, s);
            node.setProperty (gridName (t, 0), random.nextInt (8), nullptr);

            for (int b = 0; b < 8; ++b)
            {
                node.setProperty (gridName (t, StateTreeNames::gridDirIndex (b)), random.nextInt (4), nullptr);
                node.setProperty (gridName (t, StateTreeNames::gridSizeIndex (b)), random.nextInt (8), nullptr);

                for (int i = 0; i < 8; ++i)
                {
                    node.setProperty (gridName (t, stepIndex (b, StateTreeNames::stepOnCode, i)), random.nextInt (2), nullptr);

                    // The loop relies on the codes from velocity to roll being consecutive. The
                    // values are whole numbers from 0 to 7, which a float holds exactly, so a copy
                    // that rounds to float leaves them as they are.
                    for (int code = StateTreeNames::velocityCode; code <= StateTreeNames::rollCode; ++code)
                        node.setProperty (gridName (t, stepIndex (b, code, i)), (double) random.nextInt (8), nullptr);
                }
            }
        }
    }

    for (int k = 0; k < 8; ++k)
    {
        for (int s = 0; s < 8; ++s)
        {
            auto node = chainerSnapshot (processor, k, s);
            const auto& property = names().chainerProperty[(size_t) k];

            for (int p = 0; p < StateTreeNames::numChainerSnapshotProperties; ++p)
                node.setProperty (property[(size_t) p], random.nextInt (5), nullptr);
        }
    }

    processor.reloadGridAndChainerData();
}

void setParam (Lvqsx2AudioProcessor& processor, const juce::String& id, float value)
{
    processor.setParamValue (processor.catalogue.indexOf (id), value);
}

// Flattens a block so that one EXPECT_EQ compares two of them. Direction and size come first, then
// seven values a step: step i starts at 2 + 7 * i, so the velocity of step 1 is at index 10.
std::vector<double> gridBlockFields (const GridStepGroup& block)
{
    std::vector<double> fields { (double) (int) block.dir, (double) (int) block.size };

    for (size_t i = 0; i < GridStepGroup::numSteps; ++i)
        fields.insert (fields.end(), { (double) block.stepOn[i], (double) block.velocity[i], (double) block.gate[i],
                                       (double) block.pitch[i], (double) block.probability[i], (double) block.shift[i],
                                       (double) (int) block.roll[i] });

    return fields;
}
} // namespace

// The copy takes tracks and blocks but no snapshots: those come from the tracks' snap parameters.
// The ids count from 1 and the indices from 0, so trk2_snap at 4 selects snapshots[4] of
// tracks[1].
TEST (GridCopies, BlockCopyTakesEachTracksSelectedSnapshot)
{
    Lvqsx2AudioProcessor processor;
    fillTreeAndRecords (processor);
    setParam (processor, "trk2_snap", 4.0f);
    setParam (processor, "trk3_snap", 0.0f);
    setParam (processor, "trk3_size8", 1.0f);

    // A ValueTree is a handle to shared data, so source also shows the two edits made after this
    // line.
    const auto source = gridSnapshot (processor, 1, 4);
    // 0.1 has no exact float, so the destination shows whether the value went through one: it then
    // reads 0.10000000149011612.
    gridSnapshot (processor, 1, 4).setProperty (gridName (1, stepIndex (0, StateTreeNames::gateCode, 0)), 0.1, nullptr);
    gridSnapshot (processor, 1, 4).removeProperty (gridName (1, stepIndex (0, StateTreeNames::velocityCode, 5)), nullptr);
    // Written straight to the record, past the tree, so that the two can hold different sizes and
    // the check below can tell which one the copied record came from.
    processor.gridData.tracks[1].snapshots[4].blocks[0].size = 6;

    const auto otherSnapshot = gridSnapshot (processor, 2, 1).toXmlString();
    processor.copyGridBlock (1, 2, 0, 7);

    const auto destination = gridSnapshot (processor, 2, 0);
    const auto read = [] (const juce::ValueTree& node, int track, int index) { return node.getProperty (gridName (track, index)); };

    EXPECT_EQ (read (destination, 2, StateTreeNames::gridSizeIndex (7)), read (source, 1, StateTreeNames::gridSizeIndex (0)));
    EXPECT_EQ (read (destination, 2, stepIndex (7, StateTreeNames::rollCode, 3)), read (source, 1, stepIndex (0, StateTreeNames::rollCode, 3)));
    EXPECT_EQ ((double) read (destination, 2, stepIndex (7, StateTreeNames::gateCode, 0)), 0.10000000149011612);
    EXPECT_EQ ((double) read (destination, 2, stepIndex (7, StateTreeNames::velocityCode, 5)), (double) 0.9f) << "a missing source value gives the copy's default";
    EXPECT_TRUE (read (destination, 2, stepIndex (7, StateTreeNames::stepOnCode, 0)).isInt());

    const auto& tracks = processor.gridData.tracks;
    EXPECT_EQ (gridBlockFields (tracks[2].snapshots[0].blocks[7]), gridBlockFields (tracks[1].snapshots[4].blocks[0]));
    EXPECT_EQ ((int) tracks[2].snapshots[0].blocks[7].size, 6) << "the record copies the record, not the tree";
    EXPECT_EQ (processor.getParamValue (processor.catalogue.indexOf ("trk3_size8")), 1.0f) << "parameters keep their values";
    EXPECT_EQ (gridSnapshot (processor, 2, 1).toXmlString(), otherSnapshot);
}

TEST (GridCopies, BlockCopyOntoItselfOnlyRoundsNumbers)
{
    Lvqsx2AudioProcessor processor;
    fillTreeAndRecords (processor);
    auto node = gridSnapshot (processor, 0, 0);
    const auto& velocity = gridName (0, stepIndex (2, StateTreeNames::velocityCode, 1));
    node.setProperty (velocity, 0.1, nullptr);

    const auto recordBefore = StateTestSupport::recordFields (processor);
    // createCopy gives a detached tree, so the block copy cannot alter the expected result. Only
    // the velocity is changed in it, as the other filled numbers are whole and survive rounding.
    auto expected = node.createCopy();
    expected.setProperty (velocity, (double) 0.1f, nullptr);

    processor.copyGridBlock (0, 0, 2, 2);

    EXPECT_EQ (StateTestSupport::recordFields (processor), recordBefore);
    EXPECT_TRUE (sameProperties (node, expected));
    EXPECT_EQ ((double) node.getProperty (velocity), (double) 0.1f);
}

TEST (GridCopies, SnapshotCopyWithinATrackCopiesEveryProperty)
{
    Lvqsx2AudioProcessor processor;
    fillTreeAndRecords (processor);
    // A name outside the grid's own set: within a track the copy must carry over whatever the node
    // holds, not just the known fields.
    gridSnapshot (processor, 0, 0).setProperty ("extra", "kept", nullptr);

    processor.copyGridSnapshot (0, 0, 0, 3);

    EXPECT_TRUE (sameProperties (gridSnapshot (processor, 0, 3), gridSnapshot (processor, 0, 0)));
    const auto& track = processor.gridData.tracks[0];
    EXPECT_EQ ((int) track.snapshots[3].masterChainer, (int) track.snapshots[0].masterChainer);

    for (size_t b = 0; b < 8; ++b)
        EXPECT_EQ (gridBlockFields (track.snapshots[3].blocks[b]), gridBlockFields (track.snapshots[0].blocks[b]));
}

TEST (GridCopies, SnapshotCopyBetweenTracksRenamesThePropertiesAndKeepsRoll)
{
    Lvqsx2AudioProcessor processor;
    fillTreeAndRecords (processor);
    processor.copyGridSnapshot (0, 4, 0, 0);

    const auto source = gridSnapshot (processor, 0, 0);
    const auto destination = gridSnapshot (processor, 4, 0);

    // readNumber compares the values as numbers, which leaves the stored type open for a copy
    // between tracks.
    for (int index = 0; index < StateTreeNames::numGridSnapshotProperties; ++index)
        EXPECT_EQ (StateTreeValues::readNumber (destination.getProperty (gridName (4, index))),
                   StateTreeValues::readNumber (source.getProperty (gridName (0, index)))) << gridName (4, index).toString();

    // The exact count shows that nothing also came over under the source track's names.
    EXPECT_EQ (destination.getNumProperties(), StateTreeNames::numGridSnapshotProperties);
    EXPECT_EQ ((int) processor.gridData.tracks[4].snapshots[0].masterChainer,
               (int) processor.gridData.tracks[0].snapshots[0].masterChainer);

    // A source without a master chainer gives the source track's own.
    gridSnapshot (processor, 1, 2).removeProperty (gridName (1, 0), nullptr);
    processor.copyGridSnapshot (1, 6, 2, 5);
    // 1 is the index of the source track; the destination's own index would have given 6.
    EXPECT_EQ ((int) gridSnapshot (processor, 6, 5).getProperty (gridName (6, 0)), 1);
}

TEST (GridCopies, ChainerSnapshotCopyRenamesToTheDestinationChainer)
{
    Lvqsx2AudioProcessor processor;
    fillTreeAndRecords (processor);
    processor.copyChainerSnapshot (0, 2, 1, 1);

    const auto source = chainerSnapshot (processor, 0, 1);
    const auto destination = chainerSnapshot (processor, 2, 1);
    ASSERT_EQ (destination.getNumProperties(), StateTreeNames::numChainerSnapshotProperties);

    for (int index = 0; index < destination.getNumProperties(); ++index)
    {
        const auto name = destination.getPropertyName (index).toString();
        EXPECT_TRUE (name.startsWith ("c3_")) << name;
        // substring (3) cuts the prefix, so a c3_ name is looked up in the source as c1_ plus the
        // same rest.
        EXPECT_EQ (destination.getProperty (name), source.getProperty ("c1_" + name.substring (3))) << name;
    }

    const auto& chainers = processor.chainerData.chainers;
    const auto& copied = chainers[2].snapshots[1];
    const auto& original = chainers[0].snapshots[1];
    // Packs three fields into one number, which keeps them apart while speed stays under 10 and
    // size under 1000. Dir 2, speed 3 and size 4 give 23004.
    EXPECT_EQ ((int) copied.dir * 10000 + (int) copied.speed * 1000 + (int) copied.size,
               (int) original.dir * 10000 + (int) original.speed * 1000 + (int) original.size);

    for (size_t n = 0; n < 128; ++n)
        EXPECT_EQ ((int) copied.stepBlock[n] * 10 + (int) copied.stepSnap[n], (int) original.stepBlock[n] * 10 + (int) original.stepSnap[n]);

    processor.copyChainerSnapshot (4, 4, 0, 6);
    EXPECT_TRUE (sameProperties (chainerSnapshot (processor, 4, 6), chainerSnapshot (processor, 4, 0)));
}

TEST (GridCopies, IndicesOutsideTheUnitsAreIgnored)
{
    Lvqsx2AudioProcessor processor;
    fillTreeAndRecords (processor);
    const auto tree = processor.mainTree.toXmlString();
    const auto records = StateTestSupport::recordFields (processor);

    // The first four rows spoil one argument each: source track, destination track, source unit,
    // destination unit. The last row uses 8 throughout, the first index past the end.
    const int arguments[][4] { { -1, 0, 0, 0 }, { 0, 8, 0, 0 }, { 0, 0, 99, 0 }, { 0, 0, 0, -5 }, { 8, 8, 8, 8 } };

    for (const auto& a : arguments)
    {
        processor.copyGridBlock (a[0], a[1], a[2], a[3]);
        processor.copyGridSnapshot (a[0], a[1], a[2], a[3]);
        processor.copyChainerSnapshot (a[0], a[1], a[2], a[3]);
    }

    EXPECT_EQ (processor.mainTree.toXmlString(), tree);
    EXPECT_EQ (StateTestSupport::recordFields (processor), records);

    EXPECT_FALSE (processor.gridData.copyBlock (0, 0, 0, 8));
    EXPECT_FALSE (processor.gridData.copySnapshot (-1, 0, 0, 0));
    EXPECT_FALSE (processor.chainerData.copySnapshot (0, 0, 8, 0));
}

// While a copy writes, the tree listener is detached: the copy does not mark
// the preset modified, and afterwards edits reach the records again.
TEST (GridCopies, CopiesDetachTheTreeListenerOnlyWhileTheyWrite)
{
    Lvqsx2AudioProcessor processor;
    // Queued messages run first and the timer is stopped after them, so that a timer left from
    // construction is not taken for one started by a copy.
    MessagePump::drain();
    processor.stopTimer (Lvqsx2AudioProcessor::presetModifiedTimer);

    processor.copyGridSnapshot (0, 1, 0, 0);
    processor.copyChainerSnapshot (0, 1, 0, 0);
    processor.copyGridBlock (0, 1, 0, 0);
    EXPECT_FALSE (processor.isTimerRunning (Lvqsx2AudioProcessor::presetModifiedTimer));

    // No messages are pumped between this edit and the check, so the listener has to update the
    // record within setProperty.
    gridSnapshot (processor, 1, 0).setProperty (gridName (1, stepIndex (0, StateTreeNames::velocityCode, 0)), 12.0, nullptr);
    EXPECT_EQ ((float) processor.gridData.tracks[1].snapshots[0].blocks[0].velocity[0], 12.0f);
}

// Bulk operations never make the message thread wait for stateLock: while
// another thread holds it they wait their turn and then run in order.
TEST (GridCopies, BulkOperationsRunOnceTheStateLockIsFree)
{
    Lvqsx2AudioProcessor processor;
    fillTreeAndRecords (processor);

    juce::WaitableEvent locked, release;
    // Another thread must hold the lock, since a juce::CriticalSection can be entered again by the
    // thread that already has it.
    std::thread holder ([&]
    {
        const juce::ScopedLock sl (processor.stateLock);
        locked.signal();
        release.wait();
    });

    // Without this wait the copy could be asked for before the holder has the lock, and would then
    // run at once.
    locked.wait();
    const auto copiedBlock = gridBlockFields (processor.gridData.tracks[0].snapshots[0].blocks[0]);
    const auto tree = processor.mainTree.toXmlString();
    processor.copyGridSnapshot (0, 0, 0, 1);
    processor.resetGridTreesLocked();
    EXPECT_EQ (processor.mainTree.toXmlString(), tree) << "nothing runs while the lock is held";

    release.signal();
    holder.join();
    // 3 is the size the reset writes to the tree. The random fill may have put a 3 there already,
    // so the pumping below gives work still queued time to run.
    MessagePump::until ([&] { return (int) gridSnapshot (processor, 0, 1).getProperty (gridName (0, StateTreeNames::gridSizeIndex (0))) == 3; });
    StateTestSupport::pumpMessages (50);

    EXPECT_EQ ((int) gridSnapshot (processor, 0, 1).getProperty (gridName (0, StateTreeNames::gridSizeIndex (0))), 3)
        << "the reset ran after the copy";
    // The reset changes the trees but not the records, so the copy can still be seen here after
    // the tree has lost it.
    EXPECT_EQ (gridBlockFields (processor.gridData.tracks[0].snapshots[1].blocks[0]), copiedBlock) << "the copy ran";
}

// A bulk operation that waits for the lock leaves the message thread free:
// other messages keep running meanwhile.
TEST (GridCopies, TheMessageLoopRunsOnWhileABulkOperationWaitsForTheLock)
{
    Lvqsx2AudioProcessor processor;

    juce::WaitableEvent locked, release;
    std::thread holder ([&]
    {
        const juce::ScopedLock sl (processor.stateLock);
        locked.signal();
        // The time limit keeps a message thread that blocks on the lock from hanging the test: it
        // comes free after 10 seconds, and the time check below then fails.
        release.wait (10000);
    });

    locked.wait();
    bool ran = false, otherMessageRan = false;
    processor.runUnderStateLock ([&] { ran = true; });
    // Posted after the bulk operation, so it shows that later messages get past the waiting one.
    juce::MessageManager::callAsync ([&] { otherMessageRan = true; });

    const auto start = juce::Time::getMillisecondCounter();
    MessagePump::until ([&] { return otherMessageRan; });
    StateTestSupport::pumpMessages (30);
    const auto pumped = juce::Time::getMillisecondCounter() - start;

    EXPECT_TRUE (otherMessageRan);
    EXPECT_FALSE (ran);
    release.signal();
    holder.join();

    // A blocked loop would take about the holder's 10 seconds, a free one little more than the 30
    // ms pumped, so 5 seconds tells them apart even on a slow machine.
    EXPECT_LT (pumped, 5000u) << "the message loop spun until the lock was free";
    // The lambda refers to local variables, so it has to run before the test returns.
    MessagePump::until ([&] { return ran; });
    EXPECT_TRUE (ran);
}
