#include "engine/PendingNoteOffList.h"

#include "model/Qsx2GlobalData.h"

#include <cmath>
#include <limits>

namespace
{
constexpr int noLaterStrike = std::numeric_limits<int>::max();

// Trigger-cancel keeps a sounding note when it still has this long to go.
constexpr int trigCancelMinSamplesLeft = 512;

constexpr int retriggerDelay = 10;
constexpr int retriggerGap = 5;

int earliestNoteOff (const PendingNoteOff& entry, int sample) noexcept
{
    return juce::jmax (sample, entry.onSample + 1);
}

int subtractSaturating (int value, int amount) noexcept
{
    // A held note may count down for hours; it must not wrap around.
    const auto result = (juce::int64) value - amount;
    return (int) juce::jmax (result, (juce::int64) std::numeric_limits<int>::min());
}
} // namespace

PendingNoteOffList::PendingNoteOffList (const Qsx2GlobalData* globalDataToUse, int maxEntries)
    : globalData (globalDataToUse)
{
    prepare (maxEntries);
}

void PendingNoteOffList::prepare (int maxEntries)
{
    capacity = juce::jmax (1, maxEntries, capacity, size());

    if (keyLists.empty())
        keyLists.resize ((size_t) numKeyLists + 1);

    // Nodes are found by index, so growing keeps every sounding note where it is.
    const auto oldSize = (int) nodes.size();

    if (capacity > oldSize)
    {
        nodes.resize ((size_t) capacity);

        for (int i = capacity; --i >= oldSize;)
        {
            nodes[(size_t) i].all.next = freeNodes;
            freeNodes = i;
        }
    }

    // A block writes at most a note-on and a note-off per note it plays, and
    // a note-off per note it ends: room for a busy block beyond a full list.
    // Should one write more, the writers empty themselves early.
    outWriter.reserve (4 * capacity + 1024);
    recWriter.reserve (4 * capacity + 1024);
}

int PendingNoteOffList::keyListOf (int note, int channel) noexcept
{
    if (juce::isPositiveAndBelow (note, 128) && channel >= 1 && channel <= 16)
        return note * 16 + channel - 1;

    return numKeyLists;
}

void PendingNoteOffList::link (std::vector<Node>& nodes, List& list, Links Node::*links, int index) noexcept
{
    auto& node = nodes[(size_t) index].*links;
    node.previous = list.last;
    node.next = -1;

    if (list.last >= 0)
        (nodes[(size_t) list.last].*links).next = index;
    else
        list.first = index;

    list.last = index;
}

void PendingNoteOffList::unlink (std::vector<Node>& nodes, List& list, Links Node::*links, int index) noexcept
{
    const auto node = nodes[(size_t) index].*links;

    if (node.previous >= 0)
        (nodes[(size_t) node.previous].*links).next = node.next;
    else
        list.first = node.next;

    if (node.next >= 0)
        (nodes[(size_t) node.next].*links).previous = node.previous;
    else
        list.last = node.previous;
}

int PendingNoteOffList::append (const PendingNoteOff& entry) noexcept
{
    jassert (freeNodes >= 0); // addNote makes room first
    const auto index = freeNodes;
    auto& node = nodes[(size_t) index];
    freeNodes = node.all.next;

    node.entry = entry;
    node.order = nextOrder++;
    node.trackList = trackListOf (entry.track);
    node.keyList = keyListOf (entry.note, entry.channel);

    link (nodes, allEntries, &Node::all, index);
    link (nodes, trackLists[(size_t) node.trackList], &Node::track, index);
    link (nodes, keyLists[(size_t) node.keyList], &Node::key, index);
    ++count;
    return index;
}

void PendingNoteOffList::remove (int index) noexcept
{
    auto& node = nodes[(size_t) index];
    unlink (nodes, allEntries, &Node::all, index);
    unlink (nodes, trackLists[(size_t) node.trackList], &Node::track, index);
    unlink (nodes, keyLists[(size_t) node.keyList], &Node::key, index);

    node.all.next = freeNodes;
    freeNodes = index;
    --count;
}

const PendingNoteOff& PendingNoteOffList::operator[] (int index) const noexcept
{
    auto i = allEntries.first;

    for (int k = 0; k < index && i >= 0; ++k)
        i = nodes[(size_t) i].all.next;

    jassert (i >= 0);
    return nodes[(size_t) juce::jmax (0, i)].entry;
}

int PendingNoteOffList::velocityToByte (float velocity) noexcept
{
    const auto scaled = velocity * 127.0f;

    if (! (scaled > 0.0f))
        return 0;

    if (scaled >= 127.0f)
        return 127;

    // Written out rather than left to the FPU's rounding mode, which a host may change.
    const auto whole = std::floor (scaled);
    const auto fraction = scaled - whole;
    auto result = (int) whole;

    if (fraction > 0.5f || (fraction == 0.5f && (result & 1) != 0))
        ++result;

    return result;
}

bool PendingNoteOffList::triggerCancelActive() const noexcept
{
    return globalData != nullptr && globalData->trigCancel.load() && globalData->mainMode.load() == 1;
}

void PendingNoteOffList::writeNoteOn (juce::MidiBuffer& out, juce::MidiBuffer& rec, int note, int velocityByte,
                                      int channel, int track, int sample)
{
    const auto noteByte = (juce::uint8) juce::jlimit (0, 127, note);
    const auto velocity = (juce::uint8) velocityByte;
    const juce::uint8 toOut[] = { (juce::uint8) (0x90 | (juce::jlimit (1, 16, channel) - 1)), noteByte, velocity };
    const juce::uint8 toRec[] = { (juce::uint8) (0x90 | juce::jlimit (0, 15, track)), noteByte, velocity };

    outWriter.add (out, toOut, sample);
    recWriter.add (rec, toRec, sample);
}

void PendingNoteOffList::writeNoteOff (TimeOrderedMidiWriter& writer, juce::MidiBuffer& buffer, int note, int channel, int sample)
{
    const juce::uint8 bytes[] = { (juce::uint8) (0x80 | (juce::jlimit (1, 16, channel) - 1)),
                                  (juce::uint8) juce::jlimit (0, 127, note),
                                  0 };
    writer.add (buffer, bytes, sample);
}

void PendingNoteOffList::endEntry (juce::MidiBuffer& out, juce::MidiBuffer& rec, int index, int sample)
{
    const auto& entry = nodes[(size_t) index].entry;
    writeNoteOff (outWriter, out, entry.note, entry.channel, sample);
    writeNoteOff (recWriter, rec, entry.note, entry.track + 1, sample);
    remove (index);
}

void PendingNoteOffList::makeRoom (juce::MidiBuffer& out, juce::MidiBuffer& rec, int newNoteOn, int blockSize)
{
    // Never grow here: the oldest note that is not held gives way (the oldest
    // of all when every note is held), ending no later than the new note-on.
    auto victim = allEntries.first;

    for (auto i = allEntries.first; i >= 0; i = nodes[(size_t) i].all.next)
    {
        if (! nodes[(size_t) i].entry.held)
        {
            victim = i;
            break;
        }
    }

    const auto& entry = nodes[(size_t) victim].entry;
    const auto due = juce::jmin (juce::jlimit (0, blockSize - 1, entry.samplesLeft), newNoteOn);
    endEntry (out, rec, victim, juce::jmin (earliestNoteOff (entry, due), blockSize - 1));
}

void PendingNoteOffList::addNote (juce::MidiBuffer& out, juce::MidiBuffer& rec,
                                  int note, int length, float velocity, int channel, int track,
                                  int& position, int blockSize, bool chord, bool held)
{
    if (blockSize <= 0)
        return;

    const auto last = blockSize - 1;
    auto play = true;
    position = juce::jlimit (0, last, position);

    // The new note-on may not come before a note-off of the same note on the
    // same channel that this call writes: a sample after it where the block
    // has room, else right behind it at the last sample.
    auto earliestOn = 0;

    // The earliest note-on of this note on this channel that another track
    // wrote later in this block than the new note.
    auto laterStrike = noLaterStrike;

    // Only the track's own entries and those of the same note and channel
    // matter here; both lists are walked together in the order the notes
    // were played, as a walk over every entry would meet them.
    auto inTrack = trackLists[(size_t) trackListOf (track)].first;
    auto inKey = keyLists[(size_t) keyListOf (note, channel)].first;

    while (inTrack >= 0 || inKey >= 0)
    {
        const auto takeTrack = inKey < 0 || (inTrack >= 0 && nodes[(size_t) inTrack].order <= nodes[(size_t) inKey].order);
        const auto i = takeTrack ? inTrack : inKey;

        // Moved on before the entry is looked at, since it may end here.
        if (i == inTrack)
            inTrack = nodes[(size_t) inTrack].track.next;

        if (i == inKey)
            inKey = nodes[(size_t) inKey].key.next;

        auto& entry = nodes[(size_t) i].entry;
        const auto sameKey = entry.note == note && entry.channel == channel;

        if (entry.track == track)
        {
            if (chord)
            {
                // A held note that the new chord plays again goes on sounding,
                // as it does for a single note: a second note-on of a sounding
                // note would leave the held entry with nothing to end it.
                if (entry.held && entry.note == note)
                {
                    entry.samplesLeft = length;
                    entry.held = held;
                    play = false;
                }

                continue;
            }

            // The old note's note-off needs a sample before the new note-on.
            if (position == 0)
                position = juce::jmin (1, last);

            if (! entry.held)
            {
                const auto cut = earliestNoteOff (entry, juce::jlimit (0, juce::jmax (position - 1, 0), entry.samplesLeft));

                if (cut <= last)
                {
                    endEntry (out, rec, i, cut);

                    if (sameKey)
                        earliestOn = juce::jmax (earliestOn, juce::jmin (cut + 1, last));

                    continue;
                }

                // Struck on the last sample of this block: it ends at the start of the next.
                entry.samplesLeft = cut;

                if (sameKey)
                    earliestOn = blockSize;
            }
            else if (entry.note == note)
            {
                entry.samplesLeft = length;
                entry.held = held;
                play = false;
            }
            else
            {
                entry.samplesLeft = (int) ((float) length * 0.15f);
                entry.held = false;
                play = true;
            }

            continue;
        }

        if (! sameKey)
        {
            continue;
        }

        if (triggerCancelActive() && entry.samplesLeft > trigCancelMinSamplesLeft)
        {
            play = false;
            continue;
        }

        if (entry.onSample >= position)
        {
            // The other track strikes this note later in the block, so its
            // strike is the retrigger: it keeps sounding and the new note ends
            // before it (settled once the new note's own sample is known).
            laterStrike = juce::jmin (laterStrike, entry.onSample);
            continue;
        }

        position = juce::jmin (position == 0 ? 1 : position + retriggerDelay, last);
        const auto cut = earliestNoteOff (entry, juce::jmax (position - retriggerGap, 0));
        endEntry (out, rec, i, cut);
        earliestOn = juce::jmax (earliestOn, juce::jmin (cut + 1, last));
    }

    if (! play)
        return;

    auto onAt = position;

    if (earliestOn > onAt)
    {
        // When the note it follows ends only in the next block, the two
        // strikes fall together and the sounding note stands for both.
        if (earliestOn > last)
            return;

        position = earliestOn;
        onAt = earliestOn;
    }

    auto endAt = noLaterStrike;

    if (laterStrike != noLaterStrike)
    {
        endAt = juce::jmax (laterStrike - retriggerGap, onAt + 1);

        // Struck together with the other track's note: that one stands for both.
        if (endAt >= laterStrike)
            return;
    }

    // A note-on with velocity 0 is a note-off to every receiver.
    const auto velocityByte = velocityToByte (velocity);

    if (velocityByte == 0)
        return;

    if (endAt != noLaterStrike)
    {
        writeNoteOn (out, rec, note, velocityByte, channel, track, onAt);
        writeNoteOff (outWriter, out, note, channel, endAt);
        writeNoteOff (recWriter, rec, note, track + 1, endAt);
        return;
    }

    if (size() >= capacity)
        makeRoom (out, rec, onAt, blockSize);

    writeNoteOn (out, rec, note, velocityByte, channel, track, onAt);

    PendingNoteOff entry;
    entry.note = note;
    entry.samplesLeft = length;
    entry.velocity = velocity;
    entry.channel = channel;
    entry.track = track;
    entry.held = held;
    entry.onSample = onAt;
    append (entry);
}

void PendingNoteOffList::advance (juce::MidiBuffer& out, juce::MidiBuffer& rec, int blockSize)
{
    if (blockSize <= 0)
    {
        flush (out, rec);
        return;
    }

    for (auto i = allEntries.first; i >= 0;)
    {
        auto& entry = nodes[(size_t) i].entry;
        const auto next = nodes[(size_t) i].all.next;
        const auto old = entry.samplesLeft;
        entry.samplesLeft = subtractSaturating (old, blockSize);

        if (! entry.held && entry.samplesLeft < 0)
        {
            const auto at = earliestNoteOff (entry, juce::jlimit (0, blockSize - 1, old));

            if (at < blockSize)
            {
                endEntry (out, rec, i, at);
                i = next;
                continue;
            }

            // Struck on the last sample of this block: it ends at the start of the next.
            entry.samplesLeft = 0;
        }

        entry.onSample = -1;
        i = next;
    }

    flush (out, rec);
}

void PendingNoteOffList::flush (juce::MidiBuffer& out, juce::MidiBuffer& rec)
{
    outWriter.writeTo (out);
    recWriter.writeTo (rec);
}

void PendingNoteOffList::releaseAll (juce::MidiBuffer& out, int blockSize)
{
    if (blockSize <= 0)
        return;

    // Nothing here can reach the recorder buffer, which is not passed in.
    jassert (recWriter.isEmpty());
    recWriter.clear();

    const auto at = juce::jmax (blockSize - 1, 0);

    while (allEntries.first >= 0)
    {
        const auto i = allEntries.first;
        writeNoteOff (outWriter, out, nodes[(size_t) i].entry.note, nodes[(size_t) i].entry.channel, at);
        remove (i);
    }

    outWriter.writeTo (out);
}
