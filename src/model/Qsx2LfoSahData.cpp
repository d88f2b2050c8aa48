#include "model/Qsx2LfoSahData.h"

namespace
{
constexpr const char* suffixesInCaseOrder[] { "onoff", "trig", "bi", "wave", "sahmode", "sync", "inv",
                                              "squ", "sat", "rate", "phase", "offst", "jitter", "lev", "mode" };

constexpr int unitShift = 16;
} // namespace

void Qsx2LfoSahData::initParamKeys()
{
    suffixCases.clear();
    idCodes.clear();

    int nextCase = 1;

    for (const auto* suffix : suffixesInCaseOrder)
        suffixCases.set (suffix, nextCase++);

    jassert (nextCase == numSuffixCases + 1);

    // The unit is the digit at character 3 and the key starts at character 5
    // ("lfo<N>_<key>"); each identifier is parsed that way once, here, so
    // that automation on the audio thread only needs one table probe.
    for (int n = 1; n <= numUnits; ++n)
    {
        for (const auto* suffix : suffixesInCaseOrder)
        {
            const auto id = "lfo" + juce::String (n) + "_" + suffix;
            const auto unit = id[3] - '0';
            const auto suffixCase = suffixCases[id.substring (5)];

            if (unit >= 1 && unit <= numUnits && suffixCase > 0)
                idCodes.set (id, (unit - 1) * unitShift + suffixCase);
        }
    }
}

bool Qsx2LfoSahData::handleParam (const juce::String& id, float value) noexcept
{
    const auto code = idCodes[id];

    if (code <= 0)
        return false;

    const auto unitIndex = code / unitShift;
    apply (units[(size_t) unitIndex], unitIndex, code % unitShift, value);
    return true;
}

float Qsx2LfoSahData::getParamDefault (int unitIndex, int suffixCase) noexcept
{
    switch (suffixCase)
    {
        // Only the first unit starts switched on in a fresh plug-in.
        case onOffCase: return unitIndex == 0 ? 1.0f : 0.0f;
        case rateCase: return 0.5f;
        case offsetCase: return 0.5f;
        case levelCase: return 1.0f;
        default: return 0.0f;
    }
}

void Qsx2LfoSahData::apply (LfoSahUnitRecord& unit, int unitIndex, int suffixCase, float value) noexcept
{
    const auto v = LvDataModelBase::finiteOr (value, getParamDefault (unitIndex, suffixCase));
    const auto asBool = LvDataModelBase::toBool (v);
    const auto asInt = LvDataModelBase::toInt (v);

    switch (suffixCase)
    {
        case onOffCase: unit.on = asBool; break;
        case triggerCase: unit.trigger = asInt; break;
        case bipolarCase:
            unit.bipolar = asBool;
            bipolarChanged = true;
            break;
        // Wave and sync select tables and factors in the engine, so keep them in range.
        case waveCase: unit.wave = juce::jlimit (0, 7, asInt); break;
        case sahModeCase: unit.sahMode = juce::jlimit (0, 1, asInt); break;
        case syncCase: unit.sync = juce::jlimit (0, 3, asInt); break;
        case invertCase: unit.invert = asBool; break;
        case squareCase: unit.square = asBool; break;
        case saturateCase: unit.saturate = asBool; break;
        case rateCase: unit.rate = v; break;
        case phaseCase: unit.phase = v; break;
        case offsetCase: unit.offset = v; break;
        case jitterCase: unit.jitter = v; break;
        case levelCase: unit.level = v; break;
        case modeCase: unit.mode = juce::jlimit (0, 1, asInt); break;
        default: break;
    }
}
