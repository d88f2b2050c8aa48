/*
 * Turns the host's transport into a run or stop decision once per block, then passes a single
 * ModeEngineBlock to the engine selected by the main mode. That engine works on the output and the
 * recorder buffer, pending note-offs follow, and the recorders read both buffers last, so this
 * order has to stay. A block that does not run goes to runStopped instead, which releases notes
 * and lets the recorders run out. The last host position, tempo and playing state live in the
 * shared global model, where the engines can read them. prepare has to come before the first
 * block.
 */
#include "engine/LvQSX2_MainEngine.h"

#include "model/MidiRecData.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/Qsx2GlobalData.h"

#include <cmath>

namespace
{
constexpr double noPosition = -1.0;
constexpr double jumpThresholdBeats = 1.0;
constexpr double nearBeatFraction = 0.09;
constexpr double loopEndMarginBeats = 0.05;
constexpr int recorderTailSamples = 1024;
constexpr int midiTrigNoteKind = 48;
} // namespace

LvQSX2_MainEngine::LvQSX2_MainEngine (const Models& m)
    : gridEngine (m.global, m.grid, m.chainers),
      euclidEngine (m.global, m.euclid, m.lfoSah, m.macros, m.scale),
      noteOffs (&m.global),
      keyMap (m.global, m.grid, m.chainers, m.euclid, m.keyMaps),
      models (m),
      modeEngines { &gridEngine, &euclidEngine }
{
    for (int i = 0; i < numRecorders; ++i)
        recorders[(size_t) i].setIndex (i, &m.recording);
}

LvQSX2_MainEngine::~LvQSX2_MainEngine() = default;

void LvQSX2_MainEngine::setModeEngine (int mode, LvModeEngine* engine) noexcept
{
    // The array holds plain pointers and owns nothing, so a replacement must outlive its use here.
    // Null brings back the built-in engine, and a mode other than 0 or 1 is ignored.
    if (juce::isPositiveAndBelow (mode, (int) modeEngines.size()))
        modeEngines[(size_t) mode] = engine != nullptr ? engine
                                                       : (mode == 0 ? static_cast<LvModeEngine*> (&gridEngine)
                                                                    : static_cast<LvModeEngine*> (&euclidEngine));
}

void LvQSX2_MainEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    const auto maxBlock = (int) spec.maximumBlockSize;

    clockPhases.setSize (numChainerClocks, juce::jmax (1, maxBlock), false, true, false);
    clockPhases.clear();

    // Room for a busy block in both MIDI buffers: every track with chords,
    // rolls and their note-offs.
    recorderBuffer.ensureSize ((size_t) juce::jmax (4096, maxBlock) * 4);
    noteOffs.prepare (PendingNoteOffList::defaultCapacity);

    for (auto* engine : modeEngines)
        engine->prepare (spec);

    // Passed on only after the sizing above, because setSize may move the buffer's memory.
    gridEngine.setClockPhases (clockPhases);

    for (auto& recorder : recorders)
        recorder.prepare (spec);
}

void LvQSX2_MainEngine::restartGridPositions()
{
    modeEngines[0]->restartPositions();
}

void LvQSX2_MainEngine::reset()
{
    restartGridPositions();
    modeEngines[1]->reset();

    // A take's clock and tempo event follow the tempo the engine runs at,
    // which the recorders have not been told while the host stays at it.
    for (auto& recorder : recorders)
    {
        recorder.setTempo (models.global.bpm);
        recorder.startTake();
    }

    stoppedSinceLastPlay = false;
    // With no previous position, the next block cannot be mistaken for a jump.
    models.global.lastHostPpq = noPosition;
}

void LvQSX2_MainEngine::attachStepModeTrees (const juce::ValueTree&)
{
    // The Euclidean track units look for "trk<N>steptree" children, which the
    // step-mode node never has, so no unit keeps a reference.
}

void LvQSX2_MainEngine::processMidi (const juce::MidiBuffer& incomingNotes,
                                     juce::MidiBuffer& out,
                                     const juce::Optional<juce::AudioPlayHead::PositionInfo>& position,
                                     std::vector<IndexValuePair>& parameterChanges,
                                     int numSamples)
{
    auto& global = models.global;
    const auto n = numSamples;
    double ppq = noPosition;
    bool looping = false;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    bool jumped = false;
    bool running = false;

    // A host that plays without reporting a song position is treated as stopped.
    if (position.hasValue() && position->getIsPlaying() && position->getPpqPosition().hasValue())
    {
        ppq = *position->getPpqPosition();
        looping = position->getIsLooping();

        if (const auto loop = position->getLoopPoints())
        {
            loopStart = loop->ppqStart;
            loopEnd = loop->ppqEnd;
        }

        const double previous = global.lastHostPpq;
        global.lastHostPpq = ppq;

        // Playback outside the loop points is handled as unlooped, so it cannot arm a wrap.
        if (looping && (ppq < loopStart || ppq > loopEnd))
        {
            looping = false;
            loopEnd = 0.0;
        }

        // Moving from 4.0 to 5.5 is a jump in either direction, and so is the wrap of a loop
        // longer than a beat.
        if (previous != noPosition && std::abs (previous - ppq) > jumpThresholdBeats)
        {
            restartGridPositions();
            jumped = true;
        }

        if (const auto tempo = position->getBpm(); tempo.hasValue() && *tempo != global.bpm)
        {
            global.bpm = *tempo;
            // Both values are stored before the engines are told, so that tempoChanged can read
            // the new ones. The floor of 10 keeps a zero tempo from dividing by zero.
            global.beatFactor = 1.0 / juce::jmax (*tempo, 10.0);

            for (auto* engine : modeEngines)
                engine->tempoChanged();

            for (auto& recorder : recorders)
                recorder.setTempo (*tempo);
        }

        // A negative position, as in a count-in, leaves running false and the block is handled as
        // stopped.
        if (ppq >= 0.0)
        {
            // With startNearBeat set, the start waits for a block that begins in the first 0.09 of
            // a beat: 3.05 starts, 3.5 keeps waiting. After that, started holds until runStopped
            // clears it.
            if (! startNearBeat || started)
            {
                running = true;
            }
            else if (ppq - std::floor (ppq) < nearBeatFraction)
            {
                running = true;
                started = true;
            }

            if (running && stoppedSinceLastPlay)
            {
                reset();
                // reset has just wiped the position, and the modulators need it back before they
                // resync.
                global.lastHostPpq = ppq;
                modeEngines[1]->resyncModulators();
                jumped = true;
            }
        }
    }

    global.playing = running;
    models.euclid.transportRunning = running;

    if (! running)
    {
        runStopped (out, n);
        return;
    }

    playedSinceStop = true;
    stopCountdown = recorderTailSamples;

    if (looping)
    {
        // At 48 kHz and 120 bpm a beat is 24000 samples, so 480 samples add 0.02. With the loop
        // end at 8, a block at 7.94 ends at 7.96 and arms the wrap, being 0.04 short.
        const auto samplesPerBeat = spec.sampleRate / (juce::jmax ((double) global.bpm, 10.0) / 60.0);
        const auto end = ppq + n / samplesPerBeat;

        if (loopEnd - end < loopEndMarginBeats)
            loopWrapArmed = true;

        // An armed wrap fires once the position is near the loop start or has failed to advance.
        // This also catches loops the jump test misses: in a loop from 4 to 5, going from 4.98 to
        // 4.0 is less than a beat.
        if (loopWrapArmed && (ppq == loopStart || ppq - loopStart < 0.5 || lastLoopPosition >= ppq))
        {
            restartGridPositions();
            modeEngines[1]->reset();
            modeEngines[1]->resyncModulators();
            loopWrapArmed = false;
        }

        lastLoopPosition = ppq;
    }

    global.midiTrigNote = -1;

    if (global.midiTrigOn && global.midiTrigMode >= 0)
    {
        const auto mode = (int) global.midiTrigMode;
        // The gate carries over from the previous block. Mode 0 flips it on each note-on, so on,
        // off, on from 0 ends at 0; mode 1 follows the last event.
        int gate = global.midiTrigGate;

        for (int i = 0; i < global.numMidiTrigEvents; ++i)
        {
            const auto& event = global.midiTrigEvents[(size_t) i];

            if (event.kind != midiTrigNoteKind)
                continue;

            global.midiTrigNote = event.samplePosition;

            if (mode == 0)
            {
                if (event.onOff == 1)
                    gate = gate != 0 ? 0 : 1;
            }
            else if (mode == 1)
            {
                gate = event.onOff != 0 ? 1 : 0;
            }
        }

        global.midiTrigGate = gate;
    }
    else
    {
        global.midiTrigGate = 0;
    }

    recorderBuffer.clear();

    const auto mode = (int) global.mainMode;

    // Any other main mode generates nothing, yet the note-offs and recorders below still run.
    if (juce::isPositiveAndBelow (mode, (int) modeEngines.size()))
    {
        ModeEngineBlock block { incomingNotes, out, recorderBuffer, noteOffs, keyMap, parameterChanges,
                                ppq, jumped, loopWrapArmed, global.globalMute, n };
        modeEngines[(size_t) mode]->process (block);
    }

    // Has to precede the recorders, so that note-offs added here fall into the same block's take.
    noteOffs.advance (out, recorderBuffer, n);

    if (recorders[0].running)
    {
        // The track recorders end their takes with recorder 0's, and before
        // it: the panel takes recorder 0's disarm as the sign that all are out.
        const auto finishing = ! recorders[0].capturing;

        for (int i = 1; i < numRecorders; ++i)
        {
            if (finishing)
                recorders[(size_t) i].finishTake();
            else
                recorders[(size_t) i].record (recorderBuffer, ppq, n);
        }

        recorders[0].record (out, ppq, n);
    }
}

void LvQSX2_MainEngine::runStopped (juce::MidiBuffer& out, int n)
{
    auto& global = models.global;
    stoppedSinceLastPlay = true;
    started = false;
    global.midiTrigGate = 0;

    // An empty block has no sample to place a note-off on and does not shorten the tail.
    if (n > 0)
    {
        noteOffs.releaseAll (out, n);

        if (playedSinceStop)
        {
            recorders[0].stopTake (out, n);

            for (int i = 1; i < numRecorders; ++i)
                recorders[(size_t) i].stopTake ({}, n);

            stopCountdown -= n;

            // The tail must be exceeded, not just reached: with 512-sample blocks the count goes
            // 1024, 512, 0, -512, and the takes finish in the third stopped block.
            if (stopCountdown < 0)
            {
                // Counts down so that recorder 0 finishes last, as it does while playing.
                for (int i = numRecorders; --i >= 0;)
                    recorders[(size_t) i].finishTake();

                playedSinceStop = false;
            }
        }
    }

    auto& recording = models.recording;

    for (int i = 0; i < numRecorders; ++i)
    {
        // The exchange stands before the index test so that every recorder's flag is cleared,
        // while only recorder 0's reports a change.
        if (recording.takeActive[(size_t) i].exchange (false) && i == 0)
            recording.takeStateChanged = true;
    }
}
