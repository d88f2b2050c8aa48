#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

class MidiRecData;

/** One of the nine recorders (all tracks, tracks 1 to 8). Until recording
    lands it keeps its clock and take state only. */
class MidiRecSequence
{
public:
    void setIndex (int newIndex, MidiRecData* recordingData)
    {
        index = newIndex;
        recData = recordingData;
    }

    void prepare (const juce::dsp::ProcessSpec& newSpec)
    {
        spec = newSpec;
        updateTicksPerSample();
    }

    void setTempo (double newBpm)
    {
        bpm = newBpm;
        updateTicksPerSample();
    }

    void startTake() { ++takesStarted; }
    void finishTake() { running = false; ++takesFinished; }
    void record (const juce::MidiBuffer&, double, int) {}

    static constexpr double ticksPerQuarterNote = 960.0;

    int index = 0;
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    double bpm = 10.0;
    double ticksPerSample = 0.0;
    bool running = false;
    int takesStarted = 0;
    int takesFinished = 0;

private:
    void updateTicksPerSample()
    {
        ticksPerSample = ticksPerQuarterNote / ((60.0 / juce::jmax (bpm, 10.0)) * juce::jmax (spec.sampleRate, 1000.0));
    }

    MidiRecData* recData = nullptr;
};
