/*
 * Turns named parameter values into the settings of the Euclidean tracks and passes what the
 * engine plays back to the display. initParamKeys has to run first: it numbers the names, parses
 * the identifiers it can form and stores each recognised one as a packed int, so setParam needs
 * one lookup before an apply method limits the value and stores it. In the other direction, step
 * and note lists are staged without a lock and copied across by publishStaged, while single steps
 * and captured notes travel behind flags or through a fifo. The step pages of the state tree are
 * read and written field by field, bypassing the identifiers.
 */
#include "model/Qsx2EuclidModeData.h"

#include "model/StateTreeNames.h"

namespace
{
    // Identifier families of the prefix table.
    constexpr int prefixEu = 1;
    // These numbers are positions in the prefix list of initParamKeys, counted from 1. Position 3
    // belongs to "tr", which parseIdentifier has no branch for, hence the gap before 4.
    constexpr int prefixTk = 2;
    constexpr int prefixEuclidTrack = 4;
    constexpr int prefixMute = 5;
    constexpr int prefixSolo = 6;

    // Suffix numbers 1 to 30 are valid only after "euclid_", and 31 to 100 only after
    // "euclid_trk<t>_". parseIdentifier uses these limits to turn down a suffix that follows the
    // wrong prefix.
    constexpr int lastGlobalCase = 30;
    constexpr int firstTrackCase = 31;
    constexpr int lastTrackCase = 100;

    // Step families, as numbered in the step-family table.
    constexpr int familyPitch = 1;
    // The order has to match the family list in initParamKeys, which numbers "pcsv", "ssv", "scm",
    // "vsv", "gsv" and "psv" from 1 to 6.
    constexpr int familyShift = 2;
    constexpr int familyChordMode = 3;
    constexpr int familyVelocity = 4;
    constexpr int familyGate = 5;
    constexpr int familyProbability = 6;

    // A value that is not a finite number counts as the setting's default:
    // the host parameter's default, or what a freshly built state tree holds.
    constexpr float defaultClock = 7.0f;
    constexpr float defaultClockType = 0.0f;
    constexpr float defaultFocus = 0.0f;
    constexpr float defaultGlobalOctave = 2.0f;
    constexpr float defaultGlobalVelocity = 0.7875f;
    constexpr float defaultGlobalGate = 0.5f;
    constexpr float defaultGlobalReset = 0.0f;
    constexpr float defaultGlobalTranspose = 0.0f;
    constexpr float defaultSpeed = 64.0f;
    // Holds the count minus one, as EuclidStepList::setEuclidPattern expects: 7 stands for 8
    // steps, and the pulse default of 0 for a single pulse.
    constexpr float defaultSteps = 7.0f;
    constexpr float defaultPulses = 0.0f;
    constexpr float defaultPitchShift = 0.0f;
    constexpr float defaultTrackVelocity = 0.0f;
    constexpr float defaultTrackGate = 0.0f;
    constexpr float defaultProbability = 1.0f;
    constexpr float defaultSlurProbability = 0.0f;
    constexpr float defaultSyncSpeedValue = 7.0f;
    constexpr float defaultPitchBase = 63.0f;
    constexpr float defaultStepPitch = 60.0f;
    constexpr float defaultStepVelocity = 100.0f;
    constexpr float defaultStepGate = 50.0f;
    constexpr float defaultStepProbability = 100.0f;
    constexpr float defaultStepChordNote = 0.0f;

    // Tracks start on the drum-map notes and with rotations 0..7.
    constexpr int defaultStartNotes[] = { 36, 38, 40, 41, 43, 45, 47, 48 };

    // The fallback is put in before the conversion because toInt turns a non-finite value into 0,
    // which would hide the setting's own default. With fallback 7 and range 0..9, NaN and infinity
    // give 7, 6.9 is cut to 6 and 12 becomes 9.
    int toClampedInt (float value, float fallback, int minValue, int maxValue) noexcept
    {
        return juce::jlimit (minValue, maxValue, LvDataModelBase::toInt (LvDataModelBase::finiteOr (value, fallback)));
    }

    // Sources name a channel of the engine's modulation block: 0 none, 1..12.
    int toModSource (float value) noexcept
    {
        return toClampedInt (value, 0.0f, 0, 12);
    }

    // A non-finite depth becomes 0, which updateModulated counts as no modulation, so a damaged
    // value switches its slot off.
    float toModDepth (float value) noexcept
    {
        return juce::jlimit (-1.0f, 1.0f, LvDataModelBase::finiteOr (value, 0.0f));
    }

    /** Stores one entry of a five-entry modulated group: the value itself
        (offset 0), then source 1, source 2, depth 1, depth 2. */
    template <typename Store>
    void applyModGroup (int offset, float value, ModTargetRecord& mod, Store&& storeValue) noexcept
    {
        // storeValue runs only for offset 0; the other offsets touch just the modulation record.
        // The `modulated` flag is not refreshed here, so a caller has to follow up with
        // updateTrackModFlags, or a new source or depth would leave the flag stale.
        switch (offset)
        {
            case 0: storeValue (value); break;
            case 1: mod.source1 = toModSource (value); break;
            case 2: mod.source2 = toModSource (value); break;
            case 3: mod.depth1 = toModDepth (value); break;
            case 4: mod.depth2 = toModDepth (value); break;
            default: break;
        }
    }

    // Admits neither an empty text nor a sign or space, so that parseIdentifier reads a number
    // only from plain digits.
    bool isDigits (const juce::String& text)
    {
        return text.isNotEmpty() && text.containsOnly ("0123456789");
    }
}

//==============================================================================
Qsx2EuclidModeData::Qsx2EuclidModeData()
{
    // The same "no step yet" value that each EuclidTrackRecord starts its own currentStep with.
    for (auto& step : currentSteps)
        step = -1;

    relativeNotes.add (-1);
}

// Builds the lookup tables that setParam later reads without a lock. Filling them allocates and
// may rearrange their storage, so this has to be finished before another thread can deliver a
// value.
void Qsx2EuclidModeData::initParamKeys()
{
    // Starting from empty tables lets a repeated call arrive at the same numbers instead of
    // leaving old entries behind.
    suffixCases.clear();
    stepFamilyCases.clear();
    prefixCases.clear();
    identifierCodes.clear();

    // Numbering starts at 1 because caseOf answers 0 for a name that is absent.
    int nextCase = 1;
    const auto addPlain = [this, &nextCase] (const juce::String& key) { suffixCases.set (key, nextCase++); };
    const auto addModulated = [this, &nextCase] (const juce::String& key) { addWithModulation (suffixCases, key, nextCase); };

    // The order of the additions from here on is part of the contract: applyGlobalCase and
    // applyTrackCase use the resulting numbers as literals. A modulated name takes five numbers
    // and a plain one takes one, so "clock" fills 1..5, "global_velo" 6..10 and "clocktype" gets
    // 21.
    addModulated ("clock");
    addModulated ("global_velo");
    addModulated ("global_gate");
    addModulated ("global_reset");
    addPlain ("clocktype");
    addPlain ("restart");
    addPlain ("resync");
    addPlain ("focus");
    addPlain ("goct");
    addModulated ("gtp");
    addPlain ("onoff");
    addPlain ("pmodrng");
    addPlain ("prelmode");

    // Ten groups of five fill 34..83 and are told apart later by division, so their order has to
    // match the group switch in applyTrackCase. "spd" starts at 34, "steps" at 39 and "slrprob" at
    // 79.
    for (auto* key : { "spd", "steps", "pulse", "rot", "ptch", "velo", "gate", "prob", "pshft", "slrprob" })
        addModulated (key);

    addPlain ("spdrng");
    addPlain ("chordmode");

    for (int k = 1; k <= numChordNotes; ++k)
        addPlain ("chordnote" + juce::String (k));

    for (int k = 1; k <= EuclidTrackRecord::numStepModes; ++k)
        addPlain ("stepmode" + juce::String (k));

    // "syncspdonoff" to "pcbv" take 96..100 and close the track range. The names after them get
    // 101..120, which parseIdentifier does not accept as track cases; mute and solo, for instance,
    // are recognised through their own prefixes instead.
    for (auto* key : { "syncspdonoff", "syncspdclktype", "syncspdval", "dir", "pcbv",
                       "pcsv", "ssv", "scm", "cn1", "cn2", "cn3", "cn4", "cn5",
                       "vbv", "vsv", "gbv", "gsv", "pbv", "psv", "mute", "solo",
                       "trkaccpwr", "trkaccptrn", "trkaccrot", "trkaccvel" })
        addPlain (key);

    // Catches a name added or removed without renumbering the switches, in builds with assertions.
    // Two swapped names leave the total at 121 and pass unnoticed.
    jassert (nextCase == 121);

    int familyCase = 1;

    for (auto* family : { "pcsv", "ssv", "scm", "vsv", "gsv", "psv" })
        stepFamilyCases.set (family, familyCase++);

    int prefix = 1;

    for (auto* key : { "eu", "tk", "tr", "euclid_t", "euclid_mute", "euclid_solo" })
        prefixCases.set (key, prefix++);

    // Every identifier this model answers to is parsed here once, so that
    // setParam, which host automation calls on the audio thread, does a
    // single lookup and never builds a string.
    const auto addIdentifier = [this] (const juce::String& id)
    {
        // Parsing doubles as the filter: a combination that makes no sense comes back with kind
        // none and is not stored, so the loops below may offer more names than the model answers
        // to.
        const auto target = parseIdentifier (id);

        if (target.kind != TargetKind::none)
            identifierCodes.set (id, packTarget (target));
    };

    // Each suffix is tried in both the global and the track form. "euclid_clock" and
    // "euclid_trk1_spd" are kept, while "euclid_spd" and "euclid_trk1_clock" fail the range checks
    // of parseIdentifier.
    for (juce::HashMap<juce::String, int>::Iterator it (suffixCases); it.next();)
    {
        addIdentifier ("euclid_" + it.getKey());

        for (int t = 1; t <= numTracks; ++t)
            addIdentifier ("euclid_trk" + juce::String (t) + "_" + it.getKey());
    }

    for (int t = 1; t <= numTracks; ++t)
    {
        addIdentifier ("euclid_mute" + juce::String (t));
        addIdentifier ("euclid_solo" + juce::String (t));

        const auto trackPrefix = "tk" + juce::String (t) + "_";

        for (int s = 1; s <= numSteps; ++s)
        {
            for (juce::HashMap<juce::String, int>::Iterator it (stepFamilyCases); it.next();)
                addIdentifier (trackPrefix + it.getKey() + juce::String (s));

            for (int c = 1; c <= numChordNotes; ++c)
                addIdentifier (trackPrefix + "s" + juce::String (s) + "_cn" + juce::String (c));
        }
    }
}

// Splits an identifier into its kind and zero-based indices. The kind is set only after the needed
// parts have passed their checks, so a malformed identifier returns with kind none even where the
// track has already been filled in. It cuts substrings, which allocate, and is therefore meant for
// initParamKeys and not for the path of an arriving value.
Qsx2EuclidModeData::Target Qsx2EuclidModeData::parseIdentifier (const juce::String& id) const
{
    Target target;
    const auto length = id.length();

    switch (caseOf (prefixCases, id.substring (0, 2)))
    {
        case prefixEu:
        {
            // "euclid_" is 7 characters long, so the rest is the suffix. The global range is
            // tested first; "euclid_trk1_spd" leaves "trk1_spd" here, which is not in the table,
            // and falls through to the track form.
            const auto globalCase = caseOf (suffixCases, id.substring (7));

            if (globalCase >= 1 && globalCase <= lastGlobalCase)
            {
                target.kind = TargetKind::global;
                target.caseNumber = globalCase;
                return target;
            }

            if (caseOf (prefixCases, id.substring (0, 8)) == prefixEuclidTrack)
            {
                // In "euclid_trk3_spd" the character at 10 is '3', giving track 2, and the suffix
                // starts at 12. The length test comes first because indexing a juce::String does
                // not check the range.
                const auto track = length > 10 ? (int) id[10] - '1' : -1;
                const auto trackCase = caseOf (suffixCases, id.substring (12));

                if (juce::isPositiveAndBelow (track, numTracks) && trackCase >= firstTrackCase && trackCase <= lastTrackCase)
                {
                    target.kind = TargetKind::track;
                    target.caseNumber = trackCase;
                    target.track = track;
                }

                return target;
            }

            // Mute and solo end in their track digit: "euclid_mute3" splits into "euclid_mute" and
            // '3', which is track 2. This form can only hold a single digit.
            const auto family = caseOf (prefixCases, id.dropLastCharacters (1));
            const auto track = (int) id.getLastCharacter() - '1';

            if ((family == prefixMute || family == prefixSolo) && juce::isPositiveAndBelow (track, numTracks))
            {
                target.kind = family == prefixMute ? TargetKind::mute : TargetKind::solo;
                target.track = track;
            }

            return target;
        }

        case prefixTk:
        {
            // The track digit sits at 2 and the family name begins at 4, after the underscore. A
            // character other than a digit in range gives an index that the following test
            // rejects.
            const auto track = length > 4 ? (int) id[2] - '1' : -1;

            if (! juce::isPositiveAndBelow (track, numTracks))
                return target;

            target.track = track;

            // The step number is the last character or the last two.
            for (int digits = 1; digits <= 2; ++digits)
            {
                // With "tk1_pcsv12", cutting one character leaves "pcsv1", which is no family, so
                // the loop goes on; cutting two leaves "pcsv" and the step text "12", stored as
                // step 11. No family name ends in a digit, so at most one of the two cuts can
                // match.
                const auto family = caseOf (stepFamilyCases, id.substring (4, length - digits));

                if (family == 0)
                    continue;

                const auto stepText = id.getLastCharacters (digits);
                const auto step = isDigits (stepText) ? StateTreeValues::readInteger (stepText) - 1 : -1;

                if (juce::isPositiveAndBelow (step, numSteps))
                {
                    target.kind = TargetKind::stepFamily;
                    target.caseNumber = family;
                    target.step = step;
                }

                return target;
            }

            // "tk<t>_s<s>_cn<c>"
            const auto rest = id.substring (3);

            // Chord notes carry two numbers and match no family in the loop above. "tk1_s3_cn2"
            // leaves "_s3_cn2" here, from which the step text "3" and the note text "2" become
            // step 2 and note 1.
            if (rest.startsWith ("_s") && rest.contains ("_cn"))
            {
                const auto stepText = rest.substring (2).upToFirstOccurrenceOf ("_cn", false, false);
                const auto noteText = rest.fromFirstOccurrenceOf ("_cn", false, false);
                const auto step = isDigits (stepText) ? StateTreeValues::readInteger (stepText) - 1 : -1;
                const auto note = isDigits (noteText) ? StateTreeValues::readInteger (noteText) - 1 : -1;

                if (juce::isPositiveAndBelow (step, numSteps) && juce::isPositiveAndBelow (note, numChordNotes))
                {
                    target.kind = TargetKind::stepChord;
                    target.step = step;
                    target.chordNote = note;
                }
            }

            return target;
        }

        default:
            return target;
    }
}

//==============================================================================
int Qsx2EuclidModeData::packTarget (const Target& target) noexcept
{
    // Bit layout from the lowest: kind in 3 bits, case number in 7, track in 3, step in 5 and
    // chord note in 3. Case 34 on track 2 adds 34 << 3 = 272 and 2 << 10 = 2048 to the kind. A
    // field that outgrows its width would spill into the next one, so higher counts need new
    // shifts here and new masks in unpackTarget.
    return (int) target.kind
         | (target.caseNumber << 3)
         | (target.track << 10)
         | (target.step << 13)
         | (target.chordNote << 18);
}

Qsx2EuclidModeData::Target Qsx2EuclidModeData::unpackTarget (int code) noexcept
{
    // Mirrors packTarget; shifts and masks have to change together. The masks allow 0..127 for the
    // case, 0..7 for track and chord note and 0..31 for the step.
    Target target;
    target.kind = (TargetKind) (code & 7);
    target.caseNumber = (code >> 3) & 127;
    target.track = (code >> 10) & 7;
    target.step = (code >> 13) & 31;
    target.chordNote = (code >> 18) & 7;
    return target;
}

Qsx2EuclidModeData::Target Qsx2EuclidModeData::lookUp (const juce::String& id) const noexcept
{
    // Every stored code has a kind other than none, so 0 means absent.
    return unpackTarget (identifierCodes[id]);
}

// Indices taken from the stored code were range-checked by parseIdentifier, so the branches use
// them on the arrays without testing again. An unknown identifier unpacks to kind none and changes
// nothing.
void Qsx2EuclidModeData::setParam (const juce::String& id, float value)
{
    const auto target = lookUp (id);

    switch (target.kind)
    {
        case TargetKind::global:     applyGlobalCase (target.caseNumber, value); break;
        case TargetKind::track:      applyTrackCase (target.track, target.caseNumber, value); break;
        case TargetKind::mute:       mute[target.track] = toBool (value); displayChanged = true; break;
        case TargetKind::solo:       setSolo (target.track, toBool (value)); break;
        case TargetKind::stepFamily: applyStepFamily (target.track, target.caseNumber, target.step, value); break;

        case TargetKind::stepChord:
            // Keeps the menu index as it arrives, where 0 is none and 61 is note 60. This differs
            // from the track's own chordNote, which applyTrackCase stores with 1 already taken
            // off.
            tracks[target.track].stepChord[target.step][target.chordNote] = toClampedInt (value, defaultStepChordNote, -1, 128);
            break;

        case TargetKind::none:
        default:
            break;
    }
}

void Qsx2EuclidModeData::markDisplayUnlessRunning() noexcept
{
    // While the host plays, the engine publishes what the display shows.
    if (! transportRunning)
        displayChanged = true;
}

void Qsx2EuclidModeData::applyGlobalCase (int caseNumber, float value) noexcept
{
    if (caseNumber <= 20)
    {
        // Cases 1..20 are four groups of five. Case 13, "global_gate_modsrc2", gives group 12 / 5
        // = 2 and offset 12 % 5 = 2, the second source of globalGateMod.
        const auto group = (caseNumber - 1) / 5;
        const auto offset = (caseNumber - 1) % 5;

        switch (group)
        {
            case 0:
                applyModGroup (offset, value, clockMod, [this] (float v) { clock = toClampedInt (v, defaultClock, 0, 9); });
                // Runs after the store, since the flag is worked out from the sources and depths
                // just written. The track argument has no effect for global targets.
                updateTrackModFlags (clockTarget, 0);
                break;

            case 1:
                applyModGroup (offset, value, globalVelocityMod, [this] (float v) { globalVelocity = finiteOr (v, defaultGlobalVelocity); });
                updateTrackModFlags (globalVelocityTarget, 0);
                break;

            case 2:
                applyModGroup (offset, value, globalGateMod, [this] (float v) { globalGate = finiteOr (v, defaultGlobalGate); });
                updateTrackModFlags (globalGateTarget, 0);
                break;

            default:
                applyModGroup (offset, value, globalResetMod, [this] (float v) { globalReset = toClampedInt (v, defaultGlobalReset, 0, 1024); });
                updateTrackModFlags (globalResetTarget, 0);
                break;
        }

        return;
    }

    // Cases 26..30 are the transpose group. It lies apart from the first four because five plain
    // settings, 21..25, were numbered in between.
    if (caseNumber >= 26)
    {
        applyModGroup (caseNumber - 26, value, globalTransposeMod, [this] (float v)
        {
            globalTranspose = juce::jlimit (-12.0f, 12.0f, finiteOr (v, defaultGlobalTranspose));
        });
        updateTrackModFlags (globalTransposeTarget, 0);
        return;
    }

    switch (caseNumber)
    {
        case 21: clockType = toClampedInt (value, defaultClockType, 0, 2); break;

        // One-shot requests: only a press sets them, and only the engine clears them.
        case 22: if (value == 1.0f) restartRequest = true; break;
        case 23: if (value == 1.0f) resyncRequest = true; break;

        case 24:
            // The upper limit is numTracks itself, so focus has one more value than there are
            // tracks and cannot be used directly as a track index.
            focus = toClampedInt (value, defaultFocus, 0, numTracks);
            markDisplayUnlessRunning();
            tracks[0].patternDirty = true;
            break;

        case 25: globalOctave = toClampedInt (value, defaultGlobalOctave, 0, 4); break;
        default: break;
    }
}

void Qsx2EuclidModeData::applyTrackCase (int track, int caseNumber, float value) noexcept
{
    auto& record = tracks[track];

    if (caseNumber >= 34 && caseNumber <= 83)
    {
        // Cases 34..83 are ten groups of five. Case 47, "pulse_moddep1", gives group 13 / 5 = 2
        // and offset 13 % 5 = 3, the first depth of pulsesMod.
        const auto group = (caseNumber - 34) / 5;
        const auto offset = (caseNumber - 34) % 5;

        switch (group)
        {
            case 0:
                applyModGroup (offset, value, record.speedMod, [&record] (float v) { record.speed = toClampedInt (v, defaultSpeed, 0, 128); });
                updateTrackModFlags (speedTarget, track);
                break;

            case 1:
            case 2:
            case 3:
            {
                if (group == 1)
                    applyModGroup (offset, value, record.stepsMod, [&record] (float v) { record.steps = toClampedInt (v, defaultSteps, 0, 31); });
                else if (group == 2)
                    applyModGroup (offset, value, record.pulsesMod, [&record] (float v) { record.pulses = toClampedInt (v, defaultPulses, 0, 31); });
                else
                    applyModGroup (offset, value, record.rotationMod, [&record, track] (float v) { record.rotation = toClampedInt (v, (float) track, 0, 31); });

                // Relies on the steps, pulses and rotation targets having consecutive values in
                // that order; otherwise the flag of a different target would be refreshed.
                updateTrackModFlags (stepsTarget + group - 1, track);
                // Raised for all five entries of the group, so a changed source or depth asks for
                // a new pattern just as a changed count does.
                record.patternDirty = true;
                markDisplayUnlessRunning();
                break;
            }

            case 4:
                applyModGroup (offset, value, record.pitchMod, [&record, track] (float v)
                {
                    // A non-finite pitch falls back to the track's own start note, for example 40
                    // on track 2, as rotation falls back to the track number.
                    record.pitch = toClampedInt (v, (float) defaultStartNotes[track], 0, 127);
                });
                updateTrackModFlags (pitchTarget, track);
                break;

            case 5:
                applyModGroup (offset, value, record.velocityMod, [&record] (float v) { record.velocity = finiteOr (v, defaultTrackVelocity); });
                updateTrackModFlags (velocityTarget, track);
                break;

            case 6:
                applyModGroup (offset, value, record.gateMod, [&record] (float v) { record.gate = finiteOr (v, defaultTrackGate); });
                updateTrackModFlags (gateTarget, track);
                break;

            case 7:
                applyModGroup (offset, value, record.probabilityMod, [&record] (float v) { record.probability = finiteOr (v, defaultProbability); });
                updateTrackModFlags (probabilityTarget, track);
                break;

            case 8:
                applyModGroup (offset, value, record.pitchShiftMod, [&record] (float v)
                {
                    record.pitchShift = toClampedInt (v, defaultPitchShift, -60, 60);
                });
                updateTrackModFlags (pitchShiftTarget, track);
                break;

            default:
                applyModGroup (offset, value, record.slurProbabilityMod, [&record] (float v)
                {
                    record.slurProbability = finiteOr (v, defaultSlurProbability);
                });
                updateTrackModFlags (slurProbabilityTarget, track);
                break;
        }

        return;
    }

    if (caseNumber >= 86 && caseNumber <= 90)
    {
        // Turns the menu index into a note: 0 becomes -1 for none, 61 becomes 60 and 128 becomes
        // 127. The limit is applied before the subtraction, so the result stays within -1..127.
        record.chordNote[caseNumber - 86] = toClampedInt (value, 0.0f, 0, 128) - 1;
        return;
    }

    if (caseNumber >= 91 && caseNumber <= 95)
    {
        // On means exactly 1 once the fraction is cut off: 1.9 counts as on, while 0.7 and 2 count
        // as off. toBool would answer differently for both of the latter.
        record.stepModeOn[caseNumber - 91] = toInt (finiteOr (value, 0.0f)) == 1;
        return;
    }

    switch (caseNumber)
    {
        case 31:
            // A non-finite value leaves track 0 switched on and the other tracks off.
            record.on = toBool (finiteOr (value, track == 0 ? 1.0f : 0.0f));
            markDisplayUnlessRunning();
            break;

        case 32:  record.pitchModRange = juce::jlimit (0.0f, 4.0f, finiteOr (value, 0.0f)); break;
        case 33:  record.pitchRelative = toBool (value); break;
        case 84:  record.speedRange = toClampedInt (value, 0.0f, 0, 2); break;
        case 85:  record.chordMode = toBool (value); break;
        case 96:  record.syncSpeedOn = toBool (value); break;
        case 97:  record.syncClockType = toClampedInt (value, 0.0f, 0, 2); break;
        case 98:  record.syncSpeedValue = toClampedInt (value, defaultSyncSpeedValue, 0, 9); break;
        case 99:  record.direction = toClampedInt (value, 0.0f, 0, 3); break;
        case 100: record.pitchBase = toClampedInt (value, defaultPitchBase, 0, 127); break;
        default:  break;
    }
}

// track and step are used as array indices unchecked, so they must come from a parsed identifier
// or be tested by the caller.
void Qsx2EuclidModeData::applyStepFamily (int track, int family, int step, float value) noexcept
{
    auto& record = tracks[track];

    switch (family)
    {
        case familyPitch:       record.stepPitch[step] = toClampedInt (value, defaultStepPitch, 0, 127); break;
        case familyShift:       record.stepShift[step] = toClampedInt (value, 0.0f, -60, 60); break;
        case familyChordMode:   record.stepChordMode[step] = toInt (finiteOr (value, 0.0f)); break;
        case familyVelocity:    record.stepVelocity[step] = finiteOr (value, defaultStepVelocity); break;
        case familyGate:        record.stepGate[step] = finiteOr (value, defaultStepGate); break;
        case familyProbability: record.stepProbability[step] = finiteOr (value, defaultStepProbability); break;
        default:                break;
    }
}

void Qsx2EuclidModeData::setSolo (int track, bool on) noexcept
{
    // Solo is exclusive: switching one track on clears the rest first. Switching one off touches
    // only its own flag, so a late "off" for track 2 does not cancel a solo that has moved to
    // track 5.
    if (on)
        for (auto& flag : solo)
            flag = false;

    solo[track] = on;
    updateSoloTrack();
}

void Qsx2EuclidModeData::updateSoloTrack() noexcept
{
    // Looks for the lowest soloed track and leaves -1 when there is none. It depends on the flags
    // being final, which is why setSolo calls it last.
    int first = -1;

    for (int t = 0; t < numTracks && first < 0; ++t)
        if (solo[t])
            first = t;

    soloTrack = first;
    displayChanged = true;
}

void Qsx2EuclidModeData::updateTrackModFlags (int target, int track)
{
    // Picks the modulation record that belongs to the target and has it recompute its flag. Global
    // targets are matched first and ignore the track; a track target with a track out of range, or
    // an unknown target, leaves the pointer null and does nothing.
    ModTargetRecord* mod = nullptr;

    switch (target)
    {
        case clockTarget:           mod = &clockMod; break;
        case globalVelocityTarget:  mod = &globalVelocityMod; break;
        case globalGateTarget:      mod = &globalGateMod; break;
        case globalResetTarget:     mod = &globalResetMod; break;
        case globalTransposeTarget: mod = &globalTransposeMod; break;
        default: break;
    }

    if (mod == nullptr && juce::isPositiveAndBelow (track, numTracks))
    {
        auto& record = tracks[track];

        switch (target)
        {
            case speedTarget:           mod = &record.speedMod; break;
            case stepsTarget:           mod = &record.stepsMod; break;
            case pulsesTarget:          mod = &record.pulsesMod; break;
            case rotationTarget:        mod = &record.rotationMod; break;
            case pitchTarget:           mod = &record.pitchMod; break;
            case velocityTarget:        mod = &record.velocityMod; break;
            case gateTarget:            mod = &record.gateMod; break;
            case probabilityTarget:     mod = &record.probabilityMod; break;
            case pitchShiftTarget:      mod = &record.pitchShiftMod; break;
            case slurProbabilityTarget: mod = &record.slurProbabilityMod; break;
            default: break;
        }
    }

    if (mod != nullptr)
        mod->updateModulated();
}

//==============================================================================
void Qsx2EuclidModeData::publishCurrentStep (int track, int step) noexcept
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    tracks[track].publishCurrentStep (step);
    // The step has to be stored before the fence and the flag after it. With the order reversed, a
    // reader could see currentStepsChanged, clear it and still pick up the old step, missing the
    // change.
    currentSteps[track] = step;
    std::atomic_thread_fence (std::memory_order_release);
    currentStepsChanged = true;
}

void Qsx2EuclidModeData::stageStepPositions (int track, const EuclidStepList& positions) noexcept
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    // Goes into a staging copy that is not guarded by the lock, so staging and publishStaged must
    // run on the same thread. Staging a track again before it is published replaces the earlier
    // list.
    stagedPositions[(size_t) track] = positions;
    stagedPositionsPending = true;
}

void Qsx2EuclidModeData::stageNoteNumbers (int track, const int* notes, int numNotes, bool patternRecomputed) noexcept
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    stagedNotes[(size_t) track].assign (notes, numNotes);
    // One bit per track, so track 3 sets 8. The bits stay set until publishStaged gets the lock,
    // and the recomputed mark below survives even if a later call for the track passes false.
    stagedNoteTracks |= 1 << track;

    if (patternRecomputed)
        stagedRecomputedTracks |= 1 << track;
}

bool Qsx2EuclidModeData::publishStaged() noexcept
{
    // With nothing staged the lock is not even tried, and the answer is true because nothing is
    // left waiting.
    if (! stagedPositionsPending && stagedNoteTracks == 0)
        return true;

    // Only tries the lock, so the caller is not held up while copyStepPositions or copyNoteTexts
    // has it. On failure the staged lists and their marks stay as they are, and a later call
    // delivers them.
    const juce::ScopedTryLock sl (lock);

    if (! sl.isLocked())
        return false;

    if (stagedPositionsPending)
    {
        // Copies the lists of all tracks although perhaps only one was staged; stagedPositions
        // therefore has to keep the latest list of each track after publishing, and is not
        // cleared.
        stepPositions = stagedPositions;
        stagedPositionsPending = false;
        displayChanged = true;
    }

    if (stagedNoteTracks != 0)
    {
        for (int t = 0; t < numTracks; ++t)
            if ((stagedNoteTracks & (1 << t)) != 0)
                noteNumbers[(size_t) t] = stagedNotes[(size_t) t];

        // Added to the existing bits rather than assigned, so a recomputed mark that has not been
        // consumed yet is not lost when another batch arrives.
        recomputedNoteTracks |= stagedRecomputedTracks;
        stagedNoteTracks = 0;
        stagedRecomputedTracks = 0;
        noteNumbersChanged = true;
    }

    return true;
}

void Qsx2EuclidModeData::publishPitchKeyNote (int note) noexcept
{
    // There is room for one note: a second one published before takePitchKeyNote runs replaces the
    // first. The release store pairs with the acquiring exchange there, so whoever sees the flag
    // also sees the note.
    pitchKeyNote = note;
    pitchKeyReady.store (true, std::memory_order_release);
}

bool Qsx2EuclidModeData::pushChordCaptureNote (int note) noexcept
{
    // The returned scope commits the write when it is destroyed, after the note has been stored
    // below, so the reader cannot be offered an empty slot. A full fifo grants no room; the note
    // is then dropped and the answer is false.
    const auto scope = chordCaptureFifo.write (1);

    if (scope.blockSize1 + scope.blockSize2 < 1)
        return false;

    chordCaptureNotes[scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2] = note;
    return true;
}

//==============================================================================
bool Qsx2EuclidModeData::takePitchKeyNote (int& note) noexcept
{
    // The exchange reads and clears the flag in one step, so a note is handed out once and `note`
    // is left untouched when none is waiting.
    if (! pitchKeyReady.exchange (false, std::memory_order_acquire))
        return false;

    note = pitchKeyNote;
    return true;
}

int Qsx2EuclidModeData::takeChordCaptureNotes (juce::Array<int>& dest)
{
    // The waiting notes may wrap around the end of the buffer and then come as two blocks. In a
    // ring of 8 with the read position at 6 and four notes ready, the first block is 6..7 and the
    // second 0..1; reading them in this order keeps the order of arrival. Notes are appended, so
    // dest keeps what it held.
    const auto scope = chordCaptureFifo.read (chordCaptureFifo.getNumReady());

    for (int i = 0; i < scope.blockSize1; ++i)
        dest.add (chordCaptureNotes[scope.startIndex1 + i]);

    for (int i = 0; i < scope.blockSize2; ++i)
        dest.add (chordCaptureNotes[scope.startIndex2 + i]);

    return scope.blockSize1 + scope.blockSize2;
}

void Qsx2EuclidModeData::clearChordCaptureNotes() noexcept
{
    // Skips the waiting notes by moving the read position. That makes it a reader's operation,
    // which must not overlap takeChordCaptureNotes on another thread.
    chordCaptureFifo.finishedRead (chordCaptureFifo.getNumReady());
}

void Qsx2EuclidModeData::copyStepPositions (std::array<EuclidStepList, numTracks>& dest)
{
    // Waits for the lock, unlike publishStaged, and holds it just for the copy. While it is held
    // the engine's publish attempts fail and are repeated, so drawing should work on dest and not
    // under the lock.
    const juce::ScopedLock sl (lock);
    dest = stepPositions;
}

void Qsx2EuclidModeData::copyNoteTexts (std::array<juce::StringArray, numTracks>& dest)
{
    const juce::ScopedLock sl (lock);
    dest = noteTexts;
}

//==============================================================================
void Qsx2EuclidModeData::readStepModeTree (const juce::ValueTree& mainTree)
{
    using StateTreeValues::integerOr;
    using StateTreeValues::limit;
    using StateTreeValues::numberOr;
    const auto& names = StateTreeNames::get();
    const auto stepMode = mainTree.getChildWithName (names.stepModeNode);

    // A missing node, here or further down, leaves the fields it would have filled as they are. A
    // page that exists is different: its fields are written in full, with the fallback standing in
    // for a property that gives no number.
    if (! stepMode.isValid())
        return;

    using StateTreeValues::PropertyView;

    // `next` is the search position in the node's property list and is passed by reference, so
    // each family of properties needs a variable of its own. The limit also covers stored values,
    // keeping notes and shifts in range whatever the tree holds.
    const auto integerIn = [] (const PropertyView& node, const juce::Identifier& name, int& next, int fallback, int lowest, int highest)
    {
        return juce::jlimit (lowest, highest, integerOr (node, name, next, fallback));
    };

    for (int t = 0; t < numTracks; ++t)
    {
        const auto trackNode = stepMode.getChildWithName (names.euclidTrackNode[(size_t) t]);

        if (! trackNode.isValid())
            continue;

        auto& record = tracks[t];
        const auto& base = names.pageTrackBase[(size_t) t];
        const auto& values = names.stepValue[(size_t) t];

        if (const auto pageNode = trackNode.getChildWithName (names.pageNode[StateTreeNames::pitchPage]); pageNode.isValid())
        {
            // The builder puts the step values after the chord modes and
            // shifts, so each family is searched from where it starts.
            const PropertyView page (pageNode);
            int nextBase = 0, nextPitch = 0, nextMode = 0, nextShift = 0;
            record.pitchBase = integerIn (page, base[StateTreeNames::pitchPage], nextBase, (int) defaultPitchBase, 0, 127);

            for (int s = 0; s < numSteps; ++s)
            {
                const auto step = (size_t) s;
                record.stepPitch[s] = integerIn (page, values[StateTreeNames::pitchPage][step], nextPitch, (int) defaultStepPitch, 0, 127);
                record.stepChordMode[s] = integerIn (page, names.stepChordMode[(size_t) t][step], nextMode, 0, 0, 1);
                record.stepShift[s] = integerIn (page, names.stepShift[(size_t) t][step], nextShift, 0, -60, 60);

                if (const auto chordNode = pageNode.getChildWithName (names.chordNode[(size_t) t][step]); chordNode.isValid())
                {
                    const PropertyView chord (chordNode);
                    int nextNote = 0;

                    for (int c = 0; c < numChordNotes; ++c)
                        record.stepChord[s][c] = integerIn (chord, names.chordNote[(size_t) t][step][(size_t) c], nextNote, -1, -1, 128);
                }
            }
        }

        // Velocity, gate and probability pages share one layout, a base value and a row of step
        // values, and differ in default and upper limit. The entries refer to the fields of the
        // current track's record, so the table is built anew for each track.
        struct FloatPage
        {
            int page;
            float fallback;
            float highest;
            Relaxed<float>& baseField;
            Relaxed<float>* steps;
        };

        const FloatPage floatPages[] {
            { StateTreeNames::velocityPage, defaultStepVelocity, 127.0f, record.velocityBase, record.stepVelocity },
            { StateTreeNames::gatePage, defaultStepGate, 100.0f, record.gateBase, record.stepGate },
            { StateTreeNames::probabilityPage, defaultStepProbability, 100.0f, record.probabilityBase, record.stepProbability }
        };

        for (const auto& entry : floatPages)
        {
            const auto pageNode = trackNode.getChildWithName (names.pageNode[(size_t) entry.page]);

            if (! pageNode.isValid())
                continue;

            const PropertyView page (pageNode);
            int nextBase = 0, nextStep = 0;
            entry.baseField = limit (0.0f, entry.highest, numberOr (page, base[(size_t) entry.page], nextBase, entry.fallback));

            for (int s = 0; s < numSteps; ++s)
                entry.steps[s] = limit (0.0f, entry.highest, numberOr (page, values[(size_t) entry.page][(size_t) s], nextStep, entry.fallback));
        }
    }
}

// Writes back only the step chords, and only into nodes that already exist; it creates none. The
// method is const because the model stays unchanged, while the tree passed in is modified.
void Qsx2EuclidModeData::writeStepModeTree (juce::ValueTree& mainTree) const
{
    const auto& names = StateTreeNames::get();
    const auto stepMode = mainTree.getChildWithName (names.stepModeNode);

    if (! stepMode.isValid())
        return;

    for (int t = 0; t < numTracks; ++t)
    {
        // A lookup in an invalid ValueTree gives another invalid one, so a missing track node and
        // a missing page are both caught by the single test below.
        const auto page = stepMode.getChildWithName (names.euclidTrackNode[(size_t) t])
                              .getChildWithName (names.pageNode[StateTreeNames::pitchPage]);

        if (! page.isValid())
            continue;

        for (int s = 0; s < numSteps; ++s)
        {
            auto chord = page.getChildWithName (names.chordNode[(size_t) t][(size_t) s]);

            if (! chord.isValid())
                continue;

            // Stores the menu index in the form readStepModeTree takes back, -1 included. The null
            // undo manager keeps these writes out of any undo history.
            for (int c = 0; c < numChordNotes; ++c)
                chord.setProperty (names.chordNote[(size_t) t][(size_t) s][(size_t) c], (int) tracks[t].stepChord[s][c], nullptr);
        }
    }
}
