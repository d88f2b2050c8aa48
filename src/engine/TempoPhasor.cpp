#include "engine/TempoPhasor.h"

#include "engine/AccumulatedRamp.h"
#include "engine/ClockMaths.h"
#include "model/Qsx2GlobalData.h"

#include <cmath>

namespace
{
constexpr std::array<double, TempoPhasor::numClockIndices> cycleBars { 128.0, 64.0, 32.0, 16.0, 8.0, 4.0, 2.0, 1.0, 0.5, 0.25 };
constexpr std::array<double, TempoPhasor::numClockIndices> stepLengthTable { 1920.0, 960.0, 480.0, 240.0, 120.0, 60.0, 30.0, 15.0, 7.5, 3.75 };

constexpr double beatsPerBar = 4.0;
using ClockMaths::minSampleRate;
using ClockMaths::wrapPhase;
} // namespace

TempoPhasor::TempoPhasor (const Qsx2GlobalData& global) :
    globalData (global)
{
}

void TempoPhasor::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate >= minSampleRate ? spec.sampleRate : minSampleRate;
    samplePeriod = 1.0 / sampleRate;
    samplesPerBeat = sampleRate * 60.0 / getTempo();
    rateTempo = -1.0;
}

double TempoPhasor::getTempo() const noexcept
{
    const auto bpm = globalData.bpm.load();

    // Written this way round so that a NaN tempo also takes the floor.
    return bpm >= minTempo ? bpm : minTempo;
}

TempoPhasor::Render TempoPhasor::renderSynced (double* out, int numSamples, double ppq, int clockIndex, int clockType) noexcept
{
    tempoChanged = false;

    const auto tempo = getTempo();

    // Most blocks keep the tempo and the clock: the divisions need not run
    // again, and running them again would give the very same values.
    if (tempo != rateTempo || clockIndex != rateClockIndex || clockType != rateClockType)
    {
        samplesPerBeat = sampleRate * 60.0 / tempo;
        cyclesPerBeat = getRateFactor (clockType) / (beatsPerBar * getCycleBars (clockIndex));
        increment = cyclesPerBeat / samplesPerBeat;
        samplesPerStep = getStepLengthValue (clockIndex) * getStepLengthFactor (clockType) * sampleRate / tempo;
        rateTempo = tempo;
        rateClockIndex = clockIndex;
        rateClockType = clockType;
    }

    // The position is taken straight in cycles (not through the per-sample
    // increment) and in double precision, so that at a song position of
    // millions of beats the ramp still picks up exactly where the last
    // block left it.
    if (ppq >= 0.0)
        phase = wrapPhase (ppq * cyclesPerBeat);

    fillRamp (out, numSamples);

    return { increment, samplesPerStep };
}

double TempoPhasor::renderFree (double* out, int numSamples, double baseIncrement, double speed, double baseSamplesPerStep) noexcept
{
    tempoChanged = false;

    const auto speedIncrement = baseIncrement * speed;
    rateTempo = -1.0; // the increment and step length below are not a synced clock's

    if (speed > 0.0 && speedIncrement >= 0.0 && std::isfinite (speedIncrement))
    {
        increment = speedIncrement;
        samplesPerStep = baseSamplesPerStep / speed;
    }
    else
    {
        increment = 0.0;
        samplesPerStep = 0.0;
    }

    fillRamp (out, numSamples);
    return samplesPerStep;
}

void TempoPhasor::fillRamp (double* out, int numSamples) noexcept
{
    blockStartPhase = phase;

    if (out == nullptr)
    {
        const auto step = getBlockStep();
        phase = wrapPhase (AccumulatedRamp::advance (phase, step, numSamples, AccumulatedRamp::End::wrap));
        return;
    }

    renderLastBlock (out, numSamples);
    phase = wrapPhase (numSamples > 0 ? out[numSamples - 1] : phase);
}

void TempoPhasor::renderLastBlock (double* out, int numSamples) const noexcept
{
    // The ramp steps by the increment rounded to single precision, as the
    // clocks always have; the song-position lock above keeps any drift from
    // outlasting a block.
    const auto step = getBlockStep();
    auto p = blockStartPhase;

    for (int i = 0; i < numSamples; ++i)
    {
        p = nextBlockValue (p, step);
        out[i] = p;
    }
}

double TempoPhasor::getCycleBars (int clockIndex) noexcept
{
    return cycleBars[(size_t) juce::jlimit (0, numClockIndices - 1, clockIndex)];
}

double TempoPhasor::getStepLengthValue (int clockIndex) noexcept
{
    return juce::isPositiveAndBelow (clockIndex, numClockIndices) ? stepLengthTable[(size_t) clockIndex] : 0.0;
}

double TempoPhasor::getRateFactor (int clockType) noexcept
{
    switch (clockType)
    {
        case 1:
            return 1.5;
        case 2:
            return 0.666667;
        default:
            return 1.0;
    }
}

double TempoPhasor::getStepLengthFactor (int clockType) noexcept
{
    switch (clockType)
    {
        case 1:
            return 0.666665;
        case 2:
            return 1.5;
        default:
            return 1.0;
    }
}
