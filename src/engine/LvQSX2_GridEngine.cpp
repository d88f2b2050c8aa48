/*
 * Runs a host block of grid mode in a fixed order: the clocks report where each chainer stands,
 * each track works out from that whether one of its steps begins, and the events of all tracks are
 * then played one by one, earliest first. The chainer arrays carry the clocks' results to the
 * tracks, so the clocks must run before any beginBlock, and endBlock only after the last event.
 */
#include "engine/LvQSX2_GridEngine.h"

#include "engine/LvQSX2_KeyMapDispatcher.h"
#include "model/Qsx2GlobalData.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"

namespace
{
constexpr int initialChainerSpeed = 2;
}

LvQSX2_GridEngine::LvQSX2_GridEngine (Qsx2GlobalData& global, Qsx2GridModeData& grid, Qsx2GridModeChainerData& chainers) :
    clocks (global, chainers),
    globalData (global)
{
    for (int t = 0; t < numTracks; ++t)
        tracks[(size_t) t] = std::make_unique<LvQSX2_GridTrackPlayer> (global, grid, chainers, t);

    chainerStart.fill (-1);
    chainerSlot.fill (-1);
    chainerSpeed.fill (initialChainerSpeed);
}

LvQSX2_GridEngine::~LvQSX2_GridEngine() = default;

void LvQSX2_GridEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    clocks.prepare (spec);

    for (auto& track : tracks)
        track->prepare (spec);

    restartPositions();
}

void LvQSX2_GridEngine::setClockPhases (juce::AudioBuffer<double>& phases) noexcept
{
    clocks.setAudioBlock (juce::dsp::AudioBlock<double> (phases));
}

void LvQSX2_GridEngine::reset()
{
    restartPositions();
}

// chainerSpeed keeps its values, and a track's current block is not stopped here: it starts over
// when its chainer next reports a start.
void LvQSX2_GridEngine::restartPositions()
{
    chainerStart.fill (-1);
    chainerSlot.fill (-1);
    clocks.reset();

    for (auto& track : tracks)
        track->restartPositions();
}

void LvQSX2_GridEngine::tempoChanged()
{
    clocks.setTempoChanged();

    for (auto& track : tracks)
        track->setTempoChanged();
}

void LvQSX2_GridEngine::process (ModeEngineBlock& block)
{
    // Comes before the length check, so that an empty block still delivers its notes.
    block.keyMap.handleGridNotes (block.incomingNotes, block.parameterChanges);

    if (block.numSamples <= 0)
        return;

    // A start counts for one host block only: 0 or more makes the tracks on that chainer restart
    // their block.
    chainerStart.fill (-1);
    globalData.chainerCatchUp.fill (-1.0);

    clocks.process (chainerSlot, chainerStart, chainerSpeed, block.ppq, block.loopWrapArmed, block.numSamples);

    const LvQSX2_GridTrackPlayer::ChainerState state { chainerSlot, chainerStart, chainerSpeed, globalData.chainerCatchUp };

    for (auto& track : tracks)
        track->beginBlock (block, state);

    // The notes of all tracks go to the note-off list in time order (the
    // lower track first at the same sample), so that tracks sharing a
    // channel and a note meet there alike whatever the host's block size.
    const auto n = block.numSamples;

    for (;;)
    {
        LvQSX2_GridTrackPlayer* first = nullptr;
        auto earliest = n;

        for (auto& track : tracks)
        {
            // A track with nothing left returns n, which is never below earliest, so the loop ends
            // once all do.
            if (const auto sample = track->nextEventSample (n); sample < earliest)
            {
                earliest = sample;
                first = track.get();
            }
        }

        if (first == nullptr)
            break;

        first->playNextEvent (block);
    }

    for (auto& track : tracks)
        track->endBlock (n);
}
