#pragma once

#include "model/GridRecords.h"
#include "model/LvDataModelBase.h"
#include "model/StateTreeNames.h"

/** The 8 block chainers of grid mode, each with 8 snapshots of up to 128
    chainer steps.

    Values reach it through setParam only: the parameters "chner<N>_dir",
    "_spd", "_size" and "_snap", and the "maintree" step properties
    "c<k>_sbk<i>" and "c<k>_ssp<i>". As in the grid model, every identifier
    is parsed once in initParamKeys so that setParam, which host automation
    calls on the audio thread, only looks the whole identifier up. Every
    change lands in the chainer's selected snapshot. */
class Qsx2GridModeChainerData : public LvDataModelBase
{
public:
    static constexpr int numChainers = 8;
    static constexpr int numSnapshots = ChainerRecord::numSnapshots;
    static constexpr int numSteps = ChainerSnapshotRecord::numSteps;

    Qsx2GridModeChainerData() = default;

    void initParamKeys() override;
    void setParam (const juce::String& id, float value) override;

    /** Message thread (the processor's display timer): moves the chainer
        steps that the engine wrote since the last call into the Values. */
    void publishDisplayValues();

    /** Copies every snapshot of every chainer from the chainer nodes of
        "maintree" into the records. Unlike the grid reader it checks no node:
        a missing "cte", chainer or snapshot node gives that snapshot the
        defaults. Every value is limited to the range the chainer clocks use. */
    void readFromTree (const juce::ValueTree& mainTree);

    /** Writes every snapshot of the records into the chainer elements of an
        XML copy of "maintree"; missing elements are skipped. */
    void writeToTree (juce::XmlElement& mainXml) const;

    /** What the writer stores for property `index` of a chainer snapshot
        node, in the order of StateTreeNames::chainerProperty. */
    static int getSnapshotPropertyValue (const ChainerSnapshotRecord& snapshot, int index) noexcept;

    /** getSnapshotPropertyValue of every property at once, each field of the
        record read once: `values` takes
        StateTreeNames::numChainerSnapshotProperties of them. */
    static void getSnapshotPropertyValues (const ChainerSnapshotRecord& snapshot, StateTreeValues::StoredValue* values) noexcept;

    /** Message thread: a whole snapshot, direction, size, speed and chainer
        steps, replaces another of the same or another chainer. Indices are
        0..7; any other copies nothing and gives false. */
    bool copySnapshot (int srcChainer, int dstChainer, int srcSnap, int dstSnap) noexcept;

    std::array<ChainerRecord, numChainers> chainers;

    juce::HashMap<juce::String, int> suffixCases;
    juce::HashMap<juce::String, int> prefixCases;

private:
    int parseIdentifier (const juce::String& id) const;
    void applyTarget (int target, float value) noexcept;

    // Whole identifier -> packed target, built once; see parseIdentifier.
    juce::HashMap<juce::String, int> idTargets;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qsx2GridModeChainerData)
};
