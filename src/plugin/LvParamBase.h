#pragma once

#include "plugin/ParamCatalogue.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

/** The parameter side of the processor: the catalogue, the host parameter
    tree, the undo manager, the parameter-ID table, the two trees of
    non-parameter state and the lock that serialises bulk edits of
    "maintree". It also lends the processor its numbered timers and its
    parameter and tree listener interfaces, whose callbacks the processor
    fills in. */
class LvParamBase : public juce::MultiTimer,
                    public juce::AudioProcessorValueTreeState::Listener,
                    public juce::ValueTree::Listener
{
public:
    static constexpr int numParams = ParamCatalogue::numParams;
    static constexpr int numRandomTriggers = 89;

    explicit LvParamBase (juce::AudioProcessor& processor);
    ~LvParamBase() override;

    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** Sets parameter `index` to a plain value and notifies the host and every
        listener; an index outside the table is ignored. Message thread only. */
    void setParamValue (int index, float plainValue);

    /** The current plain value; safe from any thread. 0 outside the table. */
    float getParamValue (int index) const;

    /** The value as the parameter tree's state holds it, normalised to 0..1.
        The state copy trails the parameter until the message thread updates it. */
    float getParamNormalised (int index) const;

    /** Wires every parameter to the listener, feeds every default through it
        and creates the "maintree" and "scale" trees. Called once, by the
        processor's constructor. */
    void buildStateTrees();

    /** A "maintree" and a "scale" tree with the skeleton and default values
        that buildStateTrees gives the instance's own. */
    static juce::ValueTree createMainTree();
    static juce::ValueTree createScaleTree();

    //==============================================================================
    // Reset and initialise. Message thread only.

    /** Writes the default values into every grid and chainer snapshot node of
        "maintree". Missing nodes are skipped. Takes no lock of its own. */
    void resetGridTrees();

    /** Writes the default values into the Euclidean step-mode node "smt".
        Takes no lock of its own. */
    void resetStepModeTree();

    /** resetGridTrees under stateLock. The records are not reloaded: only the
        selected snapshots follow, through the tree listener. */
    void resetGridTreesLocked();

    /** Resets both trees, returns every parameter but the kept ones to its
        default and reloads the grid and chainer records, under stateLock. */
    void initialiseAll();

    void undo();
    void redo();

    /** Runs a bulk "maintree" operation under stateLock. The message thread
        never waits for that lock (a host thread that holds it while loading
        a state may itself be waiting for the message thread), so while it is
        taken the operation runs as soon as it is free, in order with any
        other operation deferred the same way. */
    void runUnderStateLock (std::function<void()> operation);

    /** How often a deferred bulk operation tries stateLock again. */
    static constexpr int bulkRetryIntervalMs = 2;

    //==============================================================================
    // Randomise operations. Message thread only; indices are 0-based and an
    // index outside 0..7 changes nothing.

    /** The current step page of the selected grid track's selected snapshot. */
    void randomizeStepSliders();

    /** The block sequence of a chainer's selected snapshot. */
    void randomizeChainer (int chainer);

    /** The on/off pattern of one block of a grid track's selected snapshot. */
    void randomizeGridBlock (int track, int block);

    /** The on/off patterns of all blocks of a grid track's selected snapshot. */
    void randomizeGridTrack (int track);

    /** Steps, pulses and rotation of a Euclidean track, through its parameters. */
    void randomizeEuclidTrack (int track);

    /** The upper bound of a Euclidean track's randomised step count, from
        "tk" + N + "rndmx": the stored text's leading integer, 32 when the
        property is missing. Not clamped: readers clamp to what they can use. */
    int getRandomiseBound (int track) const;

    /** Stores the bound as an integer "tk" + N + "rndmx", without undo; the
        tree tells its listeners only when the value changed. */
    void setRandomiseBound (int track, int value);

    /** Where the randomise operations take their seed. When empty, every
        operation reseeds from the system, so no two runs agree; tests set it
        to get results they can predict. */
    std::function<juce::int64()> randomSeedSource;

    /** Reseeds a generator from randomSeedSource when it is set, else from
        the system: the one seam of every randomiser, the panels' included. */
    void reseed (juce::Random& generator) const;

    //==============================================================================
    void timerCallback (int) override {}
    virtual void reloadGridAndChainerData() = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}

    ParamCatalogue catalogue;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState valueTreeState;
    juce::ValueTree mainTree;
    bool constructed = false;
    juce::StringArray paramIDs;

    /** paramIDs as identifiers, for looking parameters up in trees and state
        elements without going through the identifier pool each time. */
    std::vector<juce::Identifier> paramIdentifiers;
    juce::Random random;
    juce::StringArray randomTriggerIDs;
    const int gridNoteParamIndex[8] { 6, 33, 60, 87, 114, 141, 168, 195 };
    const int gridChannelParamIndex[8] { 7, 34, 61, 88, 115, 142, 169, 196 };
    const juce::String stateTypeName { "LVQSX2" };
    juce::CriticalSection stateLock;
    juce::ValueTree scaleTree;

protected:
    /** The host parameter behind row `index`, or nullptr. */
    juce::RangedAudioParameter* getParameterAt (int index) const;

private:
    void buildMainTree();
    void reseedRandom();
    void randomizeBlockSteps (juce::ValueTree& snapshotNode, int track, int block);
    void runDeferredBulkOperations();
    void buildScaleTree();
    static void addSnapshotCopies (juce::ValueTree& parent, const juce::ValueTree& firstSnapshot);

    /** Grid track 0..7's node of the snapshot its parameter selects (invalid when missing). */
    juce::ValueTree selectedGridSnapshot (int track) const;

    std::vector<std::atomic<float>*> rawValues;

    // Retried on a short timer rather than by re-posting an update from the
    // update itself: the message queue would run that again at once, and the
    // message thread would spin until the host thread lets the lock go.
    struct DeferredBulkOperations : public juce::Timer
    {
        explicit DeferredBulkOperations (LvParamBase& o) : owner (o) {}
        void timerCallback() override { owner.runDeferredBulkOperations(); }
        LvParamBase& owner;
    };

    // Bulk operations that met stateLock taken, oldest first; message thread only.
    std::vector<std::function<void()>> deferredBulkOperations;
    DeferredBulkOperations deferredBulkRunner { *this };

    // Looked up once: the parameter state finds a parameter by comparing ID strings.
    std::vector<juce::RangedAudioParameter*> parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvParamBase)
};
