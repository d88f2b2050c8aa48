/*
 * Runs the whole processor for 3000 blocks with generated notes, incoming MIDI, controller
 * mapping, MIDI learn, armed recording, previews and transport stops, and expects no allocation
 * after block 200. A second test checks the counter itself, so that a zero here means something.
 */
#include "AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>
#include <vector>

// Busy playback must never touch the heap on the audio thread: every buffer,
// list and queue the block needs was sized when the plug-in was prepared.
TEST (ProcessBlockAllocation, BusyPlaybackAllocatesNothingAfterWarmUp)
{
    ProcessorHarness harness (48000.0, 256);
    auto& processor = harness.processor;

    PatternModeEngine pattern;
    pattern.tracks = 8;
    pattern.interval = 300;
    pattern.length = 700;
    pattern.stagger = 37;
    pattern.sharedNote = true;
    pattern.sharedChannel = true;
    pattern.changesPerBlock = { { 1, 0.1f }, { 2, 0.2f } };
    // The engine is handed a bare pointer to a local that is destroyed before the harness, so the
    // last line of the test must detach it.
    processor.engine.setModeEngine (0, &pattern);

    processor.setParamValue (processor.catalogue.indexOf ("midithru"), 1.0f);
    processor.gridCcMap[7] = "swing";
    processor.startMidiLearn ("humanize");

    for (auto& armed : processor.midiRecData.recordArmed)
        armed = true;

    juce::AudioBuffer<float> audio (2, harness.blockSize);
    juce::MidiBuffer midi;
    // The same buffer carries input in and output back, so it is sized before the first block.
    midi.ensureSize (16384);
    harness.play();

    long allocations = 0;

    for (int block = 0; block < 3000; ++block)
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + block % 12, (juce::uint8) 100), 3);
        // Releases the note struck six blocks earlier: block 6 sends note-off 60, which block 0
        // started.
        midi.addEvent (juce::MidiMessage::noteOff (1, 60 + (block + 6) % 12), 9);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, block % 128), 11);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 8, block % 128), 12);

        if (block % 50 == 0)
            processor.setPreviewNote (72, 2);

        // Stops at blocks 250, 750 and so on and restarts ten blocks later, so both transitions
        // fall in the counted range.
        if (block % 500 == 250)
            harness.stop();
        else if (block % 500 == 260)
            harness.play (4.0);

        const auto ppq = *harness.playHead.info.getPpqPosition();
        harness.playHead.info.setPpqPosition (ppq + harness.blockSize * harness.beatsPerSample());

        {
            // The counter covers processBlock alone; building the input and dispatching messages
            // stay outside it.
            const AllocationCounter counter;
            processor.processBlock (audio, midi);

            if (block >= 200)
                allocations += counter.count();
        }

        // The message thread drains the queues meanwhile, as in a host.
        if (block % 8 == 0)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    EXPECT_EQ (allocations, 0);
    processor.engine.setModeEngine (0, nullptr);
}

// An empty buffer and an empty vector must both obtain storage, which makes at least two
// allocations. A counter stuck at zero would fail here.
TEST (ProcessBlockAllocation, TheCounterSeesAllocations)
{
    juce::MidiBuffer buffer;
    std::vector<int> values;
    const AllocationCounter counter;
    buffer.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0);
    values.resize (100);
    EXPECT_GE (counter.count(), 2);
}
