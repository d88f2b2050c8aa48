/*
 * Plays notes through a key map and checks that tracks, chainers and Euclidean voices switch as
 * their codes say, and that the switches are reported as parameter changes. A test stores a code
 * for a note in the key map model, sends a MIDI block to the grid or the Euclidean handler, then
 * reads both the change list and the models the dispatcher works on. Expected lists are computed
 * here from the code ranges, and reported indices are turned into parameter IDs through one shared
 * catalogue. The key map's changed flag links the two sides: the dispatcher works from its own
 * copy and refreshes it only when that flag is up.
 */
#include <gtest/gtest.h>

#include "engine/LvQSX2_KeyMapDispatcher.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"
#include "model/Qsx2KeyMapData.h"
#include "plugin/ParamCatalogue.h"

#include <climits>
#include <utility>

namespace
{
constexpr int mappedNote = 60;

using NamedChange = std::pair<juce::String, float>;

// Built on the first call and then shared by the tests, which only read from it.
const ParamCatalogue& catalogue()
{
    static const ParamCatalogue instance;
    return instance;
}

juce::String numbered (const char* stem, int n, const char* suffix = "")
{
    return stem + juce::String (n) + suffix;
}

/** What a grid code must report, by parameter ID, straight from the code table. */
std::vector<NamedChange> expectedGridChanges (int code)
{
    std::vector<NamedChange> changes;

    // Ten codes belong to a track: slots 0 to 7 pick a snapshot, slot 8 mutes and slot 9 solos.
    // Code 26 gives 25 / 10 + 1 = track 3 and 25 % 10 = snapshot 5; code 20 gives track 2, slot 9,
    // so solo. The 1.0f for mute and solo holds only when they start switched off, because these
    // codes toggle.
    if (code >= 1 && code <= 80)
    {
        const auto track = (code - 1) / 10 + 1;
        const auto slot = (code - 1) % 10;

        if (slot < 8)
            changes.push_back ({ numbered ("trk", track, "_snap"), (float) slot });
        else
            changes.push_back ({ numbered ("trk", track, slot == 8 ? "_mute" : "_solo"), 1.0f });
    }
    else if (code >= 81 && code <= 88)
    {
        // One code moves all eight tracks, and the reports are expected in ascending track order.
        // Code 83 sets snapshot 2 on each.
        for (int t = 1; t <= 8; ++t)
            changes.push_back ({ numbered ("trk", t, "_snap"), (float) (code - 81) });
    }
    else if (code >= 89 && code <= 152)
    {
        // Eight codes belong to a chainer: code 100 has offset 11, so chainer 2 and snapshot 3.
        changes.push_back ({ numbered ("chner", (code - 89) / 8 + 1, "_snap"), (float) ((code - 89) % 8) });
    }
    else if (code >= 169 && code <= 176)
    {
        for (int c = 1; c <= 8; ++c)
            changes.push_back ({ numbered ("chner", c, "_snap"), (float) (code - 169) });
    }

    // Codes outside the ranges above, among them 0, 153 to 168 and anything over 176, leave the
    // list empty, meaning the grid map must ignore them.
    return changes;
}

// Codes come in pairs for a track, mute on the even offset and solo on the odd one. Code 157 has
// offset 4, so it mutes track 3; code 160 has offset 7, so it solos track 4.
std::vector<NamedChange> expectedEuclidChanges (int code)
{
    if (code < 153 || code > 168)
        return {};

    const auto track = (code - 153) / 2 + 1;
    return { { numbered ((code - 153) % 2 == 0 ? "euclid_mute" : "euclid_solo", track), 1.0f } };
}

// Puts the dispatcher's index-based changes into the same form as the expected lists, keeping
// their order, since the comparisons are order-sensitive.
std::vector<NamedChange> named (const std::vector<IndexValuePair>& changes)
{
    std::vector<NamedChange> result;

    for (const auto& c : changes)
        result.push_back ({ catalogue().getID (c.index), c.value });

    return result;
}

// Gives the notes successive sample positions, so the buffer holds them in the order listed.
juce::MidiBuffer noteOns (std::initializer_list<int> notes)
{
    juce::MidiBuffer buffer;
    int sample = 0;

    for (auto note : notes)
        buffer.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), sample++);

    return buffer;
}

/** The models the dispatcher switches, a dispatcher on them, and a change list with the processor's room. */
struct DispatcherRig
{
    DispatcherRig()
    {
        // The keys must be set up before a test addresses a parameter or a note by its string ID.
        global.initParamKeys();
        keyMaps.initKeyIds();
        changes.reserve (64);
        // Cleared so that a test can tell when a Euclidean solo raises it.
        euclid.displayChanged = false;
    }

    /** Maps the note to the code in the map of the given mode and plays it once. */
    std::vector<NamedChange> play (bool gridMode, int code, int note = mappedNote)
    {
        keyMaps.setKey (numbered (gridMode ? "key" : "ekey", note), (float) code);
        return playAgain (gridMode, note);
    }

    // Leaves the key map alone, so it shows what a second press does, or which map the dispatcher
    // still holds. The list is cleared first, so the result covers this note only.
    std::vector<NamedChange> playAgain (bool gridMode, int note = mappedNote)
    {
        changes.clear();
        const auto buffer = noteOns ({ note });

        if (gridMode)
            dispatcher.handleGridNotes (buffer, changes);
        else
            dispatcher.handleEuclidNotes (buffer, changes);

        return named (changes);
    }

    Qsx2GlobalData global;
    Qsx2GridModeData grid;
    Qsx2GridModeChainerData chainers;
    Qsx2EuclidModeData euclid;
    Qsx2KeyMapData keyMaps;
    // Declared after the models because members are initialised in declaration order and the
    // dispatcher is built on them.
    LvQSX2_KeyMapDispatcher dispatcher { global, grid, chainers, euclid, keyMaps };
    std::vector<IndexValuePair> changes;
};

struct KeyMapDispatcherTest : public ::testing::Test,
                              public DispatcherRig
{
};
} // namespace

TEST (KeyMapDispatcherParams, IndicesMatchTheCatalogue)
{
    Qsx2GlobalData global;
    Qsx2GridModeData grid;
    Qsx2GridModeChainerData chainers;
    Qsx2EuclidModeData euclid;
    Qsx2KeyMapData keyMaps;
    const LvQSX2_KeyMapDispatcher dispatcher { global, grid, chainers, euclid, keyMaps };

    // The arrays count from 0 while the parameter IDs count from 1, so entry 0 must hold the index
    // of trk1, chner1 and so on.
    for (int i = 0; i < 8; ++i)
    {
        const auto n = i + 1;
        EXPECT_EQ (dispatcher.snapParams[(size_t) i], catalogue().indexOf (numbered ("trk", n, "_snap")));
        EXPECT_EQ (dispatcher.muteParams[(size_t) i], catalogue().indexOf (numbered ("trk", n, "_mute")));
        EXPECT_EQ (dispatcher.soloParams[(size_t) i], catalogue().indexOf (numbered ("trk", n, "_solo")));
        EXPECT_EQ (dispatcher.chainerSnapParams[(size_t) i], catalogue().indexOf (numbered ("chner", n, "_snap")));
        EXPECT_EQ (dispatcher.euclidMuteParams[(size_t) i], catalogue().indexOf (numbered ("euclid_mute", n)));
        EXPECT_EQ (dispatcher.euclidSoloParams[(size_t) i], catalogue().indexOf (numbered ("euclid_solo", n)));
    }
}

// Every code of both maps, from a fresh state with no links, mutes or solos:
// what each reports, and that the model follows the report.
TEST (KeyMapDispatcherCodes, EveryCodeDoesItsAction)
{
    for (const bool gridMode : { true, false })
    {
        for (int code = 0; code <= 180; ++code)
        {
            // A fresh rig for each code keeps earlier presses out of the result. With a shared
            // one, code 20 would also report the solo that code 10 had left on for track 1.
            DispatcherRig f;

            // Start every snapshot away from the values the codes select.
            for (auto& track : f.grid.tracks)
                track.snap = 7;
            for (auto& chainer : f.chainers.chainers)
                chainer.snap = 7;

            const auto reported = f.play (gridMode, code);
            const auto expected = gridMode ? expectedGridChanges (code) : expectedEuclidChanges (code);
            const auto where = juce::String (gridMode ? "grid code " : "euclid code ") + juce::String (code);

            // The list must match even when nothing moves: code 8 selects snapshot 7, which the
            // track already holds, and is still reported. The checks below rely on the expected
            // list, so a mismatch ends the test here.
            ASSERT_EQ (reported, expected) << where;

            for (const auto& [id, value] : expected)
            {
                // Every track and chainer number in these IDs is a single digit.
                const auto n = id.retainCharacters ("0123456789").getIntValue();
                const auto index = (size_t) (n - 1);

                // Grid mutes and solos end in "_mute" or "_solo", while the Euclidean IDs end in
                // their track number, so the suffix tests further down cannot catch a Euclidean
                // ID.
                if (id.endsWith ("_snap") && id.startsWith ("trk"))
                {
                    EXPECT_EQ (f.grid.tracks[index].snap, (int) value) << where;
                }
                else if (id.startsWith ("chner"))
                {
                    EXPECT_EQ (f.chainers.chainers[index].snap, (int) value) << where;
                }
                else if (id.endsWith ("_mute"))
                {
                    EXPECT_TRUE (f.global.mute[index]) << where;
                }
                else if (id.endsWith ("_solo"))
                {
                    EXPECT_EQ (f.global.soloTrack, (int) index) << where;
                }
                else if (id.startsWith ("euclid_mute"))
                {
                    EXPECT_TRUE (f.euclid.mute[n - 1]) << where;
                }
                else if (id.startsWith ("euclid_solo"))
                {
                    EXPECT_EQ (f.euclid.soloTrack, n - 1) << where;
                }
            }

            // A code that reports nothing must also change nothing, so the whole switchable state
            // is compared with its starting values; -1 stands for no solo.
            if (expected.empty())
            {
                for (int i = 0; i < 8; ++i)
                {
                    EXPECT_EQ (f.grid.tracks[(size_t) i].snap, 7) << where;
                    EXPECT_EQ (f.chainers.chainers[(size_t) i].snap, 7) << where;
                    EXPECT_FALSE (f.global.mute[(size_t) i]) << where;
                    EXPECT_FALSE (f.euclid.mute[i]) << where;
                }

                EXPECT_EQ (f.global.soloTrack, -1) << where;
                EXPECT_EQ (f.euclid.soloTrack, -1) << where;
            }
        }
    }
}

TEST_F (KeyMapDispatcherTest, CodesOutsideTheTableAreIgnored)
{
    // The code travels as a float, so INT_MAX reaches setKey rounded up to 2147483648, a value no
    // int can hold.
    for (const int code : { -1, 0, 177, 255, 1000, INT_MIN, INT_MAX })
    {
        EXPECT_TRUE (play (true, code).empty()) << code;
        EXPECT_TRUE (play (false, code).empty()) << code;
    }

    EXPECT_TRUE (changes.empty());
}

TEST_F (KeyMapDispatcherTest, MuteTogglesBackAndForth)
{
    EXPECT_EQ (play (true, 19), (std::vector<NamedChange> { { "trk2_mute", 1.0f } }));
    EXPECT_TRUE (global.mute[1]);
    EXPECT_EQ (playAgain (true), (std::vector<NamedChange> { { "trk2_mute", 0.0f } }));
    EXPECT_FALSE (global.mute[1]);

    EXPECT_EQ (play (false, 157), (std::vector<NamedChange> { { "euclid_mute3", 1.0f } }));
    EXPECT_EQ (playAgain (false), (std::vector<NamedChange> { { "euclid_mute3", 0.0f } }));
    EXPECT_FALSE (euclid.mute[2]);
}

TEST_F (KeyMapDispatcherTest, GridSoloIsExclusiveAndSwitchedOffSolosAreReported)
{
    global.setParam ("trk5_solo", 1.0f);

    // The pressed track is reported first, then the one it displaced. Without the second entry, a
    // listener would still show track 5 as soloed.
    EXPECT_EQ (play (true, 20), (std::vector<NamedChange> { { "trk2_solo", 1.0f }, { "trk5_solo", 0.0f } }));

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ ((bool) global.solo[(size_t) t], t == 1) << t;

    EXPECT_EQ (global.soloTrack, 1);

    EXPECT_EQ (playAgain (true), (std::vector<NamedChange> { { "trk2_solo", 0.0f } }));
    EXPECT_FALSE (global.solo[1]);
    EXPECT_EQ (global.soloTrack, -1);
}

TEST_F (KeyMapDispatcherTest, EuclidSoloIsExclusiveAndMarksTheDisplay)
{
    // Code 160: offset 7, track index 3, solo.
    EXPECT_EQ (play (false, 160), (std::vector<NamedChange> { { "euclid_solo4", 1.0f } }));
    EXPECT_EQ (euclid.soloTrack, 3);
    EXPECT_TRUE (euclid.displayChanged);

    // Lowered again so that the next press has to raise it by itself.
    euclid.displayChanged = false;
    EXPECT_EQ (play (false, 156), (std::vector<NamedChange> { { "euclid_solo2", 1.0f }, { "euclid_solo4", 0.0f } }));

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ ((bool) euclid.solo[t], t == 1) << t;

    EXPECT_EQ (euclid.soloTrack, 1);
    EXPECT_TRUE (euclid.displayChanged);

    EXPECT_EQ (playAgain (false), (std::vector<NamedChange> { { "euclid_solo2", 0.0f } }));
    EXPECT_EQ (euclid.soloTrack, -1);
}

TEST_F (KeyMapDispatcherTest, TracksLinkedToTrackOneFollowItAndIgnoreTheirOwnCodes)
{
    for (auto& track : grid.tracks)
        track.snap = 4;

    grid.tracks[2].snapLink = true;
    grid.tracks[4].snapLink = true;

    // Indices 2 and 4 are tracks 3 and 5. Both follow track 1 to snapshot 0 and are reported after
    // it, while the unlinked track 2 stays at 4.
    EXPECT_EQ (play (true, 1),
               (std::vector<NamedChange> { { "trk1_snap", 0.0f }, { "trk3_snap", 0.0f }, { "trk5_snap", 0.0f } }));
    EXPECT_EQ (grid.tracks[0].snap, 0);
    EXPECT_EQ (grid.tracks[1].snap, 4);
    EXPECT_EQ (grid.tracks[2].snap, 0);
    EXPECT_EQ (grid.tracks[4].snap, 0);

    EXPECT_TRUE (play (true, 26).empty()); // track 3, snapshot 5
    EXPECT_EQ (grid.tracks[2].snap, 0);

    // The all-tracks codes move linked tracks as well.
    EXPECT_EQ (play (true, 83).size(), 8u);
    EXPECT_EQ (grid.tracks[2].snap, 2);
}

TEST_F (KeyMapDispatcherTest, OnlyPressedKeysAct)
{
    keyMaps.setKey ("key60", 9.0f); // track 1 mute

    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    // In MIDI, a note-on with velocity 0 counts as a release.
    buffer.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), 1);
    // This controller and the aftertouch below carry the number 60 too, so matching on the number
    // alone would trigger the mute.
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 60, 100), 2);
    buffer.addEvent (juce::MidiMessage::aftertouchChange (1, 60, 100), 3);
    dispatcher.handleGridNotes (buffer, changes);

    // Mute toggles, so two wrong triggers would cancel out in the flag; the empty list rules that
    // out.
    EXPECT_TRUE (changes.empty());
    EXPECT_FALSE (global.mute[0]);
}

TEST_F (KeyMapDispatcherTest, EveryNoteOfTheBlockActsInOrder)
{
    keyMaps.setKey ("key10", 3.0f);  // track 1 snapshot 2
    keyMaps.setKey ("key11", 14.0f); // track 2 snapshot 3
    keyMaps.setKey ("key12", 9.0f);  // track 1 mute

    // Note 12 comes twice, so the mute goes on and off within one block, and both steps must be
    // reported rather than merged.
    dispatcher.handleGridNotes (noteOns ({ 10, 11, 12, 12 }), changes);

    EXPECT_EQ (named (changes), (std::vector<NamedChange> {
                                    { "trk1_snap", 2.0f }, { "trk2_snap", 3.0f }, { "trk1_mute", 1.0f }, { "trk1_mute", 0.0f } }));
}

TEST_F (KeyMapDispatcherTest, KeyMapIsTakenOnlyWhenFlagged)
{
    play (true, 3);
    EXPECT_EQ (dispatcher.gridKeys[mappedNote], 3);

    keyMaps.key[mappedNote] = 5; // not flagged: the dispatcher keeps its copy
    EXPECT_EQ (playAgain (true), (std::vector<NamedChange> { { "trk1_snap", 2.0f } }));

    keyMaps.keyChanged = true;
    EXPECT_EQ (playAgain (true), (std::vector<NamedChange> { { "trk1_snap", 4.0f } }));
    // Taking the map lowers the flag, so later blocks keep using the copy until the next change.
    EXPECT_FALSE (keyMaps.keyChanged);

    // The grid half never takes the Euclidean map, and the other way round.
    keyMaps.setKey ("ekey60", 153.0f);
    playAgain (true);
    // The flag has to stay up, or the Euclidean handler would later miss the new mapping.
    EXPECT_TRUE (keyMaps.ekeyChanged);
    EXPECT_EQ (dispatcher.euclidKeys[mappedNote], 0);
}

TEST_F (KeyMapDispatcherTest, FullChangeListDropsReportsButStillSwitches)
{
    changes.assign (60, IndexValuePair {});
    // Read back rather than assumed, since reserve may give more than was asked for. With exactly
    // 64, four of the eight reports fit and the other four are dropped.
    const auto capacity = changes.capacity();

    keyMaps.setKey ("key60", 85.0f); // every track to snapshot 4
    dispatcher.handleGridNotes (noteOns ({ mappedNote }), changes);

    EXPECT_EQ (changes.size(), capacity);
    // An unchanged capacity shows that the list was not reallocated to make room.
    EXPECT_EQ (changes.capacity(), capacity);

    for (const auto& track : grid.tracks)
        EXPECT_EQ (track.snap, 4);
}
