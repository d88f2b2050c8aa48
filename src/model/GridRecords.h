#pragma once

#include "model/Relaxed.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>

/** An int that is used as an index somewhere: every store is limited to
    [Lowest, Highest], so a value from a damaged state, a foreign preset or a
    stray write can never send the engine or a panel outside its arrays.
    Reads and writes are relaxed atomics, like Relaxed<int>. */
template <int Lowest, int Highest>
class ClampedInt
{
public:
    static_assert (Lowest <= Highest, "empty range");

    static constexpr int lowest = Lowest;
    static constexpr int highest = Highest;

    ClampedInt() noexcept : value (Lowest) {}
    explicit ClampedInt (int initial) noexcept : value (limit (initial)) {}
    ClampedInt (const ClampedInt& other) noexcept : value (other.load()) {}

    ClampedInt& operator= (const ClampedInt& other) noexcept
    {
        store (other.load());
        return *this;
    }

    ClampedInt& operator= (int newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    operator int() const noexcept { return load(); }

    int load() const noexcept { return value.load(); }
    void store (int newValue) noexcept { value.store (limit (newValue)); }

    static constexpr int limit (int v) noexcept { return v < Lowest ? Lowest : (v > Highest ? Highest : v); }

private:
    Relaxed<int> value;
};

//==============================================================================
/** One block of a grid snapshot: 8 steps with their direction and size.
    Step values are kept in the units the tree properties carry. */
struct GridStepGroup
{
    static constexpr int numSteps = 8;

    static constexpr int defaultDir = 0;
    static constexpr int defaultSize = 3;
    static constexpr float defaultVelocity = 100.0f;
    static constexpr float defaultGate = 50.0f;
    static constexpr float defaultPitch = 0.0f;
    static constexpr float defaultProbability = 100.0f;
    static constexpr float defaultShift = 0.0f;
    static constexpr int initialRoll = 1;

    /** What a missing or unreadable roll property stands for; a fresh record
        holds initialRoll until the tree has been read into it. */
    static constexpr int treeDefaultRoll = 0;

    GridStepGroup() noexcept
    {
        velocity.fill (defaultVelocity);
        gate.fill (defaultGate);
        pitch.fill (defaultPitch);
        probability.fill (defaultProbability);
        shift.fill (defaultShift);

        for (auto& r : roll)
            r = initialRoll;
    }

    /** 1..8: how many positions the block plays. */
    int getNumSteps() const noexcept { return size + 1; }

    ClampedInt<0, 3> dir { defaultDir };
    ClampedInt<0, 7> size { defaultSize };
    std::array<Relaxed<bool>, numSteps> stepOn {};
    std::array<Relaxed<float>, numSteps> velocity;
    std::array<Relaxed<float>, numSteps> gate;
    std::array<Relaxed<float>, numSteps> pitch;
    std::array<Relaxed<float>, numSteps> probability;
    std::array<Relaxed<float>, numSteps> shift;

    // 1 plays once like 0; 2..8 index the engine's seven roll gate factors.
    std::array<ClampedInt<0, 8>, numSteps> roll;
};

/** One snapshot of one grid track: the chainer that drives it and its 8 blocks. */
struct GridSnapshotRecord
{
    static constexpr int numBlocks = 8;

    ClampedInt<0, 7> masterChainer;
    std::array<GridStepGroup, numBlocks> blocks;
};

/** One grid track: its selected snapshot, link and on flags, its 8 snapshots
    and what the grid engine shows of it.

    The engine runs on the audio thread, where a juce::Value must not be set:
    it writes the step of a block with setBlockPlayStep, and the processor's
    message-thread timer moves changed steps into blockPlayStep, the Values
    the block panels listen to. */
struct GridTrackRecord
{
    static constexpr int numSnapshots = 8;
    static constexpr int numBlocks = GridSnapshotRecord::numBlocks;

    GridTrackRecord() = default;

    /** Audio thread: the step 0..7 now playing in a block, -1 for none. */
    void setBlockPlayStep (int block, int step) noexcept
    {
        blockPlayStepNow[(size_t) ClampedInt<0, numBlocks - 1>::limit (block)] = step;
    }

    int getBlockPlayStep (int block) const noexcept
    {
        return blockPlayStepNow[(size_t) ClampedInt<0, numBlocks - 1>::limit (block)];
    }

    /** Message thread: copies each block step that changed since the last call
        into its Value, whose listeners are then told as usual. */
    void publishDisplayValues()
    {
        for (size_t b = 0; b < (size_t) numBlocks; ++b)
        {
            const int now = blockPlayStepNow[b];

            if (now != blockPlayStepShown[b])
            {
                blockPlayStepShown[b] = now;
                blockPlayStep[b] = now;
            }
        }
    }

    ClampedInt<0, 7> snap;
    Relaxed<bool> snapLink { false };
    Relaxed<bool> trackOn { true };
    Relaxed<bool> playingShownSnap { true };
    ClampedInt<0, 7> playingBlockSize { 4 };
    std::array<GridSnapshotRecord, numSnapshots> snapshots;
    std::array<juce::Value, numBlocks> blockPlayStep;

private:
    std::array<ClampedInt<-1, 7>, numBlocks> blockPlayStepNow { ClampedInt<-1, 7> (-1), ClampedInt<-1, 7> (-1),
                                                                ClampedInt<-1, 7> (-1), ClampedInt<-1, 7> (-1),
                                                                ClampedInt<-1, 7> (-1), ClampedInt<-1, 7> (-1),
                                                                ClampedInt<-1, 7> (-1), ClampedInt<-1, 7> (-1) };

    // Starts equal to the engine's "none", so the Values stay empty until a
    // block has actually played.
    std::array<int, numBlocks> blockPlayStepShown { -1, -1, -1, -1, -1, -1, -1, -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridTrackRecord)
};

//==============================================================================
/** One snapshot of one block chainer: direction, size, speed and 128 chainer
    steps, each naming a block and optionally a snapshot to switch to. */
struct ChainerSnapshotRecord
{
    static constexpr int numSteps = 128;

    static constexpr int defaultDir = 0;
    static constexpr int defaultSize = 2;
    static constexpr int defaultSpeed = 2;
    static constexpr int defaultStepSnap = 0;

    /** A chainer step naming this block plays nothing (its "X" row). */
    static constexpr int noBlock = 8;

    /** The block a chainer step names when nothing else was stored. */
    static constexpr int defaultStepBlock (int step) noexcept { return step % 4; }

    ChainerSnapshotRecord() noexcept
    {
        for (int n = 0; n < numSteps; ++n)
            stepBlock[(size_t) n] = defaultStepBlock (n);
    }

    /** 2..128: the number of chainer steps the chainer cycles through.
        Never 1, so the ping-pong cycle 2 * length - 2 that the chainer clock
        takes a modulo of is at least 2. */
    int getLength() const noexcept { return size + 2; }

    ClampedInt<0, 5> dir { defaultDir };
    ClampedInt<0, 126> size { defaultSize };
    ClampedInt<0, 4> speed { defaultSpeed };
    // 0..7 block 1..8, noBlock for none.
    std::array<ClampedInt<0, noBlock>, numSteps> stepBlock;

    // 1..8 switch to that snapshot, 0 keeps the track's own.
    std::array<ClampedInt<0, 8>, numSteps> stepSnap;
};

/** One block chainer: its selected snapshot, its 8 snapshots and what the
    grid engine shows of it.

    As with the grid tracks, the engine's chainer clock writes the playing step
    with setPlayStep on the audio thread, and the processor's message-thread
    timer moves a changed step into playStep, the Value the chainer panels
    listen to. */
struct ChainerRecord
{
    static constexpr int numSnapshots = 8;

    ChainerRecord() = default;

    /** Audio thread: the chainer step 0..127 now playing. */
    void setPlayStep (int step) noexcept { playStepNow = step; }
    int getPlayStep() const noexcept { return playStepNow; }

    /** Message thread: copies a changed step into playStep. */
    void publishDisplayValues()
    {
        const int now = playStepNow;

        if (now != playStepShown)
        {
            playStepShown = now;
            playStep = now;
        }
    }

    ClampedInt<0, 7> snap;
    std::array<ChainerSnapshotRecord, numSnapshots> snapshots;
    juce::Value playStep;

    // Set by a speed change, cleared by the chainer clock when it takes the new speed.
    Relaxed<bool> speedChanged { false };

private:
    ClampedInt<-1, ChainerSnapshotRecord::numSteps - 1> playStepNow { -1 };
    int playStepShown = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainerRecord)
};
