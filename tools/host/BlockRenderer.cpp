/*
 * Drives an audio processor through a fixed number of blocks on a worker thread and can write the
 * resulting MIDI to a file. The constructor turns the options into sorted schedules; render()
 * prepares the processor, starts run(), pumps the message loop until the thread ends and then
 * hands back the events. No lock guards the output and positions: render() touches them before the
 * thread starts and after it has ended.
 */
#include "BlockRenderer.h"

#include <algorithm>
#include <cmath>

BlockRenderer::BlockRenderer (juce::AudioProcessor& processorToPlay, const HostOptions& options)
    : juce::Thread ("lvqsx2_host render"),
      processor (processorToPlay),
      sampleRate (options.sampleRate),
      blockSize (options.blockSize),
      numBlocks (options.numBlocks),
      offline (options.offline),
      realtimePacing (options.realtimePacing),
      tracePositions (options.traceTransport),
      playHead (options.transport, options.sampleRate)
{
    for (const auto& event : options.midiInput)
        input.push_back ({ event.position.resolve (blockSize), event.message });

    // run() walks this list once with a moving index, so it must be ascending. The stable sort
    // keeps events at the same sample in the order they were given.
    std::stable_sort (input.begin(), input.end(), [] (const auto& a, const auto& b)
                      { return a.sample < b.sample; });

    // The integer division rounds down to the block that holds the position: sample 1000 with
    // 512-sample blocks falls in block 1.
    for (const auto& change : options.transportChanges)
        transportChanges.push_back ({ change.position.resolve (blockSize) / blockSize, change.playing });

    std::stable_sort (transportChanges.begin(), transportChanges.end(), [] (const auto& a, const auto& b)
                      { return a.block < b.block; });
}

BlockRenderer::~BlockRenderer()
{
    stopThread (10000);
}

std::vector<RenderedEvent> BlockRenderer::render()
{
    JUCE_ASSERT_MESSAGE_THREAD

    output.clear();
    output.reserve (4096);
    positions.clear();

    if (tracePositions)
        positions.reserve ((size_t) numBlocks);

    // The play head and the offline flag are set first so that the processor can already see them
    // while it prepares.
    processor.setPlayHead (&playHead);
    processor.setNonRealtime (offline);
    processor.prepareToPlay (sampleRate, blockSize);

    startThread (juce::Thread::Priority::high);

    while (isThreadRunning())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    processor.releaseResources();
    processor.setPlayHead (nullptr);
    // The member is moved out, so the events are not copied. The positions stay behind for
    // getPositions().
    return std::move (output);
}

void BlockRenderer::run()
{
    const auto numChannels = juce::jmax (1, processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);

    size_t nextInput = 0;
    size_t nextChange = 0;
    const auto startMs = juce::Time::getMillisecondCounterHiRes();
    const auto blockMs = 1000.0 * blockSize / sampleRate;

    for (int block = 0; block < numBlocks && ! threadShouldExit(); ++block)
    {
        const auto blockStart = (juce::int64) block * blockSize;

        // Changes take effect at block starts. When several fall in one block, they are applied in
        // order and the last one decides.
        while (nextChange < transportChanges.size() && transportChanges[nextChange].block <= block)
            playHead.setPlaying (transportChanges[nextChange++].playing);

        buffer.clear();
        midi.clear();

        // Takes the events that start before this block ends and makes them relative to it: with
        // 512-sample blocks, sample 1000 arrives in block 1 at offset 488.
        while (nextInput < input.size() && input[nextInput].sample < blockStart + blockSize)
        {
            midi.addEvent (input[nextInput].message, (int) (input[nextInput].sample - blockStart));
            ++nextInput;
        }

        if (tracePositions)
            positions.push_back ({ block, blockStart, *playHead.getPosition() });

        {
            const juce::ScopedLock lock (processor.getCallbackLock());

            // Without a processBlock call the buffer still holds the input, which would otherwise
            // be recorded below as output.
            if (processor.isSuspended())
                midi.clear();
            else
                processor.processBlock (buffer, midi);
        }

        for (const auto metadata : midi)
            output.push_back ({ blockStart + metadata.samplePosition, metadata.getMessage() });

        playHead.advance (blockSize);

        // The deadline is counted from the start of the run, not from the previous block, so small
        // delays do not add up.
        if (realtimePacing)
            juce::Time::waitForMillisecondCounter ((juce::uint32) (startMs + (block + 1) * blockMs));
    }
}

juce::Result writeStandardMidiFile (const juce::File& file, const std::vector<RenderedEvent>& events,
                                    const TransportSettings& transport, double sampleRate)
{
    constexpr int ticksPerQuarter = 960;
    // At 120 bpm and 48000 Hz this is 0.04, so sample 24000 lands on tick 960, one quarter note.
    const auto ticksPerSample = transport.bpm / 60.0 * ticksPerQuarter / sampleRate;

    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::tempoMetaEvent ((int) std::lround (60.0e6 / transport.bpm)), 0.0);
    // One metronome click per quarter note (24 MIDI clocks), eight 32nd notes per quarter.
    const juce::uint8 timeSignature[] { 0xff, 0x58, 0x04, (juce::uint8) transport.numerator,
                                        (juce::uint8) std::log2 (transport.denominator), 24, 8 };
    track.addEvent (juce::MidiMessage (timeSignature, (int) sizeof (timeSignature), 0.0));

    for (const auto& event : events)
    {
        auto message = event.message;
        message.setTimeStamp ((double) std::llround ((double) event.samplePosition * ticksPerSample));
        track.addEvent (message);
    }

    track.updateMatchedPairs();

    juce::MidiFile midiFile;
    midiFile.setTicksPerQuarterNote (ticksPerQuarter);
    midiFile.addTrack (track);

    // A FileOutputStream on an existing file appends to it, so the old file has to go first.
    if (file.exists() && ! file.deleteFile())
        return juce::Result::fail ("cannot replace " + file.getFullPathName());

    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! midiFile.writeTo (stream, 1))
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    // Buffered data may reach the disk only here, so the status is checked after the flush.
    stream.flush();

    if (stream.getStatus().failed())
        return juce::Result::fail ("cannot write " + file.getFullPathName() + ": " + stream.getStatus().getErrorMessage());

    return juce::Result::ok();
}
