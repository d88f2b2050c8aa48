/*
 * Builds the parameter table as parallel columns that share one row number. The constructor runs
 * build, which sizes the columns, fills them through setRow and setSlotGroup, and finally maps
 * each ID to its row, so indexOf has answers only after that last pass. Repeated units such as
 * tracks and LFOs are placed by arithmetic: the block's first row plus the rows per unit times the
 * unit number less one. The row numbers are written out by hand, and debug assertions check that
 * the blocks neither overlap nor leave gaps.
 */
#include "ParamCatalogue.h"

namespace
{
    // These two are range intervals handed to juce::NormalisableRange: 1 snaps to whole steps from
    // the minimum, 0 leaves the value unsnapped. setRow also reads the first as the mark of a
    // discrete parameter.
    constexpr float stepped = 1.0f;
    constexpr float continuous = 0.0f;

    // Grid tracks and Euclidean tracks start on the same drum-map notes.
    constexpr int euclidStartNotes[] = { 36, 38, 40, 41, 43, 45, 47, 48 };

    // The user map starts as the major scale, followed by the five remaining semitones.
    constexpr int scaleMapDefaults[] = { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

    // Each block must end just before the next row in use. The grid tracks take 3 + 8 * 27 = 219
    // rows up to row 218, the chainers 220 to 251, the Euclidean tracks 252 to 763 and the LFOs
    // 824 to 879.
    constexpr int firstGridTrackRow   = 3;
    constexpr int gridTrackRows       = 27;
    constexpr int firstChainerRow     = 220;
    constexpr int chainerRows         = 4;
    constexpr int firstEuclidTrackRow = 252;
    constexpr int euclidTrackRows     = 64;
    constexpr int firstLfoRow         = 824;
    constexpr int lfoRows             = 14;
    constexpr int hostSyncRow         = 1000;

    // Unit numbers in IDs and names count from 1: join ("trk", 3, "_mute") gives trk3_mute. The
    // pieces are joined without a separator, so a space wanted in a name must be part of the
    // suffix or stem.
    juce::String join (const char* stem, int unit, const char* suffix = "")
    {
        return juce::String (stem) + juce::String (unit) + suffix;
    }
}

ParamCatalogue::ParamCatalogue()
{
    build();
}

// Writes one row across the columns. The version hint is not an argument: it stays at the 1 that
// build assigns unless build changes it afterwards.
void ParamCatalogue::setRow (int index, const juce::String& id, const juce::String& name,
                             float minValue, float maxValue, float step, float defaultValue)
{
    // Both checks exist in debug builds only; the second relies on build having emptied the ID
    // column first.
    jassert (juce::isPositiveAndBelow (index, numParams));
    jassert (ids[(size_t) index].isEmpty());   // every row is filled exactly once

    ids[(size_t) index] = id;
    names[(size_t) index] = name;
    ranges[(size_t) index] = juce::NormalisableRange<float> (minValue, maxValue, step);
    defaults[(size_t) index] = defaultValue;

    // The exact float comparison holds because callers pass the constant itself. A row with
    // another interval, say 0.5, would snap but not count as discrete. The list and the flags are
    // written together so that they agree.
    if (step == stepped)
    {
        discrete.add (index);
        discreteRows[(size_t) index] = true;
    }
}

// Adds the four rows of a modulated value's two slots, ordered source 1, source 2, depth 1, depth
// 2. With firstIndex 772 the sources land on 772 and 773 and the depths on 774 and 775. Sources
// are whole numbers from 0 to 12, depths run from -1 to 1, and both start at 0.
void ParamCatalogue::setSlotGroup (int firstIndex, const juce::String& baseId, const juce::String& label)
{
    for (int slot = 1; slot <= 2; ++slot)
    {
        setRow (firstIndex + slot - 1, baseId + "_modsrc" + juce::String (slot),
                label + " ModS" + juce::String (slot), 0.0f, 12.0f, stepped, 0.0f);
        setRow (firstIndex + slot + 1, baseId + "_moddep" + juce::String (slot),
                label + " ModD" + juce::String (slot), -1.0f, 1.0f, continuous, 0.0f);
    }
}

// Everything is reset before filling, so a repeated call starts from empty rows and passes the
// filled-once check. It would also discard defaults changed through setDefault.
void ParamCatalogue::build()
{
    const auto size = (size_t) numParams;

    ids.assign (size, {});
    names.assign (size, {});
    ranges.assign (size, {});
    defaults.assign (size, 0.0f);
    versionHints.assign (size, 1);
    discreteRows.assign (size, false);
    nonAutomatable.clear();
    discrete.clear();
    indexById.clear();
    // About two slots per entry are reserved up front, so the map need not grow while the IDs go
    // in.
    indexById.remapTable (2 * numParams);

    setRow (0, "trksel", "Track Select", 0.0f, 7.0f, stepped, 0.0f);
    setRow (1, "swing", "Swing", -1.0f, 1.0f, continuous, 0.0f);
    setRow (2, "humanize", "Humanize", 0.0f, 1.0f, continuous, 0.0f);

    for (int t = 1; t <= 8; ++t)
    {
        // Track 1 starts at row 3, track 2 at row 30 and track 8 at row 192.
        const auto first = firstGridTrackRow + gridTrackRows * (t - 1);
        // Rows made through this helper are stepped and start at 0; only the maximum and the
        // default vary.
        const auto row = [&] (int offset, const char* idSuffix, const juce::String& name,
                              float maxValue, float defaultValue)
        {
            setRow (first + offset, join ("trk", t, idSuffix), name, 0.0f, maxValue, stepped, defaultValue);
        };
        const auto name = [t] (const char* suffix) { return join ("Track", t, suffix); };

        row (0, "_page", name (" Page"), 1.0f, 0.0f);
        // Each track starts on a different value: track 1 on 0, track 8 on 7.
        row (1, "_masterchainer", name (" MasterChaner"), 7.0f, (float) (t - 1));
        row (2, "_snap", name (" Snapshot"), 7.0f, 0.0f);
        row (3, "_note", name (" Note"), 127.0f, (float) euclidStartNotes[t - 1]);
        row (4, "_ch", name (" CH"), 15.0f, 0.0f);
        // The processor's constructor spells out the _mute and _solo IDs for its own list, so a
        // renamed suffix has to change there too.
        row (5, "_mute", name (" Mute"), 1.0f, 0.0f);
        row (6, "_solo", name (" Solo"), 1.0f, 0.0f);
        row (7, "_stepparam", name (" Step Param"), 5.0f, 0.0f);
        row (8, "_swgonoff", name (" Swing OnOff"), 1.0f, 1.0f);
        row (9, "_humonoff", name (" Humanize OnOff"), 1.0f, 1.0f);
        // Track 1 keeps this row under a placeholder name, which leaves the offsets the same for
        // every track. Display names may repeat; only IDs have to be unique.
        row (10, "_snaplink", t == 1 ? juce::String ("Dummy") : name (" Snap Link"), 1.0f, 0.0f);

        for (int b = 1; b <= 8; ++b)
        {
            // Direction and size alternate: block 1 uses offsets 11 and 12, block 8 uses 25 and
            // 26, the last of the track's 27 rows.
            const auto blockOffset = 11 + 2 * (b - 1);
            const auto blockName = [&] (const char* suffix) { return name (" Blk") + juce::String (b) + suffix; };

            setRow (first + blockOffset, join ("trk", t, "_dir") + juce::String (b),
                    blockName (" Dir"), 0.0f, 3.0f, stepped, 0.0f);
            setRow (first + blockOffset + 1, join ("trk", t, "_size") + juce::String (b),
                    blockName (" Size"), 0.0f, 7.0f, stepped, 3.0f);
        }
    }

    // This single row fills the gap between the last grid track row, 218, and the first chainer
    // row, 220.
    setRow (219, "chnersel", "Chainer Select", 0.0f, 7.0f, stepped, 0.0f);

    for (int c = 1; c <= 8; ++c)
    {
        // Four rows per chainer: the first starts at 220, the eighth at 248 and ends at 251.
        const auto first = firstChainerRow + chainerRows * (c - 1);

        setRow (first,     join ("chner", c, "_dir"),  join ("Chainer", c, " Dir"),      0.0f, 5.0f,   stepped, 0.0f);
        setRow (first + 1, join ("chner", c, "_spd"),  join ("Chainer", c, " Spd"),      0.0f, 4.0f,   stepped, 2.0f);
        setRow (first + 2, join ("chner", c, "_size"), join ("Chainer", c, " Size"),     0.0f, 126.0f, stepped, 2.0f);
        setRow (first + 3, join ("chner", c, "_snap"), join ("Chainer", c, " Snapshot"), 0.0f, 7.0f,   stepped, 0.0f);
    }

    for (int t = 1; t <= 8; ++t)
    {
        // With 64 rows per track, track 1 starts at 252, track 2 at 316, and track 8 ends at 763.
        const auto first = firstEuclidTrackRow + euclidTrackRows * (t - 1);
        const auto id = [t] (const char* suffix) { return join ("euclid_trk", t, suffix); };
        const auto name = [t] (const char* suffix) { return join ("Euclikd Track", t, suffix); };
        const auto row = [&] (int offset, const char* idSuffix, const juce::String& displayName,
                              float minValue, float maxValue, float step, float defaultValue)
        {
            setRow (first + offset, id (idSuffix), displayName, minValue, maxValue, step, defaultValue);
        };

        // A modulated value is followed by its two slots.
        const auto modulatedRow = [&] (int offset, const char* idSuffix, const char* nameSuffix,
                                       const char* labelSuffix, float minValue, float maxValue,
                                       float step, float defaultValue)
        {
            row (offset, idSuffix, name (nameSuffix), minValue, maxValue, step, defaultValue);
            // The value and its slots occupy five consecutive rows, which is why the offsets
            // passed to this helper are five apart. The slot IDs extend the value's own ID, as in
            // euclid_trk1_spd_modsrc1.
            setSlotGroup (first + offset + 1, id (idSuffix), join ("Euclid Trk", t, labelSuffix));
        };

        row (0, "_onoff", name (" OnOff"), 0.0f, 1.0f, stepped, t == 1 ? 1.0f : 0.0f);
        row (1, "_dir", name (" Dir"), 0.0f, 3.0f, stepped, 0.0f);
        row (2, "_pmodrng", name (" Pitch ModRng"), 0.0f, 4.0f, stepped, 0.0f);
        // A placeholder name again, here on all eight tracks; the row still holds its place in the
        // numbering.
        row (3, "_prelmode", "Dummy", 0.0f, 1.0f, stepped, 0.0f);
        row (4, "_spdrng", name (" SpdRange"), 0.0f, 2.0f, stepped, 0.0f);
        row (5, "_syncspdonoff", name (" SyncSpd OnOff"), 0.0f, 1.0f, stepped, 0.0f);
        row (6, "_syncspdclktype", name (" Sync Clock Type"), 0.0f, 2.0f, stepped, 0.0f);
        row (7, "_syncspdval", name (" SyncSPd Val"), 0.0f, 9.0f, stepped, 7.0f);
        row (8, "_chordmode", name (" ChordMode"), 0.0f, 1.0f, stepped, 0.0f);

        // Counting k from 1 puts these at offsets 9 to 13, right after the chord mode row and
        // before the first modulated value at 14.
        for (int k = 1; k <= 5; ++k)
            setRow (first + 8 + k, id ("_stepmode") + juce::String (k), name (" StepMode") + juce::String (k),
                    0.0f, 1.0f, stepped, 0.0f);

        modulatedRow (14, "_spd",   " Speed",       " Speed",      0.0f,   128.0f, stepped,    64.0f);
        modulatedRow (19, "_steps", " Step",        " Steps",      0.0f,   31.0f,  stepped,    7.0f);
        modulatedRow (24, "_pulse", " Pulse",       " Pulse",      0.0f,   31.0f,  stepped,    0.0f);
        // The default staggers the tracks, from 0 on track 1 to 7 on track 8.
        modulatedRow (29, "_rot",   " Rotate",      " Rotate",     0.0f,   31.0f,  stepped,    (float) (t - 1));
        modulatedRow (34, "_ptch",  " Pitch",       " Pitch",      0.0f,   127.0f, stepped,    (float) euclidStartNotes[t - 1]);
        modulatedRow (39, "_pshft", " Pitch Shift", " PitchShift", -60.0f, 60.0f,  stepped,    0.0f);
        modulatedRow (44, "_velo",  " Velo",        " Velo",       0.0f,   1.0f,   continuous, 0.0f);
        modulatedRow (49, "_gate",  " Gate",        " Gate",       0.0f,   1.0f,   continuous, 0.0f);
        modulatedRow (54, "_prob",  " Prob",        " Prob",       0.0f,   1.0f,   continuous, 1.0f);

        // Offsets 59 to 63 close the track's block. The last modulated value starts at 54 and its
        // slots reach 58.
        for (int k = 1; k <= 5; ++k)
            setRow (first + 58 + k, id ("_chordnote") + juce::String (k), name (" Chord") + juce::String (k),
                    0.0f, 128.0f, stepped, 0.0f);
    }

    setRow (764, "euclid_clock", "Euclid Clock", 0.0f, 9.0f, stepped, 7.0f);
    setRow (765, "euclid_clocktype", "Euclid Clock Type", 0.0f, 2.0f, stepped, 0.0f);
    // Restart and resync use the continuous interval, so unlike the neighbouring rows they are not
    // listed as discrete.
    setRow (766, "euclid_restart", "Euclid Re-Start", 0.0f, 1.0f, continuous, 0.0f);
    setRow (767, "euclid_resync", "Euclid Re-Sync", 0.0f, 1.0f, continuous, 0.0f);
    setRow (768, "euclid_focus", "Euclid Focus Track", 0.0f, 8.0f, stepped, 0.0f);
    setRow (769, "euclid_dispmode", "Euclid Disp Mode", 0.0f, 2.0f, stepped, 0.0f);
    setRow (770, "euclid_goct", "Euclid Global Oct", 0.0f, 4.0f, stepped, 2.0f);

    // The four global values from here on follow the same five-row pattern: 771, 776, 781 and 786,
    // each with its slots directly behind it.
    setRow (771, "euclid_gtp", "Euclid Global TP", -12.0f, 12.0f, stepped, 0.0f);
    setSlotGroup (772, "euclid_gtp", "Euclid G-TP");
    setRow (776, "euclid_global_velo", "Euclikd Global Velo", 0.0f, 1.0f, continuous, 0.7875f);
    setSlotGroup (777, "euclid_global_velo", "Euclid Global Velo");
    setRow (781, "euclid_global_gate", "Euclikd Global Gate", 0.0f, 1.0f, continuous, 0.5f);
    setSlotGroup (782, "euclid_global_gate", "Euclid Global Gate");
    setRow (786, "euclid_global_reset", "Euclikd Global Reset", 0.0f, 1024.0f, stepped, 0.0f);
    setSlotGroup (787, "euclid_global_reset", "Euclid Global Reset");

    // Swing and humanize themselves are rows 1 and 2, so their slots stand apart from the values
    // they belong to. The shared ID stem is what ties them together.
    setSlotGroup (791, "swing", "Swing");
    setSlotGroup (795, "humanize", "Humanize");

    setRow (799, "scale_onoff", "Scale OnOff", 0.0f, 1.0f, stepped, 0.0f);
    setRow (800, "scale_type", "Scale Type", 0.0f, 1.0f, stepped, 0.0f);
    setRow (801, "scale_procorder", "Scale Process Order", 0.0f, 1.0f, stepped, 0.0f);
    setRow (802, "scale_root", "Scale Root", 0.0f, 11.0f, stepped, 0.0f);
    setRow (803, "scale_rootshft", "Scale Root Shift", 0.0f, 1.0f, stepped, 0.0f);

    // Rows 804 to 811, one switch per track, each on by default.
    for (int t = 1; t <= 8; ++t)
        setRow (803 + t, join ("scale_trk", t), join ("Scale Trk", t), 0.0f, 1.0f, stepped, 1.0f);

    // Rows 812 to 823. Entry 7 defaults to 11, the end of the major scale, and entry 8 to 1, the
    // first of the remaining semitones.
    for (int k = 1; k <= 12; ++k)
        setRow (811 + k, join ("scale_type1_cmap", k), join ("Scale Type2 Map", k),
                0.0f, 12.0f, stepped, (float) scaleMapDefaults[k - 1]);

    for (int u = 1; u <= 4; ++u)
    {
        // Fourteen rows per LFO: the first starts at 824, the fourth at 866 and ends at 879.
        const auto first = firstLfoRow + lfoRows * (u - 1);
        const auto row = [&] (int offset, const char* idSuffix, const char* nameSuffix,
                              float maxValue, float step, float defaultValue)
        {
            setRow (first + offset, join ("lfo", u, idSuffix), join ("LFO", u, nameSuffix),
                    0.0f, maxValue, step, defaultValue);
        };

        // Only the first LFO starts switched on.
        row (0,  "_onoff",   " OnOff",    1.0f, stepped,    u == 1 ? 1.0f : 0.0f);
        row (1,  "_mode",    " Mode",     1.0f, stepped,    0.0f);
        row (2,  "_wave",    " Wave",     7.0f, stepped,    0.0f);
        // isModSourceBipolar in the processor assembles this ID from the LFO number and looks it
        // up with indexOf, so its spelling is relied on outside the table.
        row (3,  "_bi",      " Bipolar",  1.0f, stepped,    0.0f);
        row (4,  "_sync",    " Sync",     3.0f, stepped,    0.0f);
        row (5,  "_inv",     " Inv",      1.0f, stepped,    0.0f);
        row (6,  "_squ",     " Squ",      1.0f, stepped,    0.0f);
        row (7,  "_sat",     " Saturate", 1.0f, stepped,    0.0f);
        row (8,  "_sahmode", " S&H Mode", 1.0f, stepped,    0.0f);
        row (9,  "_rate",    " Rate",     1.0f, continuous, 0.5f);
        row (10, "_phase",   " Phase",    1.0f, continuous, 0.0f);
        row (11, "_offst",   " Offset",   1.0f, continuous, 0.5f);
        row (12, "_jitter",  " Jitter",   1.0f, continuous, 0.0f);
        row (13, "_lev",     " Level",    1.0f, continuous, 1.0f);
    }

    // One loop fills two separate runs: knobs on rows 880 to 883 and buttons on 884 to 887.
    for (int k = 1; k <= 4; ++k)
    {
        setRow (879 + k, join ("macro_knob", k), join ("Macro Knob", k), 0.0f, 1.0f, continuous, 0.5f);
        setRow (883 + k, join ("macro_button", k), join ("Macro Button", k), 0.0f, 1.0f, stepped, 0.0f);
    }

    setRow (888, "miditrig_onoff", "Midi Trig OnOff", 0.0f, 1.0f, stepped, 0.0f);
    setRow (889, "miditrig_mode", "Midi Trig Mode", 0.0f, 1.0f, stepped, 0.0f);
    setRow (890, "mainmode", "Main Mode", 0.0f, 1.0f, stepped, 0.0f);
    setRow (891, "recleng", "Rec Leng", 0.0f, 128.0f, stepped, 0.0f);
    setRow (892, "global_mute", "Mute", 0.0f, 1.0f, stepped, 0.0f);
    setRow (893, "recbutton", "Record", 0.0f, 1.0f, stepped, 0.0f);

    // Mute and solo alternate by track: track 1 has rows 894 and 895, track 8 has 908 and 909.
    for (int t = 1; t <= 8; ++t)
    {
        setRow (892 + 2 * t, join ("euclid_mute", t), join ("Euclid Trk Mute", t), 0.0f, 1.0f, stepped, 0.0f);
        setRow (893 + 2 * t, join ("euclid_solo", t), join ("Euclid Trk Solo", t), 0.0f, 1.0f, stepped, 0.0f);
    }

    setRow (910, "midithru", "Midi Thru", 0.0f, 1.0f, stepped, 0.0f);

    // Rows 911 to 918, between the MIDI thru row and the display order row.
    for (int t = 1; t <= 8; ++t)
        setRow (910 + t, join ("trkonoff", t), join ("Grid Trk", t, "OnOff"), 0.0f, 1.0f, stepped, 1.0f);

    setRow (919, "euclid_trkorder", "Euclid Trk Disp Order", 0.0f, 1.0f, stepped, 0.0f);

    for (int t = 1; t <= 8; ++t)
    {
        // Four accent rows per track, from 920 for track 1 to 951 for the last row of track 8.
        const auto first = 920 + 4 * (t - 1);

        setRow (first,     join ("trkaccpwr", t),  join ("Euclid Trk", t, "Acc OnOff"),    0.0f, 1.0f,   stepped, 0.0f);
        // The pattern counts from 1, unlike the rotation below it, which starts at 0.
        setRow (first + 1, join ("trkaccptrn", t), join ("Euclid Trk", t, "Acc Pattern"),  1.0f, 31.0f,  stepped, 1.0f);
        setRow (first + 2, join ("trkaccrot", t),  join ("Euclid Trk", t, "Acc Rotation"), 0.0f, 31.0f,  stepped, 0.0f);
        setRow (first + 3, join ("trkaccvel", t),  join ("Euclid Trk", t, "Acc Velo"),     0.0f, 127.0f, stepped, 127.0f);
    }

    for (int t = 1; t <= 8; ++t)
    {
        // Six rows per track, ending at 999: the selector, the slur probability and its four slot
        // rows. The value sits at offset 1, so its slots begin at offset 2.
        const auto first = 952 + 6 * (t - 1);
        const auto slurId = join ("euclid_trk", t, "_slrprob");

        setRow (first, join ("euclid_trk", t, "_prbsel"), join ("Euclid Trk", t, "Prob Sel"), 0.0f, 1.0f, stepped, 0.0f);
        setRow (first + 1, slurId, join ("Euclikd Trk", t, " SlurProb"), 0.0f, 1.0f, continuous, 0.0f);
        setSlotGroup (first + 2, slurId, join ("Euclid Trk", t, " SlurProb"));
    }

    // The last row of the table, and the only one whose version hint is 2. JUCE uses the hint to
    // tell parameters added in a later release from earlier ones.
    setRow (hostSyncRow, "hostsync", "Sync to host pos", 0.0f, 1.0f, stepped, 1.0f);
    versionHints[(size_t) hostSyncRow] = 2;

    // The table is checked and indexed only once complete. An empty ID here means a row number was
    // skipped, and a repeated ID would leave the map pointing at the later row.
    for (int i = 0; i < numParams; ++i)
    {
        jassert (ids[(size_t) i].isNotEmpty());
        jassert (! indexById.contains (ids[(size_t) i]));
        indexById.set (ids[(size_t) i], i);
    }
}

// Reads the flag directly rather than searching the discrete list. The index is not checked, so it
// must lie between 0 and numParams - 1.
bool ParamCatalogue::isDiscrete (int index) const
{
    return discreteRows[(size_t) index];
}

// build leaves the exclusion list empty, so every row counts as automatable until an index is
// added to it.
bool ParamCatalogue::isAutomatable (int index) const
{
    return ! nonAutomatable.contains (index);
}

int ParamCatalogue::indexOf (const juce::String& id) const
{
    // The contains test is needed because the map's subscript returns 0 for an unknown key, and 0
    // is a real row, trksel.
    if (indexById.contains (id))
        return indexById[id];

    return -1;
}
