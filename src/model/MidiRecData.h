#pragma once

#include "model/MidiFxDataModelBase.h"
#include "model/Relaxed.h"

#include <array>
#include <atomic>

/** The recorders' settings and the flags through which the recording panel
    and the nine recorders (0 all tracks, 1 to 8 one track each) talk.

    The panel writes and reads the flags on the message thread while the
    recorders change them on the audio thread. They are sequentially
    consistent atomics: a recorder publishes its finished take before it
    sets `takeReady`, and the panel that sees `takeReady` may then take it. */
class MidiRecData : public MidiFxDataModelBase
{
public:
    static constexpr int numRecorders = 9;
    static constexpr int maxRecordLength = 128;

    MidiRecData();

    void initParamKeys() override;
    void setParam (const juce::String& id, float value) override;

    /** "recleng": bars per take, 0 to 128; the recorders read 0 as 128. */
    Relaxed<int> recordLength { 0 };

    std::array<std::atomic<bool>, numRecorders> recordArmed;
    std::array<std::atomic<bool>, numRecorders> takeReady;
    std::array<std::atomic<bool>, numRecorders> takeActive;

    // Set whenever recorder 0's take starts or stops; the panel clears it.
    std::atomic<bool> takeStateChanged { false };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRecData)
};
