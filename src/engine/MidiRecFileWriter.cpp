#include "engine/MidiRecFileWriter.h"

namespace MidiRecFileWriter
{
namespace
{
constexpr short ticksPerQuarterNote = 960;
constexpr int multiTrackFormat = 1;
constexpr int trackNameMetaType = 3;
} // namespace

juce::MidiFile createMidiFile (const juce::MidiMessageSequence& take)
{
    juce::MidiMessageSequence track;
    track.addEvent (juce::MidiMessage::textMetaEvent (trackNameMetaType, "MidiRec"), 0.0);

    // The name stays first: events at time 0 go after the ones already there.
    track.addSequence (take, 0.0);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (ticksPerQuarterNote);
    file.addTrack (track);
    return file;
}

bool writeToFile (const juce::MidiMessageSequence& take, const juce::File& file)
{
    if (file.exists() && ! file.deleteFile())
        return false;

    juce::FileOutputStream stream (file);

    if (! stream.openedOk())
        return false;

    return createMidiFile (take).writeTo (stream, multiTrackFormat) && ! stream.getStatus().failed();
}

juce::File writeToTemporaryFile (const juce::MidiMessageSequence& take)
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("file.mid");
    return writeToFile (take, file) ? file : juce::File();
}
} // namespace MidiRecFileWriter
