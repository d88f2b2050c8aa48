/*
 * Checks the timing side of a track unit of the Euclidean sequencer: how it builds and rotates its
 * pattern, which position each step picks, and at which sample a step begins. Pattern and speed
 * functions are called directly; the rest runs through the harness, which records the picked
 * positions and the note events. The harness works in blocks of 64 samples by default against a
 * master step of 100, so step 1 falls into the block from 64 to 127, and several tests count on
 * such block limits. Settings are written between blocks and take effect in the next block or at
 * the next step.
 */
#include <gtest/gtest.h>

#include "engine/EuclidTrackUnitHarness.h"
#include "model/EuclidStepListText.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
// Googletest makes a new fixture for each test, so the clock, the step counts and the recorded
// events start from zero. Tracks are off until a test switches them on.
class EuclidTrackUnitTest : public ::testing::Test
{
protected:
    EuclidTrackUnitHarness h;

    EuclidTrackRecord& track1() { return h.track (0); }
    LvQSX2_EuclidTrackUnit& unit1() { return h.unit (0); }
};
} // namespace

//==============================================================================
TEST_F (EuclidTrackUnitTest, EveryPatternSpreadsItsPulsesEvenlyAndBeginsOnAPulse)
{
    for (int steps = 1; steps <= 32; ++steps)
    {
        for (int pulses = 1; pulses <= steps; ++pulses)
        {
            SCOPED_TRACE (testing::Message() << steps << " steps, " << pulses << " pulses");
            // Unlike the track record, this call takes the real counts, not counts minus one.
            unit1().buildPattern (steps, pulses);
            const auto& pattern = unit1().getPattern();

            ASSERT_EQ (pattern.size(), steps);
            EXPECT_EQ (std::count (pattern.begin(), pattern.end(), 1), pulses);
            EXPECT_EQ (std::count (pattern.begin(), pattern.end(), 0), steps - pulses);
            EXPECT_EQ (pattern[0], 1);

            // Distances from each pulse to the next, around the cycle.
            std::vector<int> onsets;

            for (int i = 0; i < steps; ++i)
                if (pattern[i] == 1)
                    onsets.push_back (i);

            std::set<int> gaps;

            // The last pulse is measured to the first one of the next round. For x..x..x. the
            // pulses at 0, 3 and 6 give gaps of 3, 3 and 0 + 8 - 6 = 2. A single pulse gives one
            // gap as long as the cycle.
            for (size_t i = 0; i < onsets.size(); ++i)
                gaps.insert (i + 1 < onsets.size() ? onsets[i + 1] - onsets[i] : onsets[0] + steps - onsets[i]);

            // This is what evenly spread means here: at most two different gaps, and those one
            // step apart. The set is sorted, so its ends are the smallest and the largest gap, and
            // it is not empty because there is at least one pulse.
            ASSERT_LE (gaps.size(), 2u);
            EXPECT_LE (*gaps.rbegin() - *gaps.begin(), 1);
        }
    }
}

// Even spreading alone leaves open where the shorter gaps go: 8 steps with 3 pulses could have
// gaps of 3, 3, 2 or 3, 2, 3. These texts fix the order, on which the rhythm a user hears depends.
TEST_F (EuclidTrackUnitTest, PatternsOfTheWrittenExamples)
{
    struct Case
    {
        int steps;
        int pulses;
        const char* pattern;
    };

    const Case cases[] = {
        { 8, 3, "x..x..x." },
        { 8, 5, "x.xx.xx." },
        { 5, 2, "x.x.." },
        { 7, 3, "x.x.x.." },
        { 9, 4, "x.x.x.x.." },
        { 12, 4, "x..x..x..x.." },
        { 13, 5, "x..x.x..x.x.." },
        { 16, 7, "x.x.x..x.x.x..x." },
        { 4, 3, "xxx." },
        { 6, 4, "xx.xx." },
        { 6, 3, "x.x.x." },
        { 5, 5, "xxxxx" },
        { 5, 1, "x...." },
        { 1, 1, "x" },
        // Out of range: clamped to 1 <= pulses <= steps <= 32.
        { 3, 9, "xxx" },
        { 0, 0, "x" },
    };

    for (const auto& c : cases)
    {
        unit1().buildPattern (c.steps, c.pulses);
        EXPECT_EQ (toText (unit1().getPattern()), c.pattern) << c.steps << " steps, " << c.pulses << " pulses";
    }
}

TEST_F (EuclidTrackUnitTest, ParameterValuesAreCountsMinusOneAndRotationTurnsRight)
{
    track1().on = true;
    // 7 and 2 stand for 8 steps and 3 pulses. The rotation has no such offset: 1 turns by one
    // place, and the last position comes round to the front.
    track1().steps = 7;
    track1().pulses = 2;
    track1().rotation = 1;
    h.runBlock();

    EXPECT_EQ (toText (unit1().getPattern()), "x..x..x.");
    EXPECT_EQ (toText (h.positions[0]), ".x..x..x");
    EXPECT_FALSE (track1().patternDirty);

    // What the circle display copies.
    std::array<EuclidStepList, 8> shown;
    h.euclid.copyStepPositions (shown);
    EXPECT_EQ (toText (shown[0]), ".x..x..x");
    EXPECT_TRUE (h.euclid.displayChanged);

    // The rotated pattern decides: position 0 is a rest now, 1 a pulse.
    h.runThroughStep (1);
    // A picked position is recorded for rests as well, so two steps have begun although only one
    // note follows.
    ASSERT_EQ (h.selected[0], (std::vector<int> { 0, 1 }));
    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 1u);
    EXPECT_EQ (ons[0].sample, 100);
}

TEST_F (EuclidTrackUnitTest, DefaultTrackPlaysOnEveryEighthMasterStep)
{
    track1().on = true;
    h.run (2 * EuclidTrackUnitHarness::cycleLength);

    const auto ons = h.noteOns();
    // Two cycles are 32 master steps, and the default pattern has one pulse in 8 steps: 32 / 8 = 4
    // notes, 800 samples apart.
    ASSERT_EQ (ons.size(), 4u);

    for (size_t i = 0; i < ons.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (ons[i].sample, (juce::int64) i * 800);
        EXPECT_EQ (ons[i].note, 36);
        EXPECT_EQ (ons[i].channel, 1);
        EXPECT_EQ (ons[i].velocity, 100); // global velocity 0.7875

        const auto* off = h.endOf (ons[i]);
        ASSERT_NE (off, nullptr);
        EXPECT_EQ (off->sample, ons[i].sample + 50); // global gate 0.5 of a 100-sample step
    }

    // The count begins at 0 and does not wrap at the pattern length, so it stands at 31 after 32
    // steps.
    EXPECT_EQ (unit1().getStepCount(), 31);
}

TEST_F (EuclidTrackUnitTest, DirectionsPickPositions)
{
    struct Case
    {
        int direction;
        std::vector<int> expected;
    };

    // Ten steps go past the end of the 8-step pattern, so the wrap is covered too. Backwards, step
    // 0 picks 7, step 7 picks 0, and step 8 starts again at 7.
    const Case cases[] = {
        { 0, { 0, 1, 2, 3, 4, 5, 6, 7, 0, 1 } },
        { 1, { 7, 6, 5, 4, 3, 2, 1, 0, 7, 6 } },
    };

    for (const auto& c : cases)
    {
        // Each direction needs a harness of its own, because the expected lists begin at step
        // count 0.
        EuclidTrackUnitHarness run;
        run.track (0).on = true;
        run.track (0).direction = c.direction;
        run.runThroughStep (9);
        EXPECT_EQ (run.selected[0], c.expected) << "direction " << c.direction;
    }
}

TEST_F (EuclidTrackUnitTest, RandomDirectionStaysInsideThePattern)
{
    track1().on = true;
    track1().direction = 2;
    h.runThroughStep (199);

    ASSERT_EQ (h.selected[0].size(), 200u);
    const std::set<int> seen (h.selected[0].begin(), h.selected[0].end());
    // With 200 even and independent picks from 8 positions, the chance of missing one is about 8 *
    // (7/8)^200, far below one in a billion.
    EXPECT_EQ (seen, (std::set<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
}

TEST_F (EuclidTrackUnitTest, RandomWithoutRepetitionPlaysEachPositionOnceAndNeverTwiceInARow)
{
    track1().on = true;
    track1().direction = 3;
    h.runThroughStep (399);

    const auto& picks = h.selected[0];
    ASSERT_EQ (picks.size(), 400u);

    const std::set<int> firstRound (picks.begin(), picks.begin() + 8);
    // The first eight picks use up one full round, so they must all differ.
    EXPECT_EQ (firstRound.size(), 8u);

    // Within a round a position cannot come twice. The critical place is the seam between rounds,
    // such as picks 7 and 8, where the new round must not begin with the last position of the old
    // one.
    for (size_t i = 1; i < picks.size(); ++i)
        ASSERT_NE (picks[i], picks[i - 1]) << "at pick " << i;

    for (auto p : picks)
        ASSERT_TRUE (p >= 0 && p < 8);
}

TEST_F (EuclidTrackUnitTest, ShuffleBagOfALongerPatternIsRefilledForTheShorterOne)
{
    track1().on = true;
    track1().direction = 3;
    track1().steps = 15;
    h.runThroughStep (3);

    // Twelve positions of 0..15 are still in the bag.
    track1().steps = 7;
    // The test writes the record directly, so it also has to raise the flag that asks the unit to
    // rebuild its pattern.
    track1().patternDirty = true;
    const auto before = h.selected[0].size();
    h.runThroughStep (3 + 16);

    ASSERT_EQ (h.selected[0].size(), before + 16);

    // 16 picks are two full rounds of the new pattern. Positions 8 to 15 left over from the old
    // round would show up here if they were still dealt out.
    for (auto i = before; i < h.selected[0].size(); ++i)
        EXPECT_LT (h.selected[0][i], 8);

}

TEST_F (EuclidTrackUnitTest, SpeedTables)
{
    struct Case
    {
        int range;
        int speed;
        double factor;
    };

    // Speed 64 is the master speed. Between the lower end and 64 the listed factors follow a
    // straight line cut to two decimals: range 1 at 32 is 0.25 + 0.375 = 0.625, listed as 0.62.
    // Above 64 the wider ranges leave the line: range 1 at 96 is 2.6, not 2.5. A plain formula
    // would therefore fail the narrow tolerance below.
    const Case cases[] = {
        { 0, 0, 0.5 },
        { 0, 32, 0.75 },
        { 0, 63, 0.99 },
        { 0, 64, 1.0 },
        { 0, 96, 1.5 },
        { 0, 128, 2.0 },
        { 1, 0, 0.25 },
        { 1, 32, 0.62 },
        { 1, 63, 0.98 },
        { 1, 96, 2.6 },
        { 1, 128, 4.0 },
        { 2, 0, 0.125 },
        { 2, 32, 0.56 },
        { 2, 63, 0.98 },
        { 2, 96, 5.0 },
        { 2, 128, 8.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (unit1().getSpeedFactor (c.range, c.speed), c.factor, 1e-9) << "range " << c.range << " speed " << c.speed;
}

TEST_F (EuclidTrackUnitTest, SpeedMultipleRunsTheTrackFasterThanTheMasterClock)
{
    for (int t = 0; t < 2; ++t)
    {
        h.track (t).on = true;
        h.track (t).pulses = 7; // every step a pulse
    }

    h.global.channel[1] = 2;
    h.track (1).speed = 96; // 1.5 times the master clock
    h.run (3136);           // ends between steps of both tracks

    EXPECT_EQ (h.noteOns (1).size(), 32u);
    const auto fast = h.noteOns (2);
    ASSERT_EQ (fast.size(), 48u);

    // A step of the fast track lasts 100 / 1.5 samples; its notes start there
    // and last half of that.
    for (size_t i = 0; i < fast.size(); ++i)
    {
        EXPECT_NEAR ((double) fast[i].sample, (double) i * 100.0 / 1.5, 1.0) << i;

        // Half of 66.67 samples is 33.3, cut to 33. The last note begins near 3133 and the run
        // stops at 3136, so it alone may still lack its note-off.
        if (const auto* off = h.endOf (fast[i]))
            EXPECT_EQ (off->sample - fast[i].sample, 33);
        else
            EXPECT_EQ (i, fast.size() - 1);
    }
}

TEST_F (EuclidTrackUnitTest, SyncedClockFollowsTheHostPosition)
{
    // 120 BPM at 48 kHz: clock index 7 gives a step every sixteenth note, 6000 samples.
    track1().on = true;
    track1().pulses = 7;
    track1().syncSpeedOn = true;
    track1().syncSpeedValue = 7;
    // A quarter note lasts 24000 samples at this tempo, so the run holds exactly four sixteenths.
    h.run (24000);

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 4u);

    for (size_t i = 0; i < ons.size(); ++i)
    {
        EXPECT_NEAR ((double) ons[i].sample, (double) i * 6000.0, 1.0) << i;
        const auto* off = h.endOf (ons[i]);
        ASSERT_NE (off, nullptr);
        // The gate of 0.5 refers to the track's own 6000-sample step, not to the 100-sample master
        // step.
        EXPECT_NEAR ((double) (off->sample - ons[i].sample), 3000.0, 1.0);
    }
}

TEST_F (EuclidTrackUnitTest, RestartStartsThePatternOverAtTheNextStep)
{
    track1().on = true;
    h.runThroughStep (3);
    h.in.restart = true;
    h.runThroughStep (5);

    // The request waits for step 4, which picks 0 instead of 4, and it works only once: step 5
    // goes on to 1.
    EXPECT_EQ (h.selected[0], (std::vector<int> { 0, 1, 2, 3, 0, 1 }));
}

TEST_F (EuclidTrackUnitTest, ResyncTakesTheCountFromTheGlobalCounter)
{
    track1().on = true;
    h.track (1).on = true;
    h.track (1).speed = 96;
    h.runThroughStep (5);

    // After a restart track 1 counts on its own: 0 at step 6, 1 at step 7.
    h.in.restart = true;
    h.runThroughStep (7);
    ASSERT_EQ (unit1().getStepCount(), 1);

    // This only marks the unit. The count changes when its next step begins, so the checks have to
    // wait for that step.
    unit1().setResyncPending();
    h.unit (1).setResyncPending();

    // Runs block by block until the given track has picked one more position. The track must be
    // on, or the loop would not end. The two tracks have different step lengths, so each is waited
    // for separately and compared with the global counter of that moment.
    const auto waitForStep = [this] (int t)
    {
        const auto before = h.selected[(size_t) t].size();

        while (h.selected[(size_t) t].size() == before)
            h.runBlock();
    };

    // On the master clock the count is the global one; with a speed multiple
    // it is the global count times the speed, and then the step is counted.
    waitForStep (0);
    EXPECT_EQ (unit1().getStepCount(), h.globalCounter);
    EXPECT_EQ (h.selected[0].back(), h.globalCounter % 8);

    waitForStep (1);
    // With a global count of 9, 9 * 1.5 = 13.5 is cut to 13, and counting the step itself makes it
    // 14.
    EXPECT_EQ (h.unit (1).getStepCount(), (int) (h.globalCounter * 1.5) + 1);
}

TEST_F (EuclidTrackUnitTest, NoStepBeginsWhileALoopWrapIsArmed)
{
    track1().on = true;
    track1().pulses = 7;
    h.runThroughStep (0);

    // The block from 64 to 127 holds the start of step 1.
    h.in.loopWrapArmed = true;
    h.runBlock();
    EXPECT_EQ (h.selected[0].size(), 1u);

    // The step that was due at 100 is put off, not lost. It is still due once the wrap is no
    // longer armed.
    h.in.loopWrapArmed = false;
    h.runBlock();
    EXPECT_EQ (h.selected[0].size(), 2u);
    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 2u);
    EXPECT_EQ (ons[1].sample, 128); // first sample of the next block
}

TEST_F (EuclidTrackUnitTest, HumanizeJitterOnlyEverDelaysAStep)
{
    EuclidTrackUnitHarness straight;
    straight.track (0).on = true;
    straight.track (0).pulses = 7;
    straight.run (2 * EuclidTrackUnitHarness::cycleLength);

    track1().on = true;
    track1().pulses = 7;
    h.global.humanizeOn[0] = true;
    h.in.humanizeAmount = 1.0f;
    h.run (2 * EuclidTrackUnitHarness::cycleLength);

    const auto reference = straight.noteOns();
    const auto jittered = h.noteOns();
    // The steps are compared by index below, which only works if both runs have played the same
    // number of notes.
    ASSERT_EQ (reference.size(), jittered.size());

    int delayed = 0;

    for (size_t i = 0; i < reference.size(); ++i)
    {
        // 0.003 * 1600 is 4.8 samples, hence the limit of 5. A negative delay would mean that a
        // step began before its place on the grid.
        const auto delay = jittered[i].sample - reference[i].sample;
        EXPECT_GE (delay, 0) << i;
        EXPECT_LE (delay, 5) << i; // 0.003 of a 1600-sample cycle
        delayed += delay > 0 ? 1 : 0;
    }

    EXPECT_EQ (jittered[0].sample, 0); // no jitter before the first step
    // Without this check a run with no jitter at all would pass, since delays of 0 meet both
    // limits.
    EXPECT_GT (delayed, 0);
}

TEST_F (EuclidTrackUnitTest, SwingMovesTheSecondStepOfEveryPair)
{
    track1().on = true;
    track1().pulses = 7;
    h.in.swingAmount = 1.0f; // swing point 1.49 steps

    // The swung off-beat steps last 51 samples; steps are found once per
    // block, so blocks must be shorter than that to see every one.
    for (int block = 0; block < EuclidTrackUnitHarness::cycleLength / 32; ++block)
        h.runBlock (32);

    const auto ons = h.noteOns();
    ASSERT_EQ (ons.size(), 16u);

    for (size_t i = 0; i < ons.size(); ++i)
    {
        // Only odd steps move: step 1 goes from 100 to 149, while step 2 stays at 200, so each
        // pair still lasts 200 samples.
        const auto expected = (double) i * 100.0 + (i % 2 == 1 ? 49.0 : 0.0);
        EXPECT_NEAR ((double) ons[i].sample, expected, 2.0) << i;
    }

    // Without the track's swing switch the steps stay straight.
    EuclidTrackUnitHarness straight;
    straight.track (0).on = true;
    straight.track (0).pulses = 7;
    straight.global.swingOn[0] = false;
    straight.in.swingAmount = 1.0f;
    straight.runThroughStep (1);
    EXPECT_EQ (straight.noteOns().at (1).sample, 100);
}

TEST_F (EuclidTrackUnitTest, PatternChangeBetweenStepsIsPublishedAtOnce)
{
    track1().on = true;
    h.runThroughStep (1);
    // Both flags are lowered by hand, so that finding them raised below proves that the pattern
    // change did it.
    h.euclid.displayChanged = false;
    h.euclid.noteNumbersChanged = false;

    // The next block, 128 to 191, begins no step.
    track1().steps = 4;
    track1().pulses = 2;
    track1().rotation = 2;
    track1().patternDirty = true;
    h.runBlock();

    EXPECT_FALSE (track1().patternDirty);
    EXPECT_EQ (toText (unit1().getPattern()), "x.x.x");
    // Five steps with three pulses turned right by two: the last two places of x.x.x, a rest and a
    // pulse, move to the front.
    EXPECT_EQ (toText (h.positions[0]), ".xx.x");
    EXPECT_TRUE (h.euclid.displayChanged);
    EXPECT_TRUE (h.euclid.noteNumbersChanged);
    EXPECT_TRUE (h.euclid.noteNumbers[0].isEmpty());

    // Once the texts are made, the display is told the pattern changed.
    juce::StringArray names;

    // One name for each note number from 0 to 127.
    for (int n = 0; n < 128; ++n)
        names.add (juce::String (n));

    EXPECT_TRUE (h.euclid.publishNoteTexts (names));
    EXPECT_TRUE (h.euclid.noteTextsChanged);
}

TEST_F (EuclidTrackUnitTest, SwitchingATrackOnOrOffTellsTheDisplay)
{
    h.runBlock();
    // Lowered after the first block, so that the next change of the flag comes from the switch.
    h.euclid.displayChanged = false;

    h.track (4).on = true;
    h.runBlock();
    EXPECT_TRUE (h.euclid.displayChanged);

    h.euclid.displayChanged = false;
    // Nothing has changed since the last block, so the flag must stay down; otherwise the display
    // would be told to update without need.
    h.runBlock();
    EXPECT_FALSE (h.euclid.displayChanged);

    h.track (4).on = false;
    h.runBlock();
    EXPECT_TRUE (h.euclid.displayChanged);
}

TEST_F (EuclidTrackUnitTest, ATrackThatIsOffPlaysNothing)
{
    track1().pulses = 7;
    h.run (EuclidTrackUnitHarness::cycleLength);

    EXPECT_TRUE (h.events.empty());
    // A track that is off does not even pick positions, whereas a globally muted one still works
    // out its notes.
    EXPECT_TRUE (h.selected[0].empty());
}

TEST_F (EuclidTrackUnitTest, ModulatedStepsPulsesAndRotationReshapeThePatternAtEachStep)
{
    track1().on = true;
    track1().steps = 7;
    track1().pulses = 0;
    track1().pulsesMod.source1 = 5; // a macro knob
    track1().pulsesMod.depth1 = 1.0f;
    track1().pulsesMod.updateModulated();
    // The pulse setting spans 0 to 31, so a source value of 2/31 at depth 1 adds 2 to the stored
    // 0. Setting 2 means 3 pulses, which on 8 steps gives the pattern below.
    h.setSource (5, 2.0f / 31.0f); // + 2 pulses

    h.runBlock();
    EXPECT_EQ (toText (unit1().getPattern()), "x..x..x.");

    h.setSource (5, 0.0f);
    // No dirty flag is set by the test here: the unit reads the source again when step 1 begins
    // and rebuilds the pattern with a single pulse.
    h.runThroughStep (1);
    EXPECT_EQ (toText (unit1().getPattern()), "x.......");
}
