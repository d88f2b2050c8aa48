#include "engine/TimeOrderedMidiWriter.h"

#include <cstring>

namespace
{
// How MidiBuffer lays out each event: its sample, its size, its bytes.
constexpr int eventHeaderBytes = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
constexpr int messageBytes = 3;
constexpr int storedEventBytes = eventHeaderBytes + messageBytes;

// Events put in order by insertion before the merges begin.
constexpr int insertionRun = 32;
} // namespace

void TimeOrderedMidiWriter::reserve (int maxEvents)
{
    const auto wanted = (size_t) juce::jmax (maxEvents, count, 1);

    if (wanted > events.size())
    {
        events.resize (wanted);
        scratch.resize (wanted);
    }
}

void TimeOrderedMidiWriter::add (juce::MidiBuffer& target, const juce::uint8* bytes, int sample)
{
    // Only messages whose length follows from the status byte can be laid out here.
    jassert ((bytes[0] & 0xe0) == 0x80);

    if (count >= (int) events.size())
    {
        writeTo (target);

        if (events.empty())
        {
            target.addEvent (bytes, messageBytes, sample);
            return;
        }
    }

    auto& event = events[(size_t) count++];
    event.sample = sample;
    std::memcpy (event.bytes, bytes, (size_t) messageBytes);
}

void TimeOrderedMidiWriter::sortBySample() noexcept
{
    auto ordered = true;

    for (int i = 1; i < count && ordered; ++i)
        ordered = events[(size_t) i - 1].sample <= events[(size_t) i].sample;

    if (ordered)
        return;

    // A block's events arrive nearly in order (each note-off a little after
    // its note-on), so runs of a few events are put in order by insertion,
    // which moves an event only past the later ones added before it, and the
    // runs are then merged bottom-up: stable throughout, n log n at worst,
    // and no allocation (std::stable_sort may allocate).
    auto* from = events.data();
    auto* to = scratch.data();

    for (int start = 0; start < count; start += insertionRun)
    {
        const auto end = juce::jmin (start + insertionRun, count);

        for (int i = start + 1; i < end; ++i)
        {
            if (from[i - 1].sample <= from[i].sample)
                continue;

            const auto event = from[i];
            auto j = i;

            for (; j > start && event.sample < from[j - 1].sample; --j)
                from[j] = from[j - 1];

            from[j] = event;
        }
    }

    for (int width = insertionRun; width < count; width *= 2)
    {
        for (int start = 0; start < count; start += 2 * width)
        {
            const auto middle = juce::jmin (start + width, count);
            const auto end = juce::jmin (start + 2 * width, count);
            auto left = start;
            auto right = middle;
            auto write = start;

            while (left < middle && right < end)
                to[write++] = from[right].sample < from[left].sample ? from[right++] : from[left++];

            while (left < middle)
                to[write++] = from[left++];

            while (right < end)
                to[write++] = from[right++];
        }

        std::swap (from, to);
    }

    if (from != events.data())
        std::copy (from, from + count, events.data());
}

void TimeOrderedMidiWriter::writeTo (juce::MidiBuffer& target)
{
    if (count == 0)
        return;

    sortBySample();

    // What is already there was added earlier, so at the same sample it comes
    // first; when some of it lies later than the kept events, each one has to
    // be put in its place (rare: nothing but this writer fills the engine's buffers).
    if (! target.isEmpty() && target.getLastEventTime() > events[0].sample)
    {
        for (int i = 0; i < count; ++i)
            target.addEvent (events[(size_t) i].bytes, messageBytes, events[(size_t) i].sample);

        count = 0;
        return;
    }

    // Appended through MidiBuffer's public raw data, in the layout addEvent writes.
    auto& raw = target.data;
    const auto start = raw.size();
    raw.resize (start + count * storedEventBytes);
    auto* d = raw.getRawDataPointer() + start;

    for (int i = 0; i < count; ++i)
    {
        const auto& event = events[(size_t) i];
        juce::writeUnaligned<juce::int32> (d, (juce::int32) event.sample);
        juce::writeUnaligned<juce::uint16> (d + sizeof (juce::int32), (juce::uint16) messageBytes);
        std::memcpy (d + eventHeaderBytes, event.bytes, (size_t) messageBytes);
        d += storedEventBytes;
    }

    count = 0;
}
