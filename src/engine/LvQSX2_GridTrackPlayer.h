#pragma once

#include "engine/LvQSX2_GridBlockPlayer.h"
#include "engine/ModeEngine.h"

#include <array>
#include <memory>
#include <vector>

class Qsx2GlobalData;
class Qsx2GridModeData;
class Qsx2GridModeChainerData;

/** Plays one grid track: follows the chainer of its playing snapshot,
    starts the block that the chainer step names, and turns the block's steps
    into notes with their velocity, gate, pitch, probability and rolls.

    A roll plays a step several times within its length: the repeats follow
    the first note at whole sample positions, each one sample less than the
    roll's step length after the one before (a repeat starts one sample early
    and cuts the note before it one sample before that), and land where they
    fall whatever the host's block size, several in one block if need be.

    Audio thread only after prepare; the roll list and the phase buffer are
    sized there, so a block never allocates. */
class LvQSX2_GridTrackPlayer
{
public:
    static constexpr int numBlocks = 8;
    static constexpr int numChainers = 8;
    static constexpr int maxRolls = 8;

    /** A repeat of a rolled step still to be played. */
    struct PendingRoll
    {
        int length = 0;
        float velocity = 0.0f;
        int note = 0;

        /** For the first entry, the sample from the start of the current
            block at which it starts (at or beyond the block's end while it
            falls in a later block); for the others, samples after the repeat
            before it. */
        int delay = 0;
    };

    /** The chainer clocks' results for one block, indexed by chainer. */
    struct ChainerState
    {
        const std::array<int, numChainers>& slot;
        const std::array<int, numChainers>& start;
        const std::array<int, numChainers>& speed;
        const std::array<double, numChainers>& catchUp;
    };

    /** The models are only stored, so they may still be under construction. */
    LvQSX2_GridTrackPlayer (Qsx2GlobalData& globalData, Qsx2GridModeData& gridData,
                            Qsx2GridModeChainerData& chainerData, int index);

    void prepare (const juce::dsp::ProcessSpec& spec);

    /** The positions start again: repeats still waiting are dropped. */
    void restartPositions() noexcept;

    void setTempoChanged() noexcept;

    /** One host block, after the chainer clocks ran: beginBlock, every
        event in time order, endBlock. */
    void process (ModeEngineBlock& block, const ChainerState& chainers) noexcept;

    /** Moves the track's block on over the host block and finds the step
        that starts in it, without playing anything yet. */
    void beginBlock (const ModeEngineBlock& block, const ChainerState& chainers) noexcept;

    /** The sample of the next note this track plays in the host block
        (a roll repeat or the new step), or numSamples when none is left. */
    int nextEventSample (int numSamples) const noexcept;

    /** Plays the note nextEventSample named. The engine calls it for the
        8 tracks in time order, so that tracks sharing a channel and a note
        meet in the note-off list as they would in any block size. */
    void playNextEvent (ModeEngineBlock& block) noexcept;

    /** Closes the host block. */
    void endBlock (int numSamples) noexcept;

    int getIndex() const noexcept { return index; }
    int getCurrentBlock() const noexcept { return currentBlock; }
    int getNumPendingRolls() const noexcept { return numRolls; }
    const PendingRoll& getPendingRoll (int i) const noexcept { return rolls[(size_t) ((rollHead + i) % maxRolls)]; }
    LvQSX2_GridBlockPlayer& getBlock (int block) noexcept { return *blocks[(size_t) juce::jlimit (0, numBlocks - 1, block)]; }

private:
    void publishBlockStopped (int block) noexcept;
    void playStep (ModeEngineBlock& block, int snapshot, int stepIndex, int stepSample, double samplesPerStep) noexcept;
    void playRoll (ModeEngineBlock& block) noexcept;
    void clearRolls() noexcept { rollHead = numRolls = 0; }

    const int index;
    Qsx2GlobalData& globalData;
    Qsx2GridModeData& gridData;
    Qsx2GridModeChainerData& chainerData;

    int currentBlock = -1;
    std::array<std::unique_ptr<LvQSX2_GridBlockPlayer>, numBlocks> blocks;
    std::vector<double> phaseBuffer;
    juce::Random random;

    /** The step found by beginBlock, waiting for its turn. */
    struct PendingStep
    {
        bool pending = false;
        int snapshot = 0;
        int step = 0;
        int sample = 0;
        double samplesPerStep = 0.0;
    };

    PendingStep pendingStep;

    std::array<PendingRoll, maxRolls> rolls {};
    int rollHead = 0;
    int numRolls = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridTrackPlayer)
};
