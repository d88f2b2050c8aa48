#pragma once

#include "engine/LvQSX2_KeyMapDispatcher.h"
#include "engine/ModeEngine.h"

class Qsx2GlobalData;
class Qsx2EuclidModeData;

/** Plays the Euclidean tracks. Until the track units land it only applies the
    note key map and counts what reaches it. */
class LvQSX2_EuclidEngine : public LvModeEngine
{
public:
    LvQSX2_EuclidEngine (Qsx2GlobalData& global, Qsx2EuclidModeData& euclid)
        : globalData (global), euclidData (euclid)
    {
    }

    void prepare (const juce::dsp::ProcessSpec& newSpec) override { spec = newSpec; }
    void process (ModeEngineBlock& block) override
    {
        block.keyMap.handleEuclidNotes (block.incomingNotes, block.parameterChanges);
        ++processedBlocks;
    }
    void reset() override { ++resets; }
    void resyncModulators() override { ++resyncs; }
    void tempoChanged() override { ++tempoChanges; }

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    int processedBlocks = 0;
    int resets = 0;
    int resyncs = 0;
    int tempoChanges = 0;

private:
    Qsx2GlobalData& globalData;
    Qsx2EuclidModeData& euclidData;
};
