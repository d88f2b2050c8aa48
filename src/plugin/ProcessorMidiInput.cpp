/*
 * Sorts one block of host MIDI before the engine sees it. preprocessMidiInput offers notes to the
 * step key, the chord capture and the pitch key, in that order; a note none of them takes gates
 * the grid and, if it is a note-on, goes into the input buffer. Controllers go to
 * handleController, which either completes a learn or collects a value for the bound parameter.
 * The collected values are queued after the last event.
 */
#include "plugin/PluginProcessor.h"

// The host's MIDI on its way to the engine: notes, controllers and the
// editor's audition note.

namespace
{
constexpr float controllerScale = 0.00787401f;
} // namespace

void Lvqsx2AudioProcessor::preprocessMidiInput (const juce::MidiBuffer& hostMidi, juce::MidiBuffer& input)
{
    numPendingCcValues = 0;
    globalData.clearMidiTrigEvents();

    bool capturedChordNote = false;
    bool tookControllerValue = false;

    for (const auto metadata : hostMidi)
    {
        const auto* data = metadata.data;

        // Shorter messages, such as a program change, have no second data byte to read.
        if (metadata.numBytes < 3)
            continue;

        const auto status = data[0] & 0xf0;

        if (status == 0x80 || status == 0x90)
        {
            const int note = data[1] & 0x7f;
            // A note-on with velocity 0 counts as a note-off, as MIDI defines it.
            const bool isNoteOn = status == 0x90 && data[2] > 0;

            if (euclidData.stepKeyWaiting)
            {
                euclidData.stepKeyNote = note;
                continue;
            }

            if (juce::isPositiveAndBelow (chordCaptureTrack.load (std::memory_order_relaxed), 8))
            {
                if (isNoteOn && euclidData.pushChordCaptureNote (note))
                    capturedChordNote = true;

                continue;
            }

            if (juce::isPositiveAndBelow (pitchKeyTrack.load (std::memory_order_relaxed), 8))
            {
                if (isNoteOn)
                    euclidData.publishPitchKeyNote (note);

                continue;
            }

            // The musician's own notes gate the grid while MIDI trigger is on.
            globalData.addMidiTrigEvent (metadata.samplePosition, isNoteOn ? 1 : 0, 48);

            if (isNoteOn)
                input.addEvent (data, 3, metadata.samplePosition);
        }
        else if (status == 0xb0)
        {
            handleController (data[1] & 0x7f, data[2] & 0x7f, tookControllerValue);
        }
    }

    if (capturedChordNote)
        requestFromAudioThread (requestChordCaptureTimer);

    if (tookControllerValue)
        for (int i = 0; i < numPendingCcValues; ++i)
            stringQueue.try_enqueue (stringQueueProducer, pendingCcValues[(size_t) i]);
}

void Lvqsx2AudioProcessor::handleController (int controller, int value, bool& tookControllerValue)
{
    const auto mode = globalData.mainMode == 0 ? 0 : 1;

    if (learnArmed.load())
    {
        const auto code = learnCode.load();

        if (code < 0)
            return;

        // The binding works from the next controller event on. In the packed form below, the low
        // seven bits hold the controller, bit 7 the mode and the rest the code: code 890 in mode 1
        // on controller 20 gives 227988.
        ccCodes[(size_t) mode][(size_t) controller].store (code);

        // The code travels with the binding: an arm that comes before timer 4
        // writes the string maps must not put its own ID there.
        pendingLearnBind.store ((code << 8) | (mode << 7) | controller);
        learnArmed = false;
        requestFromAudioThread (requestLearnEnd);
        return;
    }

    const auto code = ccCodes[(size_t) mode][(size_t) controller].load (std::memory_order_relaxed);

    if (code < 0)
        return;

    // 127 times the scale falls just short of 1, so the top value is set exactly.
    const auto scaled = value == 127 ? 1.0f : (float) value * controllerScale;

    for (int i = 0; i < numPendingCcValues; ++i)
    {
        if (pendingCcValues[(size_t) i].id == code)
        {
            // A later value for the same code replaces the earlier one, so a sweep within a block
            // queues one value.
            pendingCcValues[(size_t) i].value = scaled;
            tookControllerValue = true;
            return;
        }
    }

    if (numPendingCcValues < numCcSlots)
        pendingCcValues[(size_t) numPendingCcValues++] = { code, scaled };

    tookControllerValue = true;
}

void Lvqsx2AudioProcessor::setPreviewNote (int note, int channel) noexcept
{
    if (note < 0)
        return;

    // Channel and note share one store, so a reader cannot pair one call's note with another's
    // channel: note 60 on channel 1 becomes 316.
    previewSlot.store ((juce::jlimit (1, 16, channel) << 8) | juce::jmin (note, 127));
}
