/*
 * Tests the scale model from parameter input to quantized notes. Key flags in a "scale" tree are
 * turned by a rebuild into a twelve-entry note map, custom-map parameters fill a second map
 * directly, and quantizeNote picks one of them by scale type and applies the root. Changes to the
 * flags ask for a delayed rebuild, which the timer tests drive with a clock stepped by hand. The
 * copy tests cover the hand-over to the engine, where a flag says that a map is new and a held
 * lock makes the copy give way.
 */
#include "model/ScaleData.h"

#include "support/ManualClock.h"
#include "support/MessagePump.h"
#include "support/Settled.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using Map = ScaleData::NoteMap;

constexpr float scaleNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float scaleInfinity = std::numeric_limits<float>::infinity();

// Pitch classes of the key flags, by name, for readable cases.
enum PitchClass
{
    // C has to be 0, as these values index keyIds and the maps.
    C, Cs, D, Ds, E, F, Fs, G, Gs, A, As, B
};

/** The settings and the custom map, to see that a value changed exactly the
    field it names and nothing else. */
struct Settings
{
    bool on = false;
    int type = 0;
    int root = 0;
    bool rootShift = false;
    int processOrder = 0;
    std::array<bool, ScaleData::numTracks> trackEnabled {};
    Map customMap {};
    bool customMapChanged = false;

    // Copies field by field into plain types that can be compared. The note map and its flag are
    // left out, so tests that care about a rebuild check those themselves.
    static Settings of (const ScaleData& model)
    {
        Settings s;
        s.on = model.on;
        s.type = model.type;
        s.root = model.root;
        s.rootShift = model.rootShift;
        s.processOrder = model.processOrder;

        for (size_t t = 0; t < s.trackEnabled.size(); ++t)
            s.trackEnabled[t] = model.trackEnabled[t];

        for (size_t i = 0; i < s.customMap.size(); ++i)
            s.customMap[i] = model.customMap[i];

        s.customMapChanged = model.customMapChanged;
        return s;
    }

    // A field added to the struct must be added to of() and to this comparison, or a stray change
    // to it goes unnoticed.
    bool operator== (const Settings& o) const
    {
        return on == o.on && type == o.type && root == o.root && rootShift == o.rootShift
               && processOrder == o.processOrder && trackEnabled == o.trackEnabled
               && customMap == o.customMap && customMapChanged == o.customMapChanged;
    }
};

// Unwraps the Relaxed entries into a plain array, which EXPECT_EQ can compare as a whole.
Map mapOf (const std::array<Relaxed<int>, ScaleData::numPitchClasses>& entries)
{
    Map m {};

    for (size_t i = 0; i < m.size(); ++i)
        m[i] = entries[i];

    return m;
}

Map identity()
{
    return { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
}

/** A model on a "scale" tree of its own. */
struct ScaleFixture
{
    ScaleFixture()
    {
        model.initParamKeys();
        // A ValueTree is a handle to a shared node, so properties set later through the fixture's
        // tree reach the model too.
        model.setTree (tree);
    }

    /** Sets the twelve key flags as the scale panels do: 1 on, 0 off. */
    void setKeys (const std::vector<int>& classesOn)
    {
        // Clears the keys of an earlier case first, so the list given is the complete scale.
        for (const auto& id : model.keyIds)
            tree.setProperty (id, 0, nullptr);

        for (auto pc : classesOn)
            tree.setProperty (model.keyIds[(size_t) pc], 1, nullptr);
    }

    void useCMajor()
    {
        setKeys ({ C, D, E, F, G, A, B });
        // Rebuilds at once instead of waiting for the timer, so callers need no message loop.
        model.rebuildNoteMap();
    }

    // Declared before the model, so it is constructed first and destroyed last.
    juce::ValueTree tree { "scale" };
    ScaleData model;
};

// The model and tree sit in a plain base struct so that a test can also create further sets of its
// own, one per case.
struct ScaleDataTest : public ::testing::Test,
                       public ScaleFixture
{
};
} // namespace

TEST_F (ScaleDataTest, ConstructionHoldsTheDefaults)
{
    // Has neither a key table nor a tree, so everything checked here is the work of the
    // constructor.
    ScaleData fresh;
    const auto s = Settings::of (fresh);

    EXPECT_FALSE (s.on);
    EXPECT_EQ (s.type, 0);
    EXPECT_EQ (s.root, 0);
    EXPECT_FALSE (s.rootShift);
    EXPECT_EQ (s.processOrder, 0);
    EXPECT_EQ (s.trackEnabled, (std::array<bool, 8> { true, true, true, true, true, true, true, true }));
    EXPECT_EQ (s.customMap, identity());
    EXPECT_EQ (mapOf (fresh.noteMap), identity());
    EXPECT_FALSE (fresh.noteMapChanged);
    EXPECT_FALSE (fresh.customMapChanged);
    EXPECT_FALSE (fresh.isTimerRunning (ScaleData::rebuildTimerId));
    EXPECT_FALSE (fresh.scaleTree.isValid());
}

TEST_F (ScaleDataTest, KeyTableHoldsTheCaseNumbersInOrder)
{
    // Five settings, twelve map entries and eight tracks make 25. Map parameter k has case 5 + k
    // and track k has case 17 + k.
    EXPECT_EQ (model.keyCases.size(), 25);
    EXPECT_EQ (model.keyCases["scale_onoff"], 1);
    EXPECT_EQ (model.keyCases["scale_rootshft"], 5);
    EXPECT_EQ (model.keyCases["scale_type1_cmap1"], 6);
    EXPECT_EQ (model.keyCases["scale_type1_cmap12"], 17);
    EXPECT_EQ (model.keyCases["scale_trk1"], 18);
    EXPECT_EQ (model.keyCases["scale_trk8"], 25);
}

TEST_F (ScaleDataTest, EachIdentifierSetsItsFieldOnly)
{
    struct Case
    {
        const char* id;
        float value;
        // Edits a copy of the default settings into the expected ones; an empty body means that
        // nothing may change.
        std::function<void (Settings&)> expect;
    };

    // Switches turn on above 0.5. Type and root drop the fraction, and out-of-range values are
    // clamped: root 40 becomes 11. Map values are clamped to 0..12 before 12 becomes -1, so 99
    // also means no note. A non-finite map value restores the entry's own class but still raises
    // the changed flag.
    const std::vector<Case> cases {
        { "scale_onoff", 1.0f, [] (Settings& s) { s.on = true; } },
        { "scale_onoff", 0.5f, [] (Settings&) {} },
        { "scale_type", 1.0f, [] (Settings& s) { s.type = 1; } },
        { "scale_type", 0.9f, [] (Settings&) {} },
        { "scale_procorder", 1.0f, [] (Settings& s) { s.processOrder = 1; } },
        { "scale_procorder", 7.0f, [] (Settings& s) { s.processOrder = 1; } },
        { "scale_root", 2.0f, [] (Settings& s) { s.root = 2; } },
        { "scale_root", 11.9f, [] (Settings& s) { s.root = 11; } },
        { "scale_root", 40.0f, [] (Settings& s) { s.root = 11; } },
        { "scale_root", -3.0f, [] (Settings& s) { s.root = 0; } },
        { "scale_rootshft", 0.51f, [] (Settings& s) { s.rootShift = true; } },
        { "scale_trk1", 0.0f, [] (Settings& s) { s.trackEnabled[0] = false; } },
        { "scale_trk8", 0.5f, [] (Settings& s) { s.trackEnabled[7] = false; } },
        // Custom-map parameter k addresses pitch class keyOrder[k - 1]; 12 is no note.
        { "scale_type1_cmap8", 12.0f, [] (Settings& s) { s.customMap[Cs] = -1; s.customMapChanged = true; } },
        { "scale_type1_cmap8", 3.0f, [] (Settings& s) { s.customMap[Cs] = 3; s.customMapChanged = true; } },
        { "scale_type1_cmap1", 11.0f, [] (Settings& s) { s.customMap[C] = 11; s.customMapChanged = true; } },
        { "scale_type1_cmap7", 0.0f, [] (Settings& s) { s.customMap[B] = 0; s.customMapChanged = true; } },
        { "scale_type1_cmap12", 5.0f, [] (Settings& s) { s.customMap[As] = 5; s.customMapChanged = true; } },
        { "scale_type1_cmap3", 99.0f, [] (Settings& s) { s.customMap[E] = -1; s.customMapChanged = true; } },
        { "scale_type1_cmap3", -4.0f, [] (Settings& s) { s.customMap[E] = 0; s.customMapChanged = true; } },
        // Not finite: the parameter's default.
        { "scale_trk3", scaleNaN, [] (Settings&) {} },
        { "scale_root", scaleInfinity, [] (Settings&) {} },
        { "scale_type1_cmap9", scaleNaN, [] (Settings& s) { s.customMapChanged = true; } },
        // Not the model's: nothing changes.
        { "scale_trk9", 0.0f, [] (Settings&) {} },
        { "scale_trk0", 0.0f, [] (Settings&) {} },
        { "scale_type1_cmap13", 12.0f, [] (Settings&) {} },
        { "scale_type1_cmap0", 12.0f, [] (Settings&) {} },
        { "scale_type1_wkey1", 0.0f, [] (Settings&) {} },
        { "Scale_onoff", 1.0f, [] (Settings&) {} },
        { "scale", 1.0f, [] (Settings&) {} },
        { "", 1.0f, [] (Settings&) {} },
    };

    for (const auto& c : cases)
    {
        ScaleData fresh;
        fresh.initParamKeys();

        auto expected = Settings::of (fresh);
        c.expect (expected);

        fresh.setParam (c.id, c.value);
        EXPECT_TRUE (Settings::of (fresh) == expected) << c.id << " " << c.value;
        EXPECT_EQ (fresh.keyCases.size(), 25) << "a lookup must not add to the table";
    }
}

TEST_F (ScaleDataTest, NonFiniteValuesCountAsTheDefaultsAfterOtherValues)
{
    // Moves three settings off their defaults first; otherwise ignoring a non-finite value would
    // look the same as applying the default.
    model.setParam ("scale_trk2", 0.0f);
    model.setParam ("scale_type1_cmap8", 12.0f);
    model.setParam ("scale_onoff", 1.0f);

    model.setParam ("scale_trk2", scaleNaN);
    model.setParam ("scale_type1_cmap8", -scaleInfinity);
    model.setParam ("scale_onoff", scaleNaN);

    EXPECT_TRUE (model.trackEnabled[1]);
    EXPECT_EQ (model.customMap[Cs], Cs);
    EXPECT_FALSE (model.on);
}

TEST_F (ScaleDataTest, DefaultCustomMapParametersMakeTheIdentity)
{
    // White keys come first, then black ones: parameter 8 is C sharp, hence the 1 in eighth place.
    const float defaults[] = { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

    // Sets every entry to no note, so an entry the second loop failed to reach would stay at -1
    // and break the identity.
    for (int k = 0; k < 12; ++k)
        model.setParam ("scale_type1_cmap" + juce::String (k + 1), 12.0f);

    for (int k = 0; k < 12; ++k)
        model.setParam ("scale_type1_cmap" + juce::String (k + 1), defaults[k]);

    EXPECT_EQ (mapOf (model.customMap), identity());
}

TEST_F (ScaleDataTest, NoteMapMovesEveryClassToTheNearestKeyInTheScale)
{
    struct Case
    {
        const char* name;
        std::vector<int> keys;
        Map expected;
    };

    // Entries are semitones from the C of the note's octave, so 12 is the C above and -1 the B
    // below. With only C, F is 5 from 0 and 7 from 12 and goes down, while F sharp is 6 from both
    // and goes up to 12. With only G, C is 5 from the G below (-5) and 7 from the G above (7).
    const std::vector<Case> cases {
        { "C major", { C, D, E, F, G, A, B }, { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 } },
        { "only C", { C }, { 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 } },
        { "only B", { B }, { -1, -1, -1, -1, -1, 11, 11, 11, 11, 11, 11, 11 } },
        { "C and E, ties go up", { C, E }, { 0, 0, 4, 4, 4, 4, 4, 4, 12, 12, 12, 12 } },
        { "only G", { G }, { -5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 } },
        { "no key", {}, identity() },
        { "all keys", { C, Cs, D, Ds, E, F, Fs, G, Gs, A, As, B }, identity() },
    };

    for (const auto& c : cases)
    {
        setKeys (c.keys);
        // Cleared for each case because a rebuild must raise the flag even when the map comes out
        // as the identity.
        model.noteMapChanged = false;

        model.rebuildNoteMap();

        EXPECT_EQ (mapOf (model.noteMap), c.expected) << c.name;
        EXPECT_TRUE (model.noteMapChanged) << c.name;
    }
}

TEST_F (ScaleDataTest, KeyFlagsCountWhenTheirTextReadsAsTheInteger1)
{
    // A restored state brings the flags back as text.
    struct Case
    {
        juce::var flag;
        bool counts;
    };

    const std::vector<Case> cases {
        { 1, true }, { "1", true }, { 1.0, true }, { "1.0", true }, { " 1", true }, { true, true },
        { 0, false }, { 2, false }, { "", false }, { "x1", false }, { -1, false }, { 0.99, false },
    };

    for (const auto& c : cases)
    {
        setKeys ({});
        // G is the one flag set, so the outcome is clear-cut: if it counts, every class moves to a
        // G, and if not, the scale has no key and the map is the identity.
        tree.setProperty (model.keyIds[G], c.flag, nullptr);
        model.rebuildNoteMap();

        const auto expected = c.counts ? Map { -5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7 } : identity();
        EXPECT_EQ (mapOf (model.noteMap), expected) << c.flag.toString();
    }
}

TEST_F (ScaleDataTest, WithoutATreeTheNoteMapIsTheIdentity)
{
    // Starts from a map that is not the identity, so the result below must come from the rebuild
    // without a tree and not from what was there before.
    useCMajor();
    model.setTree ({});
    model.noteMapChanged = false;

    model.rebuildNoteMap();

    EXPECT_EQ (mapOf (model.noteMap), identity());
    EXPECT_TRUE (model.noteMapChanged);
}

TEST_F (ScaleDataTest, QuantizeNoteFollowsTheScale)
{
    struct Case
    {
        const char* name;
        bool scaleOn;
        std::function<void (ScaleFixture&)> setUp;
        int note;
        int expected;
    };

    // Returns a set-up step for the table, to be run later on that case's own fixture.
    const auto cMajorRoot = [] (int root, bool shift) {
        return [root, shift] (ScaleFixture& t) {
            t.useCMajor();
            t.model.setParam ("scale_root", (float) root);
            t.model.setParam ("scale_rootshft", shift ? 1.0f : 0.0f);
        };
    };

    // Takes pairs of map parameter number, counted from 1 with white keys first, and value. An
    // empty list selects the custom type and leaves its map at the identity.
    const auto custom = [] (std::vector<std::pair<int, float>> params) {
        return [params = std::move (params)] (ScaleFixture& t) {
            t.model.setParam ("scale_type", 1.0f);

            for (const auto& p : params)
                t.model.setParam ("scale_type1_cmap" + juce::String (p.first), p.second);
        };
    };

    const auto onlyB = [] (ScaleFixture& t) {
        t.setKeys ({ B });
        t.model.rebuildNoteMap();
    };

    // Without root shift the note is read relative to the root: 61 with root 2 is 59, a B, which
    // stays, and adding 2 gives 61. With root shift the map applies first: 61 becomes 62, and
    // adding 2 gives 64. Notes below the root read as 0, so 1 with root 5 gives 5. Results are
    // held in 0..127: root 11 with shift would take 127 to 138. In the custom rows parameter 5 is
    // G, so 115 = 108 + 7 becomes 108 + 11 = 119.
    const std::vector<Case> cases {
        { "D root, no shift", true, cMajorRoot (2, false), 61, 61 },
        { "D root, root shift", true, cMajorRoot (2, true), 61, 64 },
        { "C root, C sharp moves up", true, cMajorRoot (0, false), 61, 62 },
        { "below the root reads as 0", true, cMajorRoot (5, false), 1, 5 },
        { "at the root reads as 0", true, cMajorRoot (5, false), 5, 5 },
        { "above 127 with root shift", true, cMajorRoot (11, true), 127, 127 },
        { "off: unchanged", false, cMajorRoot (5, false), 61, 61 },
        { "off with custom type: unchanged", false, custom ({ { 8, 12.0f } }), 61, 61 },
        { "only B, C moves to the B below", true, onlyB, 60, 59 },
        { "only B, below 0 stays 0", true, onlyB, 0, 0 },
        { "custom identity", true, custom ({}), 61, 61 },
        { "custom C sharp to D sharp", true, custom ({ { 8, 3.0f } }), 61, 63 },
        { "custom no note: B below", true, custom ({ { 8, 12.0f } }), 61, 59 },
        { "custom no note in octave 0", true, custom ({ { 1, 12.0f } }), 0, 0 },
        { "custom past 127", true, custom ({ { 5, 11.0f } }), 127, 127 },
        { "custom below the top octave", true, custom ({ { 5, 11.0f } }), 115, 119 },
    };

    for (const auto& c : cases)
    {
        // A new fixture per case, since root, type and map entries would otherwise carry over into
        // the next one.
        ScaleFixture t;
        c.setUp (t);
        t.model.setParam ("scale_onoff", c.scaleOn ? 1.0f : 0.0f);

        EXPECT_EQ (t.model.quantizeNote (c.note), c.expected) << c.name;
    }
}

TEST_F (ScaleDataTest, QuantizeNoteStaysInsideTheMidiRange)
{
    // Every combination that can push a note outside 0..127: maps reaching
    // below C and past B, every root, both frames, both kinds, notes out of range.
    for (const auto& keys : std::vector<std::vector<int>> { { B }, { C }, { Fs } })
    {
        setKeys (keys);
        model.rebuildNoteMap();
        model.setParam ("scale_onoff", 1.0f);

        // Odd parameters send their class up to B and even ones to no note, which pushes the
        // custom map towards both ends of the range.
        for (int k = 1; k <= 12; ++k)
            model.setParam ("scale_type1_cmap" + juce::String (k), k % 2 == 0 ? 12.0f : 11.0f);

        for (int type = 0; type <= 1; ++type)
            for (int root = 0; root < 12; ++root)
                for (int shift = 0; shift <= 1; ++shift)
                {
                    model.setParam ("scale_type", (float) type);
                    model.setParam ("scale_root", (float) root);
                    model.setParam ("scale_rootshft", (float) shift);

                    // Runs past both ends of 0..127, so the input as well as the result has to be
                    // brought into range.
                    for (int note = -20; note <= 150; ++note)
                    {
                        const auto q = model.quantizeNote (note);
                        // ASSERT stops at the first bad note; the loops try 24624 combinations,
                        // and a broken clamp would otherwise flood the log.
                        ASSERT_GE (q, 0) << type << " " << root << " " << shift << " " << note;
                        ASSERT_LE (q, 127) << type << " " << root << " " << shift << " " << note;
                    }
                }
    }
}

TEST_F (ScaleDataTest, RequestsInABurstLeadToOneRebuild90MsAfterTheLast)
{
    // The deadline is read from a clock the test steps, so a loaded machine
    // that stalls the loop cannot end the burst early.
    ManualClock clock;
    // Comes after the clock is created, because setting a key flag already asks for a rebuild and
    // so reads the time.
    setKeys ({ C });

    model.requestRebuild();
    clock.advance (40.0);
    model.requestRebuild();

    // Past the first request's delay, not the second's: the timer comes round
    // (the pump gives an early rebuild its chance) and waits on.
    clock.advance (60.0);
    // The time is now 100: the first request was due at 90, the second is due at 130. An interval
    // shorter than the full delay shows that the timer has fired and set itself again for the
    // remainder.
    ASSERT_TRUE (MessagePump::until ([&] { return model.getTimerInterval (ScaleData::rebuildTimerId) < ScaleData::rebuildDelayMs; }));
    EXPECT_FALSE (model.noteMapChanged) << "the second request restarted the delay";
    EXPECT_TRUE (model.isTimerRunning (ScaleData::rebuildTimerId));

    // Reaches 130, which is the second request at 40 plus the delay of 90.
    clock.advance (30.0);
    ASSERT_TRUE (MessagePump::until ([&] { return model.noteMapChanged.load(); }));
    EXPECT_EQ (mapOf (model.noteMap), (Map { 0, 0, 0, 0, 0, 0, 12, 12, 12, 12, 12, 12 }));
    EXPECT_FALSE (model.isTimerRunning (ScaleData::rebuildTimerId));

    // Well past any deadline: a rebuild timer started again would run within its delay.
    model.noteMapChanged = false;
    // The flag was cleared just before, so if it is set again, another rebuild has run.
    clock.advance (1000.0);
    MessagePump::drain();
    ASSERT_TRUE (Settled::delayedCallsRun (ScaleData::rebuildDelayMs));
    EXPECT_FALSE (model.noteMapChanged) << "a second rebuild ran";
}

TEST_F (ScaleDataTest, TimerCallbackOfAnotherIdDoesNothing)
{
    ManualClock clock;
    // With only C in the scale, a rebuild run by mistake would visibly change the identity map.
    setKeys ({ C });
    model.timerCallback (1);

    EXPECT_FALSE (model.noteMapChanged);
    EXPECT_EQ (mapOf (model.noteMap), identity());

    // The key change asked for a rebuild of its own: past its deadline the
    // rebuild timer's callback does it.
    clock.advance (ScaleData::rebuildDelayMs);
    // Called directly, so no message loop is involved. The clock stands exactly at the deadline,
    // which already counts as reached.
    model.timerCallback (ScaleData::rebuildTimerId);

    EXPECT_TRUE (model.noteMapChanged);
    EXPECT_FALSE (model.isTimerRunning (ScaleData::rebuildTimerId));
}

TEST_F (ScaleDataTest, AnEarlyTimerCallbackWaitsForTheLastRequest)
{
    ManualClock clock;
    setKeys ({ C });
    model.requestRebuild();
    // One millisecond short of the deadline, the closest whole step at which the callback must
    // still hold back.
    clock.advance (ScaleData::rebuildDelayMs - 1.0);

    model.timerCallback (ScaleData::rebuildTimerId);

    EXPECT_FALSE (model.noteMapChanged);
    // The timer has to keep running, or the pending rebuild would be lost.
    EXPECT_TRUE (model.isTimerRunning (ScaleData::rebuildTimerId));
}

TEST_F (ScaleDataTest, NoteMapCopyGivesWayWhileTheLockIsHeld)
{
    useCMajor();
    ASSERT_TRUE (model.noteMapChanged);

    // Differs from the C major map, so an unwanted write to the copy would show.
    Map copy = identity();

    {
        // The lock is re-entrant, so it has to be held by another thread.
        juce::WaitableEvent held, release;
        std::thread holder ([&] {
            const juce::ScopedLock sl (model.lock);
            // Signalled after the lock is taken, so the attempt below meets a lock that is already
            // held.
            held.signal();
            // The time limit lets the thread end, and the join return, even if the release signal
            // never comes.
            release.wait (5000);
        });

        held.wait (5000);
        // The attempt returns false instead of waiting, and leaves both the flag and the caller's
        // map as they were.
        EXPECT_FALSE (model.tryCopyNoteMap (copy));
        EXPECT_TRUE (model.noteMapChanged) << "the engine must retry next block";
        EXPECT_EQ (copy, identity());

        release.signal();
        // Joined inside the block because the thread uses both events, and destroying a
        // std::thread that is still joinable ends the program.
        holder.join();
    }

    // With the lock free the same call succeeds, and clearing the flag marks the map as taken.
    EXPECT_TRUE (model.tryCopyNoteMap (copy));
    EXPECT_FALSE (model.noteMapChanged);
    EXPECT_EQ (copy, (Map { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 11, 11 }));
}

TEST_F (ScaleDataTest, CustomMapCopyTakesTheEntriesAndClearsTheFlag)
{
    // Parameter 8 set to 12 makes C sharp -1, and parameter 1 set to 4 sends C to 4; the other ten
    // entries keep their own class.
    model.setParam ("scale_type1_cmap8", 12.0f);
    model.setParam ("scale_type1_cmap1", 4.0f);
    ASSERT_TRUE (model.customMapChanged);

    Map copy = identity();
    EXPECT_TRUE (model.tryCopyCustomMap (copy));

    EXPECT_FALSE (model.customMapChanged);
    EXPECT_EQ (copy, (Map { 4, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));
}

TEST_F (ScaleDataTest, AKeyFlagChangedInTheTreeAsksForARebuild)
{
    // Undo writes the flags without a panel: the model follows its tree.
    model.stopTimer (ScaleData::rebuildTimerId);
    // The name sits in the same tree as the key flags, so the model must tell properties apart by
    // identifier.
    tree.setProperty ("scale_type1_presetname", "Dorian", nullptr);
    EXPECT_FALSE (model.isTimerRunning (ScaleData::rebuildTimerId)) << "not a key flag";

    // Sets D sharp straight in the tree, with no call to requestRebuild, so a running timer shows
    // that the model reacted to the property itself.
    tree.setProperty (model.keyIds[3], 1, nullptr);
    EXPECT_TRUE (model.isTimerRunning (ScaleData::rebuildTimerId));
}
