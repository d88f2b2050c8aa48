/*
 * Copies grid blocks, grid snapshots and chainer snapshots, keeping two records in step: the model
 * (gridData or chainerData) and the matching node of mainTree. Each public method refuses indices
 * outside 0 to 7, then does its work through runUnderStateLock. There it detaches the processor
 * from mainTree, copies in the model, copies the tree properties and attaches again. Property
 * names carry the track or chainer, so a copy across tracks has to translate names, while a
 * snapshot copy within one track can take the node's properties as they are.
 */
#include "plugin/PluginProcessor.h"

#include "model/StateTreeNames.h"

// Grid copies.

namespace
{
bool isTrackOrBlockIndex (int index) noexcept
{
    return juce::isPositiveAndBelow (index, 8);
}

// A missing track or snapshot node gives an invalid tree, since a lookup in an invalid tree is
// invalid again; callers test for that. The indices are not checked here. A ValueTree refers to
// shared data, so writing to the returned node changes mainTree itself.
juce::ValueTree gridSnapshotNode (const juce::ValueTree& mainTree, int track, int snap)
{
    const auto& names = StateTreeNames::get();
    return mainTree.getChildWithName (names.trackNode[(size_t) track]).getChildWithName (names.snapshotNode[(size_t) snap]);
}

juce::ValueTree chainerSnapshotNode (const juce::ValueTree& mainTree, int chainer, int snap)
{
    const auto& names = StateTreeNames::get();
    return mainTree.getChildWithName (names.chainerNode)
                   .getChildWithName (names.trackNode[(size_t) chainer])
                   .getChildWithName (names.snapshotNode[(size_t) snap]);
}

/** Copies one grid block's properties between snapshot nodes, possibly of
    different tracks. Integers go through their text, numbers through single
    precision, as the records hold them; a missing source property gives the
    copy's own default. */
void copyBlockProperties (const juce::ValueTree& source, int srcTrack, int srcBlock,
                          juce::ValueTree& destination, int dstTrack, int dstBlock)
{
    if (! destination.isValid())
        return;

    const auto& names = StateTreeNames::get();
    const auto& from = names.gridProperty[(size_t) srcTrack];
    const auto& to = names.gridProperty[(size_t) dstTrack];

    const auto copyInteger = [&] (int fromIndex, int toIndex, int fallback)
    {
        destination.setProperty (to[(size_t) toIndex],
                                 StateTreeValues::integerOr (source, from[(size_t) fromIndex], fallback), nullptr);
    };

    const auto copyNumber = [&] (int fromIndex, int toIndex, float fallback)
    {
        // Widening to double keeps the rounding of single precision: a missing velocity is stored
        // as about 0.89999998, not 0.9.
        destination.setProperty (to[(size_t) toIndex],
                                 (double) StateTreeValues::numberOr (source, from[(size_t) fromIndex], fallback), nullptr);
    };

    copyInteger (StateTreeNames::gridDirIndex (srcBlock), StateTreeNames::gridDirIndex (dstBlock), 0);
    copyInteger (StateTreeNames::gridSizeIndex (srcBlock), StateTreeNames::gridSizeIndex (dstBlock), 3);

    struct StepProperty
    {
        int code;
        bool isInteger;
        float fallback;
    };

    constexpr StepProperty stepProperties[] {
        { StateTreeNames::stepOnCode, true, 0.0f },
        { StateTreeNames::velocityCode, false, 0.9f },
        { StateTreeNames::gateCode, false, 0.5f },
        { StateTreeNames::pitchCode, false, 0.0f },
        { StateTreeNames::probabilityCode, false, 1.0f },
        { StateTreeNames::shiftCode, false, 0.0f },
        { StateTreeNames::rollCode, false, 0.0f },
    };

    for (int i = 0; i < StateTreeNames::numBlockSteps; ++i)
    {
        for (const auto& step : stepProperties)
        {
            const auto fromIndex = StateTreeNames::gridStepIndex (srcBlock, step.code, i);
            const auto toIndex = StateTreeNames::gridStepIndex (dstBlock, step.code, i);

            if (step.isInteger)
                copyInteger (fromIndex, toIndex, (int) step.fallback);
            else
                copyNumber (fromIndex, toIndex, step.fallback);
        }
    }
}

/** A chainer snapshot node's properties under the names of another chainer:
    "c<k>_..." becomes "c<j>_...". */
juce::ValueTree renamedChainerProperties (const juce::ValueTree& source, int srcChainer, int dstChainer)
{
    // The copy is built apart so that the live source node keeps its names. With srcChainer 2 and
    // dstChainer 0, "c3_ss1" becomes "c1_ss1"; a name without the "c3_" prefix is kept as it is.
    juce::ValueTree renamed (source.getType());
    const auto fromPrefix = "c" + juce::String (srcChainer + 1) + "_";
    const auto toPrefix = "c" + juce::String (dstChainer + 1) + "_";

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        const auto text = name.toString();
        const auto newName = text.startsWith (fromPrefix) ? juce::Identifier (toPrefix + text.substring (fromPrefix.length()))
                                                          : name;
        renamed.setProperty (newName, source.getProperty (name), nullptr);
    }

    return renamed;
}
} // namespace

void Lvqsx2AudioProcessor::copyGridBlock (int srcTrack, int dstTrack, int srcBlock, int dstBlock)
{
    if (! (isTrackOrBlockIndex (srcTrack) && isTrackOrBlockIndex (dstTrack) && isTrackOrBlockIndex (srcBlock) && isTrackOrBlockIndex (dstBlock)))
        return;

    runUnderStateLock ([this, srcTrack, dstTrack, srcBlock, dstBlock]
    {
        // A ValueTree calls its listeners during setProperty, so an attached processor would send
        // each copied value back towards the models through valueTreePropertyChanged. Listeners
        // attached through other references to the tree still hear the changes.
        mainTree.removeListener (this);

        // The copy works on the snapshot each track has selected. Both numbers are read under the
        // lock and before the model changes, so the tree copy uses the snapshots that were
        // selected when the model copy began.
        const auto srcSnap = (int) gridData.tracks[(size_t) srcTrack].snap;
        const auto dstSnap = (int) gridData.tracks[(size_t) dstTrack].snap;
        gridData.copyBlock (srcTrack, dstTrack, srcBlock, dstBlock);

        const auto source = gridSnapshotNode (mainTree, srcTrack, srcSnap);
        auto destination = gridSnapshotNode (mainTree, dstTrack, dstSnap);
        copyBlockProperties (source, srcTrack, srcBlock, destination, dstTrack, dstBlock);

        mainTree.addListener (this);
    });
}

void Lvqsx2AudioProcessor::copyGridSnapshot (int srcTrack, int dstTrack, int srcSnap, int dstSnap)
{
    if (! (isTrackOrBlockIndex (srcTrack) && isTrackOrBlockIndex (dstTrack) && isTrackOrBlockIndex (srcSnap) && isTrackOrBlockIndex (dstSnap)))
        return;

    runUnderStateLock ([this, srcTrack, dstTrack, srcSnap, dstSnap]
    {
        mainTree.removeListener (this);
        gridData.copySnapshot (srcTrack, dstTrack, srcSnap, dstSnap);

        const auto source = gridSnapshotNode (mainTree, srcTrack, srcSnap);
        auto destination = gridSnapshotNode (mainTree, dstTrack, dstSnap);

        if (destination.isValid())
        {
            if (srcTrack == dstTrack)
            {
                // This makes the destination match the source exactly: properties the source lacks
                // are removed, and an invalid source leaves none.
                destination.copyPropertiesFrom (source, nullptr);
            }
            else
            {
                const auto& names = StateTreeNames::get();
                // The property at index 0 is copied here because copyBlockProperties handles only
                // what belongs to a block. Where the source lacks it, the fallback is the source
                // track's index, so a copy from track 2 stores 2.
                destination.setProperty (names.gridProperty[(size_t) dstTrack][0],
                                         StateTreeValues::integerOr (source, names.gridProperty[(size_t) srcTrack][0], srcTrack),
                                         nullptr);

                for (int b = 0; b < StateTreeNames::numBlocks; ++b)
                    copyBlockProperties (source, srcTrack, b, destination, dstTrack, b);
            }
        }

        mainTree.addListener (this);
    });
}

void Lvqsx2AudioProcessor::copyChainerSnapshot (int srcChainer, int dstChainer, int srcSnap, int dstSnap)
{
    if (! (isTrackOrBlockIndex (srcChainer) && isTrackOrBlockIndex (dstChainer) && isTrackOrBlockIndex (srcSnap) && isTrackOrBlockIndex (dstSnap)))
        return;

    runUnderStateLock ([this, srcChainer, dstChainer, srcSnap, dstSnap]
    {
        mainTree.removeListener (this);
        chainerData.copySnapshot (srcChainer, dstChainer, srcSnap, dstSnap);

        const auto source = chainerSnapshotNode (mainTree, srcChainer, srcSnap);
        auto destination = chainerSnapshotNode (mainTree, dstChainer, dstSnap);

        if (destination.isValid())
        {
            // An invalid source must not reach renamedChainerProperties, which would build a tree
            // with an empty type name. Copying from it directly empties the destination instead.
            if (srcChainer == dstChainer || ! source.isValid())
                destination.copyPropertiesFrom (source, nullptr);
            else
                destination.copyPropertiesFrom (renamedChainerProperties (source, srcChainer, dstChainer), nullptr);
        }

        mainTree.addListener (this);
    });
}
