#pragma once

#include "engine/LvQSX2_CurveTables.h"
#include "engine/LvQSX2_EuclidTrackUnit.h"
#include "engine/LvQSX2_KeyMapDispatcher.h"
#include "engine/LvQSX2_LfoSahEngine.h"
#include "engine/ModeEngine.h"
#include "engine/TempoPhasor.h"
#include "model/ScaleData.h"

#include <array>
#include <memory>

class Qsx2GlobalData;
class Qsx2EuclidModeData;
class Qsx2LfoSahData;
class Qsx2MacroData;

/** Plays the Euclidean mode, one block at a time.

    Each block it turns incoming notes into mute and solo toggles, renders the
    twelve modulation sources (four LFO / sample-and-hold units, four macro
    knobs, four macro buttons; source s is channel s - 1), renders the master
    clock and counts global steps from it, works out the shared note settings
    with their modulation, runs the eight track units and hands the tracks'
    pulse positions to the circle display.

    prepare allocates every block the audio thread uses; nothing after it
    allocates or waits on a lock. */
class LvQSX2_EuclidEngine : public LvModeEngine
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numModulators = 4;
    static constexpr int numModSources = 12;

    /** The models are only stored, so they may still be under construction. */
    LvQSX2_EuclidEngine (Qsx2GlobalData& globalData, Qsx2EuclidModeData& euclidData,
                         Qsx2LfoSahData& lfoSahData, Qsx2MacroData& macroData, ScaleData& scaleData);
    ~LvQSX2_EuclidEngine() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (ModeEngineBlock& block) override;

    /** Back to the first step; the step counter keeps its value. */
    void reset() override;

    /** Every LFO / sample-and-hold unit starts again from the host position. */
    void resyncModulators() override;

    /** The host tempo changed: the master clock and the units' free clocks. */
    void tempoChanged() override { markTempoChanged(); }
    void markTempoChanged() noexcept;

    /** The block's shared values, as process worked them out; for tests. */
    struct BlockState
    {
        int globalStep = -1;
        bool stepChanged = false;
        int stepOffset = 0;
        bool restarted = false;
        float velocity = 0.0f;
        float gate = 0.0f;
        int transpose = 0;
        int octaveShift = 0;
        float swing = 0.0f;
        float humanize = 0.0f;
        int globalReset = 0;
    };

    const BlockState& getLastBlock() const noexcept { return lastBlock; }
    int getStepCounter() const noexcept { return stepCounter; }
    int getLastGlobalStep() const noexcept { return lastGlobalStep; }
    bool isResyncPending() const noexcept { return resyncPending; }
    const TempoPhasor& getMasterClock() const noexcept { return masterClock; }
    const juce::AudioBuffer<float>& getModSources() const noexcept { return modSources; }
    LvQSX2_EuclidTrackUnit& getUnit (int t) noexcept { return *units[(size_t) t]; }
    LvQSX2_LfoSahEngine& getModulator (int i) noexcept { return *modulators[(size_t) i]; }

    /** Lets a test or benchmark pick where the counter stands. */
    void setStepCounter (int value) noexcept { stepCounter = value; }

private:
    float modulation (const ModTargetRecord& mod, int numSamples, int sampleIndex) const noexcept;

    /** A bit per LFO / sample-and-hold unit that some modulation slot names. */
    int modulatorsRead() noexcept;
    void renderModSources (double ppq, bool loopWrapArmed, int numSamples) noexcept;
    void copyScaleMaps() noexcept;

    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;
    Qsx2GlobalData& globalData;
    Qsx2EuclidModeData& euclidData;
    Qsx2MacroData& macroData;
    ScaleData& scaleData;
    std::array<std::unique_ptr<LvQSX2_EuclidTrackUnit>, numTracks> units;
    std::array<std::unique_ptr<LvQSX2_LfoSahEngine>, numModulators> modulators;
    int lastGlobalStep = -1;
    int stepCounter = 0;
    bool restartNow = false;
    bool resyncPending = false;
    juce::AudioBuffer<double> clockRamp;
    juce::AudioBuffer<float> modSources;
    std::array<EuclidStepList, numTracks> positions;
    TempoPhasor masterClock;
    ScaleData::NoteMap noteMapCopy {};
    ScaleData::NoteMap customMapCopy {};
    BlockState lastBlock;

    // Every modulation slot a unit's output may be read through, gathered
    // once: the records live as long as the models.
    static constexpr int numModTargets = numTracks * 10 + 7 + 8;
    std::array<const ModTargetRecord*, numModTargets> modTargets {};

    // The bits modulatorsRead last gathered, and the count of source stores
    // they were gathered at: most blocks no slot has changed since.
    int readBits = 0;
    unsigned int readBitsStores = 0;
    bool readBitsValid = false;

    // What each macro channel of modSources holds, so that a channel is
    // filled again only when its value changes or a longer block needs more.
    static constexpr int numMacroChannels = 8;
    std::array<juce::uint32, numMacroChannels> macroBits {};
    std::array<int, numMacroChannels> macroFilled {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidEngine)
};
