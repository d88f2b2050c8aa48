#include "plugin/StateTestSupport.h"
#include "editor/LvPresetFile.h"
#include "plugin/StateXmlReader.h"
#include "support/PresetArchives.h"
#include "support/ScopedTestFolder.h"
#include "support/TextMutator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Stored states are outside input: thousands of seeded damages to a real saved
// state must each load without a crash, leave every model value inside its
// range, and be followed by a save that is a whole state again.

using namespace StateTestSupport;

namespace
{
/** A real saved state, made smaller so that thousands of loads stay quick in
    a debug build: every parameter, the root properties, two snapshots of
    grid track 1, one snapshot of chainer 1 and the pitch page of Euclidean
    track 1, all as the writer stored them. */
std::unique_ptr<juce::XmlElement> makeBaseState()
{
    Lvqsx2AudioProcessor source;
    makeNonDefaultState (source, 51);
    auto xml = xmlOf (chunkOf (source));
    auto* main = xml->getChildByName ("maintree");

    const auto keepFirst = [] (juce::XmlElement& parent, int count)
    {
        while (parent.getNumChildElements() > count)
            parent.removeChildElement (parent.getChildElement (count), true);
    };

    for (int i = main->getNumChildElements(); --i >= 0;)
        if (! juce::StringArray ({ "tk1te", "cte", "smt" }).contains (main->getChildElement (i)->getTagName()))
            main->removeChildElement (main->getChildElement (i), true);

    keepFirst (*main->getChildByName ("tk1te"), 2);
    keepFirst (*main->getChildByName ("cte"), 1);
    keepFirst (*main->getChildByName ("cte")->getChildElement (0), 1);
    keepFirst (*main->getChildByName ("smt"), 1);
    keepFirst (*main->getChildByName ("smt")->getChildElement (0), 1);
    return xml;
}

void collectElements (juce::XmlElement& element, juce::Array<juce::XmlElement*>& into)
{
    into.add (&element);

    for (auto* child : element.getChildIterator())
        collectElements (*child, into);
}

/** Makes one damaged copy of the base state per call, from its own seed. */
class Mutator
{
public:
    Mutator (const juce::XmlElement& baseState, juce::int64 seed)
        : base (baseState), baseChunk (chunkOf (baseState)), random (seed)
    {
    }

    juce::MemoryBlock next()
    {
        switch (random.nextInt (11))
        {
            case 10: return withFragments();
            case 0: return truncated();
            case 1: return flipped();
            case 2:
            case 3:
            case 4: return edited ([this] (auto& xml) { replaceValues (xml); });
            case 5: return edited ([this] (auto& xml) { removeElement (xml); });
            case 6: return edited ([this] (auto& xml) { duplicateElement (xml); });
            case 7: return edited ([this] (auto& xml) { moveElement (xml); });
            case 8: return edited ([this] (auto& xml) { removeAttributes (xml); });
            default: return edited ([this] (auto& xml) { replaceValues (xml); removeElement (xml); duplicateElement (xml); });
        }
    }

private:
    juce::MemoryBlock truncated()
    {
        auto chunk = baseChunk;
        chunk.setSize ((size_t) random.nextInt ((int) chunk.getSize()));

        // Half of them also claim the shortened length, as a careless host would.
        if (chunk.getSize() > 8 && random.nextBool())
            static_cast<juce::uint32*> (chunk.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) chunk.getSize() - 8);

        return chunk;
    }

    juce::MemoryBlock flipped()
    {
        auto chunk = baseChunk;
        auto* bytes = static_cast<juce::uint8*> (chunk.getData());

        for (int n = 1 + random.nextInt (8); --n >= 0;)
            bytes[random.nextInt ((int) chunk.getSize())] ^= (juce::uint8) (1 + random.nextInt (255));

        return chunk;
    }

    /** The text with fragments that once broke a reader put into it, the
        length field telling the new length. */
    juce::MemoryBlock withFragments()
    {
        const juce::MemoryBlock text (static_cast<const char*> (baseChunk.getData()) + 8, baseChunk.getSize() - 9);
        auto damaged = TextMutator (text, random.nextInt64()).next();
        juce::MemoryBlock chunk (baseChunk.getData(), 8);
        chunk.append (damaged.getData(), damaged.getSize());
        chunk.append ("", 1);
        static_cast<juce::uint32*> (chunk.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) damaged.getSize());
        return chunk;
    }

    template <typename Edit>
    juce::MemoryBlock edited (Edit&& edit)
    {
        juce::XmlElement xml (base);
        edit (xml);
        return chunkOf (xml);
    }

    juce::XmlElement& pickElement (juce::XmlElement& root, bool includeRoot)
    {
        juce::Array<juce::XmlElement*> elements;
        collectElements (root, elements);

        // The root holds the parameters: it is damaged as often as the rest together.
        if (includeRoot && random.nextBool())
            return root;

        return *elements[1 + random.nextInt (elements.size() - 1)];
    }

    juce::String weirdValue()
    {
        static const char* const values[] = { "nan", "NaN", "inf", "-inf", "-1", "1e308", "-1e308", "", "   ", "0x7f",
                                              "1e-320", "99999999999999999999", "-2147483649", "abc", "1.5.6", "-0",
                                              "3.9", "&<>\"", "\xc3\xa9" };

        if (random.nextInt (20) == 0)
            return juce::String::repeatedString ("9", 20000 + random.nextInt (40000));

        return juce::String::fromUTF8 (values[random.nextInt ((int) std::size (values))]);
    }

    void replaceValues (juce::XmlElement& xml)
    {
        for (int n = 1 + random.nextInt (40); --n >= 0;)
        {
            auto& element = pickElement (xml, true);

            if (element.getNumAttributes() > 0)
                element.setAttribute (element.getAttributeName (random.nextInt (element.getNumAttributes())), weirdValue());
        }
    }

    void removeAttributes (juce::XmlElement& xml)
    {
        for (int n = 1 + random.nextInt (60); --n >= 0;)
        {
            auto& element = pickElement (xml, true);

            if (element.getNumAttributes() > 0)
                element.removeAttribute (element.getAttributeName (random.nextInt (element.getNumAttributes())));
        }
    }

    void removeElement (juce::XmlElement& xml)
    {
        auto& element = pickElement (xml, false);

        if (auto* parent = xml.findParentElementOf (&element))
            parent->removeChildElement (&element, true);
    }

    void duplicateElement (juce::XmlElement& xml)
    {
        auto& element = pickElement (xml, false);

        if (auto* parent = xml.findParentElementOf (&element))
        {
            int index = 0;

            while (parent->getChildElement (index) != &element)
                ++index;

            parent->insertChildElement (new juce::XmlElement (element), index + random.nextInt (2));
        }
    }

    void moveElement (juce::XmlElement& xml)
    {
        // Into a parent of another shape: a chainer under a grid track, a page
        // under "maintree", a snapshot under a chord node...
        auto& element = pickElement (xml, false);
        auto& target = pickElement (xml, true);

        if (&target == &element || element.containsChildElement (&target) || element.findParentElementOf (&target) != nullptr)
            return;

        if (auto* parent = xml.findParentElementOf (&element))
        {
            parent->removeChildElement (&element, false);
            target.addChildElement (&element);
        }
    }

    const juce::XmlElement& base;
    const juce::MemoryBlock baseChunk;
    juce::Random random;
};

/** The first model value outside its range, or an empty string. */
juce::String findValueOutOfRange (const Lvqsx2AudioProcessor& processor)
{
    const auto inside = [] (double value, double lowest, double highest)
    {
        return std::isfinite (value) && value >= lowest && value <= highest;
    };

    for (int i = 0; i < LvParamBase::numParams; ++i)
        if (! inside (processor.getParamValue (i), processor.catalogue.getRangeStart (i), processor.catalogue.getRangeEnd (i)))
            return "parameter " + processor.catalogue.getID (i);

    for (const auto& track : processor.gridData.tracks)
    {
        if (! inside (track.snap, 0, 7))
            return "grid snap";

        for (const auto& snapshot : track.snapshots)
        {
            if (! inside (snapshot.masterChainer, 0, 7))
                return "master chainer";

            for (const auto& block : snapshot.blocks)
            {
                if (! inside (block.dir, 0, 3) || ! inside (block.size, 0, 7))
                    return "block dir or size";

                for (size_t i = 0; i < GridStepGroup::numSteps; ++i)
                    if (! inside (block.velocity[i], 0, 127) || ! inside (block.gate[i], 0, 100) || ! inside (block.pitch[i], -24, 24)
                        || ! inside (block.probability[i], 0, 100) || ! inside (block.shift[i], -100, 100) || ! inside (block.roll[i], 0, 8))
                        return "grid step";
            }
        }
    }

    for (const auto& chainer : processor.chainerData.chainers)
    {
        if (! inside (chainer.snap, 0, 7))
            return "chainer snap";

        for (const auto& snapshot : chainer.snapshots)
        {
            if (! inside (snapshot.dir, 0, 5) || ! inside (snapshot.speed, 0, 4) || ! inside (snapshot.size, 0, 126))
                return "chainer settings";

            for (size_t n = 0; n < ChainerSnapshotRecord::numSteps; ++n)
                if (! inside (snapshot.stepBlock[n], 0, ChainerSnapshotRecord::noBlock) || ! inside (snapshot.stepSnap[n], 0, 8))
                    return "chainer step";
        }
    }

    for (const auto& track : processor.euclidData.tracks)
    {
        if (! inside (track.pitchBase, 0, 127) || ! inside (track.velocityBase, 0, 127)
            || ! inside (track.gateBase, 0, 100) || ! inside (track.probabilityBase, 0, 100))
            return "step base";

        for (int s = 0; s < EuclidTrackRecord::numSteps; ++s)
        {
            if (! inside (track.stepPitch[s], 0, 127) || ! inside (track.stepShift[s], -60, 60) || ! inside (track.stepChordMode[s], 0, 1)
                || ! inside (track.stepVelocity[s], 0, 127) || ! inside (track.stepGate[s], 0, 100) || ! inside (track.stepProbability[s], 0, 100))
                return "euclid step";

            for (int c = 0; c < EuclidTrackRecord::numChordNotes; ++c)
                if (! inside (track.stepChord[s][c], -1, 128))
                    return "chord note";
        }
    }

    for (const auto& channel : processor.globalData.channel)
        if (! inside (channel, 1, 16))
            return "channel";

    if (! inside (processor.storedTrackSelect.load(), 0, 7))
        return "stored track";

    return {};
}

/** Whether a chunk is a whole state: the wrapper, one element of the state's
    tag with every attribute, and both trees. Read with the state reader,
    which the framework's parser matches exactly (see StateXmlReaderTest),
    because the framework's shares one lock among all threads. */
bool isWholeSavedState (const juce::MemoryBlock& chunk, const StateXmlReader& reader = Lvqsx2AudioProcessor::getStateReader())
{
    const auto* bytes = static_cast<const char*> (chunk.getData());

    if (chunk.getSize() < 9 || juce::String (bytes, 4) != "VC2!"
        || juce::ByteOrder::littleEndianInt (bytes + 4) != (juce::uint32) chunk.getSize() - 9)
        return false;

    const auto state = reader.read (juce::String::fromUTF8 (bytes + 8, (int) chunk.getSize() - 9));
    return state.hasType ("LVQSX2") && state.getNumProperties() == 7 + LvParamBase::numParams
           && state.getChildWithName ("maintree").isValid() && state.getChildWithName ("scale").isValid();
}
} // namespace

TEST (StateMutation, DamagedStatesLoadSafelyAndSaveWhole)
{
    constexpr int numWorkers = 4;
    constexpr int mutationsPerWorker = 500;

    const auto base = makeBaseState();

    // Each worker loads into its own processor as a host thread would; the
    // message thread meanwhile brings the loads into the trees.
    std::vector<std::unique_ptr<Lvqsx2AudioProcessor>> processors;

    for (int w = 0; w < numWorkers; ++w)
        processors.push_back (std::make_unique<Lvqsx2AudioProcessor>());

    std::atomic<int> finished { 0 };
    std::vector<juce::StringArray> failures ((size_t) numWorkers);
    std::vector<std::thread> workers;

    for (int w = 0; w < numWorkers; ++w)
    {
        workers.emplace_back ([&, w]
        {
            auto& processor = *processors[(size_t) w];
            Mutator mutator (*base, 1000 + w);
            const auto& checker = Lvqsx2AudioProcessor::getStateReader();

            for (int m = 0; m < mutationsPerWorker; ++m)
            {
                load (processor, mutator.next());

                if (const auto problem = findValueOutOfRange (processor); problem.isNotEmpty())
                    failures[(size_t) w].add ("worker " + juce::String (w) + " mutation " + juce::String (m) + ": " + problem);

                if (m % 8 == 0 && ! isWholeSavedState (chunkOf (processor), checker))
                    failures[(size_t) w].add ("worker " + juce::String (w) + " mutation " + juce::String (m) + ": save");
            }

            ++finished;
        });
    }

    while (finished < numWorkers)
        pumpMessages (2);

    for (auto& worker : workers)
        worker.join();

    for (auto& processor : processors)
    {
        while (processor->isStateLoadPending())
            pumpMessages (5);

        EXPECT_TRUE (findValueOutOfRange (*processor).isEmpty());
        const auto last = chunkOf (*processor);
        EXPECT_TRUE (isWholeSavedState (last));
        EXPECT_TRUE (holdsTheLiveTrees (*processor, last));

        // And the state the damage left still loads into a fresh instance.
        Lvqsx2AudioProcessor fresh;
        load (fresh, last);
        EXPECT_EQ (parameterValues (fresh), parameterValues (*processor));
    }

    for (const auto& list : failures)
        for (const auto& failure : list)
            ADD_FAILURE() << failure;
}

// Seeded damage to a preset archive (its text, then sometimes its bytes):
// each read either refuses the file, which the editor reports as a preset
// that could not be loaded, or gives a state that loads with every value in
// range; the read writes nothing.
TEST (StateMutation, DamagedPresetArchivesLoadSafelyOrAreRefused)
{
    const auto base = makeBaseState();
    const auto baseText = base->toString();
    TextMutator textMutator (PresetArchives::bytesOf (baseText), 68);
    juce::Random random (69);

    ScopedTestFolder folder ("lvqsx2-preset-mutation");
    ASSERT_TRUE (folder.isValid());
    const auto archive = folder.folder().getChildFile ("damaged.zip");
    Lvqsx2AudioProcessor processor;
    int loaded = 0;

    for (int n = 0; n < 200; ++n)
    {
        auto bytes = PresetArchives::zipOf ({ { "damaged.lvqsx2", textMutator.next(), random.nextBool() ? 6 : 0 } });

        if (random.nextInt (4) == 0)
            bytes = TextMutator (bytes, random.nextInt64()).next();

        PresetArchives::write (archive, bytes);
        const auto state = LvPresetFile::readState (archive);

        juce::MemoryBlock after;
        ASSERT_TRUE (archive.loadFileAsData (after));
        EXPECT_EQ (after, bytes) << n;
        EXPECT_EQ (folder.folder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << n;

        if (state == nullptr)
            continue;

        ++loaded;
        processor.restoreStateFromXml (state.get());

        while (processor.isStateLoadPending())
            pumpMessages (5);

        EXPECT_TRUE (findValueOutOfRange (processor).isEmpty()) << n << ": " << findValueOutOfRange (processor);
    }

    EXPECT_GT (loaded, 0) << "some damage leaves a state that loads";
}
