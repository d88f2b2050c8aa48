#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Turns a recorder's finished take into the standard MIDI file that the
    recording panel's drag items hand to the operating system. Message thread
    only: it allocates and writes files. */
namespace MidiRecFileWriter
{
/** Format 1, one track named "MidiRec", 960 ticks per quarter note; the
    take's times are already in those ticks. */
juce::MidiFile createMidiFile (const juce::MidiMessageSequence& take);

/** Replaces `file` with the take's MIDI file; false when it could not be written. */
bool writeToFile (const juce::MidiMessageSequence& take, const juce::File& file);

/** Writes "file.mid" in the temporary folder; returns it, or a default
    juce::File when it could not be written. */
juce::File writeToTemporaryFile (const juce::MidiMessageSequence& take);
} // namespace MidiRecFileWriter
