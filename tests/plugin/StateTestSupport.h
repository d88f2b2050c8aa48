#pragma once

#include "model/StateTreeNames.h"
#include "plugin/PluginProcessor.h"

#include <vector>

/** Helpers shared by the host-state tests. */
namespace StateTestSupport
{
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

inline const StateTreeNames& names()
{
    return StateTreeNames::get();
}

/** A track's snapshot node in "maintree"; invalid where there is none. */
inline juce::ValueTree gridSnapshot (Lvqsx2AudioProcessor& processor, int track, int snap)
{
    return processor.mainTree.getChildWithName (names().trackNode[(size_t) track])
                             .getChildWithName (names().snapshotNode[(size_t) snap]);
}

/** A chainer's snapshot node in "maintree"; invalid where there is none. */
inline juce::ValueTree chainerSnapshot (Lvqsx2AudioProcessor& processor, int chainer, int snap)
{
    return processor.mainTree.getChildWithName (names().chainerNode)
                             .getChildWithName (names().trackNode[(size_t) chainer])
                             .getChildWithName (names().snapshotNode[(size_t) snap]);
}

inline juce::MemoryBlock chunkOf (Lvqsx2AudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

inline void load (Lvqsx2AudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
}

inline std::unique_ptr<juce::XmlElement> xmlOf (const juce::MemoryBlock& chunk)
{
    return juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
}

inline juce::MemoryBlock chunkOf (const juce::XmlElement& xml)
{
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (xml, chunk);
    return chunk;
}

/** The chunk the framework's own tree-to-XML path gives for the same state. */
inline juce::MemoryBlock frameworkChunkOf (Lvqsx2AudioProcessor& processor)
{
    juce::XmlElement root (processor.stateTypeName);
    processor.createStateXml (root);
    return chunkOf (root);
}

/** "maintree" as the writer stores it, made by the framework from the live
    tree rather than from the copy the writer reads. */
inline std::unique_ptr<juce::XmlElement> liveMainTreeXml (Lvqsx2AudioProcessor& processor)
{
    auto copy = processor.mainTree.createCopy();
    processor.euclidData.writeStepModeTree (copy);
    auto xml = copy.createXml();
    processor.gridData.writeToTree (*xml);
    processor.chainerData.writeToTree (*xml);
    return xml;
}

/** Whether a chunk's trees are exactly the live trees with the records laid over them. */
inline bool holdsTheLiveTrees (Lvqsx2AudioProcessor& processor, const juce::MemoryBlock& chunk)
{
    const auto xml = xmlOf (chunk);
    const auto* main = xml != nullptr ? xml->getChildByName ("maintree") : nullptr;
    const auto* scale = xml != nullptr ? xml->getChildByName ("scale") : nullptr;
    return main != nullptr && scale != nullptr
           && main->isEquivalentTo (liveMainTreeXml (processor).get(), false)
           && scale->isEquivalentTo (processor.scaleTree.createXml().get(), false);
}

/** Gives every part of the state a value other than its default: every
    parameter, every grid and chainer record, the step-mode pages and chord
    notes, the scale keys and the preset information. Step-mode values go
    through the tree, as the panels set them, so model and tree agree. */
inline void randomiseParameters (Lvqsx2AudioProcessor& processor, juce::Random& random)
{
    for (int i = 0; i < LvParamBase::numParams; ++i)
    {
        const auto& catalogue = processor.catalogue;
        const auto start = catalogue.getRangeStart (i);
        const auto end = catalogue.getRangeEnd (i);
        // Values on a 1/64 grid of the range survive the normalised round trip exactly.
        processor.setParamValue (i, start + (end - start) * (float) random.nextInt (65) / 64.0f);
    }
}

/** The grid and chainer records, which only the writer brings into a state. */
inline void randomiseRecords (Lvqsx2AudioProcessor& processor, juce::Random& random)
{
    for (auto& track : processor.gridData.tracks)
    {
        for (auto& snapshot : track.snapshots)
        {
            snapshot.masterChainer = random.nextInt (8);

            for (auto& block : snapshot.blocks)
            {
                block.dir = random.nextInt (4);
                block.size = random.nextInt (8);

                for (size_t i = 0; i < GridStepGroup::numSteps; ++i)
                {
                    block.stepOn[i] = random.nextBool();
                    block.velocity[i] = (float) random.nextInt (128);
                    block.gate[i] = random.nextFloat() * 100.0f;
                    block.pitch[i] = (float) (random.nextInt (49) - 24);
                    block.probability[i] = (float) random.nextInt (101);
                    block.shift[i] = random.nextFloat() * 200.0f - 100.0f;
                    block.roll[i] = random.nextInt (9);
                }
            }
        }
    }

    for (auto& chainer : processor.chainerData.chainers)
    {
        for (auto& snapshot : chainer.snapshots)
        {
            snapshot.dir = random.nextInt (6);
            snapshot.speed = random.nextInt (5);
            snapshot.size = random.nextInt (127);

            for (size_t n = 0; n < ChainerSnapshotRecord::numSteps; ++n)
            {
                snapshot.stepBlock[n] = random.nextInt (8);
                snapshot.stepSnap[n] = random.nextInt (9);
            }
        }
    }

}

/** The step-mode pages, the chord notes, the scale and the preset information. */
inline void randomiseTreesAndInfo (Lvqsx2AudioProcessor& processor, juce::Random& random)
{
    const auto& names = StateTreeNames::get();
    auto stepMode = processor.mainTree.getChildWithName (names.stepModeNode);
    const double highest[] { 127.0, 127.0, 100.0, 100.0 };

    for (int t = 0; t < StateTreeNames::numTracks; ++t)
    {
        auto track = stepMode.getChildWithName (names.euclidTrackNode[(size_t) t]);

        for (int q = 0; q < StateTreeNames::numPages; ++q)
        {
            auto page = track.getChildWithName (names.pageNode[(size_t) q]);
            page.setProperty (names.pageTrackBase[(size_t) t][(size_t) q], (double) random.nextInt ((int) highest[q] + 1), nullptr);

            for (int s = 0; s < StateTreeNames::numEuclidSteps; ++s)
                page.setProperty (names.stepValue[(size_t) t][(size_t) q][(size_t) s], (double) random.nextInt ((int) highest[q] + 1), nullptr);

            if (q == StateTreeNames::pitchPage)
            {
                for (int s = 0; s < StateTreeNames::numEuclidSteps; ++s)
                {
                    page.setProperty (names.stepChordMode[(size_t) t][(size_t) s], random.nextInt (2), nullptr);
                    page.setProperty (names.stepShift[(size_t) t][(size_t) s], (double) (random.nextInt (121) - 60), nullptr);
                }
            }
        }

    }

    // The page base values reach the model only when a tree is read.
    processor.euclidData.readStepModeTree (processor.mainTree);

    for (auto& track : processor.euclidData.tracks)
        for (int s = 0; s < EuclidTrackRecord::numSteps; ++s)
            for (int c = 0; c < EuclidTrackRecord::numChordNotes; ++c)
                track.stepChord[s][c] = random.nextInt (130) - 1;

    processor.mainTree.setProperty (names.stepSliderRandomRange, 0.375, nullptr);
    processor.mainTree.getChild (2).setProperty (names.instrumentName, "Bass & \"Lead\" <1>", nullptr);

    for (const auto& key : names.whiteKey)
        processor.scaleTree.setProperty (key, random.nextInt (2), nullptr);

    processor.scaleTree.setProperty (names.scalePresetName, "Dorian", nullptr);
    processor.setPresetName ("Round trip");
    processor.presetInfo.setProperty ("preset_author", "Tester", nullptr);
    processor.presetInfo.setProperty ("preset_cate", 100004, nullptr);
    processor.presetInfo.setProperty ("preset_rating", 400002, nullptr);
}

inline void makeNonDefaultState (Lvqsx2AudioProcessor& processor, int seed)
{
    juce::Random random (seed);
    randomiseParameters (processor, random);
    randomiseRecords (processor, random);
    randomiseTreesAndInfo (processor, random);
}

/** Every stored value of the grid, chainer and Euclidean step-mode records, in
    a fixed order, for comparing two processors. */
inline std::vector<double> recordFields (const Lvqsx2AudioProcessor& processor)
{
    std::vector<double> fields;

    for (const auto& track : processor.gridData.tracks)
    {
        for (const auto& snapshot : track.snapshots)
        {
            fields.push_back ((int) snapshot.masterChainer);

            for (const auto& block : snapshot.blocks)
            {
                fields.insert (fields.end(), { (double) (int) block.dir, (double) (int) block.size });

                for (size_t i = 0; i < GridStepGroup::numSteps; ++i)
                    fields.insert (fields.end(), { (double) block.stepOn[i], (double) block.velocity[i], (double) block.gate[i],
                                                   (double) block.pitch[i], (double) block.probability[i],
                                                   (double) block.shift[i], (double) (int) block.roll[i] });
            }
        }
    }

    for (const auto& chainer : processor.chainerData.chainers)
    {
        for (const auto& snapshot : chainer.snapshots)
        {
            fields.insert (fields.end(), { (double) (int) snapshot.dir, (double) (int) snapshot.speed, (double) (int) snapshot.size });

            for (size_t n = 0; n < ChainerSnapshotRecord::numSteps; ++n)
                fields.insert (fields.end(), { (double) (int) snapshot.stepBlock[n], (double) (int) snapshot.stepSnap[n] });
        }
    }

    for (const auto& track : processor.euclidData.tracks)
    {
        fields.insert (fields.end(), { (double) track.pitchBase, (double) track.velocityBase,
                                       (double) track.gateBase, (double) track.probabilityBase });

        for (int s = 0; s < EuclidTrackRecord::numSteps; ++s)
        {
            fields.insert (fields.end(), { (double) track.stepPitch[s], (double) track.stepChordMode[s], (double) track.stepShift[s],
                                           (double) track.stepVelocity[s], (double) track.stepGate[s], (double) track.stepProbability[s] });

            for (int c = 0; c < EuclidTrackRecord::numChordNotes; ++c)
                fields.push_back (track.stepChord[s][c]);
        }
    }

    return fields;
}

/** Where two field lists first differ, for failure messages. */
template <typename Value>
juce::String firstDifference (const std::vector<Value>& a, const std::vector<Value>& b)
{
    for (size_t i = 0; i < juce::jmin (a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "field " + juce::String ((int) i) + ": " + juce::String (a[i]) + " vs " + juce::String (b[i]);

    return a.size() == b.size() ? juce::String ("none") : juce::String ("sizes differ");
}

inline std::vector<float> parameterValues (const Lvqsx2AudioProcessor& processor)
{
    std::vector<float> values;

    for (int i = 0; i < LvParamBase::numParams; ++i)
        values.push_back (processor.getParamValue (i));

    return values;
}
} // namespace StateTestSupport
