/*
 * Turns the chainer's slot and start into notes for one grid track. beginBlock picks the snapshot
 * and block, runs that block's player and leaves at most one pending step; nextEventSample and
 * playNextEvent then play that step and the queued repeats of earlier ones in time order, and
 * endBlock carries the remaining repeats into the next host block. The calls must come in that
 * order, and sample positions count from the start of the host block. Repeats wait in a ring in
 * which only the head's delay counts from the block start; each later one counts from the repeat
 * before it.
 */
#include "engine/LvQSX2_GridTrackPlayer.h"
#include "engine/EngineSeeds.h"

#include "engine/PendingNoteOffList.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"

#include <cmath>

namespace
{
// Gate factor of roll 2..8: each repeat gets its share of the step.
constexpr std::array<float, 7> rollGateFactor { 0.5f, 0.3333f, 0.25f, 0.2f, 0.16666f, 0.1428f, 0.125f };

// What the block panels show for a block that is not playing.
constexpr int stoppedBlockSize = 4;

constexpr double maxProbabilityDraw = 0.9999999;

// Long enough for any gate, short enough that adding a block position cannot overflow.
constexpr double maxNoteLength = 1 << 30;

/** A model value as a whole number, truncated toward zero; NaN counts as 0. */
int wholeNumber (float value) noexcept
{
    // The limit keeps the cast defined and lets two results be added without overflow.
    return std::isfinite (value) ? (int) juce::jlimit (-1.0e6f, 1.0e6f, value) : 0;
}
} // namespace

LvQSX2_GridTrackPlayer::LvQSX2_GridTrackPlayer (Qsx2GlobalData& global, Qsx2GridModeData& grid,
                                                Qsx2GridModeChainerData& chainers, int trackIndex) :
    index (juce::jlimit (0, Qsx2GridModeData::numTracks - 1, trackIndex)),
    globalData (global),
    gridData (grid),
    chainerData (chainers)
{
    for (int b = 0; b < numBlocks; ++b)
        blocks[(size_t) b] = std::make_unique<LvQSX2_GridBlockPlayer> (global, b);
}

void LvQSX2_GridTrackPlayer::prepare (const juce::dsp::ProcessSpec& spec)
{
    // At least one sample, so that the block players get a real buffer even for a maximum block
    // size of 0. The buffer is sized before its address is handed out, since a later resize could
    // move it.
    const auto length = (int) juce::jmax ((juce::uint32) 1, spec.maximumBlockSize);
    phaseBuffer.assign ((size_t) length, 0.0);

    for (auto& player : blocks)
        player->prepare (spec, phaseBuffer.data(), length);

    // No block plays until the chainer reports a start.
    currentBlock = -1;
    EngineSeeds::seed (random);
    clearRolls();
}

// Only the queued repeats are dropped; currentBlock stays and is replaced at the next chainer
// start.
void LvQSX2_GridTrackPlayer::restartPositions() noexcept
{
    clearRolls();
}

void LvQSX2_GridTrackPlayer::setTempoChanged() noexcept
{
    for (auto& player : blocks)
        player->setTempoChanged();
}

void LvQSX2_GridTrackPlayer::publishBlockStopped (int block) noexcept
{
    auto& track = gridData.tracks[(size_t) index];

    // audio thread writes, the processor's display timer publishes
    track.setBlockPlayStep (block, -1);
    track.playingShownSnap = true;
    track.playingBlockSize = stoppedBlockSize;
}

void LvQSX2_GridTrackPlayer::process (ModeEngineBlock& block, const ChainerState& chainers) noexcept
{
    beginBlock (block, chainers);

    while (nextEventSample (block.numSamples) < block.numSamples)
        playNextEvent (block);

    endBlock (block.numSamples);
}

void LvQSX2_GridTrackPlayer::beginBlock (const ModeEngineBlock& block, const ChainerState& chainers) noexcept
{
    pendingStep.pending = false;
    const auto n = block.numSamples;

    if (n <= 0)
        return;

    auto& track = gridData.tracks[(size_t) index];
    int snapshot = track.snapLink.load() ? gridData.tracks[0].snap.load() : track.snap.load();
    auto shown = true;

    const int chainerIndex = track.snapshots[(size_t) snapshot].masterChainer;
    const auto e = (size_t) chainerIndex;
    // The slot is -1 until the chainer has entered a step, so it is limited before it serves as an
    // index.
    const auto slot = (size_t) juce::jlimit (0, ChainerSnapshotRecord::numSteps - 1, chainers.slot[e]);
    const auto start = chainers.start[e];

    const auto& chainer = chainerData.chainers[e];
    const auto& chainerSnapshot = chainer.snapshots[(size_t) chainer.snap.load()];
    const int blockToPlay = chainerSnapshot.stepBlock[slot];
    const int switchSnapshot = chainerSnapshot.stepSnap[slot];

    // Snapshots are numbered from 1 in the chainer step, and 0 keeps the track's own: 3 plays
    // snapshot 2. The chainer was already taken from the track's own snapshot, so this switch does
    // not change which chainer the track follows.
    if (switchSnapshot >= 1)
    {
        shown = snapshot == switchSnapshot - 1;
        snapshot = switchSnapshot - 1;
    }

    const auto& blocksOfSnapshot = track.snapshots[(size_t) snapshot].blocks;

    if (start >= 0)
    {
        if (juce::isPositiveAndBelow (currentBlock, numBlocks))
            publishBlockStopped (currentBlock);

        // A chainer step on "X" stops the block before it and plays nothing.
        currentBlock = blockToPlay;

        // Repeats already queued still sound, as nothing here clears them.
        if (! juce::isPositiveAndBelow (currentBlock, numBlocks))
            return;

        auto& player = *blocks[(size_t) currentBlock];
        player.restart();

        // Has to follow restart, which puts the ramp back to 0. The catch-up is scaled by the
        // block's size because larger blocks run faster: 0.25 into a block of size 7, with factor
        // 2, sets the ramp to 0.5.
        if (const auto catchUp = chainers.catchUp[e]; catchUp >= 0.0)
            player.setPhase (catchUp * LvQSX2_GridBlockPlayer::getSizeFactor (blocksOfSnapshot[(size_t) currentBlock].size));
    }

    if (! juce::isPositiveAndBelow (currentBlock, numBlocks))
        return;

    // A block that starts at sample 200 of 512 plays only the 312 samples from there, and a step
    // it finds at its sample 10 is pending at 210.
    const auto offset = juce::jmax (start, 0);
    const auto& group = blocksOfSnapshot[(size_t) currentBlock];
    const auto result = blocks[(size_t) currentBlock]->step (group, index, chainers.speed[e], n - offset);

    if (result.changed)
    {
        // audio thread writes, the processor's display timer publishes
        track.setBlockPlayStep (currentBlock, result.step);
        track.playingShownSnap = shown;
        track.playingBlockSize = group.size.load();

        pendingStep = { true, snapshot, result.step, offset + result.sample, result.samplesPerStep };
    }
}

int LvQSX2_GridTrackPlayer::nextEventSample (int numSamples) const noexcept
{
    // Repeats of the step before sound up to the new step, never past it.
    const auto limit = pendingStep.pending ? pendingStep.sample : numSamples;

    // The comparison is strict, so a repeat due on the very sample of the new step is not played;
    // the step then clears it.
    if (numRolls > 0 && rolls[(size_t) rollHead].delay < limit)
        return juce::jmax (0, rolls[(size_t) rollHead].delay);

    return pendingStep.pending ? pendingStep.sample : numSamples;
}

void LvQSX2_GridTrackPlayer::playNextEvent (ModeEngineBlock& block) noexcept
{
    // Must be the same limit as in nextEventSample, or the event played would not be the one whose
    // sample was reported.
    const auto limit = pendingStep.pending ? pendingStep.sample : block.numSamples;

    if (numRolls > 0 && rolls[(size_t) rollHead].delay < limit)
    {
        playRoll (block);
        return;
    }

    if (pendingStep.pending)
    {
        // The step is used up before it plays, so that the event loop moves on. Old repeats go
        // even if the new step turns out to be silent.
        pendingStep.pending = false;
        clearRolls();
        playStep (block, pendingStep.snapshot, pendingStep.step, pendingStep.sample, pendingStep.samplesPerStep);
    }
}

void LvQSX2_GridTrackPlayer::endBlock (int numSamples) noexcept
{
    pendingStep.pending = false;

    // Moving the head moves the whole queue, as the later delays are relative to it.
    if (numRolls > 0)
        rolls[(size_t) rollHead].delay -= numSamples;
}

void LvQSX2_GridTrackPlayer::playStep (ModeEngineBlock& block, int snapshot, int stepIndex, int stepSample,
                                       double samplesPerStep) noexcept
{
    const auto n = block.numSamples;
    const auto t = (size_t) index;
    const auto s = (size_t) juce::jlimit (0, GridStepGroup::numSteps - 1, stepIndex);
    auto& track = gridData.tracks[t];
    const auto& group = track.snapshots[(size_t) snapshot].blocks[(size_t) currentBlock];

    auto velocity = group.velocity[s].load();

    // Maps 1..127 to 2/128..1.0 and leaves 0 alone, so that a step with velocity 0 stays silent.
    if (velocity > 0.0f)
        velocity = (velocity + 1.0f) / 128.0f;

    const auto soloTrack = globalData.soloTrack.load();
    const auto muted = globalData.mute[t].load() || (soloTrack >= 0 && soloTrack != index);

    auto rollCount = (int) group.roll[s];

    if (rollCount == 1)
        rollCount = 0;

    // A roll of 1 has become 0 above, so the index starts at roll 2. With roll 4, gate 50 and 6000
    // samples per step, the length is 0.5 * 0.25 * 6000 = 750 samples.
    const auto gateFactor = rollCount == 0 ? 1.0 : (double) rollGateFactor[(size_t) (rollCount - 2)];

    auto on = group.stepOn[s].load();
    const auto gate = (double) group.gate[s].load();
    const auto rawLength = gate * 0.01 * gateFactor * samplesPerStep;
    const auto length = std::isfinite (rawLength) ? (int) juce::jlimit (0.0, maxNoteLength, rawLength) : 0;

    const auto note = wholeNumber (globalData.trackNote[t].value.load()) + wholeNumber (group.pitch[s].load());

    // A note outside 0..127 is left out, not moved to the nearest valid one: 120 plus a pitch of
    // 12 is silent.
    if (! juce::isPositiveAndBelow (note, 128))
        on = false;

    // The trigger position and the step's sample are both counted from the
    // start of this host block: a step before the last trigger event of the
    // block sounds, one from it on waits for the gate.
    const auto triggerPosition = globalData.midiTrigNote.load();

    // Only this step is silenced and the panel shown as stopped; currentBlock stays, so the block
    // keeps moving through its positions.
    if (globalData.midiTrigOn.load() && globalData.midiTrigGate.load() == 0
        && (triggerPosition < 0 || stepSample >= triggerPosition))
    {
        on = false;
        publishBlockStopped (currentBlock);
    }
    else
    {
        const auto probability = (double) group.probability[s].load() * 0.01;

        // A probability of 0 never passes, as no draw is below 0, and 100 % passes without using
        // up a random number.
        if (on && probability < 1.0)
            on = probability > juce::jmin ((double) random.nextFloat(), maxProbabilityDraw);
    }

    // A note-on with velocity byte 0 would end the note instead; such a step stays silent.
    const auto audible = PendingNoteOffList::velocityToByte (velocity) > 0;

    if (! (track.trackOn.load() && on && ! muted && length > 0 && audible))
        return;

    auto position = juce::jlimit (0, n - 1, stepSample);

    // Global mute holds back the note but not the queueing below, so repeats still waiting when it
    // is lifted do sound.
    if (! block.globalMute)
        block.noteOffs.addNote (block.out, block.recorderBuffer, note, position + length, velocity,
                                globalData.channel[t].load(), index, position, n, false, false);

    if (rollCount > 0)
    {
        clearRolls();
        const auto stepLength = (int) std::floor (gateFactor * samplesPerStep);
        // One sample short of the repeat's share, so that rounding does not push the last repeat
        // onto the next step, where it would be dropped. Roll 4 over 6000 samples gives 1499, with
        // repeats at 1499, 2998 and 4497 after the first note.
        const auto interval = juce::jmax (stepLength - 1, 1);

        for (int r = 0; r < rollCount - 1; ++r)
            rolls[(size_t) r] = { length, velocity, note, r == 0 ? position + interval : interval };

        // The first note has already been played, so a roll of 4 queues three repeats.
        numRolls = rollCount - 1;
    }
}

void LvQSX2_GridTrackPlayer::playRoll (ModeEngineBlock& block) noexcept
{
    const auto n = block.numSamples;
    const auto head = rolls[(size_t) rollHead];
    auto at = juce::jlimit (0, n - 1, head.delay);

    if (! block.globalMute)
        block.noteOffs.addNote (block.out, block.recorderBuffer, head.note, at + head.length, head.velocity,
                                globalData.channel[(size_t) index].load(), index, at, n, false, false);

    // The next delay was relative until now and becomes a position in this block: a repeat played
    // at 300 with 1499 to the next puts that one at 1799, which endBlock turns into 1287 after 512
    // samples.
    rollHead = (rollHead + 1) % maxRolls;
    --numRolls;

    // The next repeat counts from where this one actually started.
    if (numRolls > 0)
        rolls[(size_t) rollHead].delay += at;
}
