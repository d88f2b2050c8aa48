/*
 * Turns parameter identifiers and their float values into the settings that both modes share. The
 * identifiers are numbered once, in a fixed order, and the number found for an identifier picks
 * the branch that converts and stores its value; an unknown identifier gives 0 and changes
 * nothing. initParamKeys therefore has to run before values arrive. Some writes also refresh
 * derived state, namely the modulation flags or the soloed track. Trigger events are kept apart
 * from all this, in a list of fixed length.
 */
#include "model/Qsx2GlobalData.h"

namespace
{
constexpr int gridStartNotes[Qsx2GlobalData::numTracks] { 36, 38, 40, 41, 43, 45, 47, 48 };

// The groups follow each other without a gap: swing holds 1 to 5, humanize 6 to 10, the eight
// track notes 13 to 52, then come five per-track settings of eight cases each. The numbers must
// match the order of the calls in initParamKeys.
enum GlobalCase
{
    swingCase = 1,
    humanizeCase = 6,
    midiTrigOnOffCase = 11,
    midiTrigModeCase = 12,
    firstTrackNoteCase = 13,
    swingOnCase = 53,
    humanizeOnCase = 61,
    channelCase = 69,
    muteCase = 77,
    soloCase = 85,
    mainModeCase = 93,
    globalMuteCase = 94,
    midiThruCase = 95,
    hostSyncCase = 96
};

/** Applies one of the five entries of a modulated value: the value itself, then source 1, source 2, depth 1, depth 2. */
template <typename ValueType>
void applyModulatedEntry (int slot, float value, float defaultValue, Relaxed<ValueType>& target, ModTargetRecord& mod)
{
    switch (slot)
    {
        case 0: target = (ValueType) LvDataModelBase::finiteOr (value, defaultValue); break;
        case 1: mod.source1 = LvDataModelBase::toInt (value); break;
        case 2: mod.source2 = LvDataModelBase::toInt (value); break;
        case 3: mod.depth1 = LvDataModelBase::finiteOr (value, 0.0f); break;
        case 4: mod.depth2 = LvDataModelBase::finiteOr (value, 0.0f); break;
        default: break;
    }
}
} // namespace

Qsx2GlobalData::Qsx2GlobalData()
{
    chainerCatchUp.fill (-1.0);

    for (int t = 0; t < numTracks; ++t)
    {
        swingOn[(size_t) t] = true;
        humanizeOn[(size_t) t] = false;
        channel[(size_t) t] = 1;
        solo[(size_t) t] = false;
        mute[(size_t) t] = false;
    }
}

void Qsx2GlobalData::initParamKeys()
{
    keyCases.clear();
    int nextCase = 1;

    addWithModulation (keyCases, "swing", nextCase);
    addWithModulation (keyCases, "humanize", nextCase);
    keyCases.set ("miditrig_onoff", nextCase++);
    keyCases.set ("miditrig_mode", nextCase++);

    const auto trackId = [] (int track, const char* suffix) { return "trk" + juce::String (track) + suffix; };

    for (int n = 1; n <= numTracks; ++n)
        addWithModulation (keyCases, trackId (n, "_note"), nextCase);

    // The outer loop runs over the suffixes, so one setting's eight tracks lie side by side and
    // setParam gets the track by a subtraction: trk3_mute is 79, and 79 - 77 gives index 2.
    for (const auto* suffix : { "_swgonoff", "_humonoff", "_ch", "_mute", "_solo" })
        for (int n = 1; n <= numTracks; ++n)
            keyCases.set (trackId (n, suffix), nextCase++);

    for (const auto* id : { "mainmode", "global_mute", "midithru", "hostsync" })
        keyCases.set (id, nextCase++);

    // 96 identifiers numbered from 1 leave nextCase at 97; any other result means that the enum
    // and this list have drifted apart.
    jassert (nextCase == hostSyncCase + 1);
}

bool Qsx2GlobalData::handleParam (const juce::String& id, float value)
{
    if (caseOf (keyCases, id) == 0)
        return false;

    setParam (id, value);
    return true;
}

void Qsx2GlobalData::setParam (const juce::String& id, float value)
{
    const auto c = caseOf (keyCases, id);

    if (c == 0)
        return;

    // The comparisons run in rising order, so an upper bound is enough to mark a range; a branch
    // moved out of order would take its neighbours' cases.
    if (c < humanizeCase)
    {
        applyModulatedEntry (c - swingCase, value, 0.0f, swing, swingMod);
        updateGlobalModFlags (0);
    }
    else if (c < midiTrigOnOffCase)
    {
        applyModulatedEntry (c - humanizeCase, value, 0.0f, humanize, humanizeMod);
        updateGlobalModFlags (1);
    }
    else if (c == midiTrigOnOffCase)
    {
        midiTrigOn = toBool (value);
    }
    else if (c == midiTrigModeCase)
    {
        midiTrigMode = toInt (value);
    }
    else if (c < swingOnCase)
    {
        // Case 25 is 12 past the first note, so 12 / 5 gives track index 2, and 25 - 13 - 10
        // leaves slot 2, the second source of that track.
        const auto track = (c - firstTrackNoteCase) / 5;
        auto& note = trackNote[(size_t) track];
        applyModulatedEntry (c - firstTrackNoteCase - 5 * track, value, (float) gridStartNotes[track], note.value, note.mod);
        updateGlobalModFlags (track + 2);
    }
    else if (c < humanizeOnCase)
    {
        swingOn[(size_t) (c - swingOnCase)] = toBool (value);
    }
    else if (c < channelCase)
    {
        humanizeOn[(size_t) (c - humanizeOnCase)] = toBool (value);
    }
    else if (c < muteCase)
    {
        // The parameter holds 0..15; keep a stray stored value on a real channel.
        channel[(size_t) (c - channelCase)] = juce::jlimit (0, 15, toInt (value)) + 1;
    }
    else if (c < soloCase)
    {
        mute[(size_t) (c - muteCase)] = toBool (value);
    }
    else if (c < mainModeCase)
    {
        const auto track = (size_t) (c - soloCase);

        // Solo is exclusive: switching a track on clears the other flags first, while switching
        // one off leaves the others alone.
        if (toBool (value))
        {
            for (auto& flag : solo)
                flag = false;

            solo[track] = true;
        }
        else
        {
            solo[track] = false;
        }

        updateSoloTrack();
    }
    else if (c == mainModeCase)
    {
        mainMode = juce::jlimit (0, 1, toInt (value));
    }
    else if (c == globalMuteCase)
    {
        globalMute = toBool (value);
    }
    else if (c == midiThruCase)
    {
        midiThru = toBool (value);
    }
    else if (c == hostSyncCase)
    {
        // A value that is not finite counts as on, which is also the field's initial state.
        hostSync = toBool (finiteOr (value, 1.0f));
    }
}

void Qsx2GlobalData::updateGlobalModFlags (int target)
{
    if (target == 0)
        swingMod.updateModulated();
    else if (target == 1)
        humanizeMod.updateModulated();
    else if (target >= 2 && target <= 9)
        trackNote[(size_t) (target - 2)].mod.updateModulated();
}

void Qsx2GlobalData::updateSoloTrack()
{
    int lowest = -1;

    for (int t = 0; t < numTracks; ++t)
    {
        if (solo[(size_t) t])
        {
            lowest = t;
            break;
        }
    }

    // Stays -1 if no track is soloed.
    soloTrack = lowest;
}

void Qsx2GlobalData::addMidiTrigEvent (int samplePosition, int onOff, int kind) noexcept
{
    if (numMidiTrigEvents < maxMidiTrigEvents)
        midiTrigEvents[(size_t) numMidiTrigEvents++] = { samplePosition, onOff, kind };
}
