#pragma once

#include "engine/LvQSX2_ChainerClockSet.h"
#include "engine/LvQSX2_CurveTables.h"
#include "engine/LvQSX2_GridTrackPlayer.h"
#include "engine/ModeEngine.h"

#include <array>
#include <memory>

class Qsx2GlobalData;
class Qsx2GridModeData;
class Qsx2GridModeChainerData;

/** Plays grid mode.

    Eight chainer clocks run locked to the host's song position; each
    chainer step names a block (and optionally a snapshot). Each of the 8
    grid tracks follows the chainer of its playing snapshot: when that
    chainer enters a new step, the track starts the named block, which then
    plays its steps in its direction with swing, humanize and each step's
    time shift; every step that is on, passes its probability and is not
    muted becomes a note through the pending note-off list.

    The chainer step now playing and the step now playing in each block are
    written to the models from the audio thread (setPlayStep and
    setBlockPlayStep); the processor's message-thread timer publishes them to
    the panels.

    Audio thread only after prepare; a block never allocates, locks or
    touches a string. */
class LvQSX2_GridEngine : public LvModeEngine
{
public:
    static constexpr int numTracks = 8;
    static constexpr int numChainers = LvQSX2_ChainerClockSet::numClocks;

    /** The models are only stored, so they may still be under construction. */
    LvQSX2_GridEngine (Qsx2GlobalData& globalData, Qsx2GridModeData& gridData, Qsx2GridModeChainerData& chainerData);
    ~LvQSX2_GridEngine() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** The block the chainer clocks render their ramps into, one channel per
        clock and at least the prepared maximum block size long. The main
        engine hands over its clockPhases after preparing. */
    void setClockPhases (juce::AudioBuffer<double>& phases) noexcept;

    void process (ModeEngineBlock& block) override;

    /** Starts from the top: the same as restartPositions for grid mode. */
    void reset() override;

    void restartPositions() override;
    void tempoChanged() override;

    int getChainerSlot (int chainer) const noexcept { return chainerSlot[(size_t) juce::jlimit (0, numChainers - 1, chainer)]; }
    int getChainerStart (int chainer) const noexcept { return chainerStart[(size_t) juce::jlimit (0, numChainers - 1, chainer)]; }
    int getChainerSpeed (int chainer) const noexcept { return chainerSpeed[(size_t) juce::jlimit (0, numChainers - 1, chainer)]; }

    LvQSX2_ChainerClockSet& getClocks() noexcept { return clocks; }
    LvQSX2_GridTrackPlayer& getTrack (int track) noexcept { return *tracks[(size_t) juce::jlimit (0, numTracks - 1, track)]; }

    const juce::dsp::ProcessSpec& getSpec() const noexcept { return spec; }

private:
    juce::SharedResourcePointer<LvQSX2_CurveTables> curves;
    LvQSX2_ChainerClockSet clocks;
    std::array<std::unique_ptr<LvQSX2_GridTrackPlayer>, numTracks> tracks;
    Qsx2GlobalData& globalData;

    std::array<int, numChainers> chainerStart;
    std::array<int, numChainers> chainerSlot;
    std::array<int, numChainers> chainerSpeed;

    juce::dsp::ProcessSpec spec { 44100.0, 0, 2 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridEngine)
};
