#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>

/** Turns a recorder's finished take into the standard MIDI file that the
    recording panel's drag items hand to the operating system. Message thread
    only: it allocates and writes files. */
namespace MidiRecFileWriter
{
/** The name hosts give the clip that is dropped on them. */
inline constexpr const char* takeFileName = "file.mid";

/** Format 1, one track, 960 ticks per quarter note: the take's events (its
    tempo event first), then the track name "MidiRec" after every other event
    at tick 0. The take's times are already in those ticks. */
juce::MidiFile createMidiFile (const juce::MidiMessageSequence& take);

/** Opens the stream a file is written through; null when it cannot be opened. */
using StreamOpener = std::function<std::unique_ptr<juce::OutputStream> (const juce::File&)>;

/** A buffered file output stream of the file, appending to nothing. */
std::unique_ptr<juce::OutputStream> openFileStream (const juce::File& file);

/** Replaces `file` with the take's MIDI file. False, with no file left behind,
    when an old file cannot be removed or the new one cannot be opened, written
    or flushed completely. */
bool writeToFile (const juce::MidiMessageSequence& take, const juce::File& file,
                  const StreamOpener& open = openFileStream);

/** Writes "file.mid" into the folder; returns it, or a default juce::File
    when the folder is missing or the file could not be written. */
juce::File writeTakeFile (const juce::MidiMessageSequence& take, const juce::File& folder,
                          const StreamOpener& open = openFileStream);
} // namespace MidiRecFileWriter
