#pragma once

#include "model/GridRecords.h"
#include "model/LvDataModelBase.h"
#include "model/StateTreeNames.h"

/** Everything the grid engine plays: 8 grid tracks of 8 snapshots, each of
    8 blocks of 8 steps, plus the per-track settings and display values.

    Values reach it through setParam only: parameter IDs "trk<N>_..." and
    "trkonoff<N>", and the "maintree" step properties "tk<N>_bk<b>_<code><i>".
    Host automation calls setParam on the audio thread, so every identifier
    the model answers to is parsed once in initParamKeys, and setParam itself
    only looks the whole identifier up. Every change lands in the track's
    selected snapshot. */
class Qsx2GridModeData : public LvDataModelBase
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numSnapshots = GridTrackRecord::numSnapshots;
    static constexpr int numBlocks = GridSnapshotRecord::numBlocks;
    static constexpr int numSteps = GridStepGroup::numSteps;

    Qsx2GridModeData();

    void initParamKeys() override;
    void setParam (const juce::String& id, float value) override;

    /** Message thread (the processor's display timer): moves the block steps
        that the engine wrote since the last call into the tracks' Values. */
    void publishDisplayValues();

    /** Copies every snapshot of every track from the grid nodes of "maintree"
        (or of a tree of the same shape) into the records. A missing track or
        snapshot node leaves that part of the records as it was; a missing
        property gives its default. Values come from stored states, so each is
        limited to the range its users expect. */
    void readFromTree (const juce::ValueTree& mainTree);

    /** Writes every snapshot of the records into the grid elements of an XML
        copy of "maintree"; elements that are missing are skipped, attributes
        that are missing are added at the end of their element. */
    void writeToTree (juce::XmlElement& mainXml) const;

    /** What the writer stores for each property of a grid snapshot node, in
        the order of StateTreeNames::gridProperty: `values` takes
        StateTreeNames::numGridSnapshotProperties of them. Each field of the
        record is read once, so the values stay together while the engine
        may change it. */
    static void getSnapshotPropertyValues (const GridSnapshotRecord& snapshot, StateTreeValues::StoredValue* values) noexcept;

    /** Message thread: block `srcBlock` of the source track's selected
        snapshot replaces block `dstBlock` of the destination track's selected
        snapshot, direction, size and steps. Indices are 0..7; any other
        copies nothing and gives false. */
    bool copyBlock (int srcTrack, int dstTrack, int srcBlock, int dstBlock) noexcept;

    /** Message thread: a whole snapshot, master chainer and blocks, replaces
        another of the same or another track. Indices are 0..7; any other
        copies nothing and gives false. */
    bool copySnapshot (int srcTrack, int dstTrack, int srcSnap, int dstSnap) noexcept;

    std::array<GridTrackRecord, numTracks> tracks;

    juce::HashMap<juce::String, int> prefixCases;
    juce::HashMap<juce::String, int> suffixCases;
    juce::HashMap<juce::String, int> stepCodeCases;

private:
    int parseIdentifier (const juce::String& id) const;
    void applyTarget (int target, float value) noexcept;

    // Whole identifier -> packed target, built once; see parseIdentifier.
    juce::HashMap<juce::String, int> idTargets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qsx2GridModeData)
};
