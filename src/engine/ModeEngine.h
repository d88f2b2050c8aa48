#pragma once

#include "model/ValuePairs.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <vector>

class PendingNoteOffList;
class LvQSX2_KeyMapDispatcher;

/** Everything a mode engine is handed for one running block. */
struct ModeEngineBlock
{
    const juce::MidiBuffer& incomingNotes;
    juce::MidiBuffer& out;
    juce::MidiBuffer& recorderBuffer;
    PendingNoteOffList& noteOffs;
    LvQSX2_KeyMapDispatcher& keyMap;
    std::vector<IndexValuePair>& parameterChanges;
    double ppq = 0.0;
    bool jumped = false;
    bool loopWrapArmed = false;
    bool globalMute = false;
    int numSamples = 0;
};

/** The grid and the Euclidean engine as the main engine drives them. */
class LvModeEngine
{
public:
    virtual ~LvModeEngine() = default;

    virtual void prepare (const juce::dsp::ProcessSpec& spec) = 0;
    virtual void process (ModeEngineBlock& block) = 0;

    /** Playback starts after a stop, or the host looped: start from the top. */
    virtual void reset() {}

    /** The host jumped or looped: the sequence positions start again. */
    virtual void restartPositions() {}

    /** Tempo-synced modulators lock to the host position again. */
    virtual void resyncModulators() {}

    /** The host tempo changed; clocks recompute their samples per beat. */
    virtual void tempoChanged() {}
};
