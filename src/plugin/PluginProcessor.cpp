#include "plugin/PluginProcessor.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "model/StateTreeNames.h"
#include "plugin/HostTypeQuery.h"
#include "plugin/SafeXmlFile.h"
#include "plugin/StateChunkWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{
constexpr int lastNumberedTimer = 15;
constexpr int audioRequestPollMs = 2;
constexpr int auditionVelocity = 114;
constexpr float controllerScale = 0.00787401f;
constexpr int minimumBufferSamples = 4096;
constexpr int mainModeParamIndex = 890;
constexpr int stateInfoPollMs = 50;

enum Groups
{
    noGroup = 0,
    globalGroup,
    gridGroup,
    chainerGroup,
    euclidGroup,
    scaleGroup,
    lfoSahGroup,
    macroGroup,
    recordingGroup,
    accentGroup
};

juce::String prefixOf (const juce::String& id)
{
    return id.substring (0, 5);
}
} // namespace

Lvqsx2AudioProcessor::Lvqsx2AudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      LvParamBase (static_cast<juce::AudioProcessor&> (*this)),
      engine ({ globalData, gridData, chainerData, euclidData, lfoSahData, macroData, scaleData, midiRecData, keyMapData })
{
    for (auto& modeCodes : ccCodes)
        for (auto& code : modeCodes)
            code.store (-1, std::memory_order_relaxed);

    buildPrefixRouter();

    engineParamChanges.reserve ((size_t) maxEngineParamChanges);

    for (int t = 1; t <= 8; ++t)
    {
        gridMuteSoloIds.add ("trk" + juce::String (t) + "_mute");
        gridMuteSoloIds.add ("trk" + juce::String (t) + "_solo");
    }

    sampleRate = 1000.0;
    preparationBlockSize = 0;

    globalData.initParamKeys();
    gridData.initParamKeys();
    euclidData.initParamKeys();
    chainerData.initParamKeys();
    lfoSahData.initParamKeys();
    macroData.initParamKeys();
    scaleData.initParamKeys();
    midiRecData.initParamKeys();
    keyMapData.initKeyIds();

    constructed = false;
    engine.startNearBeat = HostTypeQuery::hostStartsNearBeat();

    buildStateTrees();

    loadSettings();
    refreshCcCodes();
    refreshActiveCcMap();

    constructed = true;

    mainTree.addListener (this);
    keyMapTree.addListener (this);

    keyMapData.readFromTree (keyMapTree);
    scaleData.setTree (scaleTree);

    if (const auto stepModeNode = mainTree.getChildWithName ("smt"); stepModeNode.isValid())
        engine.attachStepModeTrees (stepModeNode);

    startTimer (firstRefreshTimer, 1000);
    startTimer (firstLoadWindowTimer, 3000);
    startTimer (startProcessingTimer, 2000);
    startTimer (audioRequestTimer, audioRequestPollMs);

    globalData.trigCancel = trigCancel;

    mainTreeMirror.follow (mainTree);
    scaleTreeMirror.follow (scaleTree);
    stateInfoMirror.follow ([this] { return readLiveStateInfo(); }, stateInfoPollMs);
    stateLoadApplier.apply = [this] { applyPendingStateLoads(); };
}

Lvqsx2AudioProcessor::~Lvqsx2AudioProcessor()
{
    for (int id = 0; id <= lastNumberedTimer; ++id)
        stopTimer (id);

    keyMapTree.removeListener (this);
    mainTree.removeListener (this);
}

//==============================================================================
void Lvqsx2AudioProcessor::buildPrefixRouter()
{
    prefixRouter.clear();

    const auto add = [this] (const juce::String& prefix, int group) { prefixRouter.set (prefix, group); };

    for (const auto* prefix : { "trkse", "swing", "human", "midit", "mainm", "globa", "hosts" })
        add (prefix, globalGroup);

    for (int n = 1; n <= 8; ++n)
    {
        add ("trk" + juce::String (n) + "_", gridGroup);
        add ("tk" + juce::String (n) + "_b", gridGroup);
    }

    add ("trkon", gridGroup);
    add ("chner", chainerGroup);

    for (int c = 1; c <= 8; ++c)
    {
        add ("c" + juce::String (c) + "_sb", chainerGroup);
        add ("c" + juce::String (c) + "_ss", chainerGroup);
    }

    add ("eucli", euclidGroup);

    for (const auto* page : { "p", "v", "g", "s" })
        for (int n = 1; n <= 8; ++n)
            add ("tk" + juce::String (n) + "_" + page, euclidGroup);

    add ("scale", scaleGroup);

    for (int u = 1; u <= 4; ++u)
        add ("lfo" + juce::String (u) + "_", lfoSahGroup);

    add ("macro", macroGroup);
    add ("recle", recordingGroup);
    add ("recbu", recordingGroup);
    add ("trkac", accentGroup);

    // Host automation arrives on the audio thread, where cutting a prefix
    // out of the ID would allocate: each parameter's group is looked up once.
    for (int i = 0; i < LvParamBase::numParams; ++i)
        parameterGroups[(size_t) i] = getPrefixGroup (catalogue.getID (i));
}

int Lvqsx2AudioProcessor::getPrefixGroup (const juce::String& id) const
{
    const auto prefix = prefixOf (id);
    return prefixRouter.contains (prefix) ? prefixRouter[prefix] : noGroup;
}

int Lvqsx2AudioProcessor::getIdCode (const juce::String& id) const
{
    if (id.isEmpty())
        return -1;

    if (const auto index = catalogue.indexOf (id); index >= 0)
        return index;

    if (const auto position = randomTriggerIDs.indexOf (id); position >= 0)
        return IdValuePair::firstTriggerId + position;

    return -1;
}

//==============================================================================
void Lvqsx2AudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    if (samplesPerBlock <= preparedBlockSize && newSampleRate == sampleRate && ! rePrepare)
        return;

    preparationBlockSize = samplesPerBlock;
    sampleRate = newSampleRate;

    // Headroom, so that a block somewhat larger than announced does not make
    // the audio thread prepare (and allocate) again.
    const auto capacity = juce::jmax (minimumBufferSamples, 2 * samplesPerBlock);
    engine.prepare ({ sampleRate, (juce::uint32) capacity, 2 });

    const auto midiBytes = (size_t) capacity * 4;
    engineInput.ensureSize (midiBytes);
    outputMidi.ensureSize (midiBytes);

    preparedBlockSize = capacity;
    rePrepare = false;
}

void Lvqsx2AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;
    const auto numSamples = buffer.getNumSamples();

    for (int channel = getTotalNumInputChannels(); channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    if (numSamples > preparedBlockSize)
    {
        rePrepare = true;
        prepareToPlay (sampleRate, numSamples);
    }

    wasBypassed = false;

    // Offline renders run faster than the clock: waiting out the start-up
    // time there would drop the first seconds of the song.
    if (numSamples == 0 || ! (isReadyToProcess() || isNonRealtime()))
        return;

    juce::Optional<juce::AudioPlayHead::PositionInfo> position;

    if (auto* playHead = getPlayHead())
        position = playHead->getPosition();

    engineParamChanges.clear();
    engineInput.clear();
    outputMidi.clear();

    preprocessMidiInput (midiMessages, engineInput);

    engine.processMidi (engineInput, outputMidi, position, engineParamChanges, numSamples);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    if (globalData.midiThru)
        for (const auto metadata : midiMessages)
            outputMidi.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);

    if (const auto slot = previewSlot.exchange (-1); slot >= 0)
    {
        const auto note = juce::jmin (slot & 0xff, 127);
        const auto channel = juce::jlimit (1, 16, slot >> 8);
        outputMidi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) auditionVelocity), 0);

        if (numPreviewNoteOffs < maxPreviewNoteOffs)
            previewNoteOffs[(size_t) numPreviewNoteOffs++] = { (int) (sampleRate * 0.1), channel, note };
    }

    if (numPreviewNoteOffs > 0)
    {
        int kept = 0;

        for (int i = 0; i < numPreviewNoteOffs; ++i)
        {
            auto entry = previewNoteOffs[(size_t) i];
            entry.samplesLeft -= numSamples;

            if (entry.samplesLeft <= 0)
                outputMidi.addEvent (juce::MidiMessage::noteOff (juce::jlimit (1, 16, entry.channel), entry.note, (juce::uint8) 0),
                                     numSamples - 1);
            else
                previewNoteOffs[(size_t) kept++] = entry;
        }

        numPreviewNoteOffs = kept;
    }

    // Copying keeps both buffers' capacities where they are; swapping would
    // hand our headroom to the host and leave us its smaller buffer. The
    // bytes go over in one piece: outputMidi is already in time order, and
    // adding its events one by one would search the buffer from the start
    // for each of them.
    midiMessages.clear();
    midiMessages.data.addArray (outputMidi.data.begin(), outputMidi.data.size());

    for (const auto& change : engineParamChanges)
        intQueue.try_enqueue (intQueueProducer, change);
}

void Lvqsx2AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer& midiMessages)
{
    // The host's MIDI passes as it is, but what we were playing must not hang
    // in the instrument behind us: end it once when bypass begins.
    if (wasBypassed)
        return;

    wasBypassed = true;
    const auto blockSize = juce::jmax (1, preparationBlockSize);
    endAllNotes (midiMessages, blockSize);
}

void Lvqsx2AudioProcessor::endAllNotes (juce::MidiBuffer& out, int numSamples)
{
    engine.noteOffs.releaseAll (out, numSamples);

    for (int i = 0; i < numPreviewNoteOffs; ++i)
    {
        const auto& entry = previewNoteOffs[(size_t) i];
        out.addEvent (juce::MidiMessage::noteOff (entry.channel, entry.note, (juce::uint8) 0), juce::jmax (0, numSamples - 1));
    }

    numPreviewNoteOffs = 0;
}

void Lvqsx2AudioProcessor::preprocessMidiInput (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& input)
{
    numPendingCcValues = 0;
    globalData.clearMidiTrigEvents();

    bool capturedChordNote = false;
    bool tookControllerValue = false;

    for (const auto metadata : hostMidi)
    {
        const auto* data = metadata.data;

        if (metadata.numBytes < 3)
            continue;

        const auto status = data[0] & 0xf0;

        if (status == 0x80 || status == 0x90)
        {
            const int note = data[1] & 0x7f;
            const bool isNoteOn = status == 0x90 && data[2] > 0;

            if (euclidData.stepKeyWaiting)
            {
                euclidData.stepKeyNote = note;
                continue;
            }

            if (juce::isPositiveAndBelow (chordCaptureTrack.load (std::memory_order_relaxed), 8))
            {
                if (isNoteOn && euclidData.pushChordCaptureNote (note))
                    capturedChordNote = true;

                continue;
            }

            if (juce::isPositiveAndBelow (pitchKeyTrack.load (std::memory_order_relaxed), 8))
            {
                if (isNoteOn)
                    euclidData.publishPitchKeyNote (note);

                continue;
            }

            // The musician's own notes gate the grid while MIDI trigger is on.
            globalData.addMidiTrigEvent (metadata.samplePosition, isNoteOn ? 1 : 0, 48);

            if (isNoteOn)
                input.addEvent (data, 3, metadata.samplePosition);
        }
        else if (status == 0xb0)
        {
            handleController (data[1] & 0x7f, data[2] & 0x7f, tookControllerValue);
        }
    }

    if (capturedChordNote)
        requestFromAudioThread (requestChordCaptureTimer);

    if (tookControllerValue)
        for (int i = 0; i < numPendingCcValues; ++i)
            stringQueue.try_enqueue (stringQueueProducer, pendingCcValues[(size_t) i]);
}

void Lvqsx2AudioProcessor::handleController (int controller, int value, bool& tookControllerValue)
{
    const auto mode = globalData.mainMode == 0 ? 0 : 1;

    if (learnArmed.load())
    {
        const auto code = learnCode.load();

        if (code < 0)
            return;

        ccCodes[(size_t) mode][(size_t) controller].store (code);

        // The code travels with the binding: an arm that comes before timer 4
        // writes the string maps must not put its own ID there.
        pendingLearnBind.store ((code << 8) | (mode << 7) | controller);
        learnArmed = false;
        requestFromAudioThread (requestLearnEnd);
        return;
    }

    const auto code = ccCodes[(size_t) mode][(size_t) controller].load (std::memory_order_relaxed);

    if (code < 0)
        return;

    const auto scaled = value == 127 ? 1.0f : (float) value * controllerScale;

    for (int i = 0; i < numPendingCcValues; ++i)
    {
        if (pendingCcValues[(size_t) i].id == code)
        {
            pendingCcValues[(size_t) i].value = scaled;
            tookControllerValue = true;
            return;
        }
    }

    if (numPendingCcValues < numCcSlots)
        pendingCcValues[(size_t) numPendingCcValues++] = { code, scaled };

    tookControllerValue = true;
}

void Lvqsx2AudioProcessor::setPreviewNote (int note, int channel) noexcept
{
    if (note < 0)
        return;

    previewSlot.store ((juce::jlimit (1, 16, channel) << 8) | juce::jmin (note, 127));
}

//==============================================================================
void Lvqsx2AudioProcessor::startMidiLearn (const juce::String& id)
{
    learnParamId = id;
    learnCode = getIdCode (id);
    learnArmed = true;
    startTimer (learnTimer, 10000);
}

void Lvqsx2AudioProcessor::midiUnlearn (const juce::String& id)
{
    const auto slot = getAssignedController (id);

    if (slot < 0)
        return;

    const auto mode = currentLearnMode();
    (mode == 0 ? gridCcMap : euclidCcMap)[slot].clear();
    activeCcMap[slot].clear();
    ccCodes[(size_t) mode][(size_t) slot].store (-1);
}

int Lvqsx2AudioProcessor::currentLearnMode() const
{
    return getParamValue (mainModeParamIndex) > 0.5f ? 1 : 0;
}

int Lvqsx2AudioProcessor::getAssignedController (const juce::String& id) const
{
    if (id.isEmpty())
        return -1;

    const auto* map = currentLearnMode() == 0 ? gridCcMap : euclidCcMap;

    for (int slot = 0; slot < numCcSlots; ++slot)
        if (map[slot] == id)
            return slot;

    return -1;
}

juce::String Lvqsx2AudioProcessor::getAssignedControllerText (const juce::String& id) const
{
    const auto controller = getAssignedController (id);
    return "Assigned CC: " + (controller >= 0 ? juce::String (controller) : juce::String ("--"));
}

juce::String Lvqsx2AudioProcessor::getIdOfCode (int code) const
{
    if (juce::isPositiveAndBelow (code, LvParamBase::numParams))
        return paramIDs[code];

    return randomTriggerIDs[code - IdValuePair::firstTriggerId];
}

void Lvqsx2AudioProcessor::refreshCcCodes()
{
    for (int slot = 0; slot < numCcSlots; ++slot)
    {
        ccCodes[0][(size_t) slot].store (getIdCode (gridCcMap[slot]));
        ccCodes[1][(size_t) slot].store (getIdCode (euclidCcMap[slot]));
    }
}

void Lvqsx2AudioProcessor::refreshActiveCcMap()
{
    const auto* map = globalData.mainMode == 0 ? gridCcMap : euclidCcMap;

    for (int slot = 0; slot < numCcSlots; ++slot)
        activeCcMap[slot] = map[slot];
}

//==============================================================================
void Lvqsx2AudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto index = catalogue.indexOf (parameterID);
    const auto group = index >= 0 ? parameterGroups[(size_t) index] : noGroup;

    routeParameter (group, parameterID, newValue);

    if (index == mainModeParamIndex)
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
            refreshActiveCcMap();
        else
            requestFromAudioThread (requestActiveMapRefresh);
    }

    armPresetModifiedTimer();
}

void Lvqsx2AudioProcessor::routeParameter (int group, const juce::String& id, float value)
{
    switch (group)
    {
        case globalGroup: globalData.setParam (id, value); break;
        case gridGroup:
            if (! globalData.handleParam (id, value))
                gridData.setParam (id, value);
            break;
        case chainerGroup: chainerData.setParam (id, value); break;
        case euclidGroup: euclidData.setParam (id, value); break;
        case scaleGroup: scaleData.setParam (id, value); break;
        case lfoSahGroup: lfoSahData.setParam (id, value); break;
        case macroGroup: macroData.setParam (id, value); break;
        case recordingGroup: midiRecData.setParam (id, value); break;
        default: break;
    }
}

void Lvqsx2AudioProcessor::armPresetModifiedTimer()
{
    if (stateLoading.load() || ! constructed)
        return;

    if (juce::MessageManager::existsAndIsCurrentThread())
        startTimer (presetModifiedTimer, 300);
    else
        requestFromAudioThread (requestPresetModifiedTimer);
}

void Lvqsx2AudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Only while a load replaces the trees: the panels reload about 100 ms
    // after it, and an edit made after that must reach its model, or it would
    // show on screen and be missing from the next save.
    if (treeRoutingHeld.load())
        return;

    const auto name = property.toString();
    const auto& rawValue = tree.getProperty (property);
    const auto value = (float) rawValue.toString().getDoubleValue();

    routeTreeProperty (name, value, rawValue);
    armPresetModifiedTimer();
}

void Lvqsx2AudioProcessor::routeTreeProperty (const juce::String& name, float value, const juce::var& rawValue)
{
    switch (getPrefixGroup (name))
    {
        case globalGroup:
        case gridGroup: gridData.setParam (name, value); return;
        case chainerGroup: chainerData.setParam (name, value); return;
        case euclidGroup: euclidData.setParam (name, value); return;
        default: break;
    }

    if (gridData.handleParam (name, value) || chainerData.handleParam (name, value) || euclidData.handleParam (name, value))
        return;

    if (keyMapData.setKey (name, value))
        return;

    if (name == "lcsamp")
    {
        latencySamples = StateTreeValues::readInteger (rawValue);
        latencyChanged = true;
    }
}

//==============================================================================
void Lvqsx2AudioProcessor::requestFromAudioThread (uint32_t request) noexcept
{
    audioRequests.fetch_or (request, std::memory_order_release);
}

void Lvqsx2AudioProcessor::serveAudioRequests()
{
    const auto requests = audioRequests.exchange (0, std::memory_order_acquire);

    if ((requests & requestChordCaptureTimer) != 0)
        startTimer (chordCaptureTimer, 300);

    if ((requests & requestPresetModifiedTimer) != 0 && ! stateLoading.load() && constructed)
        startTimer (presetModifiedTimer, 300);

    if ((requests & requestLearnEnd) != 0)
        startTimer (learnTimer, 50);

    if ((requests & requestActiveMapRefresh) != 0)
        refreshActiveCcMap();

    // The engine publishes note numbers; the circle display's texts are made here.
    struct NameLookup
    {
        const NoteNameTable& table;
        const juce::String& operator[] (int note) const { return table.getName (note); }
    };

    euclidData.publishNoteTexts (NameLookup { *noteNames });

    // The grid engine writes the playing steps as atomics; the panels listen to values.
    gridData.publishDisplayValues();
    chainerData.publishDisplayValues();

    // The queues are drained here directly: the poll already runs at the
    // period the drain timers would have.
    if (stringQueue.size_approx() > 0)
        drainStringQueue();

    if (intQueue.size_approx() > 0)
        drainIntQueue();
}

void Lvqsx2AudioProcessor::timerCallback (int timerID)
{
    if (timerID != refreshTimer && timerID != audioRequestTimer)
        stopTimer (timerID);

    switch (timerID)
    {
        case refreshTimer:
            if (lfoSahData.bipolarChanged.exchange (false))
                toggleLfoRefreshValue();
            break;

        case firstRefreshTimer:
            toggleLfoRefreshValue();
            startTimer (refreshTimer, 100);
            break;

        case chordCaptureTimer:
            euclidData.chordCaptureReady = true;
            break;

        case presetModifiedTimer:
            if (! stateLoading.load())
                markPresetModified();
            break;

        case learnTimer:
            learnArmed = false;

            if (const auto bind = pendingLearnBind.exchange (-1); bind >= 0)
            {
                const auto code = bind >> 8;
                const auto mode = (bind >> 7) & 1;
                const auto slot = bind & 0x7f;
                (mode == 0 ? gridCcMap : euclidCcMap)[slot] = getIdOfCode (code);
                refreshActiveCcMap();
            }
            break;

        case stringQueueTimer: drainStringQueue(); break;
        case intQueueTimer: drainIntQueue(); break;
        case showTrackCommandTimer: postEditorCommand (1000); break;
        case portCommandTimer: postEditorCommand (5000); break;
        case firstLoadWindowTimer: firstLoadWindow = false; break;
        case scaleCommandTimer: postEditorCommand (6000); break;

        case stateLoadEndTimer:
            scaleData.noteMapChanged = true;
            scaleData.customMapChanged = true;

            // A load running on a host thread must not lose its window to the
            // end of the one before it.
            if (! tryEndStateLoadWindow())
                startTimer (stateLoadEndTimer, 50);
            break;

        case startProcessingTimer: readyToProcess.store (true, std::memory_order_release); break;
        case audioRequestTimer: serveAudioRequests(); break;
        default: break;
    }
}

void Lvqsx2AudioProcessor::drainStringQueue()
{
    const auto count = stringQueue.size_approx();

    for (size_t i = 0; i < count; ++i)
    {
        IdValuePair item;

        if (! stringQueue.try_dequeue (item))
            continue;

        if (item.id >= IdValuePair::firstTriggerId)
        {
            if (item.value == 1.0f)
                runRandomTrigger (item.id - IdValuePair::firstTriggerId);
        }
        else if (juce::isPositiveAndBelow (item.id, LvParamBase::numParams))
        {
            const auto start = catalogue.getRangeStart (item.id);
            const auto end = catalogue.getRangeEnd (item.id);
            setParamValue (item.id, start + (end - start) * item.value);
        }
    }
}

void Lvqsx2AudioProcessor::drainIntQueue()
{
    const auto count = intQueue.size_approx();

    for (size_t i = 0; i < count; ++i)
    {
        IndexValuePair item;

        if (intQueue.try_dequeue (item))
            setParamValue (item.index, item.value);
    }
}

void Lvqsx2AudioProcessor::runRandomTrigger (int position)
{
    if (position < 0)
        return;

    if (position < 8)
    {
        randomizeEuclidTrack (position);
    }
    else if (position < 16)
    {
        randomizeGridTrack (position - 8);
        postEditorCommand (position);
    }
    else if (position < 80)
    {
        const auto track = (position - 16) / 8;
        randomizeGridBlock (track, (position - 16) % 8);
        postEditorCommand (8 + track);
    }
    else if (position < 88)
    {
        randomizeChainer (position - 80);
        postEditorCommand (position - 64);
    }
    else if (position == 88)
    {
        randomizeStepSliders();
        postEditorCommand (24);
    }
}

//==============================================================================
// Grid copies.

namespace
{
bool isUnitIndex (int index) noexcept
{
    return juce::isPositiveAndBelow (index, 8);
}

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
    if (! (isUnitIndex (srcTrack) && isUnitIndex (dstTrack) && isUnitIndex (srcBlock) && isUnitIndex (dstBlock)))
        return;

    runUnderStateLock ([this, srcTrack, dstTrack, srcBlock, dstBlock]
    {
        mainTree.removeListener (this);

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
    if (! (isUnitIndex (srcTrack) && isUnitIndex (dstTrack) && isUnitIndex (srcSnap) && isUnitIndex (dstSnap)))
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
                destination.copyPropertiesFrom (source, nullptr);
            }
            else
            {
                const auto& names = StateTreeNames::get();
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
    if (! (isUnitIndex (srcChainer) && isUnitIndex (dstChainer) && isUnitIndex (srcSnap) && isUnitIndex (dstSnap)))
        return;

    runUnderStateLock ([this, srcChainer, dstChainer, srcSnap, dstSnap]
    {
        mainTree.removeListener (this);
        chainerData.copySnapshot (srcChainer, dstChainer, srcSnap, dstSnap);

        const auto source = chainerSnapshotNode (mainTree, srcChainer, srcSnap);
        auto destination = chainerSnapshotNode (mainTree, dstChainer, dstSnap);

        if (destination.isValid())
        {
            if (srcChainer == dstChainer || ! source.isValid())
                destination.copyPropertiesFrom (source, nullptr);
            else
                destination.copyPropertiesFrom (renamedChainerProperties (source, srcChainer, dstChainer), nullptr);
        }

        mainTree.addListener (this);
    });
}

void Lvqsx2AudioProcessor::postEditorCommand (int commandId)
{
    if (onEditorCommand)
        onEditorCommand (commandId);

    if (auto* editor = getActiveEditor())
        editor->postCommandMessage (commandId);
}

void Lvqsx2AudioProcessor::toggleLfoRefreshValue()
{
    lfoRefreshValue = 1 - (int) lfoRefreshValue.getValue();
}

//==============================================================================
juce::AudioProcessorEditor* Lvqsx2AudioProcessor::createEditor()
{
    return new Lvqsx2AudioProcessorEditor (*this);
}

//==============================================================================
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

struct Lvqsx2AudioProcessor::PendingStateLoad
{
    bool matched = false;
    bool firstLoadWindowWasOpen = false;
    StateInfoMirror::Info info;
    juce::ValueTree mainTree;
    juce::ValueTree scaleTree;
};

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
    // (and copy) its block a dozen times on the way.
    destData.ensureSize (lastStateSize.load (std::memory_order_relaxed) + 4096);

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

    if (auto state = getStateReader().read (SafeXmlFile::decodeText (text, (size_t) declaredLength)); state.isValid())
        restoreStateFromTree (state);
}

void Lvqsx2AudioProcessor::restoreStateFromXml (const juce::XmlElement* xml)
{
    juce::ValueTree state;

    if (xml != nullptr)
    {
        state = juce::ValueTree::fromXml (*xml);
        StateXmlReader::removeDuplicateProperties (state);
    }

    restoreStateFromTree (state);
}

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
            replaceNonFiniteNumbers (storedMain, defaultMainTree());
            gridData.readFromTree (storedMain);
            chainerData.readFromTree (storedMain);
            euclidData.readStepModeTree (storedMain);
            load->mainTree = storedMain;
        }

        load->scaleTree = state.getChildWithName (names.scaleTree);

        if (load->scaleTree.isValid())
            replaceNonFiniteNumbers (load->scaleTree, defaultScaleTree());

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

bool Lvqsx2AudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto noInput = layouts.inputBuses.isEmpty() || layouts.getMainInputChannels() == 0;
    const auto stereoOutput = ! layouts.outputBuses.isEmpty() && layouts.getMainOutputChannels() == 2;
    return noInput && stereoOutput;
}

bool Lvqsx2AudioProcessor::isModSourceBipolar (int source) const
{
    if (source >= 0 && source <= 3)
        return getParamValue (catalogue.indexOf ("lfo" + juce::String (source + 1) + "_bi")) > 0.5f;

    return source >= 4 && source <= 7;
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // On Linux the wrappers run our message loop on a thread of their own
    // until a host run loop takes over, while the host builds us on its UI
    // thread. Construction starts timers (the parameter state's among them)
    // long before every member exists: hold the message thread off until
    // the processor is whole. On the message thread itself this is no lock.
    std::optional<juce::MessageManagerLock> messageThreadHeldOff;

    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && ! mm->isThisTheMessageThread())
        messageThreadHeldOff.emplace();

    return new Lvqsx2AudioProcessor();
}
