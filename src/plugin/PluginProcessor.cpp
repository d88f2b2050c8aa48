#include "plugin/PluginProcessor.h"

#include "plugin/HostTypeQuery.h"
#include "plugin/ProcessorInternals.h"

#include <optional>

// The processor's life and its audio callbacks. Its other concerns have files
// of their own: ProcessorRouting (parameters and tree edits to the models),
// ProcessorMidiInput, ProcessorLearn, ProcessorTimers (what the audio thread
// asks of the message thread), ProcessorCopies and ProcessorState. The editor
// is made beside it, in editor/Lvqsx2AudioProcessorEditorFactory.cpp, so that
// no code of the processor needs the editor's class.

namespace
{
constexpr int lastNumberedTimer = 15;
constexpr int audioRequestPollMs = 2;
constexpr int auditionVelocity = 114;
constexpr int minimumBufferSamples = 4096;
constexpr int stateInfoPollMs = 50;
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

    // The output channels were silenced above and the engine writes no
    // audio; only input channels, which the layouts we accept never have,
    // are left to silence.
    for (int channel = 0; channel < juce::jmin (getTotalNumInputChannels(), buffer.getNumChannels()); ++channel)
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
