#pragma once

#include "model/Qsx2KeyMapData.h"
#include "model/ValuePairs.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <vector>

class Qsx2GlobalData;
class Qsx2GridModeData;
class Qsx2GridModeChainerData;
class Qsx2EuclidModeData;

/** Turns incoming notes into snapshot, mute and solo changes through the two
    note key maps, the grid map and the Euclidean map.

    Action codes a map may hold for a note (anything else does nothing):
      1..80     grid track (code - 1) / 10: slots 0..7 select that snapshot,
                slot 8 toggles the track's mute, slot 9 its solo
      81..88    every grid track selects snapshot code - 81
      89..152   chainer (code - 89) / 8 selects snapshot (code - 89) % 8
      153..168  Euclidean track (code - 153) / 2: even toggles mute, odd solo
      169..176  every chainer selects snapshot code - 169

    Audio thread only: the mode engines call their half once per block. The
    model fields are written directly and each change is reported as a
    (parameter index, value) pair so that the host parameters follow. */
class LvQSX2_KeyMapDispatcher
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numChainers = 8;

    // Where the reported parameters sit in the parameter table.
    static constexpr int firstGridTrackParam = 3;
    static constexpr int gridTrackParamStride = 27;
    static constexpr int gridSnapOffset = 2;
    static constexpr int gridMuteOffset = 5;
    static constexpr int gridSoloOffset = 6;
    static constexpr int firstChainerParam = 220;
    static constexpr int chainerParamStride = 4;
    static constexpr int chainerSnapOffset = 3;
    static constexpr int firstEuclidMuteParam = 894;
    static constexpr int euclidMuteSoloStride = 2;

    // Start and exclusive end of the code ranges: grid tracks (with the
    // all-tracks codes), chainers, all chainers, Euclidean tracks.
    static constexpr std::array<int, 8> ranges { 1, 89, 89, 153, 169, 177, 153, 169 };

    LvQSX2_KeyMapDispatcher (Qsx2GlobalData& globalData,
                             Qsx2GridModeData& gridData,
                             Qsx2GridModeChainerData& chainerData,
                             Qsx2EuclidModeData& euclidData,
                             Qsx2KeyMapData& keyMapData);

    /** Euclidean half: mute and solo toggles of the Euclidean tracks. */
    void handleEuclidNotes (const juce::MidiBuffer& incomingNotes, std::vector<IndexValuePair>& parameterChanges) noexcept;

    /** Grid half: snapshots of the grid tracks and chainers, grid mutes and solos. */
    void handleGridNotes (const juce::MidiBuffer& incomingNotes, std::vector<IndexValuePair>& parameterChanges) noexcept;

    Qsx2KeyMapData::KeyCodes gridKeys {};
    Qsx2KeyMapData::KeyCodes euclidKeys {};

    std::array<int, numTracks> snapParams;
    std::array<int, numTracks> muteParams;
    std::array<int, numTracks> soloParams;
    std::array<int, numChainers> chainerSnapParams;
    std::array<int, numTracks> euclidMuteParams;
    std::array<int, numTracks> euclidSoloParams;

private:
    void dispatchGridCode (int code, std::vector<IndexValuePair>& parameterChanges) noexcept;
    void dispatchEuclidCode (int code, std::vector<IndexValuePair>& parameterChanges) noexcept;
    void selectTrackSnap (int track, int snap, std::vector<IndexValuePair>& parameterChanges) noexcept;
    void selectChainerSnap (int chainer, int snap, std::vector<IndexValuePair>& parameterChanges) noexcept;
    void toggleGridSolo (int track, std::vector<IndexValuePair>& parameterChanges) noexcept;
    void toggleEuclidSolo (int track, std::vector<IndexValuePair>& parameterChanges) noexcept;

    /** The note number of a note-on that may trigger an action, or -1. */
    static int mappableNote (const juce::MidiMessageMetadata& event) noexcept;

    /** Appends within the list's reserved room: the audio thread never grows it, so a full list drops the report. */
    static void report (std::vector<IndexValuePair>& parameterChanges, int index, float value) noexcept;

    Qsx2GlobalData& globalData;
    Qsx2GridModeData& gridData;
    Qsx2GridModeChainerData& chainerData;
    Qsx2EuclidModeData& euclidData;
    Qsx2KeyMapData& keyMapData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_KeyMapDispatcher)
};
