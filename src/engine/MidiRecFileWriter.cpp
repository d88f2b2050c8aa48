#include "engine/MidiRecFileWriter.h"

namespace MidiRecFileWriter
{
namespace
{
constexpr short ticksPerQuarterNote = 960;
constexpr int multiTrackFormat = 1;
constexpr int trackNameMetaType = 3;
constexpr size_t streamBufferSize = 32768;
} // namespace

juce::MidiFile createMidiFile (const juce::MidiMessageSequence& take)
{
    juce::MidiMessageSequence track (take);

    // The name goes after every event that the file puts at tick 0, the
    // take's tempo first: the take keeps fractions of a tick, which the file
    // rounds, so a note a hair after the start still lands on tick 0.
    auto nameTime = 0.0;

    for (const auto* holder : take)
        if (const auto time = holder->message.getTimeStamp(); juce::roundToInt (time) <= 0)
            nameTime = juce::jmax (nameTime, time);

    track.addEvent (juce::MidiMessage::textMetaEvent (trackNameMetaType, "MidiRec"), nameTime);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarterNote);
    file.addTrack (track);
    return file;
}

std::unique_ptr<juce::OutputStream> openFileStream (const juce::File& file)
{
    auto stream = std::make_unique<juce::FileOutputStream> (file, streamBufferSize);

    if (! stream->openedOk())
        return nullptr;

    return stream;
}

bool writeToFile (const juce::MidiMessageSequence& take, const juce::File& file, const StreamOpener& open)
{
    // The file stream would append to an old file.
    if (! file.deleteFile())
        return false;

    // Built in memory first: the framework's writer does not check every
    // write of its track data, so a short write could go unnoticed.
    juce::MemoryOutputStream bytes;

    if (! createMidiFile (take).writeTo (bytes, multiTrackFormat))
        return false;

    auto written = false;

    {
        auto stream = open (file);

        if (stream == nullptr)
            return false;

        written = stream->write (bytes.getData(), bytes.getDataSize());
        stream->flush();

        if (auto* fileStream = dynamic_cast<juce::FileOutputStream*> (stream.get()))
            written = written && ! fileStream->getStatus().failed();
    }

    // A cut-short file would be taken for the whole take.
    if (! written)
        file.deleteFile();

    return written;
}

juce::File writeTakeFile (const juce::MidiMessageSequence& take, const juce::File& folder, const StreamOpener& open)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return {};

    const auto file = folder.getChildFile (takeFileName);
    return writeToFile (take, file, open) ? file : juce::File();
}
} // namespace MidiRecFileWriter
