#pragma once

#include "model/LvDataModelBase.h"

#include <array>

/** The settings of one LFO / sample-and-hold unit, plus the two values its
    engine writes back every block for the LFO panels. */
struct LfoSahUnitRecord
{
    Relaxed<bool> on { true };
    Relaxed<int> mode { 0 };
    Relaxed<int> wave { 0 };
    Relaxed<int> sahMode { 0 };
    Relaxed<int> trigger { 0 };
    Relaxed<bool> bipolar { false };
    Relaxed<int> sync { 0 };
    Relaxed<bool> invert { false };
    Relaxed<bool> square { false };
    Relaxed<bool> saturate { false };
    Relaxed<float> rate { 0.0f };
    Relaxed<float> phase { 0.0f };
    Relaxed<float> offset { 0.5f };
    Relaxed<float> jitter { 0.0f };
    Relaxed<float> level { 1.0f };
    Relaxed<float> displayPhase { 0.0f };
    Relaxed<float> displayValue { 0.5f };
};

/** The four LFO / sample-and-hold units, set by the "lfo<N>_<suffix>" parameters. */
class Qsx2LfoSahData
{
public:
    static constexpr int numUnits = 4;

    enum SuffixCase
    {
        onOffCase = 1,
        triggerCase,
        bipolarCase,
        waveCase,
        sahModeCase,
        syncCase,
        invertCase,
        squareCase,
        saturateCase,
        rateCase,
        phaseCase,
        offsetCase,
        jitterCase,
        levelCase,
        modeCase,
        numSuffixCases = modeCase
    };

    Qsx2LfoSahData() = default;

    /** Builds the suffix table and the table of every identifier of the four units. */
    void initParamKeys();

    /** Applies the value when the identifier is one of the units'; answers whether it was. */
    bool handleParam (const juce::String& id, float value) noexcept;
    void setParam (const juce::String& id, float value) noexcept { handleParam (id, value); }

    /** The value a parameter stands for when the host hands over something that is not a number. */
    static float getParamDefault (int unitIndex, int suffixCase) noexcept;

    std::array<LfoSahUnitRecord, numUnits> units;

    // Set by every "bi" change; processor timer 0 clears it and refreshes the LFO panels.
    Relaxed<bool> bipolarChanged { false };

    juce::HashMap<juce::String, int> suffixCases;

private:
    void apply (LfoSahUnitRecord& unit, int unitIndex, int suffixCase, float value) noexcept;

    // Whole identifier -> unit index * 16 + suffix case, built once.
    juce::HashMap<juce::String, int> idCodes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qsx2LfoSahData)
};
