/*
 * Moves chainer settings by three routes: single values by identifier, whole trees read and
 * written, and snapshot copies. initParamKeys parses the identifiers into packed integers ahead of
 * time, so a live value needs one look-up in setParam and one switch in applyTarget. A live value
 * goes to its chainer's selected snapshot or changes that selection, whereas reading, writing and
 * copying address snapshots by index and leave the selection alone. The tree routes rely on one
 * property order, shared with StateTreeNames: direction, speed, size, then block and snap for each
 * step in turn.
 */
#include "model/Qsx2GridModeChainerData.h"

#include "model/StateTreeNames.h"

namespace
{
// dirCase to snapCase have to stay together, because parseIdentifier accepts that range after a
// "chner" prefix; the two step cases belong to the other identifier form.
enum ChainerSuffixCase
{
    dirCase = 1,
    speedCase,
    sizeCase,
    snapCase,
    stepBlockCase,
    stepSnapCase
};

constexpr int chainerPrefixCase = 1;

// A target packs (field, chainer, step) into one int; the field numbers are
// the suffix cases.
constexpr int packChainerTarget (int field, int chainer, int step) noexcept
{
    // Chainer and step take eight bits each and count from zero: c3_sbk10 becomes field 5, chainer
    // 2, step 9, or 5 * 65536 + 2 * 256 + 9 = 328201. As fields start at 1, no target is 0, which
    // leaves 0 free to mean an unknown identifier.
    return (field << 16) | (chainer << 8) | step;
}

constexpr int chainerFieldOf (int target) noexcept { return target >> 16; }
constexpr int chainerOf (int target) noexcept { return (target >> 8) & 255; }
constexpr int chainerStepOf (int target) noexcept { return target & 255; }
} // namespace

// The suffix and prefix tables have to be filled before the candidates are parsed, since
// parseIdentifier looks them up. Each table is cleared first, so a second call rebuilds the same
// contents.
void Qsx2GridModeChainerData::initParamKeys()
{
    suffixCases.clear();
    suffixCases.set ("dir", dirCase);
    suffixCases.set ("spd", speedCase);
    suffixCases.set ("size", sizeCase);
    suffixCases.set ("snap", snapCase);
    suffixCases.set ("sbk", stepBlockCase);
    suffixCases.set ("ssp", stepSnapCase);

    prefixCases.clear();
    prefixCases.set ("ch", chainerPrefixCase);

    // Every identifier this model answers to, parsed here once so that
    // setParam never has to cut a string on the audio thread. The parameter
    // identifiers include the chainer numbers 0 and 9, which land on
    // chainers 1 and 8.
    juce::StringArray candidates;

    for (int n = 0; n <= 9; ++n)
        for (const auto* suffix : { "dir", "spd", "size", "snap" })
            candidates.add ("chner" + juce::String (n) + "_" + suffix);

    for (int k = 1; k <= numChainers; ++k)
    {
        for (int i = 1; i <= numSteps; ++i)
        {
            candidates.add ("c" + juce::String (k) + "_sbk" + juce::String (i));
            candidates.add ("c" + juce::String (k) + "_ssp" + juce::String (i));
        }
    }

    idTargets.clear();
    // Two slots per candidate are set up before the inserts, so the table need not grow and rehash
    // while it fills.
    idTargets.remapTable (2 * candidates.size());

    for (const auto& id : candidates)
        if (const auto target = parseIdentifier (id); target != 0)
            idTargets.set (id, target);
}

// Tells the two forms apart by the first two characters: "ch" is found in prefixCases, while "c"
// and a digit is not. A chainer number after "chner" is limited to the valid range, but in the
// step form a chainer or step out of range gives 0.
int Qsx2GridModeChainerData::parseIdentifier (const juce::String& id) const
{
    if (caseOf (prefixCases, id.substring (0, 2)) == chainerPrefixCase)
    {
        // "chner<N>_<suffix>"
        const auto chainer = juce::jlimit (0, numChainers - 1, digitAt (id, 5) - 1);
        const auto suffixCase = caseOf (suffixCases, id.substring (7));

        if (suffixCase >= dirCase && suffixCase <= snapCase)
            return packChainerTarget (suffixCase, chainer, 0);

        return 0;
    }

    // "c<k>_sbk<i>" or "c<k>_ssp<i>"
    const auto chainer = digitAt (id, 1);
    // Step numbers run to three digits, so the rest of the identifier is read as a whole;
    // c3_sbk128 gives 128, stored as index 127.
    const auto step = StateTreeValues::readInteger (id.substring (6));

    if (chainer < 1 || chainer > numChainers || step < 1 || step > numSteps)
        return 0;

    const auto codeCase = caseOf (suffixCases, id.substring (3, 6));

    if (codeCase == stepBlockCase || codeCase == stepSnapCase)
        return packChainerTarget (codeCase, chainer - 1, step - 1);

    return 0;
}

void Qsx2GridModeChainerData::setParam (const juce::String& id, float value)
{
    if (const auto target = caseOf (idTargets, id); target != 0)
        applyTarget (target, value);
}

void Qsx2GridModeChainerData::applyTarget (int target, float value) noexcept
{
    auto& chainer = chainers[(size_t) chainerOf (target)];
    // Chosen before the switch, with the selection as it stands: a snap value therefore changes
    // where later values go.
    auto& snapshot = chainer.snapshots[(size_t) (int) chainer.snap];
    const auto step = chainerStepOf (target);

    switch (chainerFieldOf (target))
    {
        case dirCase:
            snapshot.dir = toInt (finiteOr (value, (float) ChainerSnapshotRecord::defaultDir));
            break;

        case speedCase:
            snapshot.speed = toInt (finiteOr (value, (float) ChainerSnapshotRecord::defaultSpeed));
            // Raised at each speed write, even if the number is the same as before.
            chainer.speedChanged = true;
            break;

        case sizeCase:
            snapshot.size = toInt (finiteOr (value, (float) ChainerSnapshotRecord::defaultSize));
            break;

        case snapCase:
            chainer.snap = toInt (finiteOr (value, 0.0f));
            break;

        case stepBlockCase:
            snapshot.stepBlock[(size_t) step] = toInt (finiteOr (value, (float) ChainerSnapshotRecord::defaultStepBlock (step)));
            break;

        case stepSnapCase:
            snapshot.stepSnap[(size_t) step] = toInt (finiteOr (value, (float) ChainerSnapshotRecord::defaultStepSnap));
            break;

        default:
            break;
    }
}

void Qsx2GridModeChainerData::publishDisplayValues()
{
    for (auto& chainer : chainers)
        chainer.publishDisplayValues();
}

//==============================================================================
void Qsx2GridModeChainerData::readFromTree (const juce::ValueTree& mainTree)
{
    using StateTreeValues::integerOr;
    const auto& names = StateTreeNames::get();

    // Looking up under a missing node gives no node, and every property of no
    // node reads as its default.
    const auto chainerNodes = mainTree.getChildWithName (names.chainerNode);

    for (int k = 0; k < numChainers; ++k)
    {
        const auto chainerNode = chainerNodes.getChildWithName (names.trackNode[(size_t) k]);
        const auto& property = names.chainerProperty[(size_t) k];

        for (int s = 0; s < numSnapshots; ++s)
        {
            const StateTreeValues::PropertyView node (chainerNode.getChildWithName (names.snapshotNode[(size_t) s]));
            // Starts again at 0 for every snapshot node and goes along with each read of that
            // node; the reads follow the property order.
            int next = 0;
            auto& snapshot = chainers[(size_t) k].snapshots[(size_t) s];

            snapshot.dir = integerOr (node, property[0], next, ChainerSnapshotRecord::defaultDir);
            snapshot.speed = integerOr (node, property[1], next, ChainerSnapshotRecord::defaultSpeed);
            snapshot.size = integerOr (node, property[2], next, ChainerSnapshotRecord::defaultSize);

            for (int n = 0; n < numSteps; ++n)
            {
                snapshot.stepBlock[(size_t) n] = integerOr (node, property[(size_t) StateTreeNames::chainerStepBlockIndex (n)],
                                                            next, ChainerSnapshotRecord::defaultStepBlock (n));
                snapshot.stepSnap[(size_t) n] = integerOr (node, property[(size_t) StateTreeNames::chainerStepSnapIndex (n)],
                                                           next, ChainerSnapshotRecord::defaultStepSnap);
            }
        }
    }
}

int Qsx2GridModeChainerData::getSnapshotPropertyValue (const ChainerSnapshotRecord& snapshot, int index) noexcept
{
    switch (index)
    {
        case 0: return snapshot.dir;
        case 1: return snapshot.speed;
        case 2: return snapshot.size;
        default: break;
    }

    // Indices from 3 on alternate between block and snap: for 7, (7 - 3) / 2 is 2 and 4 is even,
    // so stepBlock[2]; 8 gives stepSnap[2]. The position is limited, so an index past the end
    // reads from the last step instead of leaving the arrays.
    const auto position = (size_t) juce::jlimit (0, numSteps - 1, (index - 3) / 2);
    return (index - 3) % 2 == 0 ? (int) snapshot.stepBlock[position] : (int) snapshot.stepSnap[position];
}

void Qsx2GridModeChainerData::getSnapshotPropertyValues (const ChainerSnapshotRecord& snapshot, StateTreeValues::StoredValue* values) noexcept
{
    using StateTreeValues::StoredValue;

    values[0] = StoredValue::ofInteger (snapshot.dir);
    values[1] = StoredValue::ofInteger (snapshot.speed);
    values[2] = StoredValue::ofInteger (snapshot.size);

    for (int position = 0; position < numSteps; ++position)
    {
        values[StateTreeNames::chainerStepBlockIndex (position)] = StoredValue::ofInteger ((int) snapshot.stepBlock[(size_t) position]);
        values[StateTreeNames::chainerStepSnapIndex (position)] = StoredValue::ofInteger ((int) snapshot.stepSnap[(size_t) position]);
    }
}

void Qsx2GridModeChainerData::writeToTree (juce::XmlElement& mainXml) const
{
    const auto& names = StateTreeNames::get();
    auto* chainersXml = mainXml.getChildByName (names.chainerNode);

    if (chainersXml == nullptr)
        return;

    for (int k = 0; k < numChainers; ++k)
    {
        auto* chainerXml = chainersXml->getChildByName (names.trackNode[(size_t) k]);

        if (chainerXml == nullptr)
            continue;

        const auto& property = names.chainerProperty[(size_t) k];

        for (int s = 0; s < numSnapshots; ++s)
        {
            auto* snapshotXml = chainerXml->getChildByName (names.snapshotNode[(size_t) s]);

            if (snapshotXml == nullptr)
                continue;

            // A local copy, so that the attributes below come from one reading of the record
            // rather than from a live one that may change between them.
            const auto snapshot = chainers[(size_t) k].snapshots[(size_t) s];

            for (int index = 0; index < StateTreeNames::numChainerSnapshotProperties; ++index)
                snapshotXml->setAttribute (property[(size_t) index], getSnapshotPropertyValue (snapshot, index));
        }
    }
}

//==============================================================================
bool Qsx2GridModeChainerData::copySnapshot (int srcChainer, int dstChainer, int srcSnap, int dstSnap) noexcept
{
    if (! (juce::isPositiveAndBelow (srcChainer, numChainers) && juce::isPositiveAndBelow (dstChainer, numChainers)
           && juce::isPositiveAndBelow (srcSnap, numSnapshots) && juce::isPositiveAndBelow (dstSnap, numSnapshots)))
        return false;

    // Both snapshots are named by index, so the selection of either chainer plays no part; the
    // same source and destination changes nothing and still gives true.
    chainers[(size_t) dstChainer].snapshots[(size_t) dstSnap] = chainers[(size_t) srcChainer].snapshots[(size_t) srcSnap];
    return true;
}
