#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Collects three-byte channel messages for one MidiBuffer and writes them
    into it in time order, all at once.

    juce::MidiBuffer::addEvent walks the buffer from its start for every event,
    so a block that adds n events one by one costs n². Here they are kept
    aside in storage reserved up front, sorted by sample (events at the same
    sample keep the order they were added in) and appended to the buffer in
    one pass: the buffer ends up exactly as if each event had gone through
    addEvent at the moment it was added, provided nothing else writes into
    the buffer in between.

    Audio thread only, apart from reserve. When the storage is full, what is
    kept is written out first, which leaves the result the same. */
class TimeOrderedMidiWriter
{
public:
    TimeOrderedMidiWriter() = default;

    /** Makes room for maxEvents kept events. Allocates; kept events stay. */
    void reserve (int maxEvents);

    /** Keeps a note-on or note-off (three bytes) for target at sample. */
    void add (juce::MidiBuffer& target, const juce::uint8* bytes, int sample);

    /** Writes every kept event into target, in time order, and forgets them. */
    void writeTo (juce::MidiBuffer& target);

    /** Forgets the kept events unwritten. */
    void clear() noexcept { count = 0; }

    bool isEmpty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    int getCapacity() const noexcept { return (int) events.size(); }

private:
    struct Event
    {
        int sample = 0;
        juce::uint8 bytes[3] {};
    };

    void sortBySample() noexcept;

    std::vector<Event> events, scratch;
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeOrderedMidiWriter)
};
