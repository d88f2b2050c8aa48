#pragma once

#include "engine/LvQSX2_KeyMapDispatcher.h"
#include "engine/ModeEngine.h"

class Qsx2GlobalData;
class Qsx2GridModeData;
class Qsx2GridModeChainerData;

/** Plays the grid tracks. Until the step engine lands it only applies the
    note key map and counts what reaches it. */
class LvQSX2_GridEngine : public LvModeEngine
{
public:
    LvQSX2_GridEngine (Qsx2GlobalData& global, Qsx2GridModeData& grid, Qsx2GridModeChainerData& chainers)
        : globalData (global), gridData (grid), chainerData (chainers)
    {
    }

    void prepare (const juce::dsp::ProcessSpec& newSpec) override { spec = newSpec; }
    void process (ModeEngineBlock& block) override
    {
        block.keyMap.handleGridNotes (block.incomingNotes, block.parameterChanges);
        ++processedBlocks;
    }
    void restartPositions() override { ++positionRestarts; }
    void tempoChanged() override { ++tempoChanges; }

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    int processedBlocks = 0;
    int positionRestarts = 0;
    int tempoChanges = 0;

private:
    Qsx2GlobalData& globalData;
    Qsx2GridModeData& gridData;
    Qsx2GridModeChainerData& chainerData;
};
