#pragma once

#include "model/GridRecords.h"
#include "model/LvDataModelBase.h"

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
