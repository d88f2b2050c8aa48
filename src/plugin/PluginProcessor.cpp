#include "plugin/PluginProcessor.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "plugin/HostTypeQuery.h"

namespace
{
constexpr int lastNumberedTimer = 15;
constexpr int audioRequestPollMs = 2;
constexpr int auditionVelocity = 114;
constexpr float controllerScale = 0.00787401f;
constexpr int minimumBufferSamples = 4096;
constexpr int mainModeParamIndex = 890;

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
    // hand our headroom to the host and leave us its smaller buffer.
    midiMessages.clear();
    midiMessages.addEvents (outputMidi, 0, -1, 0);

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
        pendingLearnBind.store ((mode << 8) | controller);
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
    const auto mode = (int) getParamValue (mainModeParamIndex) == 0 ? 0 : 1;
    auto* map = mode == 0 ? gridCcMap : euclidCcMap;

    for (int slot = 0; slot < numCcSlots; ++slot)
    {
        if (map[slot] == id)
        {
            map[slot].clear();
            activeCcMap[slot].clear();
            ccCodes[(size_t) mode][(size_t) slot].store (-1);
            return;
        }
    }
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
    if (stateLoading.load())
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
        latencySamples = rawValue.toString().getIntValue();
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
                const auto mode = bind >> 8;
                const auto slot = bind & 0xff;
                (mode == 0 ? gridCcMap : euclidCcMap)[slot] = learnParamId;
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
            stateLoading = false;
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
    if (position < 8)
        return;

    if (position < 16)
        postEditorCommand (position);
    else if (position < 80)
        postEditorCommand (8 + (position - 16) / 8);
    else if (position < 88)
        postEditorCommand (position - 64);
    else if (position == 88)
        postEditorCommand (24);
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

void Lvqsx2AudioProcessor::reloadGridAndChainerData()
{
}

void Lvqsx2AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (stateTypeName);

    for (int i = 0; i < LvParamBase::numParams; ++i)
        root.setAttribute (paramIDs[i], getParamValue (i));

    copyXmlToBinary (root, destData);
}

void Lvqsx2AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateTypeName))
        return;

    for (int i = 0; i < LvParamBase::numParams; ++i)
        setParamValue (i, (float) xml->getDoubleAttribute (paramIDs[i], catalogue.getDefault (i)));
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
    return new Lvqsx2AudioProcessor();
}
