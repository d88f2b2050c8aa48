/*
 * Looks up the action code of each pressed key in a note map and carries it out at once on the
 * shared grid, chainer, global or Euclidean model. The Euclidean and grid halves take their own
 * map and scan the same kind of note buffer, but each reacts only to its own code ranges, so a
 * code meant for the other half falls through without effect. A change writes the model first and
 * then queues an index and value pair, using parameter indices worked out once in the constructor.
 * Codes are handled in buffer order, so a later note sees the state an earlier one left.
 */
#include "engine/LvQSX2_KeyMapDispatcher.h"

#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"

namespace
{
// These split the first code range in two: up to here a code names one track and one of its ten
// slots, above it a snapshot for all tracks. They must stay in step with the first pair in ranges.
constexpr int lastSingleTrackCode = 80;
constexpr int firstAllTracksCode = 81;
constexpr int codesPerTrack = 10;
constexpr int muteSlot = 8;
constexpr int soloSlot = 9;
constexpr int numSnapshots = 8;
} // namespace

LvQSX2_KeyMapDispatcher::LvQSX2_KeyMapDispatcher (Qsx2GlobalData& global,
                                                  Qsx2GridModeData& grid,
                                                  Qsx2GridModeChainerData& chainers,
                                                  Qsx2EuclidModeData& euclid,
                                                  Qsx2KeyMapData& keyMaps)
    : globalData (global),
      gridData (grid),
      chainerData (chainers),
      euclidData (euclid),
      keyMapData (keyMaps)
{
    // Works out the indices once so that a key press only needs an array read. Track 2, for
    // example, has its row at 3 + 27 * 2 = 57, which gives snapshot 59, mute 62 and solo 63; its
    // Euclidean mute and solo are neighbours at 898 and 899.
    for (int t = 0; t < numTracks; ++t)
    {
        const auto trackRow = firstGridTrackParam + gridTrackParamStride * t;
        snapParams[(size_t) t] = trackRow + gridSnapOffset;
        muteParams[(size_t) t] = trackRow + gridMuteOffset;
        soloParams[(size_t) t] = trackRow + gridSoloOffset;
        euclidMuteParams[(size_t) t] = firstEuclidMuteParam + euclidMuteSoloStride * t;
        euclidSoloParams[(size_t) t] = firstEuclidMuteParam + euclidMuteSoloStride * t + 1;
    }

    for (int c = 0; c < numChainers; ++c)
        chainerSnapParams[(size_t) c] = firstChainerParam + chainerParamStride * c + chainerSnapOffset;
}

void LvQSX2_KeyMapDispatcher::handleEuclidNotes (const juce::MidiBuffer& incomingNotes,
                                                 std::vector<IndexValuePair>& parameterChanges) noexcept
{
    // Taken once before the loop, so all notes of this block are looked up in the same table.
    keyMapData.takeEuclidKeys (euclidKeys);

    for (const auto event : incomingNotes)
    {
        const auto note = mappableNote (event);

        if (note >= 0)
            dispatchEuclidCode (euclidKeys[(size_t) note], parameterChanges);
    }
}

void LvQSX2_KeyMapDispatcher::handleGridNotes (const juce::MidiBuffer& incomingNotes,
                                               std::vector<IndexValuePair>& parameterChanges) noexcept
{
    keyMapData.takeGridKeys (gridKeys);

    for (const auto event : incomingNotes)
    {
        const auto note = mappableNote (event);

        if (note >= 0)
            dispatchGridCode (gridKeys[(size_t) note], parameterChanges);
    }
}

void LvQSX2_KeyMapDispatcher::dispatchGridCode (int code, std::vector<IndexValuePair>& parameterChanges) noexcept
{
    if (code >= ranges[0] && code < ranges[1])
    {
        if (code <= lastSingleTrackCode)
        {
            // Codes start at 1, hence the subtraction: code 37 gives track 3, slot 6, and code 80
            // gives track 7, slot 9, its solo.
            const auto track = (code - 1) / codesPerTrack;
            const auto slot = (code - 1) % codesPerTrack;

            if (slot < numSnapshots)
            {
                if (track == 0)
                {
                    selectTrackSnap (0, slot, parameterChanges);

                    // Linked tracks are written and reported one by one, since each has a snapshot
                    // field and a host parameter of its own.
                    for (int t = 1; t < numTracks; ++t)
                        if (gridData.tracks[(size_t) t].snapLink)
                            selectTrackSnap (t, slot, parameterChanges);
                }
                // A track linked to track 1 follows it and ignores its own codes.
                else if (! gridData.tracks[(size_t) track].snapLink)
                {
                    selectTrackSnap (track, slot, parameterChanges);
                }
            }
            else if (slot == muteSlot)
            {
                // The new state is kept in a local so that the model and the report carry the same
                // value. Two presses in one block toggle twice and report twice.
                const bool muted = ! globalData.mute[(size_t) track];
                globalData.mute[(size_t) track] = muted;
                report (parameterChanges, muteParams[(size_t) track], muted ? 1.0f : 0.0f);
            }
            else if (slot == soloSlot)
            {
                toggleGridSolo (track, parameterChanges);
            }
        }
        else
        {
            // The all-tracks codes write linked and unlinked tracks alike; snapLink is not
            // consulted here.
            const auto snap = juce::jmin (code - firstAllTracksCode, numSnapshots - 1);

            for (int t = 0; t < numTracks; ++t)
                selectTrackSnap (t, snap, parameterChanges);
        }
    }
    else if (code >= ranges[2] && code < ranges[3])
    {
        // Code 100 is 11 past the start of the range: chainer 1, snapshot 3.
        selectChainerSnap ((code - ranges[2]) / numSnapshots, (code - ranges[2]) % numSnapshots, parameterChanges);
    }
    else if (code >= ranges[4] && code < ranges[5])
    {
        for (int c = 0; c < numChainers; ++c)
            selectChainerSnap (c, (code - ranges[4]) % numSnapshots, parameterChanges);
    }
}

void LvQSX2_KeyMapDispatcher::dispatchEuclidCode (int code, std::vector<IndexValuePair>& parameterChanges) noexcept
{
    if (code < ranges[6] || code >= ranges[7])
        return;

    // Two codes per track: 158 is 5 past the start, so track 2, and the odd remainder picks its
    // solo.
    const auto track = (code - ranges[6]) / 2;

    if ((code - ranges[6]) % 2 == 0)
    {
        const bool muted = ! euclidData.mute[track];
        euclidData.mute[track] = muted;
        report (parameterChanges, euclidMuteParams[(size_t) track], muted ? 1.0f : 0.0f);
    }
    else
    {
        toggleEuclidSolo (track, parameterChanges);
    }
}

void LvQSX2_KeyMapDispatcher::selectTrackSnap (int track, int snap, std::vector<IndexValuePair>& parameterChanges) noexcept
{
    gridData.tracks[(size_t) track].snap = snap;
    report (parameterChanges, snapParams[(size_t) track], (float) snap);
}

void LvQSX2_KeyMapDispatcher::selectChainerSnap (int chainer, int snap, std::vector<IndexValuePair>& parameterChanges) noexcept
{
    chainerData.chainers[(size_t) chainer].snap = snap;
    report (parameterChanges, chainerSnapParams[(size_t) chainer], (float) snap);
}

// Solo is exclusive. The solos it switches off are reported too: otherwise
// their host parameters would stay on, and the next state save and load
// would bring back a different solo than the one playing.
void LvQSX2_KeyMapDispatcher::toggleGridSolo (int track, std::vector<IndexValuePair>& parameterChanges) noexcept
{
    // Read before the loop below, which clears this track's flag along with the others.
    const bool soloed = ! globalData.solo[(size_t) track];
    std::array<bool, numTracks> clearedOthers {};

    if (soloed)
    {
        for (int t = 0; t < numTracks; ++t)
        {
            // The old flag has to be noted before the next line wipes it, or the switched-off solo
            // could not be reported.
            clearedOthers[(size_t) t] = t != track && globalData.solo[(size_t) t];
            globalData.solo[(size_t) t] = false;
        }
    }

    globalData.solo[(size_t) track] = soloed;
    // Must follow the writes above, so that it works from the final flags.
    globalData.updateSoloTrack();

    report (parameterChanges, soloParams[(size_t) track], soloed ? 1.0f : 0.0f);

    // With track 2 soloed, pressing solo on track 5 queues (144, 1) and then (63, 0). Switching a
    // solo off clears no others, so it queues a single pair.
    for (int t = 0; t < numTracks; ++t)
        if (clearedOthers[(size_t) t])
            report (parameterChanges, soloParams[(size_t) t], 0.0f);
}

// Works like toggleGridSolo, but on the Euclidean flags alone: a solo here leaves the grid solos
// as they are.
void LvQSX2_KeyMapDispatcher::toggleEuclidSolo (int track, std::vector<IndexValuePair>& parameterChanges) noexcept
{
    const bool soloed = ! euclidData.solo[track];
    std::array<bool, numTracks> clearedOthers {};

    if (soloed)
    {
        for (int t = 0; t < numTracks; ++t)
        {
            clearedOthers[(size_t) t] = t != track && euclidData.solo[t];
            euclidData.solo[t] = false;
        }
    }

    euclidData.solo[track] = soloed;
    euclidData.updateSoloTrack();

    report (parameterChanges, euclidSoloParams[(size_t) track], soloed ? 1.0f : 0.0f);

    for (int t = 0; t < numTracks; ++t)
        if (clearedOthers[(size_t) t])
            report (parameterChanges, euclidSoloParams[(size_t) t], 0.0f);
}

// The status byte is compared without its low four bits, so notes on any MIDI channel trigger
// actions. The length is tested first because the velocity is the third byte.
int LvQSX2_KeyMapDispatcher::mappableNote (const juce::MidiMessageMetadata& event) noexcept
{
    // Only a pressed key acts: a note-off (or a note-on with velocity 0)
    // reaching here would toggle a mute or solo a second time.
    if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0x90 || event.data[2] == 0)
        return -1;

    // The mask keeps the result within 0 to 127, so a valid note can't be mistaken for the -1 of a
    // rejected event.
    return event.data[1] & 0x7f;
}

void LvQSX2_KeyMapDispatcher::report (std::vector<IndexValuePair>& parameterChanges, int index, float value) noexcept
{
    // Below capacity, push_back does not reallocate. The callers have already written the model by
    // now, so a dropped report does not undo the action itself.
    if (parameterChanges.size() < parameterChanges.capacity())
        parameterChanges.push_back ({ index, value });
}
