#include "plugin/PluginProcessor.h"

#include "model/StateTreeNames.h"
#include "plugin/ProcessorInternals.h"
#include "plugin/SafeXmlFile.h"
#include "plugin/StateChunkWriter.h"

#include <cmath>

// Host state and preset XML.
//
// The writer and the reader hold stateLock, which also serialises the bulk
// edits of "maintree", so they never meet each other or those edits. The
// writer reads the mirrors of the trees and of the preset information (see
// StateTreeMirror), never the live objects, so a host may ask for the state on
// any thread while the editor works. The reader updates the models and the
// parameters at once on whatever thread it runs; what editor widgets listen to
// changes only on the message thread, and until then the mirrors already show
// the loaded state.

namespace
{
constexpr int binaryXmlMagic = 0x21324356; // "VC2!"

/** Whether a stored value reads as a number that is not finite: "nan",
    "inf", or digits past the range of a double. Only a text with one of the
    letters of those or a great many digits can. */
bool readsAsNonFinite (const juce::var& value)
{
    if (! value.isString())
        return value.isDouble() && ! std::isfinite ((double) value);

    const auto text = value.toString();

    // One pass over the bytes: a state holds tens of thousands of such texts.
    int length = 0;
    bool hasLetter = false;

    for (auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = *p;
        length += ((unsigned char) c & 0xc0) != 0x80 ? 1 : 0;
        hasLetter = hasLetter || c == 'n' || c == 'N' || c == 'i' || c == 'I' || c == 'e' || c == 'E';
    }

    if (length <= 300 && ! hasLetter)
        return false;

    return ! std::isfinite (StateTreeValues::readNumber (value));
}

/** Gives every property of a loaded tree that reads as a non-finite number
    the value of its counterpart in `defaults`; one without a counterpart is
    removed. Nodes are paired as the state reader pairs them: same place and
    type, else the first of the type. The models never see such a value and
    the next save no longer holds it. */
void replaceNonFiniteNumbers (juce::ValueTree loaded, const juce::ValueTree& defaults)
{
    std::vector<juce::Identifier> damaged;

    {
        const StateTreeValues::PropertyView properties (loaded);

        for (int i = 0; i < properties.size(); ++i)
            if (readsAsNonFinite (properties.valueAt (i)))
                damaged.push_back (properties.nameAt (i));
    }

    for (const auto& name : damaged)
    {
        if (const auto* fallback = defaults.getPropertyPointer (name))
            loaded.setProperty (name, *fallback, nullptr);
        else
            loaded.removeProperty (name, nullptr);
    }

    for (int i = 0; i < loaded.getNumChildren(); ++i)
    {
        auto child = loaded.getChild (i);
        auto counterpart = defaults.getChild (i);

        if (! counterpart.hasType (child.getType()))
            counterpart = defaults.getChildWithName (child.getType());

        replaceNonFiniteNumbers (child, counterpart);
    }
}

const juce::ValueTree& defaultMainTree()
{
    static const auto tree = LvParamBase::createMainTree();
    return tree;
}

const juce::ValueTree& defaultScaleTree()
{
    static const auto tree = LvParamBase::createScaleTree();
    return tree;
}

/** replaceNonFiniteNumbers for the trees a state element holds; the models
    read them only after this. */
void replaceNonFiniteNumbersInTrees (const juce::ValueTree& state)
{
    const auto& names = StateTreeNames::get();

    if (const auto storedMain = state.getChildWithName (names.mainTree); storedMain.isValid())
        replaceNonFiniteNumbers (storedMain, defaultMainTree());

    if (const auto storedScale = state.getChildWithName (names.scaleTree); storedScale.isValid())
        replaceNonFiniteNumbers (storedScale, defaultScaleTree());
}

/** The version text read as a number, as the state's first attribute holds it. */
float pluginVersionNumber()
{
   #ifdef JucePlugin_VersionString
    return juce::String (JucePlugin_VersionString).getFloatValue();
   #else
    return juce::String ("1.2.6").getFloatValue();
   #endif
}
} // namespace

const StateXmlReader& Lvqsx2AudioProcessor::getStateReader()
{
    static const auto reader = []
    {
        auto made = std::make_unique<StateXmlReader>();
        const ParamCatalogue catalogue;

        // The shape of a state as this version writes it; the values are the
        // builder's and do not matter.
        juce::ValueTree shape ("LVQSX2");

        for (const auto* name : { "pluginVersion", "presetName", "preset_author", "preset_cate", "preset_rating", "midiport", "chlock" })
            shape.setProperty (name, 0, nullptr);

        for (int i = 0; i < LvParamBase::numParams; ++i)
            shape.setProperty (catalogue.getID (i), 0, nullptr);

        shape.appendChild (LvParamBase::createMainTree(), nullptr);
        shape.appendChild (LvParamBase::createScaleTree(), nullptr);
        made->setExpectedShape (shape);

        std::vector<juce::Identifier> names;

        for (int i = 0; i < shape.getNumProperties(); ++i)
            names.push_back (shape.getPropertyName (i));

        names.push_back (shape.getType());
        const auto treeNames = StateTreeNames::get().getAllNames();
        names.insert (names.end(), treeNames.begin(), treeNames.end());
        made->addKnownNames (names.data(), names.size());
        return made;
    }();

    return *reader;
}

void Lvqsx2AudioProcessor::reloadGridAndChainerData()
{
    gridData.readFromTree (mainTree);
    chainerData.readFromTree (mainTree);
}

StateInfoMirror::Info Lvqsx2AudioProcessor::readLiveStateInfo() const
{
    StateInfoMirror::Info info;
    info.presetName = presetNameValue.toString();
    info.presetAuthor = presetInfo.getProperty ("preset_author").toString();
    info.presetCategory = (int) presetInfo.getProperty ("preset_cate", 100000);
    info.presetRating = (int) presetInfo.getProperty ("preset_rating", 400003);
    info.midiPort = globalData.midiPortName;
    return info;
}

const juce::String Lvqsx2AudioProcessor::getProgramName (int)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        stateInfoMirror.refresh();

    const auto name = stateInfoMirror.get().presetName;
    return name.isNotEmpty() ? name : juce::String ("Preset");
}

void Lvqsx2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // Room for a state like the last one, so that the stream does not grow
    // (and copy) its block a dozen times on the way. A smaller block is let
    // go first: the state replaces what it holds, and growing it would copy
    // all of that (a block is left at the size of the state written into it,
    // so a host that passes the same block each time passes one too small).
    const auto room = lastStateSize.load (std::memory_order_relaxed) + 4096;

    if (destData.getSize() < room)
        destData.reset();

    destData.ensureSize (room);

    // The framework's binary XML wrapper: magic, text length, text, a zero.
    {
        juce::MemoryOutputStream out (destData, false);
        out.writeInt (binaryXmlMagic);
        out.writeInt (0);
        writeStateText (out);
        out.writeByte (0);
    }

    static_cast<juce::uint32*> (destData.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) destData.getSize() - 9);
    lastStateSize.store (destData.getSize(), std::memory_order_relaxed);
}

template <typename Visitor>
void Lvqsx2AudioProcessor::visitStateAttributes (Visitor&& visit)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        stateInfoMirror.refresh();

    const auto info = stateInfoMirror.get();
    visit ("pluginVersion", (double) pluginVersionNumber());
    visit ("presetName", info.presetName);
    visit ("preset_author", info.presetAuthor);
    visit ("preset_cate", info.presetCategory);
    visit ("preset_rating", info.presetRating);
    visit ("midiport", info.midiPort);
    visit ("chlock", globalData.chLock ? 1 : 0);

    for (int i = 0; i < LvParamBase::numParams; ++i)
        visit (paramIDs[i], (double) getParamValue (i));
}

void Lvqsx2AudioProcessor::writeStateText (juce::OutputStream& out)
{
    const juce::ScopedLock sl (stateLock);
    StateChunkWriter writer (out);
    writer.writeDeclaration();
    writer.beginElement (stateTypeName);
    visitStateAttributes ([&writer] (const juce::String& name, const auto& value) { writer.writeAttribute (name, value); });
    writer.endStartTag (true);

    mainTreeMirror.read ([&] (const juce::ValueTree& tree)
    {
        if (tree.isValid())
            writer.writeMainTree (tree, gridData, chainerData, euclidData);
    });

    scaleTreeMirror.read ([&] (const juce::ValueTree& tree)
    {
        if (tree.isValid())
            writer.writeTree (tree);
    });

    writer.endElement (stateTypeName);
}

void Lvqsx2AudioProcessor::createStateXml (juce::XmlElement& root)
{
    const juce::ScopedLock sl (stateLock);
    visitStateAttributes ([&root] (const juce::String& name, const auto& value) { root.setAttribute (name, value); });

    // The records' chord notes and grid and chainer values go into a copy:
    // the live tree is the editor's and is not the writer's to change.
    auto mainCopy = mainTreeMirror.createCopy();
    euclidData.writeStepModeTree (mainCopy);

    if (auto mainXml = mainCopy.createXml())
    {
        gridData.writeToTree (*mainXml);
        chainerData.writeToTree (*mainXml);
        root.addChildElement (mainXml.release());
    }

    if (auto scaleXml = scaleTreeMirror.createCopy().createXml())
        root.addChildElement (scaleXml.release());
}

juce::ValueTree Lvqsx2AudioProcessor::getStateAsValueTree()
{
    juce::XmlElement root (stateTypeName);
    createStateXml (root);
    return juce::ValueTree::fromXml (root);
}

juce::String Lvqsx2AudioProcessor::getStateAsText()
{
    juce::XmlElement root (stateTypeName);
    createStateXml (root);
    return root.toString();
}

void Lvqsx2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8 || sizeInBytes > maxStateBytes)
        return;

    if ((int) juce::ByteOrder::littleEndianInt (data) != binaryXmlMagic)
        return;

    // A chunk shorter than its own length field was cut off: the framework
    // would parse what is there, and a cut that falls inside the last end tag
    // still parses.
    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (declaredLength <= 0 || declaredLength > sizeInBytes - 8)
        return;

    const auto* text = static_cast<const char*> (data) + 8;
    const auto& reader = getStateReader();
    StateXmlReader::Details details;
    juce::ValueTree state;

    // The wrapper ends the text with a zero; well-formed bytes up to there are
    // what decoding them would give, so they are read where they lie.
    const bool readInPlace = declaredLength < sizeInBytes - 8 && text[declaredLength] == 0
                             && SafeXmlFile::wellFormedUtf8Length (text, (size_t) declaredLength) == (size_t) declaredLength;

    if (! (readInPlace && reader.readPlain (text, state, &details)))
        state = reader.read (SafeXmlFile::decodeText (text, (size_t) declaredLength), &details);

    if (! state.isValid())
        return;

    if (details.valuesBelowRootMayBeNonFinite)
        replaceNonFiniteNumbersInTrees (state);

    restoreStateFromTree (state);
}

void Lvqsx2AudioProcessor::restoreStateFromXml (const juce::XmlElement* xml)
{
    juce::ValueTree state;

    if (xml != nullptr)
    {
        state = juce::ValueTree::fromXml (*xml);
        StateXmlReader::removeDuplicateProperties (state);
        replaceNonFiniteNumbersInTrees (state);
    }

    restoreStateFromTree (state);
}

// The callers have already healed the trees' non-finite numbers
// (replaceNonFiniteNumbersInTrees), where the reader says there may be any.
void Lvqsx2AudioProcessor::restoreStateFromTree (juce::ValueTree state)
{
    const juce::ScopedLock sl (stateLock);
    const auto& names = StateTreeNames::get();
    auto load = std::make_unique<PendingStateLoad>();

    if (state.isValid() && state.getType().toString().equalsIgnoreCase (stateTypeName))
    {
        stateLoading = true;
        treeRoutingHeld = true;
        load->matched = true;

        const auto text = [&state] (const juce::Identifier& name, const juce::String& fallback)
        {
            const auto* value = state.getPropertyPointer (name);
            return value != nullptr ? value->toString() : fallback;
        };

        const auto integer = [&state] (const juce::Identifier& name, int fallback)
        {
            return StateTreeValues::integerOr (state, name, fallback);
        };

        load->info.presetName = withoutControlCharacters (text ("presetName", "--------"));
        load->info.presetAuthor = text ("preset_author", {});
        load->info.presetCategory = integer ("preset_cate", 100000);
        load->info.presetRating = integer ("preset_rating", 400003);
        storedTrackSelect = juce::jlimit (0, 7, integer ("trksel", 0));

        if (firstLoadWindow.exchange (false))
        {
            load->firstLoadWindowWasOpen = true;
            load->info.midiPort = text ("midiport", {});
            globalData.chLock = integer ("chlock", 0) == 1;
        }

        // The channels kept under the lock are the parameters' own values: the
        // parameter tree's copy of them trails behind.
        const bool channelLock = globalData.chLock;
        std::array<float, 8> keptChannels {};

        if (channelLock)
            for (size_t k = 0; k < keptChannels.size(); ++k)
                keptChannels[k] = getParamValue (channelParamIndices[k]);

        const StateTreeValues::PropertyView attributes (state);
        int nextAttribute = 0;

        const auto storedValue = [&] (int index)
        {
            const auto fallback = catalogue.getDefault (index);
            const auto* value = attributes.find (paramIdentifiers[(size_t) index], nextAttribute);

            if (value == nullptr)
                return fallback;

            const auto number = StateTreeValues::readNumber (*value);

            if (! std::isfinite (number))
                return fallback;

            return (float) juce::jlimit ((double) catalogue.getRangeStart (index), (double) catalogue.getRangeEnd (index), number);
        };

        constexpr int snapshotOfTrack1 = 5;
        setParamValue (snapshotOfTrack1, storedValue (snapshotOfTrack1));

        for (int i = 0; i < LvParamBase::numParams; ++i)
            setParamValue (i, storedValue (i));

        if (channelLock)
            for (size_t k = 0; k < keptChannels.size(); ++k)
                setParamValue (channelParamIndices[k], keptChannels[k]);

        if (const auto storedMain = state.getChildWithName (names.mainTree); storedMain.isValid())
        {
            gridData.readFromTree (storedMain);
            chainerData.readFromTree (storedMain);
            euclidData.readStepModeTree (storedMain);
            load->mainTree = storedMain;
        }

        load->scaleTree = state.getChildWithName (names.scaleTree);

        // The trees leave the state element here, so that it can go on this
        // thread while the message thread works on them.
        state.removeChild (load->mainTree, nullptr);
        state.removeChild (load->scaleTree, nullptr);
    }

    firstLoadWindow = false;

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        pendingStateLoads.push_back (std::move (load));
        applyPendingStateLoads();
        return;
    }

    // Off the message thread: what a writer reads shows the load from now on;
    // the message thread brings it into the live trees.
    if (load->matched)
    {
        auto shownInfo = load->info;

        if (! load->firstLoadWindowWasOpen)
            shownInfo.midiPort = stateInfoMirror.get().midiPort;

        stateInfoMirror.hold (shownInfo);

        // The message thread will move the loaded nodes into the live tree,
        // so what writers see meanwhile is a copy of its own.
        if (load->mainTree.isValid())
            mainTreeMirror.hold (load->mainTree.createCopy());

        if (load->scaleTree.isValid())
        {
            auto shownScale = scaleTreeMirror.createCopy();

            for (int i = 0; i < shownScale.getNumProperties(); ++i)
                if (const auto* value = load->scaleTree.getPropertyPointer (shownScale.getPropertyName (i)))
                    shownScale.setProperty (shownScale.getPropertyName (i), *value, nullptr);

            scaleTreeMirror.hold (shownScale);
        }
    }

    pendingStateLoads.push_back (std::move (load));
    stateLoadApplier.triggerAsyncUpdate();
}

bool Lvqsx2AudioProcessor::isStateLoadPending() const
{
    const juce::ScopedLock sl (stateLock);
    return ! pendingStateLoads.empty();
}

bool Lvqsx2AudioProcessor::tryEndStateLoadWindow()
{
    // The message thread never waits for stateLock: a host thread holding it
    // may itself be waiting for this thread (a host that passes a parameter
    // notification to its own user-interface thread).
    const juce::ScopedTryLock sl (stateLock);

    if (! sl.isLocked())
        return false;

    // A load that waits for the message thread restarts the timer when it is applied.
    if (pendingStateLoads.empty())
        stateLoading = false;

    return true;
}

void Lvqsx2AudioProcessor::applyPendingStateLoads()
{
    JUCE_ASSERT_MESSAGE_THREAD

    bool scaleChanged = false;

    {
        const juce::ScopedTryLock sl (stateLock);

        // See tryEndStateLoadWindow: try again once the host thread is done.
        if (! sl.isLocked())
        {
            stateLoadApplier.triggerAsyncUpdate();
            return;
        }

        if (pendingStateLoads.empty())
            return;

        for (const auto& load : pendingStateLoads)
        {
            applyStateToTrees (*load);
            scaleChanged = scaleChanged || load->scaleTree.isValid();
        }

        pendingStateLoads.clear();
        treeRoutingHeld = false;

        if (mainTreeMirror.isHeld())
            mainTreeMirror.resync();

        if (scaleTreeMirror.isHeld())
            scaleTreeMirror.resync();

        stateInfoMirror.release();
    }

    // Outside stateLock: the rebuild takes the scale model's own lock.
    if (scaleChanged)
        scaleData.rebuildNoteMap();
}

void Lvqsx2AudioProcessor::applyStateToTrees (PendingStateLoad& load)
{
    if (load.matched)
    {
        mainTree.removeListener (this);

        presetNameValue = load.info.presetName;
        presetInfo.setProperty ("preset_name", presetNameValue.toString(), nullptr);
        presetInfo.setProperty ("preset_author", load.info.presetAuthor, nullptr);
        presetInfo.setProperty ("preset_cate", load.info.presetCategory, nullptr);
        presetInfo.setProperty ("preset_rating", load.info.presetRating, nullptr);

        if (load.firstLoadWindowWasOpen)
        {
            globalData.midiPortName = load.info.midiPort;
            globalData.midiPortSet = true;
        }

        if (load.mainTree.isValid())
        {
            // The loaded nodes are this load's own, so they move into the live
            // tree rather than being copied; the listeners see what a copy of
            // the properties and children would show them.
            juce::Array<juce::ValueTree> children;

            for (const auto& child : load.mainTree)
                children.add (child);

            load.mainTree.removeAllChildren (nullptr);
            mainTree.copyPropertiesFrom (load.mainTree, nullptr);
            mainTree.removeAllChildren (nullptr);

            for (const auto& child : children)
                mainTree.appendChild (child, nullptr);

            if (const auto stepModeNode = mainTree.getChildWithName (StateTreeNames::get().stepModeNode); stepModeNode.isValid())
                engine.attachStepModeTrees (stepModeNode);
        }

        if (load.scaleTree.isValid())
        {
            for (int i = 0; i < scaleTree.getNumProperties(); ++i)
            {
                const auto name = scaleTree.getPropertyName (i);

                if (const auto* value = load.scaleTree.getPropertyPointer (name))
                    scaleTree.setProperty (name, *value, nullptr);
            }
        }
    }

    mainTree.addListener (this);

    if (load.firstLoadWindowWasOpen)
        startTimer (portCommandTimer, 100);

    startTimer (showTrackCommandTimer, 100);
    startTimer (scaleCommandTimer, 100);
    startTimer (stateLoadEndTimer, 300);
}
