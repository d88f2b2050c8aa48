/*
 * Holds the grid's tracks, each with snapshots made of step blocks, and moves values between them
 * and the outside. An identifier is parsed once, in initParamKeys, into an integer that names a
 * field and its place; setParam looks that up and applyTarget stores the converted value in the
 * track or in its selected snapshot. Reading and writing the tree go through the snapshots by
 * index, in one property order that the reader, getSnapshotPropertyValues and StateTreeNames must
 * share. The constructor fills the prefix table and initParamKeys the rest, so both have to run
 * before setParam finds anything.
 */
#include "model/Qsx2GridModeData.h"

namespace
{
// The first two groups hold one case per track, 1 to 8 for "trk1_" to "trk8_" and 9 to 16 for
// "tk1_b" to "tk8_b". More than eight tracks would run the first group into the second.
enum PrefixCase
{
    firstTrackPrefixCase = 1,
    firstStepPropertyPrefixCase = 9,
    trackOnPrefixCase = 101
};

// The directions start at 5 and the sizes at 13, which leaves room for eight blocks before a
// direction would be taken for a size.
enum GridSuffixCase
{
    snapSuffixCase = 2,
    masterChainerSuffixCase = 3,
    snapLinkSuffixCase = 4,
    firstDirSuffixCase = 5,
    firstSizeSuffixCase = 13
};

// These seven have to follow the same order as stepCodes and as stepOnField to rollField, because
// parseIdentifier turns a code into a field by adding an offset.
enum StepCodeCase
{
    stepOnCode = 1,
    velocityCode,
    gateCode,
    pitchCode,
    probabilityCode,
    shiftCode,
    rollCode
};

// What a parsed identifier sets. A target packs (what, track, block, step)
// into one int, so applying a value needs nothing but a table look-up.
enum Field
{
    // Fields start at 1, so no packed target is 0; the look-ups use 0 for an identifier they do
    // not know.
    snapField = 1,
    masterChainerField,
    snapLinkField,
    dirField,
    sizeField,
    stepOnField,
    velocityField,
    gateField,
    pitchField,
    probabilityField,
    shiftField,
    rollField,
    trackOnField
};

constexpr int packTarget (int field, int track, int block, int step) noexcept
{
    // Track, block and step get four bits each, enough for 0 to 15, and the field takes the bits
    // above. Pitch of track 2, block 3, step 4 is 9 * 4096 + 1 * 256 + 2 * 16 + 3 = 37155.
    return (field << 12) | (track << 8) | (block << 4) | step;
}

constexpr int fieldOf (int target) noexcept { return target >> 12; }
constexpr int trackOf (int target) noexcept { return (target >> 8) & 15; }
constexpr int blockOf (int target) noexcept { return (target >> 4) & 15; }
constexpr int stepOf (int target) noexcept { return target & 15; }

const char* const stepCodes[] { "oo", "v", "g", "pc", "p", "st", "r" };
} // namespace

Qsx2GridModeData::Qsx2GridModeData()
{
    // Until something else is set, each track's snapshots point to the chainer with the track's
    // own index, the same fallback that applyTarget and readFromTree use.
    for (int t = 0; t < numTracks; ++t)
        for (auto& snapshot : tracks[(size_t) t].snapshots)
            snapshot.masterChainer = t;

    prefixCases.clear();

    // The prefixes are five characters long, as parseIdentifier looks up the first five; "tk1_b"
    // therefore ends inside "bk".
    for (int t = 1; t <= numTracks; ++t)
        prefixCases.set ("trk" + juce::String (t) + "_", firstTrackPrefixCase + t - 1);

    for (int t = 1; t <= numTracks; ++t)
        prefixCases.set ("tk" + juce::String (t) + "_b", firstStepPropertyPrefixCase + t - 1);

    prefixCases.set ("trkon", trackOnPrefixCase);
}

// The suffix and code tables come first because parseIdentifier reads them for the candidates.
// They are cleared beforehand, so calling this again gives the same tables.
void Qsx2GridModeData::initParamKeys()
{
    suffixCases.clear();
    suffixCases.set ("snap", snapSuffixCase);
    suffixCases.set ("masterchainer", masterChainerSuffixCase);
    suffixCases.set ("snaplink", snapLinkSuffixCase);

    for (int b = 1; b <= numBlocks; ++b)
        suffixCases.set ("dir" + juce::String (b), firstDirSuffixCase + b - 1);

    for (int b = 1; b <= numBlocks; ++b)
        suffixCases.set ("size" + juce::String (b), firstSizeSuffixCase + b - 1);

    stepCodeCases.clear();

    for (int i = 0; i < (int) std::size (stepCodes); ++i)
        stepCodeCases.set (stepCodes[i], stepOnCode + i);

    // Every identifier this model answers to, parsed here once so that
    // setParam never has to cut a string on the audio thread. The on/off
    // identifiers include the numbers 0 and 9, which land on tracks 1 and 8.
    juce::StringArray candidates;

    for (int t = 1; t <= numTracks; ++t)
    {
        const auto trackPrefix = "trk" + juce::String (t) + "_";

        for (const auto* suffix : { "snap", "masterchainer", "snaplink" })
            candidates.add (trackPrefix + suffix);

        for (int b = 1; b <= numBlocks; ++b)
        {
            candidates.add (trackPrefix + "dir" + juce::String (b));
            candidates.add (trackPrefix + "size" + juce::String (b));
        }

        for (int b = 1; b <= numBlocks; ++b)
        {
            const auto blockPrefix = "tk" + juce::String (t) + "_bk" + juce::String (b) + "_";

            for (const auto* code : stepCodes)
                for (int i = 1; i <= numSteps; ++i)
                    candidates.add (blockPrefix + code + juce::String (i));
        }
    }

    for (int n = 0; n <= 9; ++n)
        candidates.add ("trkonoff" + juce::String (n));

    idTargets.clear();
    idTargets.remapTable (2 * candidates.size());

    for (const auto& id : candidates)
        if (const auto target = parseIdentifier (id); target != 0)
            idTargets.set (id, target);
}

// Branches on the five-character prefix and gives 0 for an identifier that fits no form.
// Identifiers count tracks, blocks and steps from 1, targets from 0.
int Qsx2GridModeData::parseIdentifier (const juce::String& id) const
{
    const auto prefixCase = caseOf (prefixCases, id.substring (0, 5));

    if (prefixCase >= firstTrackPrefixCase && prefixCase < firstStepPropertyPrefixCase)
    {
        const auto track = prefixCase - firstTrackPrefixCase;
        const auto suffixCase = caseOf (suffixCases, id.substring (5));

        if (suffixCase == snapSuffixCase)
            return packTarget (snapField, track, 0, 0);

        if (suffixCase == masterChainerSuffixCase)
            return packTarget (masterChainerField, track, 0, 0);

        if (suffixCase == snapLinkSuffixCase)
            return packTarget (snapLinkField, track, 0, 0);

        if (suffixCase >= firstDirSuffixCase && suffixCase < firstSizeSuffixCase)
            return packTarget (dirField, track, suffixCase - firstDirSuffixCase, 0);

        if (suffixCase >= firstSizeSuffixCase && suffixCase < firstSizeSuffixCase + numBlocks)
            return packTarget (sizeField, track, suffixCase - firstSizeSuffixCase, 0);

        return 0;
    }

    if (prefixCase >= firstStepPropertyPrefixCase && prefixCase < firstStepPropertyPrefixCase + numTracks)
    {
        // "tk<t>_bk<b>_<code><i>": one digit each for block and step.
        const auto track = prefixCase - firstStepPropertyPrefixCase;
        // In "tk2_bk3_pc4" the block 3 is at position 6, the code "pc" fills positions 8 and 9,
        // and the step 4 is the last character.
        const auto block = digitAt (id, 6);
        const auto step = digitAt (id, id.length() - 1);

        // The shortest valid form, such as "tk1_bk1_v1", has ten characters; with fewer there
        // would be no code between the underscore and the step digit.
        if (block < 1 || block > numBlocks || step < 1 || step > numSteps || id.length() < 10)
            return 0;

        const auto code = caseOf (stepCodeCases, id.substring (8, id.length() - 1));

        if (code == 0)
            return 0;

        // "pc" is code 4, so the field is 6 + 4 - 1 = 9, which is pitchField.
        return packTarget (stepOnField + code - stepOnCode, track, block - 1, step - 1);
    }

    if (prefixCase == trackOnPrefixCase)
    {
        // Numbers outside the tracks are limited, not refused: trkonoff0 gives -1 and becomes
        // index 0, trkonoff9 gives 8 and becomes index 7.
        const auto track = juce::jlimit (0, numTracks - 1, digitAt (id, id.length() - 1) - 1);
        return packTarget (trackOnField, track, 0, 0);
    }

    return 0;
}

void Qsx2GridModeData::setParam (const juce::String& id, float value)
{
    if (const auto target = caseOf (idTargets, id); target != 0)
        applyTarget (target, value);
}

void Qsx2GridModeData::applyTarget (int target, float value) noexcept
{
    const auto track = trackOf (target);
    auto& record = tracks[(size_t) track];
    // Taken with the selection from before this value, so a snap change counts from the next call
    // on. Targets of a whole track carry block 0 and step 0, which gives the references below a
    // valid place even though those cases do not use them.
    auto& snapshot = record.snapshots[(size_t) (int) record.snap];
    auto& block = snapshot.blocks[(size_t) blockOf (target)];
    const auto step = (size_t) stepOf (target);

    switch (fieldOf (target))
    {
        case snapField:          record.snap = toInt (finiteOr (value, 0.0f)); break;
        // The fallback is the track's own index, so a value that is not finite restores the
        // starting assignment.
        case masterChainerField: snapshot.masterChainer = toInt (finiteOr (value, (float) track)); break;
        case snapLinkField:      record.snapLink = toBool (value); break;
        case dirField:           block.dir = toInt (finiteOr (value, (float) GridStepGroup::defaultDir)); break;
        case sizeField:          block.size = toInt (finiteOr (value, (float) GridStepGroup::defaultSize)); break;
        case stepOnField:        block.stepOn[step] = toBool (value); break;
        case velocityField:      block.velocity[step] = finiteOr (value, GridStepGroup::defaultVelocity); break;
        case gateField:          block.gate[step] = finiteOr (value, GridStepGroup::defaultGate); break;
        case pitchField:         block.pitch[step] = finiteOr (value, GridStepGroup::defaultPitch); break;
        case probabilityField:   block.probability[step] = finiteOr (value, GridStepGroup::defaultProbability); break;
        case shiftField:         block.shift[step] = finiteOr (value, GridStepGroup::defaultShift); break;
        case rollField:          block.roll[step] = toInt (finiteOr (value, (float) GridStepGroup::treeDefaultRoll)); break;
        // A track falls back to on, unlike a step, whose value goes to toBool as it is.
        case trackOnField:       record.trackOn = toBool (finiteOr (value, 1.0f)); break;
        default: break;
    }
}

void Qsx2GridModeData::publishDisplayValues()
{
    for (auto& track : tracks)
        track.publishDisplayValues();
}

//==============================================================================
namespace
{
// The ranges of the step pages; a stored value outside them is limited when it
// is read, so the engine never works with a value no control can make.
constexpr float velocityRange[] { 0.0f, 127.0f };
constexpr float gateRange[] { 0.0f, 100.0f };
constexpr float pitchRange[] { -24.0f, 24.0f };
constexpr float probabilityRange[] { 0.0f, 100.0f };
constexpr float shiftRange[] { -100.0f, 100.0f };

// The fallback passes through the same limits as a stored number; a stored pitch of 30 reads as
// 24, one of -30 as -24. Taking the range as a reference to two floats makes the compiler refuse
// an array of another length.
float readStepNumber (const StateTreeValues::PropertyView& node, const juce::Identifier& name, int& next,
                      float fallback, const float (&range)[2])
{
    return StateTreeValues::limit (range[0], range[1], StateTreeValues::numberOr (node, name, next, fallback));
}
} // namespace

void Qsx2GridModeData::readFromTree (const juce::ValueTree& mainTree)
{
    using StateTreeValues::integerOr;
    const auto& names = StateTreeNames::get();

    for (int t = 0; t < numTracks; ++t)
    {
        const auto trackNode = mainTree.getChildWithName (names.trackNode[(size_t) t]);

        // A missing track or snapshot node is skipped and its records keep what they held; a
        // property missing from a node that exists gets its default.
        if (! trackNode.isValid())
            continue;

        const auto& property = names.gridProperty[(size_t) t];

        for (int s = 0; s < numSnapshots; ++s)
        {
            const auto snapshotNode = trackNode.getChildWithName (names.snapshotNode[(size_t) s]);

            if (! snapshotNode.isValid())
                continue;

            const StateTreeValues::PropertyView node (snapshotNode);
            // Starts again for each snapshot node and is passed to the reads of it, which run in
            // the order of gridProperty.
            int next = 0;
            auto& snapshot = tracks[(size_t) t].snapshots[(size_t) s];
            snapshot.masterChainer = integerOr (node, property[0], next, t);

            for (int b = 0; b < numBlocks; ++b)
            {
                auto& block = snapshot.blocks[(size_t) b];
                block.dir = integerOr (node, property[(size_t) StateTreeNames::gridDirIndex (b)], next, GridStepGroup::defaultDir);
                block.size = integerOr (node, property[(size_t) StateTreeNames::gridSizeIndex (b)], next, GridStepGroup::defaultSize);

                for (int i = 0; i < numSteps; ++i)
                {
                    const auto name = [&] (int code) -> const juce::Identifier&
                    {
                        return property[(size_t) StateTreeNames::gridStepIndex (b, code, i)];
                    };

                    const auto step = (size_t) i;
                    // A number above 0 counts as on; 0, a negative number or a missing property is
                    // off.
                    block.stepOn[step] = integerOr (node, name (StateTreeNames::stepOnCode), next, 0) > 0;
                    block.velocity[step] = readStepNumber (node, name (StateTreeNames::velocityCode), next, GridStepGroup::defaultVelocity, velocityRange);
                    block.gate[step] = readStepNumber (node, name (StateTreeNames::gateCode), next, GridStepGroup::defaultGate, gateRange);
                    block.pitch[step] = readStepNumber (node, name (StateTreeNames::pitchCode), next, GridStepGroup::defaultPitch, pitchRange);
                    block.probability[step] = readStepNumber (node, name (StateTreeNames::probabilityCode), next, GridStepGroup::defaultProbability, probabilityRange);
                    block.shift[step] = readStepNumber (node, name (StateTreeNames::shiftCode), next, GridStepGroup::defaultShift, shiftRange);
                    block.roll[step] = integerOr (node, name (StateTreeNames::rollCode), next, GridStepGroup::treeDefaultRoll);
                }
            }
        }
    }
}

void Qsx2GridModeData::getSnapshotPropertyValues (const GridSnapshotRecord& snapshot, StateTreeValues::StoredValue* values) noexcept
{
    using StateTreeValues::StoredValue;

    // Filled through a running pointer, so the order of these lines is the property order:
    // writeToTree pairs entry n with name n, and a line moved here would store a value under
    // another name.
    auto* value = values;
    *value++ = StoredValue::ofInteger (snapshot.masterChainer);

    for (const auto& group : snapshot.blocks)
    {
        *value++ = StoredValue::ofInteger (group.dir);
        *value++ = StoredValue::ofInteger (group.size);

        // The step codes in the order of StateTreeNames::StepCode.
        for (size_t step = 0; step < (size_t) numSteps; ++step)
        {
            *value++ = StoredValue::ofInteger (group.stepOn[step] ? 1 : 0);
            *value++ = StoredValue::ofNumber (group.velocity[step]);
            *value++ = StoredValue::ofNumber (group.gate[step]);
            *value++ = StoredValue::ofNumber (group.pitch[step]);
            *value++ = StoredValue::ofNumber (group.probability[step]);
            *value++ = StoredValue::ofNumber (group.shift[step]);
            *value++ = StoredValue::ofInteger (group.roll[step]);
        }
    }

    // The count is 1 for the master chainer plus, for each block, 2 and 7 per step; the caller's
    // array needs room for that many.
    jassert (value - values == StateTreeNames::numGridSnapshotProperties);
}

void Qsx2GridModeData::writeToTree (juce::XmlElement& mainXml) const
{
    const auto& names = StateTreeNames::get();

    for (int t = 0; t < numTracks; ++t)
    {
        auto* trackXml = mainXml.getChildByName (names.trackNode[(size_t) t]);

        if (trackXml == nullptr)
            continue;

        const auto& property = names.gridProperty[(size_t) t];

        for (int s = 0; s < numSnapshots; ++s)
        {
            auto* snapshotXml = trackXml->getChildByName (names.snapshotNode[(size_t) s]);

            if (snapshotXml == nullptr)
                continue;

            std::array<StateTreeValues::StoredValue, StateTreeNames::numGridSnapshotProperties> values;
            getSnapshotPropertyValues (tracks[(size_t) t].snapshots[(size_t) s], values.data());

            for (int index = 0; index < StateTreeNames::numGridSnapshotProperties; ++index)
            {
                const auto& value = values[(size_t) index];

                // The type decides the overload: a number is stored as a double and keeps its
                // fraction, an integer is written without one.
                if (value.isNumber)
                    snapshotXml->setAttribute (property[(size_t) index], (double) value.number);
                else
                    snapshotXml->setAttribute (property[(size_t) index], value.integer);
            }
        }
    }
}

//==============================================================================
bool Qsx2GridModeData::copyBlock (int srcTrack, int dstTrack, int srcBlock, int dstBlock) noexcept
{
    if (! (juce::isPositiveAndBelow (srcTrack, numTracks) && juce::isPositiveAndBelow (dstTrack, numTracks)
           && juce::isPositiveAndBelow (srcBlock, numBlocks) && juce::isPositiveAndBelow (dstBlock, numBlocks)))
        return false;

    const auto& source = tracks[(size_t) srcTrack];
    auto& destination = tracks[(size_t) dstTrack];

    // The block goes between the selected snapshots of the two tracks, which may differ: with snap
    // 2 at the source and 5 at the destination, it is read from snapshot index 2 and lands in
    // index 5.
    destination.snapshots[(size_t) (int) destination.snap].blocks[(size_t) dstBlock]
        = source.snapshots[(size_t) (int) source.snap].blocks[(size_t) srcBlock];
    return true;
}

bool Qsx2GridModeData::copySnapshot (int srcTrack, int dstTrack, int srcSnap, int dstSnap) noexcept
{
    if (! (juce::isPositiveAndBelow (srcTrack, numTracks) && juce::isPositiveAndBelow (dstTrack, numTracks)
           && juce::isPositiveAndBelow (srcSnap, numSnapshots) && juce::isPositiveAndBelow (dstSnap, numSnapshots)))
        return false;

    // The whole snapshot goes over, the master chainer along with the blocks, and neither track's
    // selection matters or changes.
    tracks[(size_t) dstTrack].snapshots[(size_t) dstSnap] = tracks[(size_t) srcTrack].snapshots[(size_t) srcSnap];
    return true;
}
