/*
 * Drives the processor block by block through a harness and checks the MIDI it returns, the
 * engine's state and the parameter values that follow. Work that finishes on the message thread,
 * such as binding a controller or closing a chord capture, shows up after the dispatch loop has
 * run, so those tests pump messages before they look. Tests that need predictable notes install a
 * PatternModeEngine in mode slot 0. It is declared after the harness and so destroyed before it,
 * which is why the slot is reset to nullptr at the end of the test.
 */
#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// Runs the dispatch loop for a fixed time instead of until a condition holds, which gives an
// unwanted late message the chance to arrive before a test checks that nothing further changed.
void pumpFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

enum class EventKind { noteOn, noteOff };

int countEvents (const juce::MidiBuffer& buffer, EventKind kind)
{
    int count = 0;
    for (const auto metadata : buffer)
    {
        const auto message = metadata.getMessage();
        // With JUCE's default arguments a note-on of velocity 0 counts as a note-off: isNoteOn()
        // rejects it and isNoteOff() accepts it.
        if (kind == EventKind::noteOn ? message.isNoteOn() : message.isNoteOff())
            ++count;
    }
    return count;
}
} // namespace

// The note lasts 44100 / 10 = 4410 samples, counted down in whole blocks. After eight blocks 4410
// - 4096 = 314 remain; the ninth takes the count to -198, and the note-off lands on that block's
// last sample, 511, not at the exact offset 314.
TEST (ProcessBlock, AuditionNoteEndsAboutATenthOfASecondLater)
{
    ProcessorHarness harness (44100.0, 512);
    harness.processor.setPreviewNote (64, 3);

    // -1 stands for "not seen". The checks inside the loop do not run when no event arrives, so
    // these values make a missing note fail the test.
    int noteOnBlock = -1;
    int noteOffBlock = -1;
    int noteOffPosition = -1;

    for (int block = 1; block <= 12; ++block)
    {
        for (const auto metadata : harness.runBlock())
        {
            const auto message = metadata.getMessage();

            if (message.isNoteOn())
            {
                noteOnBlock = block;
                EXPECT_EQ (metadata.samplePosition, 0);
                EXPECT_EQ (message.getVelocity(), 114);
                EXPECT_EQ (message.getChannel(), 3);
                EXPECT_EQ (message.getNoteNumber(), 64);
            }
            else if (message.isNoteOff())
            {
                noteOffBlock = block;
                noteOffPosition = metadata.samplePosition;
            }
        }
    }

    EXPECT_EQ (noteOnBlock, 1);
    EXPECT_EQ (noteOffBlock, 9) << "4410 - 9 x 512 is the first count below 0";
    EXPECT_EQ (noteOffPosition, 511);
}

TEST (ProcessBlock, PreparesAgainOnlyForBlocksBeyondItsHeadroom)
{
    ProcessorHarness harness (48000.0, 512);
    const auto preparedCapacity = harness.processor.engine.spec.maximumBlockSize;
    EXPECT_GE (preparedCapacity, 1024u);

    // One sample beyond the prepared capacity is the smallest block that must make the engine
    // prepare again.
    harness.runBlock ({}, (int) preparedCapacity + 1);
    const auto grown = harness.processor.engine.spec.maximumBlockSize;
    EXPECT_GT (grown, preparedCapacity);

    harness.runBlock ({}, 256);
    EXPECT_EQ (harness.processor.engine.spec.maximumBlockSize, grown) << "a smaller block never prepares";
}

// The host is not playing, so the engine adds nothing of its own: the output holds no events
// without thru and the four incoming ones with it. They differ in type and channel to show that
// thru does not filter by either.
TEST (ProcessBlock, MidiThruAddsEveryIncomingEventAfterTheEngine)
{
    for (const bool thru : { false, true })
    {
        ProcessorHarness harness;
        harness.processor.setParamValue (harness.processor.catalogue.indexOf ("midithru"), thru ? 1.0f : 0.0f);

        juce::MidiBuffer input;
        input.addEvent (juce::MidiMessage::noteOn (2, 40, (juce::uint8) 90), 10);
        input.addEvent (juce::MidiMessage::noteOff (2, 40), 20);
        input.addEvent (juce::MidiMessage::controllerEvent (5, 1, 64), 30);
        input.addEvent (juce::MidiMessage::pitchWheel (1, 9000), 40);

        const auto output = harness.runBlock (input);
        EXPECT_EQ (output.getNumEvents(), thru ? 4 : 0) << "thru " << thru;
    }
}

TEST (ProcessBlock, MidiThruEventsFollowTheEngineAtTheSameSample)
{
    ProcessorHarness harness;
    PatternModeEngine pattern;
    harness.processor.engine.setModeEngine (0, &pattern);
    harness.processor.setParamValue (harness.processor.catalogue.indexOf ("midithru"), 1.0f);
    harness.play();

    juce::MidiBuffer input;
    // A controller is used so that isNoteOn() can tell the engine's event from the host's.
    // MidiBuffer keeps events of equal position in the order they were added, so the result shows
    // which was written first.
    input.addEvent (juce::MidiMessage::controllerEvent (3, 20, 1), 0);
    const auto output = harness.runBlock (input);

    juce::StringArray order;
    for (const auto metadata : output)
        order.add (juce::String (metadata.samplePosition) + (metadata.getMessage().isNoteOn() ? " engine" : " thru"));

    EXPECT_EQ (order, juce::StringArray ({ "0 engine", "0 thru" }));
    harness.processor.engine.setModeEngine (0, nullptr);
}

// Notes of length 30000 started at an interval of 2000 overlap heavily, so several are still due
// when the host stops. The block after the stop must end them all on its last sample and hold no
// event anywhere else.
TEST (ProcessBlock, EndsEveryNoteWhenTheHostStops)
{
    ProcessorHarness harness;
    PatternModeEngine pattern;
    pattern.tracks = 4;
    pattern.interval = 2000;
    pattern.length = 30000;
    harness.processor.engine.setModeEngine (0, &pattern);

    harness.play();
    harness.runBlocks (20);
    // Without a pending note-off the checks below would pass with nothing to end.
    ASSERT_GT (harness.processor.engine.noteOffs.size(), 0);

    harness.stop();
    const auto stopBlock = harness.runBlock();

    EXPECT_TRUE (harness.processor.engine.noteOffs.isEmpty());
    for (const auto metadata : stopBlock)
        EXPECT_EQ (metadata.samplePosition, harness.blockSize - 1);

    EXPECT_TRUE (NotePairing::check (harness.stream).allPaired()) << NotePairing::check (harness.stream).describe();
    harness.processor.engine.setModeEngine (0, nullptr);
}

// A random walk through transport changes, repeatable because the seed is fixed. Notes of length
// 2700 outlast the interval of 1500, and the tracks are set to share one note and channel, so
// overlapping notes can be told apart only by counting their ons and offs.
TEST (ProcessBlock, NoNoteHangsThroughJumpsLoopsAndTempoChanges)
{
    ProcessorHarness harness (48000.0, 480);
    PatternModeEngine pattern;
    pattern.tracks = 8;
    pattern.interval = 1500;
    pattern.length = 2700;
    pattern.stagger = 170;
    pattern.sharedNote = true;
    pattern.sharedChannel = true;
    harness.processor.engine.setModeEngine (0, &pattern);

    juce::Random random (20261217);
    harness.play (8.0);

    for (int step = 0; step < 400; ++step)
    {
        // Values 5 to 9 fall through to the default, so about half of the steps just let time pass
        // between changes.
        switch (random.nextInt (10))
        {
            case 0: harness.playHead.info.setPpqPosition (random.nextDouble() * 64.0); break;
            case 1: harness.stop(); break;
            case 2: harness.play (*harness.playHead.info.getPpqPosition()); break;
            // Half of the tempo changes set 0 BPM, the edge case for converting beats to samples;
            // the others lie between 40 and 240.
            case 3: harness.playHead.info.setBpm (random.nextBool() ? 0.0 : 40.0 + random.nextDouble() * 200.0); break;
            case 4:
                harness.playHead.info.setIsLooping (! harness.playHead.info.getIsLooping());
                harness.playHead.info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 8.0, 10.0 });
                break;
            default: break;
        }

        // Block sizes run from 64 to 963, well past the 480 the harness was set up with.
        harness.runBlock ({}, 64 + random.nextInt (900));
    }

    // One block after the stop is needed to send the note-offs still pending; without it the
    // stream would end with open notes.
    harness.stop();
    harness.runBlock();

    const auto report = NotePairing::check (harness.stream);
    EXPECT_TRUE (report.allPaired()) << report.describe();
    // Proves that the walk really made the engine restart, so the pairing result is not won by an
    // uneventful run.
    EXPECT_GT (pattern.restarts, 0);
    harness.processor.engine.setModeEngine (0, nullptr);
}

TEST (ProcessBlock, EntersBypassEndingSoundingNotesOnce)
{
    ProcessorHarness harness;
    PatternModeEngine pattern;
    pattern.length = 40000;
    harness.processor.engine.setModeEngine (0, &pattern);
    harness.play();
    harness.runBlocks (3);
    ASSERT_EQ (harness.processor.engine.noteOffs.size(), 1);

    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer first;
    first.addEvent (juce::MidiMessage::noteOn (1, 50, (juce::uint8) 100), 0);
    // The buffer is both input and output. It comes back with the host's note-on and the one
    // note-off the engine still owed, and the second, empty buffer shows that the debt was
    // cleared.
    harness.processor.processBlockBypassed (audio, first);
    EXPECT_EQ (countEvents (first, EventKind::noteOff), 1);
    EXPECT_EQ (countEvents (first, EventKind::noteOn), 1) << "the host's MIDI passes through";

    juce::MidiBuffer second;
    harness.processor.processBlockBypassed (audio, second);
    EXPECT_TRUE (second.isEmpty()) << "no note-off is sent twice";
    harness.processor.engine.setModeEngine (0, nullptr);
}

// The harness's third argument selects offline rendering. While the gate is closed a realtime
// block leaves the audition note out and hands back the input; offline the audition note plays at
// once and the host's note is swallowed, since thru is not on.
TEST (ProcessBlock, RealtimeProcessingWaitsForTheStartGateButOfflineDoesNot)
{
    ProcessorHarness realtime (48000.0, 512, false);
    realtime.processor.setPreviewNote (60, 1);
    juce::MidiBuffer input;
    input.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 1), 0);
    EXPECT_EQ (realtime.runBlock (input).getNumEvents(), 1) << "the host's MIDI is returned untouched";

    ProcessorHarness offline (48000.0, 512, true);
    offline.processor.setPreviewNote (60, 1);
    EXPECT_EQ (countEvents (offline.runBlock (input), EventKind::noteOn), 1) << "only the audition note";
}

TEST (ProcessBlock, LearnedControllersBecomeParameterValues)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    const auto swingIndex = processor.catalogue.indexOf ("swing");

    processor.startMidiLearn ("swing");
    juce::MidiBuffer learn;
    // Learning takes place on channel 9 while later values arrive on channel 1, so a binding
    // depends on the controller number alone.
    learn.addEvent (juce::MidiMessage::controllerEvent (9, 7, 100), 5);
    harness.runBlock (learn);
    MessagePump::until ([&] { return processor.activeCcMap[7].isNotEmpty(); });
    // Value 100 would set swing to about 0.57. The extra time lets such a write arrive before the
    // check that swing is still 0.
    pumpFor (20);
    EXPECT_FALSE (processor.learnArmed.load());
    EXPECT_EQ (processor.gridCcMap[7], juce::String ("swing"));
    EXPECT_EQ (processor.activeCcMap[7], juce::String ("swing"));
    EXPECT_EQ (processor.getParamValue (swingIndex), 0.0f) << "the binding controller's value is not used";

    struct Case
    {
        int controllerValue;
        float swing;
    };

    // A controller value is scaled by 0.00787401, about 1 / 127, then spread over -1 to 1: 64
    // gives about 0.0079. Each case differs from the value before it, so the wait cannot end
    // before the new value has arrived.
    for (const auto& c : { Case { 127, 1.0f }, Case { 0, -1.0f }, Case { 64, -1.0f + 2.0f * 64.0f * 0.00787401f } })
    {
        juce::MidiBuffer input;
        input.addEvent (juce::MidiMessage::controllerEvent (1, 7, c.controllerValue), 0);
        harness.runBlock (input);
        MessagePump::until ([&] { return std::abs (processor.getParamValue (swingIndex) - c.swing) <= 1.0e-5f; });
        EXPECT_NEAR (processor.getParamValue (swingIndex), c.swing, 1.0e-5f) << c.controllerValue;
    }

    struct ChangeCounter : public juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float) override { ++changes; }
        int changes = 0;
    } counter;

    processor.valueTreeState.addParameterListener ("swing", &counter);
    juce::MidiBuffer burst;
    burst.addEvent (juce::MidiMessage::controllerEvent (1, 7, 10), 0);
    burst.addEvent (juce::MidiMessage::controllerEvent (1, 7, 20), 1);
    burst.addEvent (juce::MidiMessage::controllerEvent (1, 7, 127), 2);
    harness.runBlock (burst);
    MessagePump::until ([&] { return counter.changes > 0; });
    // Waits on after the first change, so that a second or third one would still be counted.
    pumpFor (20);
    processor.valueTreeState.removeParameterListener ("swing", &counter);

    EXPECT_EQ (counter.changes, 1) << "three values of one controller in a block make one change";
    EXPECT_EQ (processor.getParamValue (swingIndex), 1.0f);
}

// The active map follows the mode as soon as the parameter is set, with no message pumping. Slot 9
// is filled for the Euclid map alone, so comparing all 128 slots after switching back would catch
// an entry left behind.
TEST (ProcessBlock, MainModeSwitchesTheActiveControllerMap)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    processor.gridCcMap[7] = "swing";
    processor.euclidCcMap[7] = "humanize";
    processor.euclidCcMap[9] = "swing";
    const auto mainMode = processor.catalogue.indexOf ("mainmode");

    processor.setParamValue (mainMode, 1.0f);
    EXPECT_EQ (processor.activeCcMap[7], juce::String ("humanize"));
    EXPECT_EQ (processor.activeCcMap[9], juce::String ("swing"));

    processor.setParamValue (mainMode, 0.0f);
    for (int slot = 0; slot < 128; ++slot)
        EXPECT_EQ (processor.activeCcMap[slot], processor.gridCcMap[slot]) << slot;

    processor.midiUnlearn ("swing");
    EXPECT_TRUE (processor.gridCcMap[7].isEmpty());
    EXPECT_EQ (processor.euclidCcMap[9], juce::String ("swing")) << "only the current mode's map";
}

// The same two events go to three note consumers in turn. The step key keeps the last number, 72,
// from the note-off; the chord capture and the pitch key both take 70, from the note-on.
TEST (ProcessBlock, NoteInputFunctionsTakeNotesBeforeTheEngine)
{
    ProcessorHarness harness;
    auto& processor = harness.processor;
    auto& euclid = processor.euclidData;

    juce::MidiBuffer notes;
    notes.addEvent (juce::MidiMessage::noteOn (1, 70, (juce::uint8) 90), 0);
    notes.addEvent (juce::MidiMessage::noteOff (1, 72), 5);

    euclid.stepKeyWaiting = true;
    harness.runBlock (notes);
    EXPECT_EQ ((int) euclid.stepKeyNote, 72) << "note-offs count for the step key";
    euclid.stepKeyWaiting = false;

    processor.chordCaptureTrack = 2;
    processor.pitchKeyTrack = 4;
    harness.runBlock (notes);
    EXPECT_FALSE ((bool) euclid.pitchKeyReady) << "the chord capture takes precedence";

    juce::Array<int> captured;
    EXPECT_TRUE (MessagePump::until ([&] { return (bool) euclid.chordCaptureReady; }))
        << "the capture window closed on the message thread";
    euclid.takeChordCaptureNotes (captured);
    EXPECT_EQ (captured, juce::Array<int> ({ 70 }));

    // Disarming the capture lets the pitch key, armed since the earlier block, have its turn.
    processor.chordCaptureTrack = -1;
    harness.runBlock (notes);
    int pitch = -1;
    EXPECT_TRUE (euclid.takePitchKeyNote (pitch));
    EXPECT_EQ (pitch, 70);
}

// No pattern engine is installed, so the steps come from the processor's own grid playback. The
// shown value stays void until the message thread has run.
TEST (ProcessBlock, PlayingGridStepsReachThePanelsValues)
{
    ProcessorHarness harness;
    harness.play();
    harness.runBlocks (40);

    const auto& shown = harness.processor.gridData.tracks[0].blockPlayStep[0];
    EXPECT_TRUE (MessagePump::until ([&] { return ! shown.getValue().isVoid(); }))
        << "the poll timer moved the playing step into the value";
}
