#pragma once

#include "engine/LvQSX2_MainEngine.h"
#include "engine/NoteNameTable.h"
#include "model/MidiRecData.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"
#include "model/Qsx2KeyMapData.h"
#include "model/Qsx2LfoSahData.h"
#include "model/Qsx2MacroData.h"
#include "model/ScaleData.h"
#include "model/ValuePairs.h"
#include "plugin/LvParamBase.h"
#include "plugin/MidiRecTakeFolder.h"
#include "plugin/PluginSettingState.h"
#include "plugin/StateTreeMirror.h"
#include "plugin/StateXmlReader.h"

#include <concurrentqueue.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

/** The object the host creates for each instance of the plug-in: it owns the
    parameters, the settings, the data models and the engine, and is where
    host calls, parameter changes, tree edits, incoming MIDI and the numbered
    timers meet.

    The audio thread never allocates, locks or starts a timer here: it sets
    atomics and fills preallocated lock-free queues, and a message-thread
    timer that polls every couple of milliseconds serves them. */
class Lvqsx2AudioProcessor : public juce::AudioProcessor,
                             public LvParamBase,
                             public PluginSettingState
{
public:
    Lvqsx2AudioProcessor();
    ~Lvqsx2AudioProcessor() override;

    // The numbered processor timers are the parameter base's; the settings'
    // single timer belongs to its learn handler and is never started.
    using juce::MultiTimer::isTimerRunning;
    using juce::MultiTimer::startTimer;
    using juce::MultiTimer::stopTimer;
    using LvParamBase::paramIDs;

    const juce::String getName() const override { return "LV-QSX2"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return std::numeric_limits<double>::infinity(); }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    /** The current preset's name ("Preset" before any): hosts list the one
        program by it, and refuse a program without a name. Any thread. */
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}

    /** The host's state chunk: the state element in the framework's binary
        XML wrapper. Any thread, also while the editor edits the trees and the
        audio thread plays; it reads copies and changes nothing. */
    void getStateInformation (juce::MemoryBlock& destData) override;

    /** Loads a host chunk. Data that is no state, is cut short or is larger
        than maxStateBytes changes nothing. Any thread: off the message thread
        the models and parameters change at once, and what the editor listens
        to ("maintree", "scale", the preset name and information) follows on
        the message thread; a state written meanwhile already shows the load. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Fills an element (the caller chose its tag) with the whole state. */
    void createStateXml (juce::XmlElement& root);

    /** Applies a state element: from the host chunk, or from a preset file
        that the editor loaded. A null element or one whose tag is not the
        state's loads nothing but still ends the first-load window and has the
        editor refresh. */
    void restoreStateFromXml (const juce::XmlElement* xml);

    /** The state as a tree, for the editor's preset files. */
    juce::ValueTree getStateAsValueTree();

    /** The state as text in the framework's default XML form. */
    juce::String getStateAsText();

    /** True while a state loaded off the message thread waits for the message
        thread to reach the trees. */
    bool isStateLoadPending() const;

    static constexpr int maxStateBytes = 64 * 1024 * 1024;

    /** The reader of state texts, one for every instance in the process: its
        tables are made on first use and only read afterwards, from any thread. */
    static const StateXmlReader& getStateReader();

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using LvMidiLearnHandler::timerCallback;
    void timerCallback (int timerID) override;
    void reloadGridAndChainerData() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Sources 0..3 are the LFO / sample-and-hold units, 4..7 the macro knobs. */
    bool isModSourceBipolar (int source) const;

    /** Message thread: arms MIDI learn for a parameter or random-trigger ID. */
    void startMidiLearn (const juce::String& id);

    /** Message thread: removes the lowest controller bound to the ID in the current mode. */
    void midiUnlearn (const juce::String& id);

    /** The lowest controller that the current mode's map binds to the ID, or
        -1: what a mappable widget's menu shows as its assigned controller. */
    int getAssignedController (const juce::String& id) const;

    /** The menu line of a mappable widget: "Assigned CC: " and the controller, or "--". */
    juce::String getAssignedControllerText (const juce::String& id) const;

    //==============================================================================
    // Grid copies. Message thread; indices 0..7, anything else copies nothing.
    // Each copies the records the engine plays and the matching "maintree"
    // nodes, under stateLock and with the tree listener detached, so the
    // tree writes do not reach the records a second time.

    /** A block of the source track's selected snapshot onto a block of the
        destination track's selected snapshot. */
    void copyGridBlock (int srcTrack, int dstTrack, int srcBlock, int dstBlock);

    void copyGridSnapshot (int srcTrack, int dstTrack, int srcSnap, int dstSnap);
    void copyChainerSnapshot (int srcChainer, int dstChainer, int srcSnap, int dstSnap);

    /** The editor's audition button: the note plays in the next block and ends about 100 ms later. */
    void setPreviewNote (int note, int channel) noexcept;

    /** The router's group for an ID's first five characters; 0 when no model takes it. */
    int getPrefixGroup (const juce::String& id) const;

    /** The index form of a parameter or random-trigger ID, or -1. */
    int getIdCode (const juce::String& id) const;

    bool isReadyToProcess() const noexcept { return readyToProcess.load (std::memory_order_acquire); }

    enum TimerIds
    {
        refreshTimer = 0,
        firstRefreshTimer = 1,
        chordCaptureTimer = 2,
        presetModifiedTimer = 3,
        learnTimer = 4,
        stringQueueTimer = 5,
        intQueueTimer = 6,
        showTrackCommandTimer = 8,
        portCommandTimer = 10,
        firstLoadWindowTimer = 11,
        scaleCommandTimer = 12,
        stateLoadEndTimer = 13,
        startProcessingTimer = 14,
        audioRequestTimer = 15
    };

    static constexpr int numCcSlots = PluginSettingState::numCcEntries;
    static constexpr int maxPreviewNoteOffs = 32;
    static constexpr int maxEngineParamChanges = 64;

    // Models, then the engine that reads them.
    Qsx2GlobalData globalData;
    Qsx2GridModeData gridData;
    Qsx2EuclidModeData euclidData;
    Qsx2GridModeChainerData chainerData;
    Qsx2LfoSahData lfoSahData;
    Qsx2MacroData macroData;
    ScaleData scaleData;
    Qsx2KeyMapData keyMapData;
    MidiRecData midiRecData;
    LvQSX2_MainEngine engine;

    juce::Value lfoRefreshValue;
    juce::Value modHoverValue;
    juce::String activeCcMap[numCcSlots];
    std::atomic<int> chordCaptureTrack { -1 };
    std::atomic<int> pitchKeyTrack { -1 };
    int stepChordSelections[5] { -1, -1, -1, -1, -1 };
    std::atomic<int> storedTrackSelect { 0 };
    std::atomic<int> latencySamples { 0 };
    std::atomic<bool> latencyChanged { false };

    /** While a load replaces the trees, their edits reach no model: the models
        already hold the loaded state. Held from the start of a load until the
        message thread has moved the loaded nodes in; stateLoading, which keeps
        the preset-modified mark off, stays up 300 ms longer. */
    std::atomic<bool> treeRoutingHeld { false };

    /** Where the recording panel writes a take before it is dragged out; removed with the processor. */
    MidiRecTakeFolder takeFolder;

    /** Commands posted to the editor, for tests that run without one. */
    std::function<void (int)> onEditorCommand;

private:
    struct PendingStateLoad;

    /** Calls visit (name, value) for each attribute of the state element, in order. */
    template <typename Visitor>
    void visitStateAttributes (Visitor&& visit);

    void writeStateText (juce::OutputStream& out);
    void restoreStateFromTree (juce::ValueTree state);
    void applyStateToTrees (PendingStateLoad& load);
    void applyPendingStateLoads();
    bool tryEndStateLoadWindow();
    StateInfoMirror::Info readLiveStateInfo() const;

    struct PreviewNoteOff
    {
        int samplesLeft = 0;
        int channel = 1;
        int note = 0;
    };

    enum AudioRequests : uint32_t
    {
        requestChordCaptureTimer = 1u << 0,
        requestPresetModifiedTimer = 1u << 1,
        requestLearnEnd = 1u << 2,
        requestActiveMapRefresh = 1u << 3
    };

    void buildPrefixRouter();
    void preprocessMidiInput (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& engineInput);
    void handleController (int controller, int value, bool& tookControllerValue);
    void routeParameter (int group, const juce::String& id, float value);
    void routeTreeProperty (const juce::String& name, float value, const juce::var& rawValue);
    void requestFromAudioThread (uint32_t request) noexcept;
    void serveAudioRequests();
    void drainStringQueue();
    void drainIntQueue();
    void runRandomTrigger (int position);
    int currentLearnMode() const;
    juce::String getIdOfCode (int code) const;
    void postEditorCommand (int commandId);
    void refreshActiveCcMap();
    void refreshCcCodes();
    void armPresetModifiedTimer();
    void toggleLfoRefreshValue();
    void endAllNotes (juce::MidiBuffer& out, int numSamples);

    double sampleRate = 1000.0;
    int preparationBlockSize = 0;
    int preparedBlockSize = 0;
    bool rePrepare = false;
    std::atomic<bool> readyToProcess { false };
    bool wasBypassed = false;

    std::atomic<int> previewSlot { -1 };
    std::array<PreviewNoteOff, maxPreviewNoteOffs> previewNoteOffs {};
    int numPreviewNoteOffs = 0;

    std::array<IdValuePair, numCcSlots> pendingCcValues {};
    int numPendingCcValues = 0;
    moodycamel::ConcurrentQueue<IdValuePair> stringQueue { 1024 };
    moodycamel::ProducerToken stringQueueProducer { stringQueue };
    std::vector<IndexValuePair> engineParamChanges;
    moodycamel::ConcurrentQueue<IndexValuePair> intQueue { 1024 };
    moodycamel::ProducerToken intQueueProducer { intQueue };

    // Controller maps in index form for the audio thread, one per main mode.
    std::array<std::array<std::atomic<int>, numCcSlots>, 2> ccCodes;
    std::atomic<int> learnCode { -1 };
    std::atomic<int> pendingLearnBind { -1 };
    std::atomic<uint32_t> audioRequests { 0 };

    juce::MidiBuffer engineInput;
    juce::MidiBuffer outputMidi;

    std::array<int, 8> channelParamIndices { 7, 34, 61, 88, 115, 142, 169, 196 };
    std::array<float, 8> savedChannelValues {};
    juce::SharedResourcePointer<NoteNameTable> noteNames;
    juce::HashMap<juce::String, int> prefixRouter;
    std::array<int, LvParamBase::numParams> parameterGroups {};
    juce::StringArray gridMuteSoloIds;

    // What the state writer reads instead of the live trees and values, which
    // belong to the message thread (see StateTreeMirror).
    StateTreeMirror mainTreeMirror;
    StateTreeMirror scaleTreeMirror;
    StateInfoMirror stateInfoMirror;

    // Loads made off the message thread that the message thread has still to
    // bring into the trees, oldest first; guarded by stateLock.
    std::vector<std::unique_ptr<PendingStateLoad>> pendingStateLoads;
    std::atomic<size_t> lastStateSize { 1 << 20 };

    struct StateLoadApplier : public juce::AsyncUpdater
    {
        std::function<void()> apply;
        void handleAsyncUpdate() override { apply(); }
    };

    // Last, so that it goes first and no load is applied to a half-destroyed processor.
    StateLoadApplier stateLoadApplier;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lvqsx2AudioProcessor)
};
