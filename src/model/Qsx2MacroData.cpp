/*
 * Turns macro parameter changes into knob and button values through a table that initParamKeys
 * must fill first; until then handleParam finds no identifier and returns false.
 */
#include "model/Qsx2MacroData.h"

namespace
{
// Must exceed the highest index, so that division and remainder split a code back into key case
// and index.
constexpr int caseShift = 16;
constexpr float knobParamDefault = 0.5f;
} // namespace

Qsx2MacroData::Qsx2MacroData()
{
    for (auto& k : knob)
        k = 0.5f;

    for (auto& b : button)
        b = false;
}

void Qsx2MacroData::initParamKeys()
{
    keyCases.clear();
    idCodes.clear();

    keyCases.set ("macro_knob", knobCase);
    keyCases.set ("macro_button", buttonCase);

    // The key is the identifier without its last character, which numbers the
    // knob or button from 1; parsed once here for the audio thread's sake.
    static_assert (numKnobs == numButtons, "knobs and buttons share one index range");

    for (const auto* stem : { "macro_knob", "macro_button" })
    {
        for (int n = 1; n <= numKnobs; ++n)
        {
            const auto id = stem + juce::String (n);
            const auto key = keyCases[id.dropLastCharacters (1)];
            const auto index = (int) (id.getLastCharacter() - '0') - 1;

            if (key > 0 && index >= 0 && index < numKnobs)
                idCodes.set (id, key * caseShift + index);
        }
    }
}

bool Qsx2MacroData::handleParam (const juce::String& id, float value) noexcept
{
    const auto code = idCodes[id];

    // An unknown identifier reads as 0, which no stored code equals because key cases start at 1:
    // "macro_knob1" gives 16, "macro_button4" gives 35.
    if (code <= 0)
        return false;

    const auto index = (size_t) (code % caseShift);

    // A knob value of 0.75 becomes 0.5; one that is not finite counts as 0.5 and lands on 0, the
    // centre.
    if (code / caseShift == knobCase)
        knob[index] = 2.0f * LvDataModelBase::finiteOr (value, knobParamDefault) - 1.0f;
    else
        button[index] = LvDataModelBase::toBool (value);

    return true;
}
