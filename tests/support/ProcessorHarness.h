/*
 * Drives the plugin processor as a host would and records the MIDI it returns, with a play head
 * and a note pattern that the test controls. The harness lends its play head to the processor,
 * then feeds it one block at a time. After each block it files the MIDI under a running sample
 * count and moves the musical position on for the next one. The pattern engine keeps its own
 * sample clock, so its notes follow processed samples and restarts, not the play head.
 */
#pragma once

#include "engine/PendingNoteOffList.h"
#include "plugin/PluginProcessor.h"
#include "support/NotePairing.h"

#include <vector>

/** A play head whose position the test sets. */
struct TestPlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! present)
            return {};

        return info;
    }

    PositionInfo info;
    bool present = true;
};

/** A mode engine that plays a fixed pattern through the note-off list, so the
    main engine's transport handling can be watched with real notes: each of
    `tracks` tracks plays its note every `interval` samples for `length` samples. */
struct PatternModeEngine : public LvModeEngine
{
    void prepare (const juce::dsp::ProcessSpec&) override {}

    void process (ModeEngineBlock& block) override
    {
        for (int track = 0; track < tracks; ++track)
        {
            for (int position = 0; position < block.numSamples; ++position)
            {
                /* Stagger makes later tracks play earlier: with interval 4800 and stagger 100,
                   track 1 first plays at sample 4700, while track 0 plays at 0. */
                const auto time = clock + position + track * stagger;

                if (time % interval != 0)
                    continue;

                auto at = position;
                /* The end is counted from this block's start and may lie beyond it: position 0
                   with length 2400 ends well after a 512-sample block. */
                block.noteOffs.addNote (block.out, block.recorderBuffer, firstNote + (sharedNote ? 0 : track),
                                        position + length, velocity, sharedChannel ? 1 : track + 1, track,
                                        at, block.numSamples, false, false);
            }
        }

        /* Added again in each block, but only while there is room, so the push never reallocates;
           changes that don't fit are dropped. */
        for (const auto& change : changesPerBlock)
            if (block.parameterChanges.size() < block.parameterChanges.capacity())
                block.parameterChanges.push_back (change);

        clock += block.numSamples;
        ++processed;
    }

    void restartPositions() override
    {
        clock = 0;
        ++restarts;
    }

    int tracks = 1;
    int interval = 4800;
    int length = 2400;
    int stagger = 0;
    int firstNote = 60;
    float velocity = 0.8f;
    bool sharedNote = false;
    bool sharedChannel = false;
    std::vector<IndexValuePair> changesPerBlock;
    juce::int64 clock = 0;
    int processed = 0;
    int restarts = 0;
};

/** Runs a processor block by block as a host would, collecting its MIDI. */
struct ProcessorHarness
{
    explicit ProcessorHarness (double rate = 48000.0, int samplesPerBlock = 512, bool offline = true)
        : sampleRate (rate), blockSize (samplesPerBlock)
    {
        processor.setPlayHead (&playHead);
        processor.setNonRealtime (offline);
        processor.prepareToPlay (sampleRate, blockSize);
        playHead.info.setBpm (120.0);
        playHead.info.setIsPlaying (false);
        playHead.info.setPpqPosition (0.0);
    }

    void play (double ppq = 0.0)
    {
        playHead.info.setIsPlaying (true);
        playHead.info.setPpqPosition (ppq);
    }

    void stop() { playHead.info.setIsPlaying (false); }

    /* Needs a tempo in the play head; 120 bpm at 48000 Hz gives 1/24000 beat per sample. */
    double beatsPerSample() const { return *playHead.info.getBpm() / 60.0 / sampleRate; }

    /** One block; the position advances while playing, wrapping at the loop end. */
    juce::MidiBuffer runBlock (juce::MidiBuffer input = {}, int numSamples = -1)
    {
        const auto n = numSamples < 0 ? blockSize : numSamples;
        juce::AudioBuffer<float> audio (2, n);
        processor.processBlock (audio, input);
        NotePairing::appendBlock (stream, input, samplePosition);
        samplePosition += n;

        if (playHead.info.getIsPlaying())
        {
            auto ppq = *playHead.info.getPpqPosition() + n * beatsPerSample();

            /* The overshoot carries into the next round: with a loop from 0 to 4, reaching 4.01
               continues at 0.01. */
            if (playHead.info.getIsLooping())
                if (const auto loop = playHead.info.getLoopPoints(); loop && ppq >= loop->ppqEnd)
                    ppq = loop->ppqStart + (ppq - loop->ppqEnd);

            playHead.info.setPpqPosition (ppq);
        }

        return input;
    }

    void runBlocks (int count)
    {
        for (int i = 0; i < count; ++i)
            runBlock();
    }

    double sampleRate;
    int blockSize;
    /* Declared before the processor, which holds a pointer to it, so it is destroyed after the
       processor. */
    TestPlayHead playHead;
    Lvqsx2AudioProcessor processor;
    std::vector<NotePairing::TimedMessage> stream;
    /* Advances while stopped too, and play() leaves it alone, so stream times never jump back. */
    juce::int64 samplePosition = 0;
};
