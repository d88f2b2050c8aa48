#pragma once

#include "model/LvDataModelBase.h"

#include <array>

/** A note or note-off of the host that gates the grid while MIDI trigger is on. */
struct MidiTrigEvent
{
    int samplePosition = 0;
    int onOff = 0;
    int kind = 0;
};

/** What both modes share: swing and humanize with their modulation, the MIDI
    trigger settings, the main mode, mute, thru and host sync, the per-track
    settings of the grid tracks that the engine needs outside the grid model,
    and the transport values the main engine keeps here. */
class Qsx2GlobalData : public LvDataModelBase
{
public:
    static constexpr int numTracks = 8;
    static constexpr int maxMidiTrigEvents = 512;

    struct ModulatedNote
    {
        Relaxed<float> value;
        ModTargetRecord mod;
    };

    Qsx2GlobalData();

    void initParamKeys() override;
    bool handleParam (const juce::String& id, float value) override;
    void setParam (const juce::String& id, float value) override;
    void updateGlobalModFlags (int target) override;
    void updateSoloTrack();

    /** Audio thread only: queues a trigger event for this block; full lists drop the event. */
    void addMidiTrigEvent (int samplePosition, int onOff, int kind) noexcept;
    void clearMidiTrigEvents() noexcept { numMidiTrigEvents = 0; }

    Relaxed<double> lastHostPpq { -1.0 };
    Relaxed<double> bpm { 60.0 };
    Relaxed<double> beatFactor { 1.0 / 60.0 };
    Relaxed<bool> playing { false };
    Relaxed<int> mainMode { 0 };
    Relaxed<bool> globalMute { false };
    Relaxed<bool> midiThru { false };
    Relaxed<bool> trigCancel { false };
    Relaxed<bool> hostSync { true };
    Relaxed<double> swing { 0.0 };
    ModTargetRecord swingMod;
    Relaxed<double> humanize { 0.0 };
    ModTargetRecord humanizeMod;
    std::array<ModulatedNote, numTracks> trackNote;
    Relaxed<bool> midiTrigOn { false };
    Relaxed<int> midiTrigMode { 0 };
    Relaxed<int> midiTrigGate { 0 };
    Relaxed<int> midiTrigNote { -1 };

    // Filled and consumed on the audio thread within one block.
    std::array<MidiTrigEvent, maxMidiTrigEvents> midiTrigEvents {};
    int numMidiTrigEvents = 0;
    std::array<double, numTracks> chainerCatchUp;

    std::array<Relaxed<bool>, numTracks> swingOn;
    std::array<Relaxed<bool>, numTracks> humanizeOn;
    std::array<Relaxed<int>, numTracks> channel;
    std::array<Relaxed<bool>, numTracks> solo;
    std::array<Relaxed<bool>, numTracks> mute;
    Relaxed<int> soloTrack { -1 };
    bool midiPortSet = false;
    juce::String midiPortName;
    Relaxed<bool> chLock { false };
    juce::HashMap<juce::String, int> keyCases;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Qsx2GlobalData)
};
