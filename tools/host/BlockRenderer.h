#pragma once

#include "HostOptions.h"
#include "HostPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** A MIDI message the plug-in produced, at its sample position counted from
    the start of the first block. */
struct RenderedEvent
{
    juce::int64 samplePosition = 0;
    juce::MidiMessage message;
};

/** What the play-head told the plug-in at the start of one block. */
struct BlockPosition
{
    int block = 0;
    juce::int64 sample = 0;
    juce::AudioPlayHead::PositionInfo position;
};

/** Plays the plug-in for the requested number of blocks on a thread of its
    own, the way a host's audio thread would, while the calling thread keeps
    JUCE's message loop running for the plug-in's timers and requests. */
class BlockRenderer : private juce::Thread
{
public:
    BlockRenderer (juce::AudioProcessor& processor, const HostOptions& options);
    ~BlockRenderer() override;

    /** Prepares the processor, renders every block and releases it again.
        Call on the message thread. */
    std::vector<RenderedEvent> render();

    /** One entry per rendered block when the options ask for a transport trace. */
    const std::vector<BlockPosition>& getPositions() const noexcept { return positions; }

private:
    struct ScheduledMidi
    {
        juce::int64 sample;
        juce::MidiMessage message;
    };

    struct ScheduledTransport
    {
        juce::int64 block;
        bool playing;
    };

    void run() override;

    juce::AudioProcessor& processor;
    const double sampleRate;
    const int blockSize;
    const int numBlocks;
    const bool offline;
    const bool realtimePacing;
    const bool tracePositions;
    HostPlayHead playHead;
    std::vector<ScheduledMidi> input;
    std::vector<ScheduledTransport> transportChanges;
    std::vector<RenderedEvent> output;
    std::vector<BlockPosition> positions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlockRenderer)
};

/** Writes the events as a format-1 standard MIDI file with one track at 960
    ticks per quarter note, starting with the tempo and time signature. */
juce::Result writeStandardMidiFile (const juce::File& file, const std::vector<RenderedEvent>& events,
                                    const TransportSettings& transport, double sampleRate);
