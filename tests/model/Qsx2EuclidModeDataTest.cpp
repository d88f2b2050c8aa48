/*
 * Follows the three ways data enters the Euclid model. Parameters come in by identifier through
 * setParam, which finds the field, converts and limits the value, and marks patterns or the
 * display as changed. Step positions and note numbers are staged first and reach the shared copies
 * through publishStaged, after which publishNoteTexts turns the numbers into texts. Steps and
 * played notes are handed over by publish or push calls and collected by matching take calls. The
 * fixture calls initParamKeys to fill the lookup tables; only the test of the defaults works on a
 * bare model.
 */
#include <gtest/gtest.h>

#include "model/Qsx2EuclidModeData.h"

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace
{
    using Reader = std::function<double (const Qsx2EuclidModeData&)>;

    // The modulated flag is derived from the sources and depths, but it is listed too, so that a
    // stray recalculation also shows up as a difference.
    void addMod (std::vector<double>& out, const ModTargetRecord& mod)
    {
        out.insert (out.end(), { (double) mod.source1, (double) mod.source2, (double) mod.depth1,
                                 (double) mod.depth2, (double) mod.modulated });
    }

    // Every field setParam can reach, in one list, so "changes nothing" can be
    // checked as a whole.
    std::vector<double> fingerprint (const Qsx2EuclidModeData& m)
    {
        // Everything is widened to double so that two snapshots of the model compare with one ==.
        // This holds for finite values only, since a NaN is unequal even to itself. A field newly
        // added to setParam has to be added here, or an unwanted change to it goes unnoticed.
        std::vector<double> out;

        for (const auto& r : m.tracks)
        {
            out.insert (out.end(), { (double) r.on, (double) r.pitchRelative, (double) r.chordMode,
                                     (double) r.pitchModRange, (double) r.patternDirty, (double) r.speedRange,
                                     (double) r.direction, (double) r.syncSpeedOn, (double) r.syncClockType,
                                     (double) r.syncSpeedValue, (double) r.speed, (double) r.steps,
                                     (double) r.pulses, (double) r.rotation, (double) r.pitch,
                                     (double) r.pitchShift, (double) r.velocity, (double) r.gate,
                                     (double) r.probability, (double) r.slurProbability, (double) r.pitchBase,
                                     (double) r.velocityBase, (double) r.gateBase, (double) r.probabilityBase });

            // Pointers let the loop visit the records in place instead of copying them into the
            // list.
            for (auto* mod : { &r.speedMod, &r.stepsMod, &r.pulsesMod, &r.rotationMod, &r.pitchMod,
                               &r.pitchShiftMod, &r.velocityMod, &r.gateMod, &r.probabilityMod, &r.slurProbabilityMod })
                addMod (out, *mod);

            for (int k = 0; k < 5; ++k)
                out.insert (out.end(), { (double) r.chordNote[k], (double) r.stepModeOn[k] });

            for (int s = 0; s < 32; ++s)
            {
                out.insert (out.end(), { (double) r.stepPitch[s], (double) r.stepChordMode[s], (double) r.stepShift[s],
                                         (double) r.stepVelocity[s], (double) r.stepGate[s], (double) r.stepProbability[s] });

                for (int c = 0; c < 5; ++c)
                    out.push_back (r.stepChord[s][c]);
            }
        }

        out.insert (out.end(), { (double) m.soloTrack, (double) m.focus, (double) m.clock, (double) m.clockType,
                                 (double) m.restartRequest, (double) m.resyncRequest, (double) m.globalOctave,
                                 (double) m.globalVelocity, (double) m.globalGate, (double) m.globalReset,
                                 (double) m.globalTranspose, (double) m.displayChanged });

        for (auto* mod : { &m.clockMod, &m.globalVelocityMod, &m.globalGateMod, &m.globalResetMod, &m.globalTransposeMod })
            addMod (out, *mod);

        for (int t = 0; t < 8; ++t)
            out.insert (out.end(), { (double) m.solo[t], (double) m.mute[t] });

        return out;
    }

    struct Qsx2EuclidModeDataTest : public ::testing::Test
    {
        Qsx2EuclidModeDataTest() { model.initParamKeys(); }

        Qsx2EuclidModeData model;
    };

    // The fields differ in type and place, so each case brings its own function to read one back,
    // as a double.
    struct SetCase
    {
        const char* id;
        float value;
        Reader read;
        double expected;
    };

    // Binds a track index, counted from zero, and yields a function that finds this track in a
    // given model. The written return type matters: without it the inner lambda would return a
    // copy of the whole record instead of a reference.
    const auto trackOf = [] (int t) { return [t] (const Qsx2EuclidModeData& m) -> const EuclidTrackRecord& { return m.tracks[t]; }; };
}

TEST (Qsx2EuclidModeDataDefaults, ConstructorDefaults)
{
    // No initParamKeys here, which is why paramKeys is still empty at the end.
    Qsx2EuclidModeData m;
    const auto& r = m.tracks[4];

    EXPECT_FALSE (r.on);
    EXPECT_TRUE (r.patternDirty);
    EXPECT_EQ (r.currentStep, -1);
    EXPECT_EQ (r.syncSpeedValue, 7);
    // The initial value of a field need not be the default of its parameter: steps starts at 0,
    // but a non-finite value sent to "euclid_trk3_steps" gives 7. pitchBase likewise starts at 0,
    // while its parameter falls back to 63.
    EXPECT_EQ (r.steps, 0);
    EXPECT_EQ (r.chordNote[4], -1);
    EXPECT_FALSE (r.stepModeOn[0]);
    EXPECT_EQ (r.pitchBase, 0);
    EXPECT_FLOAT_EQ (r.velocityBase, 90.0f);
    EXPECT_FLOAT_EQ (r.gateBase, 50.0f);
    EXPECT_FLOAT_EQ (r.probabilityBase, 100.0f);
    // The last step and the last chord note are checked to show that the arrays are filled to
    // their ends.
    EXPECT_EQ (r.stepPitch[31], 60);
    EXPECT_EQ (r.stepChord[31][4], 0);
    EXPECT_FLOAT_EQ (r.stepVelocity[0], 100.0f);
    EXPECT_FLOAT_EQ (r.stepGate[0], 50.0f);
    EXPECT_FLOAT_EQ (r.stepProbability[0], 100.0f);
    EXPECT_FALSE (r.velocityMod.modulated);

    EXPECT_EQ (m.soloTrack, -1);
    EXPECT_EQ (m.clock, 0);
    EXPECT_TRUE (m.displayChanged);
    EXPECT_FALSE (m.noteTextsChanged);
    EXPECT_EQ (m.currentSteps[7], -1);
    ASSERT_EQ (m.relativeNotes.size(), 1);
    EXPECT_EQ (m.relativeNotes[0], -1);
    EXPECT_TRUE (m.stepPositions[0].isEmpty());
    EXPECT_EQ (m.paramKeys.size(), 0);
}

TEST_F (Qsx2EuclidModeDataTest, TablesHoldTheirCaseNumbers)
{
    EXPECT_EQ (model.suffixCases.size(), 120);
    EXPECT_EQ (model.prefixCases.size(), 6);
    EXPECT_EQ (model.stepFamilyCases.size(), 6);

    // A value with modulation is followed directly by its two sources and two depths. "clock" is 1
    // and its last entry, "clock_moddep2", is 5; "steps" is 39 and its entries run from 40 to 43.
    // Inserting a key in between would shift the numbers after it.
    const std::pair<const char*, int> suffixes[] = {
        { "clock", 1 }, { "clock_moddep2", 5 }, { "global_reset_modsrc1", 17 }, { "gtp", 26 },
        { "onoff", 31 }, { "steps", 39 }, { "steps_modsrc1", 40 }, { "steps_moddep2", 43 },
        { "slrprob_moddep2", 83 }, { "chordnote1", 86 }, { "stepmode5", 95 }, { "pcbv", 100 },
        { "pcsv", 101 }, { "trkaccvel", 120 }
    };

    for (const auto& [key, expected] : suffixes)
        EXPECT_EQ (model.suffixCases[key], expected) << key;

    EXPECT_EQ (model.prefixCases["euclid_solo"], 6);
    EXPECT_EQ (model.stepFamilyCases["psv"], 6);
}

TEST_F (Qsx2EuclidModeDataTest, IdentifiersSetTheirFields)
{
    const auto t0 = trackOf (0);
    const auto t1 = trackOf (1);
    const auto t2 = trackOf (2);
    const auto t7 = trackOf (7);

    // Names count from one and fields from zero, so "tk1_s12_cn3" sets stepChord[11][2]. One-digit
    // and two-digit steps both appear, to test how the number is split off. Conversions differ by
    // parameter: a chord note is stored one lower, 61 as 60 and 0 as -1 for no note; a switch such
    // as "onoff" is already on at 0.6; a step mode is on at 1 but off at 0.99 and at 2.
    const SetCase cases[] = {
        { "euclid_clock", 3.0f, [] (auto& m) { return m.clock; }, 3 },
        { "euclid_clock_modsrc2", 4.0f, [] (auto& m) { return m.clockMod.source2; }, 4 },
        { "euclid_global_velo", 0.25f, [] (auto& m) { return m.globalVelocity; }, 0.25 },
        { "euclid_global_gate_moddep2", -0.5f, [] (auto& m) { return m.globalGateMod.depth2; }, -0.5 },
        { "euclid_global_reset", 16.9f, [] (auto& m) { return m.globalReset; }, 16 },
        { "euclid_clocktype", 2.0f, [] (auto& m) { return m.clockType; }, 2 },
        { "euclid_focus", 5.0f, [] (auto& m) { return m.focus; }, 5 },
        { "euclid_goct", 4.0f, [] (auto& m) { return m.globalOctave; }, 4 },
        { "euclid_gtp", -7.0f, [] (auto& m) { return m.globalTranspose; }, -7 },
        { "euclid_gtp_moddep1", 0.5f, [] (auto& m) { return m.globalTransposeMod.depth1; }, 0.5 },
        { "euclid_trk1_onoff", 0.6f, [=] (auto& m) { return t0 (m).on; }, 1 },
        { "euclid_trk1_pmodrng", 3.0f, [=] (auto& m) { return t0 (m).pitchModRange; }, 3 },
        { "euclid_trk2_prelmode", 1.0f, [=] (auto& m) { return t1 (m).pitchRelative; }, 1 },
        { "euclid_trk2_spd", 96.0f, [=] (auto& m) { return t1 (m).speed; }, 96 },
        { "euclid_trk2_spd_modsrc1", 9.0f, [=] (auto& m) { return t1 (m).speedMod.source1; }, 9 },
        { "euclid_trk3_steps", 12.0f, [=] (auto& m) { return t2 (m).steps; }, 12 },
        { "euclid_trk3_pulse", 4.0f, [=] (auto& m) { return t2 (m).pulses; }, 4 },
        { "euclid_trk3_rot_moddep2", -0.25f, [=] (auto& m) { return t2 (m).rotationMod.depth2; }, -0.25 },
        { "euclid_trk8_rot", 5.0f, [=] (auto& m) { return t7 (m).rotation; }, 5 },
        { "euclid_trk8_ptch", 72.0f, [=] (auto& m) { return t7 (m).pitch; }, 72 },
        { "euclid_trk8_pshft", -12.0f, [=] (auto& m) { return t7 (m).pitchShift; }, -12 },
        { "euclid_trk8_velo", 0.5f, [=] (auto& m) { return t7 (m).velocity; }, 0.5 },
        { "euclid_trk8_gate", 0.75f, [=] (auto& m) { return t7 (m).gate; }, 0.75 },
        { "euclid_trk8_prob", 0.25f, [=] (auto& m) { return t7 (m).probability; }, 0.25 },
        { "euclid_trk8_slrprob", 0.5f, [=] (auto& m) { return t7 (m).slurProbability; }, 0.5 },
        { "euclid_trk8_slrprob_modsrc2", 12.0f, [=] (auto& m) { return t7 (m).slurProbabilityMod.source2; }, 12 },
        { "euclid_trk1_spdrng", 1.0f, [=] (auto& m) { return t0 (m).speedRange; }, 1 },
        { "euclid_trk1_chordmode", 1.0f, [=] (auto& m) { return t0 (m).chordMode; }, 1 },
        { "euclid_trk1_chordnote2", 0.0f, [=] (auto& m) { return t0 (m).chordNote[1]; }, -1 },
        { "euclid_trk1_chordnote2", 61.0f, [=] (auto& m) { return t0 (m).chordNote[1]; }, 60 },
        { "euclid_trk1_stepmode3", 0.99f, [=] (auto& m) { return t0 (m).stepModeOn[2]; }, 0 },
        { "euclid_trk1_stepmode3", 1.0f, [=] (auto& m) { return t0 (m).stepModeOn[2]; }, 1 },
        { "euclid_trk1_stepmode3", 2.0f, [=] (auto& m) { return t0 (m).stepModeOn[2]; }, 0 },
        { "euclid_trk1_syncspdonoff", 1.0f, [=] (auto& m) { return t0 (m).syncSpeedOn; }, 1 },
        { "euclid_trk1_syncspdclktype", 2.0f, [=] (auto& m) { return t0 (m).syncClockType; }, 2 },
        { "euclid_trk1_syncspdval", 3.0f, [=] (auto& m) { return t0 (m).syncSpeedValue; }, 3 },
        { "euclid_trk1_dir", 3.0f, [=] (auto& m) { return t0 (m).direction; }, 3 },
        { "euclid_trk1_pcbv", 48.0f, [=] (auto& m) { return t0 (m).pitchBase; }, 48 },
        { "euclid_mute3", 1.0f, [] (auto& m) { return m.mute[2]; }, 1 },
        { "tk2_pcsv12", 64.0f, [=] (auto& m) { return t1 (m).stepPitch[11]; }, 64 },
        { "tk2_pcsv1", 64.0f, [=] (auto& m) { return t1 (m).stepPitch[0]; }, 64 },
        { "tk1_pcsv5", 63.7f, [=] (auto& m) { return t0 (m).stepPitch[4]; }, 63 },
        { "tk3_ssv32", -5.0f, [=] (auto& m) { return t2 (m).stepShift[31]; }, -5 },
        { "tk3_scm9", 1.0f, [=] (auto& m) { return t2 (m).stepChordMode[8]; }, 1 },
        { "tk8_vsv10", 80.5f, [=] (auto& m) { return t7 (m).stepVelocity[9]; }, 80.5 },
        { "tk8_gsv2", 25.0f, [=] (auto& m) { return t7 (m).stepGate[1]; }, 25 },
        { "tk8_psv31", 40.0f, [=] (auto& m) { return t7 (m).stepProbability[30]; }, 40 },
        { "tk1_s12_cn3", 67.0f, [=] (auto& m) { return t0 (m).stepChord[11][2]; }, 67 },
        { "tk1_s5_cn3", 67.0f, [=] (auto& m) { return t0 (m).stepChord[4][2]; }, 67 },
        { "tk8_s32_cn5", 12.0f, [=] (auto& m) { return t7 (m).stepChord[31][4]; }, 12 },
    };

    // The model is not reset between cases, so the order counts where an identifier repeats: the
    // step mode must have been switched on by 1 before 2 can be seen to switch it off.
    for (const auto& c : cases)
    {
        model.setParam (c.id, c.value);
        // The comparison allows only a few units in the last place of a double, so the fractional
        // values expected here, such as 0.25 and 80.5, are ones a float holds exactly.
        EXPECT_DOUBLE_EQ (c.read (model), c.expected) << c.id << " = " << c.value;
    }
}

TEST_F (Qsx2EuclidModeDataTest, IdentifiersOutsideTheModelChangeNothing)
{
    // Parameters of the display or the accents, numbers out of range, the
    // base properties that only the tree reader takes, and near misses.
    const char* ids[] = {
        "euclid_trkorder", "euclid_dispmode", "euclid_trk1_prbsel", "euclid_trk9_steps", "euclid_trk0_steps",
        "tk1_vsv33", "tk1_pcsv0", "tk1_pcbv", "tk1_vbv", "tk9_pcsv1", "tk0_pcsv1", "tk1_s33_cn1", "tk1_s1_cn6",
        "tk1_s0_cn1", "euclid_mute9", "euclid_solo0", "trkaccpwr1", "trkaccvel8", "euclid_trk1_pcsv",
        "euclid_trk1_mute", "euclid_trk1_clock", "euclid_onoff", "euclid_steps", "euclid_trk1_steps_modsrc3",
        "euclid_restart_modsrc1", "tk1rndmx", "swing", "", "e", "tk"
    };

    // The flag starts out true and is part of the fingerprint. It has to be cleared before the
    // first fingerprint is taken, or a call that raised it would go unseen.
    model.displayChanged = false;
    const auto before = fingerprint (model);

    // Being in the suffix table is not enough. "clock" and "onoff" are both in it, yet
    // "euclid_trk1_clock" and "euclid_onoff" are refused because a global name was used for a
    // track and the reverse.
    for (auto* id : ids)
    {
        model.setParam (id, 1.0f);
        EXPECT_EQ (fingerprint (model), before) << id;
        EXPECT_EQ (model.lookUp (id).kind, Qsx2EuclidModeData::TargetKind::none) << id;
    }
}

TEST_F (Qsx2EuclidModeDataTest, HandleParamAcceptsNothing)
{
    // setParam takes both of these identifiers. handleParam refuses them and leaves the fields at
    // their initial 0 and 60.
    EXPECT_FALSE (model.handleParam ("euclid_trk1_steps", 3.0f));
    EXPECT_FALSE (model.handleParam ("tk1_pcsv1", 3.0f));
    EXPECT_EQ (model.tracks[0].steps, 0);
    EXPECT_EQ (model.tracks[0].stepPitch[0], 60);
}

TEST_F (Qsx2EuclidModeDataTest, PatternChangesMarkTheDisplayOnlyWhileStopped)
{
    // The second pass sends the same values again, and they still mark the pattern, so setParam
    // does not filter out a value that is already set.
    for (const bool running : { true, false })
    {
        model.transportRunning = running;
        model.displayChanged = false;
        model.tracks[2].patternDirty = false;
        // Source and depth are written directly, so the modulated flag has not been worked out
        // yet. Setting the steps below has to do that as well.
        model.tracks[2].stepsMod.source1 = 3;
        model.tracks[2].stepsMod.depth1 = 0.5f;

        model.setParam ("euclid_trk3_steps", 12.0f);

        EXPECT_EQ (model.tracks[2].steps, 12);
        EXPECT_TRUE (model.tracks[2].stepsMod.modulated);
        EXPECT_TRUE (model.tracks[2].patternDirty);
        EXPECT_EQ ((bool) model.displayChanged, ! running);

        // The modulation entries of a pattern value count as pattern changes too.
        model.displayChanged = false;
        model.tracks[2].patternDirty = false;
        model.setParam ("euclid_trk3_rot_moddep1", 0.1f);
        EXPECT_TRUE (model.tracks[2].patternDirty);
        EXPECT_EQ ((bool) model.displayChanged, ! running);

        model.displayChanged = false;
        model.tracks[0].patternDirty = false;
        model.setParam ("euclid_focus", 2.0f);
        // A focus change also marks patterns: the first track is looked at, although the new focus
        // is 2.
        EXPECT_TRUE (model.tracks[0].patternDirty);
        EXPECT_EQ ((bool) model.displayChanged, ! running);

        model.displayChanged = false;
        model.setParam ("euclid_trk4_onoff", 1.0f);
        EXPECT_EQ ((bool) model.displayChanged, ! running);

        // Mutes always mark it.
        model.displayChanged = false;
        model.setParam ("euclid_mute4", 1.0f);
        EXPECT_TRUE (model.displayChanged);
    }
}

TEST_F (Qsx2EuclidModeDataTest, RestartAndResyncAreSetOnlyByExactlyOne)
{
    // Both requests follow the same rule, so the loop runs over pointers to their flags.
    for (const auto& [id, flag] : { std::pair ("euclid_restart", &model.restartRequest),
                                    std::pair ("euclid_resync", &model.resyncRequest) })
    {
        model.setParam (id, 0.5f);
        EXPECT_FALSE (*flag) << id;
        model.setParam (id, std::numeric_limits<float>::quiet_NaN());
        EXPECT_FALSE (*flag) << id;
        model.setParam (id, 1.0f);
        EXPECT_TRUE (*flag) << id;
        // A later 0 does not withdraw the request. It stays set until something other than this
        // parameter clears it, so a short press is not lost.
        model.setParam (id, 0.0f);
        EXPECT_TRUE (*flag) << id;
    }
}

TEST_F (Qsx2EuclidModeDataTest, SoloIsExclusive)
{
    model.setParam ("euclid_solo2", 1.0f);
    EXPECT_EQ (model.soloTrack, 1);

    model.displayChanged = false;
    // With the transport running a pattern change would leave the display flag alone. Solo raises
    // it even so.
    model.transportRunning = true;
    model.setParam ("euclid_solo4", 1.0f);

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ ((bool) model.solo[t], t == 3) << t;

    EXPECT_EQ (model.soloTrack, 3);
    EXPECT_TRUE (model.displayChanged);

    // Releasing a track that is not soloed leaves the solo alone.
    model.setParam ("euclid_solo6", 0.0f);
    EXPECT_EQ (model.soloTrack, 3);

    // Only half way up counts as a release here, and since this is the soloed track, soloTrack
    // returns to -1, meaning none.
    model.setParam ("euclid_solo4", 0.5f);
    EXPECT_EQ (model.soloTrack, -1);
}

TEST_F (Qsx2EuclidModeDataTest, ModulatedFlagsFollowSourcesAndDepths)
{
    // A slot modulates only when its source and its depth are both different from 0. The sign of
    // the depth does not matter, as -0.3 shows, and either slot is enough for the flag.
    model.setParam ("euclid_trk3_rot_modsrc1", 2.0f);
    model.setParam ("euclid_trk3_rot_moddep1", 0.0f);
    EXPECT_FALSE (model.tracks[2].rotationMod.modulated);

    model.setParam ("euclid_trk3_rot_moddep1", -0.3f);
    EXPECT_TRUE (model.tracks[2].rotationMod.modulated);

    model.setParam ("euclid_trk3_rot_modsrc1", 0.0f);
    EXPECT_FALSE (model.tracks[2].rotationMod.modulated);

    // The second slot alone, on a global target.
    model.setParam ("euclid_global_reset_modsrc2", 12.0f);
    model.setParam ("euclid_global_reset_moddep2", 1.0f);
    EXPECT_TRUE (model.globalResetMod.modulated);

    // Out-of-range tracks and unknown targets do nothing.
    model.tracks[0].pitchMod.source1 = 1;
    // Set directly, so the flag is out of date on purpose: the two calls with a bad index must
    // leave it false, and the valid one must then raise it.
    model.tracks[0].pitchMod.depth1 = 0.5f;
    // Valid tracks run from 0 to 7, so 8 is the first index past the end.
    model.updateTrackModFlags (Qsx2EuclidModeData::pitchTarget, 8);
    model.updateTrackModFlags (15, 0);
    EXPECT_FALSE (model.tracks[0].pitchMod.modulated);
    model.updateTrackModFlags (Qsx2EuclidModeData::pitchTarget, 0);
    EXPECT_TRUE (model.tracks[0].pitchMod.modulated);
}

TEST_F (Qsx2EuclidModeDataTest, IndexValuesAreClampedToTheirRanges)
{
    const auto t0 = trackOf (0);

    // Values outside a range end at its nearer limit and are not refused. 3e9 does not fit a
    // 32-bit integer but still gives the upper limit, 2, so the limit has to be applied before the
    // conversion. Depths are held between -1 and 1, and the note 300 ends at 127.
    const SetCase cases[] = {
        { "euclid_trk1_spdrng", 7.0f, [=] (auto& m) { return t0 (m).speedRange; }, 2 },
        { "euclid_trk1_spd", 500.0f, [=] (auto& m) { return t0 (m).speed; }, 128 },
        { "euclid_trk1_dir", -3.0f, [=] (auto& m) { return t0 (m).direction; }, 0 },
        { "euclid_trk1_steps", 99.0f, [=] (auto& m) { return t0 (m).steps; }, 31 },
        { "euclid_trk1_pulse", -1.0f, [=] (auto& m) { return t0 (m).pulses; }, 0 },
        { "euclid_trk1_syncspdval", 12.0f, [=] (auto& m) { return t0 (m).syncSpeedValue; }, 9 },
        { "euclid_trk1_syncspdclktype", 3e9f, [=] (auto& m) { return t0 (m).syncClockType; }, 2 },
        { "euclid_trk1_spd_modsrc1", 40.0f, [=] (auto& m) { return t0 (m).speedMod.source1; }, 12 },
        { "euclid_trk1_spd_moddep1", -4.0f, [=] (auto& m) { return t0 (m).speedMod.depth1; }, -1 },
        { "euclid_trk1_chordnote1", 300.0f, [=] (auto& m) { return t0 (m).chordNote[0]; }, 127 },
        { "euclid_clock", 42.0f, [] (auto& m) { return m.clock; }, 9 },
        { "euclid_clocktype", -1.0f, [] (auto& m) { return m.clockType; }, 0 },
        { "euclid_focus", 11.0f, [] (auto& m) { return m.focus; }, 8 },
        { "euclid_global_reset", 5000.0f, [] (auto& m) { return m.globalReset; }, 1024 },
        { "tk1_pcsv3", 1000.0f, [=] (auto& m) { return t0 (m).stepPitch[2]; }, 127 },
    };

    for (const auto& c : cases)
    {
        model.setParam (c.id, c.value);
        EXPECT_DOUBLE_EQ (c.read (model), c.expected) << c.id << " = " << c.value;
    }
}

TEST_F (Qsx2EuclidModeDataTest, NonFiniteValuesCountAsTheDefault)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    const auto t0 = trackOf (0);
    const auto t1 = trackOf (1);
    const auto t2 = trackOf (2);

    // Infinity is treated like NaN and not limited: "euclid_goct" returns to 2 and does not go to
    // its maximum. A default can depend on the track, as "onoff" gives 1 for the first track and 0
    // for the second. The chord note's -1 is its parameter default of 0 after the usual shift by
    // one. 0.7875f is written as a float because the field holds the rounded float, which the
    // double 0.7875 would not match.
    const SetCase cases[] = {
        { "euclid_clock", nan, [] (auto& m) { return m.clock; }, 7 },
        { "euclid_goct", inf, [] (auto& m) { return m.globalOctave; }, 2 },
        { "euclid_global_velo", nan, [] (auto& m) { return m.globalVelocity; }, 0.7875f },
        { "euclid_global_gate", -inf, [] (auto& m) { return m.globalGate; }, 0.5 },
        { "euclid_trk1_onoff", nan, [=] (auto& m) { return t0 (m).on; }, 1 },
        { "euclid_trk2_onoff", nan, [=] (auto& m) { return t1 (m).on; }, 0 },
        { "euclid_trk2_ptch", inf, [=] (auto& m) { return t1 (m).pitch; }, 38 },
        { "euclid_trk3_rot", nan, [=] (auto& m) { return t2 (m).rotation; }, 2 },
        { "euclid_trk3_spd", nan, [=] (auto& m) { return t2 (m).speed; }, 64 },
        { "euclid_trk3_steps", nan, [=] (auto& m) { return t2 (m).steps; }, 7 },
        { "euclid_trk3_prob", nan, [=] (auto& m) { return t2 (m).probability; }, 1 },
        { "euclid_trk3_velo_moddep1", nan, [=] (auto& m) { return t2 (m).velocityMod.depth1; }, 0 },
        { "euclid_trk1_chordnote1", nan, [=] (auto& m) { return t0 (m).chordNote[0]; }, -1 },
        { "euclid_trk1_pcbv", nan, [=] (auto& m) { return t0 (m).pitchBase; }, 63 },
        { "tk1_pcsv3", nan, [=] (auto& m) { return t0 (m).stepPitch[2]; }, 60 },
        { "tk1_vsv3", inf, [=] (auto& m) { return t0 (m).stepVelocity[2]; }, 100 },
        { "tk1_gsv3", nan, [=] (auto& m) { return t0 (m).stepGate[2]; }, 50 },
        { "tk1_s1_cn1", nan, [=] (auto& m) { return t0 (m).stepChord[0][0]; }, 0 },
    };

    for (const auto& c : cases)
    {
        // None of the expected values is 3, so this first call moves the field away from them, and
        // the second must bring the default back instead of merely being ignored.
        model.setParam (c.id, 3.0f);
        model.setParam (c.id, c.value);
        EXPECT_DOUBLE_EQ (c.read (model), c.expected) << c.id << " = " << c.value;
    }
}

//==============================================================================
TEST_F (Qsx2EuclidModeDataTest, CurrentStepPublishesValueAndFlags)
{
    // One call feeds two readers: the array and flag of the whole model, and a change kept with
    // the track.
    model.publishCurrentStep (5, 9);

    EXPECT_EQ (model.currentSteps[5], 9);
    EXPECT_TRUE (model.currentStepsChanged);

    // Starts at a value that differs from 9, so the 9 must come from the take.
    int step = -1;
    EXPECT_TRUE (model.tracks[5].takeCurrentStepChange (step));
    EXPECT_EQ (step, 9);
    // Taking the change uses it up, so a second take without a new publish reports nothing.
    EXPECT_FALSE (model.tracks[5].takeCurrentStepChange (step));

    model.publishCurrentStep (8, 3);   // no such track
    // The neighbour just below the bad index must still hold its initial -1.
    EXPECT_EQ (model.currentSteps[7], -1);
}

TEST_F (Qsx2EuclidModeDataTest, StagedStepPositionsWaitWhileTheDisplayHoldsTheLock)
{
    EuclidStepList pattern;

    for (auto v : { 1, 0, 0, 1, 0, 0, 1, 0 })
        pattern.add (v);

    model.displayChanged = false;
    // Staging only sets the list aside. Neither the published positions nor the display flag
    // change until publishStaged gets the lock.
    model.stageStepPositions (2, pattern);

    // The first event holds back the checks until the other thread owns the lock; the second keeps
    // the lock held until the checks are done.
    juce::WaitableEvent locked, release;
    std::thread display ([&]
    {
        // The lock has to be taken on another thread, because a juce::CriticalSection can be
        // entered again by the thread that already holds it, and publishStaged would then succeed.
        const juce::ScopedLock sl (model.lock);
        locked.signal();
        release.wait();
    });

    locked.wait();
    // publishStaged returns false at once instead of waiting for the lock. EXPECT is needed in
    // this stretch: a failing ASSERT would leave the test while the thread is still joinable, and
    // destroying it then ends the whole program.
    EXPECT_FALSE (model.publishStaged());
    EXPECT_TRUE (model.stepPositions[2].isEmpty());
    EXPECT_FALSE (model.displayChanged);

    release.signal();
    // Joining guarantees that the lock has been given back before the next attempt.
    display.join();

    // The list was not staged again, so the failed attempt must have kept it for this one.
    EXPECT_TRUE (model.publishStaged());
    EXPECT_TRUE (model.displayChanged);

    std::array<EuclidStepList, 8> copy;
    model.copyStepPositions (copy);
    EXPECT_EQ (copy[2], pattern);
    EXPECT_TRUE (copy[0].isEmpty());

    // Nothing staged: nothing to publish, and the flag is left to its reader.
    model.displayChanged = false;
    // The result means that nothing is left waiting, not that something was published, so it is
    // true here as well.
    EXPECT_TRUE (model.publishStaged());
    EXPECT_FALSE (model.displayChanged);
}

TEST_F (Qsx2EuclidModeDataTest, NoteNumbersBecomeTextsOnTheMessageThread)
{
    juce::StringArray names;

    // One name for each of the 128 MIDI notes, built from its number, so that a text shows which
    // note it came from.
    for (int n = 0; n < 128; ++n)
        names.add ("n" + juce::String (n));

    const int chord[] = { 60, 64, 67 };
    model.stageNoteNumbers (0, chord, 3);
    // Publishing moves only the numbers. The texts stay empty until publishNoteTexts is called, so
    // the strings are not built in this step.
    ASSERT_TRUE (model.publishStaged());
    EXPECT_TRUE (model.noteNumbersChanged);
    EXPECT_TRUE (model.noteTexts[0].isEmpty());

    EXPECT_TRUE (model.publishNoteTexts (names));
    EXPECT_EQ (model.noteTexts[0], juce::StringArray ({ "n60", "n64", "n67" }));
    // Plain note numbers do not raise this flag, even though the texts have just changed.
    EXPECT_FALSE (model.noteTextsChanged);
    // The first call used up the pending numbers, so there is nothing to convert and the result is
    // false.
    EXPECT_FALSE (model.publishNoteTexts (names));

    // A pattern recomputation empties the texts and tells the display once they are made.
    const int single[] = { 36 };
    model.stageNoteNumbers (1, single, 1);
    // The last argument marks this as coming from a pattern recomputation. It makes the difference
    // for noteTextsChanged, which an ordinary staging left false above.
    model.stageNoteNumbers (0, nullptr, 0, true);
    ASSERT_TRUE (model.publishStaged());
    // Still false after publishing: the flag must not go up before the new texts exist, or the
    // display would fetch the old ones.
    EXPECT_FALSE (model.noteTextsChanged);
    EXPECT_TRUE (model.publishNoteTexts (names));
    EXPECT_TRUE (model.noteTextsChanged);

    std::array<juce::StringArray, 8> copy;
    model.copyNoteTexts (copy);
    // The track that was staged with no notes loses its three texts, while the other track
    // published in the same round gets its own.
    EXPECT_TRUE (copy[0].isEmpty());
    EXPECT_EQ (copy[1], juce::StringArray ({ "n36" }));

    // More notes than a step can sound are dropped.
    const int many[] = { 1, 2, 3, 4, 5, 6, 7 };
    model.stageNoteNumbers (2, many, 7);
    ASSERT_TRUE (model.publishStaged());
    // Seven notes were offered; the list stops at its capacity and does not grow or refuse them
    // all.
    EXPECT_EQ (model.noteNumbers[2].size(), EuclidNoteList::capacity);
}

TEST_F (Qsx2EuclidModeDataTest, NoteInputHandOvers)
{
    int note = -1;
    // Before any note is published the take fails.
    EXPECT_FALSE (model.takePitchKeyNote (note));

    model.publishPitchKeyNote (62);
    EXPECT_TRUE (model.pitchKeyReady);
    // The take also lowers pitchKeyReady, so one key press is delivered once.
    EXPECT_TRUE (model.takePitchKeyNote (note));
    EXPECT_EQ (note, 62);
    EXPECT_FALSE (model.pitchKeyReady);

    // 60 occurs twice and the notes are not in ascending order, to show that the list neither
    // removes duplicates nor sorts.
    for (auto n : { 64, 60, 67, 60 })
        EXPECT_TRUE (model.pushChordCaptureNote (n));

    juce::Array<int> taken;
    EXPECT_EQ (model.takeChordCaptureNotes (taken), 4);
    EXPECT_EQ (taken, juce::Array<int> ({ 64, 60, 67, 60 }));
    // The notes were removed by the take before, so the count is now 0.
    EXPECT_EQ (model.takeChordCaptureNotes (taken), 0);

    // A list nobody drains stays bounded; emptying it makes room again.
    int accepted = 0;

    // i % 128 keeps the numbers within the MIDI note range. Pushes beyond the limit return false
    // and are not counted, so 200 attempts yield exactly maxChordCaptureNotes.
    for (int i = 0; i < 200; ++i)
        accepted += model.pushChordCaptureNote (i % 128) ? 1 : 0;

    EXPECT_EQ (accepted, Qsx2EuclidModeData::maxChordCaptureNotes);
    // Clearing discards the notes without handing them over, and the next push is accepted again.
    model.clearChordCaptureNotes();
    EXPECT_TRUE (model.pushChordCaptureNote (1));
}
