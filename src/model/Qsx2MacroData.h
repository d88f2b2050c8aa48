#pragma once

#include "model/LvDataModelBase.h"

#include <array>

/** The four macro knobs and four macro buttons, modulation sources 5 to 12. */
class Qsx2MacroData
{
public:
    static constexpr int numKnobs = 4;
    static constexpr int numButtons = 4;

    enum KeyCase
    {
        knobCase = 1,
        buttonCase = 2
    };

    Qsx2MacroData();

    /** Builds the key table and the table of the eight identifiers. */
    void initParamKeys();

    /** Applies the value when the identifier is a macro's; answers whether it was. */
    bool handleParam (const juce::String& id, float value) noexcept;
    void setParam (const juce::String& id, float value) noexcept { handleParam (id, value); }

    // A knob's parameter runs from 0 to 1; the knob itself from -1 to 1.
    std::array<Relaxed<float>, numKnobs> knob;
    std::array<Relaxed<bool>, numButtons> button;

    juce::HashMap<juce::String, int> keyCases;

private:
    // Whole identifier -> key case * 16 + index, built once.
    juce::HashMap<juce::String, int> idCodes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qsx2MacroData)
};
