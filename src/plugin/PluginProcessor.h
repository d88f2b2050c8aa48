#pragma once

#include "plugin/LvParamBase.h"
#include "plugin/PluginSettingState.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <atomic>

/** The object the host creates for each instance of the plug-in: it owns the
    parameters, the settings, the data models and the engine, and is where
    host calls, parameter changes, tree edits, incoming MIDI and the numbered
    timers meet. */
class Lvqsx2AudioProcessor : public juce::AudioProcessor,
                             public LvParamBase,
                             public PluginSettingState
{
public:
    Lvqsx2AudioProcessor();
    ~Lvqsx2AudioProcessor() override;

    // The numbered processor timers are the parameter base's; the settings'
    // single timer belongs to its learn handler and is never started.
    using juce::MultiTimer::startTimer;
    using juce::MultiTimer::stopTimer;
    using juce::MultiTimer::isTimerRunning;
    using LvParamBase::paramIDs;

    const juce::String getName() const override { return "LV-QSX2"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    using juce::AudioProcessor::processBlockBypassed;

    double getTailLengthSeconds() const override { return std::numeric_limits<double>::infinity(); }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    using LvMidiLearnHandler::timerCallback;
    void timerCallback (int timerID) override;
    void reloadGridAndChainerData() override {}
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    /** Sources 0..3 are the LFO / sample-and-hold units, 4..7 the macro knobs. */
    bool isModSourceBipolar (int source) const;

    bool isReadyToProcess() const noexcept { return readyToProcess.load (std::memory_order_acquire); }
    bool engineStartsNearBeat() const noexcept { return startNearBeat; }

    /** What the parameter listener last routed for each row; a stand-in for the
        data models until they take these values themselves. */
    float getRoutedValue (int index) const noexcept;

    juce::Value lfoRefreshValue;
    juce::Value modHoverValue;
    juce::String activeCcMap[PluginSettingState::numCcEntries];
    int chordCaptureTrack = -1;
    int pitchKeyTrack = -1;
    int stepChordSelections[5] { -1, -1, -1, -1, -1 };
    int storedTrackSelect = 0;
    int previewNote = -1;
    int previewChannel = -1;

private:
    void toggleLfoRefreshValue();

    double sampleRate = 1000.0;
    int preparationBlockSize = 0;
    int preparedBlockSize = 0;
    bool rePrepare = false;
    std::atomic<bool> readyToProcess { false };
    bool startNearBeat = false;
    std::array<std::atomic<float>, LvParamBase::numParams> routedValues {};
    std::array<int, 8> channelParamIndices { 7, 34, 61, 88, 115, 142, 169, 196 };
    std::array<float, 8> savedChannelValues {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lvqsx2AudioProcessor)
};
