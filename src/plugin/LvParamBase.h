#pragma once

#include "plugin/ParamCatalogue.h"

#include <juce_audio_processors/juce_audio_processors.h>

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
    void buildScaleTree();
    static void addSnapshotCopies (juce::ValueTree& parent, const juce::ValueTree& firstSnapshot);

    std::vector<std::atomic<float>*> rawValues;

    // Looked up once: the parameter state finds a parameter by comparing ID strings.
    std::vector<juce::RangedAudioParameter*> parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvParamBase)
};
