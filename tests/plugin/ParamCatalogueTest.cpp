/*
 * Pins the parameter table that other code addresses by row number: ID, name, range, default,
 * version hint and the stepped or continuous kind of a row. A hand-written sample of rows is
 * compared value for value, and loops over all 1001 rows then check the rules that hold for the
 * whole table. The row arithmetic of the repeated units is spelled out again here, 27 rows for a
 * grid track and 64 for a Euclidean one, so a row inserted in the middle shows up as a shifted ID.
 * The catalogue is built on its own, without a processor.
 */
#include <gtest/gtest.h>

#include "plugin/ParamCatalogue.h"

#include <set>

namespace
{
    // The two intervals that occur in the table. In a juce::NormalisableRange an interval of 1
    // snaps to whole steps and 0 leaves the value continuous, so one number serves as the expected
    // interval and as the sign of a discrete row.
    constexpr float stepped = 1.0f;
    constexpr float cont = 0.0f;

    // One expected row. The values are in the parameter's own units rather than normalised, so a
    // note default reads 36 in a range of 0 to 127. IDs and names are compared exactly, including
    // spellings such as "Euclikd".
    struct Row
    {
        int index;
        const char* id;
        const char* name;
        float min, max, step, def;
    };

    // First and last rows of every family, plus the rows whose names or
    // ranges are easy to get wrong. Saved states and automation address
    // parameters by these row numbers, so each one is pinned.
    const Row expectedRows[] = {
        { 0,    "trksel",                        "Track Select",                    0,   7,    stepped, 0 },
        { 1,    "swing",                         "Swing",                           -1,  1,    cont,    0 },
        { 2,    "humanize",                      "Humanize",                        0,   1,    cont,    0 },

        { 3,    "trk1_page",                     "Track1 Page",                     0,   1,    stepped, 0 },
        { 4,    "trk1_masterchainer",            "Track1 MasterChaner",             0,   7,    stepped, 0 },
        { 5,    "trk1_snap",                     "Track1 Snapshot",                 0,   7,    stepped, 0 },
        { 6,    "trk1_note",                     "Track1 Note",                     0,   127,  stepped, 36 },
        { 7,    "trk1_ch",                       "Track1 CH",                       0,   15,   stepped, 0 },
        { 10,   "trk1_stepparam",                "Track1 Step Param",               0,   5,    stepped, 0 },
        { 11,   "trk1_swgonoff",                 "Track1 Swing OnOff",              0,   1,    stepped, 1 },
        { 12,   "trk1_humonoff",                 "Track1 Humanize OnOff",           0,   1,    stepped, 1 },
        { 13,   "trk1_snaplink",                 "Dummy",                           0,   1,    stepped, 0 },
        { 14,   "trk1_dir1",                     "Track1 Blk1 Dir",                 0,   3,    stepped, 0 },
        { 15,   "trk1_size1",                    "Track1 Blk1 Size",                0,   7,    stepped, 3 },
        { 29,   "trk1_size8",                    "Track1 Blk8 Size",                0,   7,    stepped, 3 },
        { 30,   "trk2_page",                     "Track2 Page",                     0,   1,    stepped, 0 },
        { 40,   "trk2_snaplink",                 "Track2 Snap Link",                0,   1,    stepped, 0 },
        { 193,  "trk8_masterchainer",            "Track8 MasterChaner",             0,   7,    stepped, 7 },
        { 195,  "trk8_note",                     "Track8 Note",                     0,   127,  stepped, 48 },
        { 217,  "trk8_dir8",                     "Track8 Blk8 Dir",                 0,   3,    stepped, 0 },
        { 218,  "trk8_size8",                    "Track8 Blk8 Size",                0,   7,    stepped, 3 },

        { 219,  "chnersel",                      "Chainer Select",                  0,   7,    stepped, 0 },
        { 220,  "chner1_dir",                    "Chainer1 Dir",                    0,   5,    stepped, 0 },
        { 221,  "chner1_spd",                    "Chainer1 Spd",                    0,   4,    stepped, 2 },
        { 222,  "chner1_size",                   "Chainer1 Size",                   0,   126,  stepped, 2 },
        { 251,  "chner8_snap",                   "Chainer8 Snapshot",               0,   7,    stepped, 0 },

        { 252,  "euclid_trk1_onoff",             "Euclikd Track1 OnOff",            0,   1,    stepped, 1 },
        { 254,  "euclid_trk1_pmodrng",           "Euclikd Track1 Pitch ModRng",     0,   4,    stepped, 0 },
        { 255,  "euclid_trk1_prelmode",          "Dummy",                           0,   1,    stepped, 0 },
        { 257,  "euclid_trk1_syncspdonoff",      "Euclikd Track1 SyncSpd OnOff",    0,   1,    stepped, 0 },
        { 259,  "euclid_trk1_syncspdval",        "Euclikd Track1 SyncSPd Val",      0,   9,    stepped, 7 },
        { 261,  "euclid_trk1_stepmode1",         "Euclikd Track1 StepMode1",        0,   1,    stepped, 0 },
        { 266,  "euclid_trk1_spd",               "Euclikd Track1 Speed",            0,   128,  stepped, 64 },
        { 267,  "euclid_trk1_spd_modsrc1",       "Euclid Trk1 Speed ModS1",         0,   12,   stepped, 0 },
        { 268,  "euclid_trk1_spd_modsrc2",       "Euclid Trk1 Speed ModS2",         0,   12,   stepped, 0 },
        { 269,  "euclid_trk1_spd_moddep1",       "Euclid Trk1 Speed ModD1",         -1,  1,    cont,    0 },
        { 270,  "euclid_trk1_spd_moddep2",       "Euclid Trk1 Speed ModD2",         -1,  1,    cont,    0 },
        { 271,  "euclid_trk1_steps",             "Euclikd Track1 Step",             0,   31,   stepped, 7 },
        { 272,  "euclid_trk1_steps_modsrc1",     "Euclid Trk1 Steps ModS1",         0,   12,   stepped, 0 },
        { 276,  "euclid_trk1_pulse",             "Euclikd Track1 Pulse",            0,   31,   stepped, 0 },
        { 281,  "euclid_trk1_rot",               "Euclikd Track1 Rotate",           0,   31,   stepped, 0 },
        { 286,  "euclid_trk1_ptch",              "Euclikd Track1 Pitch",            0,   127,  stepped, 36 },
        { 291,  "euclid_trk1_pshft",             "Euclikd Track1 Pitch Shift",      -60, 60,   stepped, 0 },
        { 294,  "euclid_trk1_pshft_moddep1",     "Euclid Trk1 PitchShift ModD1",    -1,  1,    cont,    0 },
        { 296,  "euclid_trk1_velo",              "Euclikd Track1 Velo",             0,   1,    cont,    0 },
        { 301,  "euclid_trk1_gate",              "Euclikd Track1 Gate",             0,   1,    cont,    0 },
        { 306,  "euclid_trk1_prob",              "Euclikd Track1 Prob",             0,   1,    cont,    1 },
        { 310,  "euclid_trk1_prob_moddep2",      "Euclid Trk1 Prob ModD2",          -1,  1,    cont,    0 },
        { 311,  "euclid_trk1_chordnote1",        "Euclikd Track1 Chord1",           0,   128,  stepped, 0 },
        { 316,  "euclid_trk2_onoff",             "Euclikd Track2 OnOff",            0,   1,    stepped, 0 },
        { 734,  "euclid_trk8_ptch",              "Euclikd Track8 Pitch",            0,   127,  stepped, 48 },
        { 763,  "euclid_trk8_chordnote5",        "Euclikd Track8 Chord5",           0,   128,  stepped, 0 },

        { 764,  "euclid_clock",                  "Euclid Clock",                    0,   9,    stepped, 7 },
        { 766,  "euclid_restart",                "Euclid Re-Start",                 0,   1,    cont,    0 },
        { 767,  "euclid_resync",                 "Euclid Re-Sync",                  0,   1,    cont,    0 },
        { 768,  "euclid_focus",                  "Euclid Focus Track",              0,   8,    stepped, 0 },
        { 769,  "euclid_dispmode",               "Euclid Disp Mode",                0,   2,    stepped, 0 },
        { 770,  "euclid_goct",                   "Euclid Global Oct",               0,   4,    stepped, 2 },
        { 771,  "euclid_gtp",                    "Euclid Global TP",                -12, 12,   stepped, 0 },
        { 772,  "euclid_gtp_modsrc1",            "Euclid G-TP ModS1",               0,   12,   stepped, 0 },
        { 775,  "euclid_gtp_moddep2",            "Euclid G-TP ModD2",               -1,  1,    cont,    0 },
        { 776,  "euclid_global_velo",            "Euclikd Global Velo",             0,   1,    cont,    0.7875f },
        { 777,  "euclid_global_velo_modsrc1",    "Euclid Global Velo ModS1",        0,   12,   stepped, 0 },
        { 781,  "euclid_global_gate",            "Euclikd Global Gate",             0,   1,    cont,    0.5f },
        { 784,  "euclid_global_gate_moddep1",    "Euclid Global Gate ModD1",        -1,  1,    cont,    0 },
        { 786,  "euclid_global_reset",           "Euclikd Global Reset",            0,   1024, stepped, 0 },
        { 790,  "euclid_global_reset_moddep2",   "Euclid Global Reset ModD2",       -1,  1,    cont,    0 },
        { 791,  "swing_modsrc1",                 "Swing ModS1",                     0,   12,   stepped, 0 },
        { 794,  "swing_moddep2",                 "Swing ModD2",                     -1,  1,    cont,    0 },
        { 795,  "humanize_modsrc1",              "Humanize ModS1",                  0,   12,   stepped, 0 },
        { 798,  "humanize_moddep2",              "Humanize ModD2",                  -1,  1,    cont,    0 },

        { 799,  "scale_onoff",                   "Scale OnOff",                     0,   1,    stepped, 0 },
        { 801,  "scale_procorder",               "Scale Process Order",             0,   1,    stepped, 0 },
        { 802,  "scale_root",                    "Scale Root",                      0,   11,   stepped, 0 },
        { 803,  "scale_rootshft",                "Scale Root Shift",                0,   1,    stepped, 0 },
        { 804,  "scale_trk1",                    "Scale Trk1",                      0,   1,    stepped, 1 },
        { 811,  "scale_trk8",                    "Scale Trk8",                      0,   1,    stepped, 1 },
        { 812,  "scale_type1_cmap1",             "Scale Type2 Map1",                0,   12,   stepped, 0 },
        { 818,  "scale_type1_cmap7",             "Scale Type2 Map7",                0,   12,   stepped, 11 },
        { 819,  "scale_type1_cmap8",             "Scale Type2 Map8",                0,   12,   stepped, 1 },
        { 823,  "scale_type1_cmap12",            "Scale Type2 Map12",               0,   12,   stepped, 10 },

        { 824,  "lfo1_onoff",                    "LFO1 OnOff",                      0,   1,    stepped, 1 },
        { 826,  "lfo1_wave",                     "LFO1 Wave",                       0,   7,    stepped, 0 },
        { 828,  "lfo1_sync",                     "LFO1 Sync",                       0,   3,    stepped, 0 },
        { 832,  "lfo1_sahmode",                  "LFO1 S&H Mode",                   0,   1,    stepped, 0 },
        { 833,  "lfo1_rate",                     "LFO1 Rate",                       0,   1,    cont,    0.5f },
        { 835,  "lfo1_offst",                    "LFO1 Offset",                     0,   1,    cont,    0.5f },
        { 838,  "lfo2_onoff",                    "LFO2 OnOff",                      0,   1,    stepped, 0 },
        { 879,  "lfo4_lev",                      "LFO4 Level",                      0,   1,    cont,    1 },

        { 880,  "macro_knob1",                   "Macro Knob1",                     0,   1,    cont,    0.5f },
        { 883,  "macro_knob4",                   "Macro Knob4",                     0,   1,    cont,    0.5f },
        { 884,  "macro_button1",                 "Macro Button1",                   0,   1,    stepped, 0 },
        { 887,  "macro_button4",                 "Macro Button4",                   0,   1,    stepped, 0 },

        { 888,  "miditrig_onoff",                "Midi Trig OnOff",                 0,   1,    stepped, 0 },
        { 889,  "miditrig_mode",                 "Midi Trig Mode",                  0,   1,    stepped, 0 },
        { 890,  "mainmode",                      "Main Mode",                       0,   1,    stepped, 0 },
        { 891,  "recleng",                       "Rec Leng",                        0,   128,  stepped, 0 },
        { 892,  "global_mute",                   "Mute",                            0,   1,    stepped, 0 },
        { 893,  "recbutton",                     "Record",                          0,   1,    stepped, 0 },

        { 894,  "euclid_mute1",                  "Euclid Trk Mute1",                0,   1,    stepped, 0 },
        { 895,  "euclid_solo1",                  "Euclid Trk Solo1",                0,   1,    stepped, 0 },
        { 908,  "euclid_mute8",                  "Euclid Trk Mute8",                0,   1,    stepped, 0 },
        { 909,  "euclid_solo8",                  "Euclid Trk Solo8",                0,   1,    stepped, 0 },

        { 910,  "midithru",                      "Midi Thru",                       0,   1,    stepped, 0 },
        { 911,  "trkonoff1",                     "Grid Trk1OnOff",                  0,   1,    stepped, 1 },
        { 918,  "trkonoff8",                     "Grid Trk8OnOff",                  0,   1,    stepped, 1 },
        { 919,  "euclid_trkorder",               "Euclid Trk Disp Order",           0,   1,    stepped, 0 },

        { 920,  "trkaccpwr1",                    "Euclid Trk1Acc OnOff",            0,   1,    stepped, 0 },
        { 921,  "trkaccptrn1",                   "Euclid Trk1Acc Pattern",          1,   31,   stepped, 1 },
        { 922,  "trkaccrot1",                    "Euclid Trk1Acc Rotation",         0,   31,   stepped, 0 },
        { 923,  "trkaccvel1",                    "Euclid Trk1Acc Velo",             0,   127,  stepped, 127 },
        { 951,  "trkaccvel8",                    "Euclid Trk8Acc Velo",             0,   127,  stepped, 127 },

        { 952,  "euclid_trk1_prbsel",            "Euclid Trk1Prob Sel",             0,   1,    stepped, 0 },
        { 953,  "euclid_trk1_slrprob",           "Euclikd Trk1 SlurProb",           0,   1,    cont,    0 },
        { 954,  "euclid_trk1_slrprob_modsrc1",   "Euclid Trk1 SlurProb ModS1",      0,   12,   stepped, 0 },
        { 957,  "euclid_trk1_slrprob_moddep2",   "Euclid Trk1 SlurProb ModD2",      -1,  1,    cont,    0 },
        { 994,  "euclid_trk8_prbsel",            "Euclid Trk8Prob Sel",             0,   1,    stepped, 0 },
        { 999,  "euclid_trk8_slrprob_moddep2",   "Euclid Trk8 SlurProb ModD2",      -1,  1,    cont,    0 },

        { 1000, "hostsync",                      "Sync to host pos",                0,   1,    stepped, 1 },
    };

    // GoogleTest makes a new fixture object for each test, so each one starts from a freshly
    // constructed catalogue.
    class ParamCatalogueTest : public ::testing::Test
    {
    protected:
        ParamCatalogue cat;
    };
}

// The lookup is checked both ways: row 6 must give "trk1_note", and "trk1_note" must give 6.
// Floats are compared exactly, so a default such as 0.7875f has to be the same float in both
// places, not merely a close one.
TEST_F (ParamCatalogueTest, RowsHoldTheirIdNameRangeAndDefault)
{
    for (const auto& row : expectedRows)
    {
        // Adds the row number to failures raised in this pass of the loop; a failed range or
        // default would otherwise not tell which row it belongs to.
        SCOPED_TRACE (row.index);
        const auto i = row.index;

        EXPECT_EQ (cat.getID (i), juce::String (row.id));
        EXPECT_EQ (cat.getName (i), juce::String (row.name));
        EXPECT_EQ (cat.getRangeStart (i), row.min);
        EXPECT_EQ (cat.getRangeEnd (i), row.max);
        EXPECT_EQ (cat.getRange (i).interval, row.step);
        EXPECT_EQ (cat.getDefault (i), row.def);
        EXPECT_EQ (cat.isDiscrete (i), row.step == stepped);
        EXPECT_EQ (cat.indexOf (row.id), i);
    }
}

// The columns are separate containers joined only by position. One entry too few or too many in a
// single column can pair the later rows with a neighbour's value.
TEST_F (ParamCatalogueTest, ColumnsHaveOneEntryPerParameter)
{
    const auto n = (size_t) ParamCatalogue::numParams;

    // The count is also pinned as a literal. The sizes below are compared with numParams, so they
    // alone would still agree if a row were added to every column.
    EXPECT_EQ (ParamCatalogue::numParams, 1001);
    EXPECT_EQ (cat.ids.size(), n);
    EXPECT_EQ (cat.names.size(), n);
    EXPECT_EQ (cat.ranges.size(), n);
    EXPECT_EQ (cat.defaults.size(), n);
    EXPECT_EQ (cat.versionHints.size(), n);
}

// With a duplicate ID, indexOf could return only one of the two rows, and the round trip at the
// end of the loop would fail for the other. States and automation that refer to an ID need it to
// name one row.
TEST_F (ParamCatalogueTest, IdsAreUniqueWellFormedAndRoundTrip)
{
    std::set<juce::String> seen;

    for (int i = 0; i < ParamCatalogue::numParams; ++i)
    {
        SCOPED_TRACE (i);
        const auto& id = cat.getID (i);

        // Tested on its own because containsOnly is also true for a string without characters.
        EXPECT_TRUE (id.isNotEmpty());
        EXPECT_TRUE (id.containsOnly ("abcdefghijklmnopqrstuvwxyz0123456789_")) << id;
        EXPECT_TRUE (cat.getName (i).isNotEmpty());
        EXPECT_TRUE (seen.insert (id).second) << "duplicate " << id;
        EXPECT_EQ (cat.indexOf (id), i);
    }
}

// Membership is compared for each row and the size once. If all 767 stepped rows are in the list
// and the list has 767 entries, there is no room in it for a duplicate or for a number outside the
// table.
TEST_F (ParamCatalogueTest, DiscreteListHoldsExactlyTheSteppedRows)
{
    EXPECT_EQ (cat.discrete.size(), 767);

    int steppedRows = 0;

    for (int i = 0; i < ParamCatalogue::numParams; ++i)
    {
        SCOPED_TRACE (i);
        const auto range = cat.getRange (i);

        EXPECT_TRUE (range.interval == 0.0f || range.interval == 1.0f);
        // A skew of 1 makes the mapping between normalised and real values linear: 0.5 in a range
        // of -60 to 60 is 0. Another skew would change the real value that a stored normalised one
        // stands for.
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        // Strictly less, since normalising a value divides by the width of the range.
        EXPECT_LT (range.start, range.end);
        // Both ends are allowed as defaults: "trkaccvel1" defaults to 127, the top of 0 to 127.
        EXPECT_GE (cat.getDefault (i), range.start);
        EXPECT_LE (cat.getDefault (i), range.end);

        const auto isStepped = range.interval == 1.0f;
        steppedRows += isStepped ? 1 : 0;
        EXPECT_EQ (cat.discrete.contains (i), isStepped);
        EXPECT_EQ (cat.isDiscrete (i), isStepped);
    }

    EXPECT_EQ (steppedRows, 767);
}

// The list of exceptions and the answer for each row are checked separately, so that the two can't
// disagree. Row 1000, "hostsync", is the last row and the only one whose hint is 2; the parameters
// built for the host must carry the same hints.
TEST_F (ParamCatalogueTest, EveryParameterIsAutomatableAndOnlyHostSyncHasVersionTwo)
{
    EXPECT_TRUE (cat.nonAutomatable.isEmpty());

    for (int i = 0; i < ParamCatalogue::numParams; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_TRUE (cat.isAutomatable (i));
        EXPECT_EQ (cat.getVersionHint (i), i == 1000 ? 2 : 1);
    }
}

TEST_F (ParamCatalogueTest, IndexOfUnknownIdIsMinusOne)
{
    // Mostly near misses of real IDs, since the lookup has to be exact: "trksel" exists, but not
    // in capitals or with a trailing space, tracks stop at 8, and "euclid_trk1_prelmode" is a row
    // without a source slot. "stepsliderrnd" is a random trigger, which has an ID but no row.
    for (auto* id : { "stepsliderrnd", "", "TRKSEL", "trksel ", "trk9_page", "euclid_trk1_prelmode_modsrc1" })
        EXPECT_EQ (cat.indexOf (id), -1) << id;
}

TEST_F (ParamCatalogueTest, NineRowsAreNamedDummy)
{
    std::vector<int> dummies;

    for (int i = 0; i < ParamCatalogue::numParams; ++i)
        if (cat.getName (i) == "Dummy")
            dummies.push_back (i);

    // Row 13 belongs to grid track 1. The other eight are the same row of each Euclidean track, 64
    // apart: 255, 255 + 64 = 319, and so on up to 255 + 7 * 64 = 703.
    const std::vector<int> expected { 13, 255, 319, 383, 447, 511, 575, 639, 703 };
    EXPECT_EQ (dummies, expected);

    // Starts at 2 because the same row of track 1 is one of the dummies above. Track 2 gives 13 +
    // 27 = 40 and track 8 gives 13 + 189 = 202.
    for (int t = 2; t <= 8; ++t)
    {
        const auto row = 13 + 27 * (t - 1);
        EXPECT_EQ (cat.getID (row), "trk" + juce::String (t) + "_snaplink");
        EXPECT_EQ (cat.getName (row), "Track" + juce::String (t) + " Snap Link");
    }
}

// The comparison works in both directions: a row that starts at 1 under another ID fails, and so
// does a "trkaccptrn" row that starts elsewhere. Code that takes the lower end of a range to be 0
// would be wrong for these rows.
TEST_F (ParamCatalogueTest, OnlyAccentPatternRowsStartAtOne)
{
    for (int i = 0; i < ParamCatalogue::numParams; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (cat.getRangeStart (i) == 1.0f, cat.getID (i).startsWith ("trkaccptrn"));
    }
}

TEST_F (ParamCatalogueTest, PerUnitDefaultsFollowTheUnitNumber)
{
    // Default notes of tracks 1 to 8, shared by the grid and the Euclidean tracks. They climb a C
    // major scale from 36 to 48 in uneven steps, so they are listed rather than computed from the
    // track number.
    const int notes[] = { 36, 38, 40, 41, 43, 45, 47, 48 };

    for (int t = 1; t <= 8; ++t)
    {
        SCOPED_TRACE (t);
        // First row of the track, to which the offsets below are added. For track 8 it is 3 + 189
        // = 192, so the note is row 195 and must default to 48. The Euclidean start is 252 + 448 =
        // 700, which puts the pitch at row 734.
        const auto grid = 3 + 27 * (t - 1);
        const auto euclid = 252 + 64 * (t - 1);

        EXPECT_EQ (cat.getDefault (grid + 1), (float) (t - 1));        // master chainer
        EXPECT_EQ (cat.getDefault (grid + 3), (float) notes[t - 1]);   // note
        EXPECT_EQ (cat.getDefault (euclid), t == 1 ? 1.0f : 0.0f);     // on/off
        // Each track starts rotated one step further than the one before, from 0 on track 1 to 7
        // on track 8.
        EXPECT_EQ (cat.getDefault (euclid + 29), (float) (t - 1));     // rotation
        EXPECT_EQ (cat.getDefault (euclid + 34), (float) notes[t - 1]); // pitch
    }

    // LFO rows come in blocks of 14, so LFO 2 begins at 838 and LFO 4 at 866. As with the
    // Euclidean tracks, only the first is on by default.
    for (int u = 1; u <= 4; ++u)
        EXPECT_EQ (cat.getDefault (824 + 14 * (u - 1)), u == 1 ? 1.0f : 0.0f) << "lfo " << u;
}

// Guards row numbers that are computed as track 1's row plus a stride. If a row were inserted
// ahead of them, such a computation would still give a valid number, but that of another
// parameter.
TEST_F (ParamCatalogueTest, RowsLookedUpByNumberElsewhereCarryTheirIds)
{
    for (int t = 1; t <= 8; ++t)
    {
        SCOPED_TRACE (t);
        const auto trk = "trk" + juce::String (t);
        const auto euclid = "euclid_trk" + juce::String (t);
        // Distance from the matching row of track 1, not a first row as in the defaults test
        // above: the note of track 8 is 6 + 189 = 195, its pitch shift 291 + 448 = 739.
        const auto grid = 27 * (t - 1);
        const auto euclidOffset = 64 * (t - 1);

        EXPECT_EQ (cat.getID (5 + grid), trk + "_snap");
        EXPECT_EQ (cat.getID (6 + grid), trk + "_note");
        EXPECT_EQ (cat.getID (7 + grid), trk + "_ch");
        EXPECT_EQ (cat.getID (10 + grid), trk + "_stepparam");
        EXPECT_EQ (cat.getID (271 + euclidOffset), euclid + "_steps");
        EXPECT_EQ (cat.getID (276 + euclidOffset), euclid + "_pulse");
        EXPECT_EQ (cat.getID (281 + euclidOffset), euclid + "_rot");
        EXPECT_EQ (cat.getID (291 + euclidOffset), euclid + "_pshft");
        EXPECT_EQ (cat.getRangeStart (291 + euclidOffset), -60.0f);
    }
}

TEST_F (ParamCatalogueTest, SlotGroupsListSourcesBeforeDepths)
{
    // first is the row of the first source slot, not of the value being modulated. Swing shows the
    // difference: the value is row 1, its slots start at 791. The label is given separately
    // because it can differ from the value's own name, as in "Euclikd Track1 Gate" and "Euclid
    // Trk1 Gate ModS1".
    struct Group { int first; const char* baseId; const char* label; };

    const Group groups[] = {
        { 772, "euclid_gtp",                  "Euclid G-TP" },
        { 791, "swing",                       "Swing" },
        { 795, "humanize",                    "Humanize" },
        { 302, "euclid_trk1_gate",            "Euclid Trk1 Gate" },
        { 720, "euclid_trk8_steps",           "Euclid Trk8 Steps" },
        { 996, "euclid_trk8_slrprob",         "Euclid Trk8 SlurProb" },
    };

    for (const auto& g : groups)
    {
        SCOPED_TRACE (g.baseId);
        const juce::String base (g.baseId), label (g.label);

        // Four consecutive rows per group, both sources ahead of both depths. For the gate of
        // track 1 the sources are rows 302 and 303 and the depths 304 and 305; an interleaved
        // order would put a continuous depth where a stepped source is expected.
        EXPECT_EQ (cat.getID (g.first),     base + "_modsrc1");
        EXPECT_EQ (cat.getID (g.first + 1), base + "_modsrc2");
        EXPECT_EQ (cat.getID (g.first + 2), base + "_moddep1");
        EXPECT_EQ (cat.getID (g.first + 3), base + "_moddep2");
        EXPECT_EQ (cat.getName (g.first),     label + " ModS1");
        EXPECT_EQ (cat.getName (g.first + 1), label + " ModS2");
        EXPECT_EQ (cat.getName (g.first + 2), label + " ModD1");
        EXPECT_EQ (cat.getName (g.first + 3), label + " ModD2");
    }

    int sources = 0, depths = 0;

    // The groups above are a sample. This pass finds the slots of all groups by their ID and
    // counts them, so that a group lacking a slot is noticed.
    for (int i = 0; i < ParamCatalogue::numParams; ++i)
    {
        const auto& id = cat.getID (i);

        if (id.contains ("_modsrc"))
        {
            ++sources;
            EXPECT_EQ (cat.getRangeEnd (i), 12.0f) << id;
        }
        else if (id.contains ("_moddep"))
        {
            ++depths;
            // Depths are signed, so 0 is the middle of their range and not its lower end.
            EXPECT_EQ (cat.getRangeStart (i), -1.0f) << id;
        }
    }

    // Nine modulated values on each of eight Euclidean tracks, eight slur
    // probabilities, four Euclidean globals, swing and humanize.
    EXPECT_EQ (sources, 2 * (72 + 8 + 4 + 2));
    // 86 modulated values with two slots of each kind make 172 sources and as many depths, 344
    // rows together.
    EXPECT_EQ (depths, sources);
}
