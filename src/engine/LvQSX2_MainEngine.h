#pragma once

#include "engine/LvQSX2_EuclidEngine.h"
#include "engine/LvQSX2_GridEngine.h"
#include "engine/MidiRecSequence.h"
#include "engine/PendingNoteOffList.h"
#include "engine/LvQSX2_KeyMapDispatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

class Qsx2GlobalData;
class Qsx2GridModeData;
class Qsx2GridModeChainerData;
class Qsx2EuclidModeData;
class Qsx2LfoSahData;
class Qsx2MacroData;
class ScaleData;
class MidiRecData;
class Qsx2KeyMapData;

/** The engine's base: what the processor calls besides processMidi. */
class LvMainEngBase
{
public:
    virtual ~LvMainEngBase() = default;
    virtual void reset() = 0;
};

/** Turns the host's transport into MIDI once per block: decides whether the
    sequencer runs, notices tempo changes, jumps and loop wraps, runs the
    mode engine of the main mode, ends due notes and feeds the recorders. */
class LvQSX2_MainEngine : public LvMainEngBase
{
public:
    static constexpr int numRecorders = 9;
    static constexpr int numChainerClocks = 8;

    struct Models
    {
        Qsx2GlobalData& global;
        Qsx2GridModeData& grid;
        Qsx2GridModeChainerData& chainers;
        Qsx2EuclidModeData& euclid;
        Qsx2LfoSahData& lfoSah;
        Qsx2MacroData& macros;
        ScaleData& scale;
        MidiRecData& recording;
        Qsx2KeyMapData& keyMaps;
    };

    explicit LvQSX2_MainEngine (const Models& models);
    ~LvQSX2_MainEngine() override;

    /** Sizes every buffer the audio thread touches; the only place that allocates. */
    void prepare (const juce::dsp::ProcessSpec& newSpec);

    void processMidi (const juce::MidiBuffer& incomingNotes,
                      juce::MidiBuffer& out,
                      const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                      std::vector<IndexValuePair>& parameterChanges,
                      int numSamples);

    void reset() override;

    /** Message thread: lets the Euclidean track units keep their step trees. */
    void attachStepModeTrees (const juce::ValueTree& tree);

    /** Lets a test drive the transport handling with a mode engine of its own. */
    void setModeEngine (int mode, LvModeEngine* engine) noexcept;

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    bool startNearBeat = false;

    LvQSX2_GridEngine gridEngine;
    LvQSX2_EuclidEngine euclidEngine;
    PendingNoteOffList noteOffs;
    LvQSX2_KeyMapDispatcher keyMap;
    juce::AudioBuffer<double> clockPhases;
    std::array<MidiRecSequence, numRecorders> recorders;
    juce::MidiBuffer recorderBuffer;

private:
    void restartGridPositions();
    void runStopped (juce::MidiBuffer& out, int numSamples);

    Models models;
    bool playedSinceStop = false;
    bool started = false;
    bool loopWrapArmed = false;
    bool stoppedSinceLastPlay = false;
    double lastLoopPosition = -1.0;
    int stopCountdown = 1000;
    std::array<LvModeEngine*, 2> modeEngines;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MainEngine)
};
