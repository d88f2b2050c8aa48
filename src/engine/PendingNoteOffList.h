#pragma once

#include "engine/TimeOrderedMidiWriter.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <vector>

class Qsx2GlobalData;

/** One sounding note: what is needed to end it, and when. */
struct PendingNoteOff
{
    int note = 0;

    /** Samples from the start of the current block until the note-off is due;
        may go negative while the entry is held. */
    int samplesLeft = 0;

    float velocity = 0.0f;

    /** The channel 1..16 the note-on went out on. */
    int channel = 1;

    /** The track 0..7 that played the note. */
    int track = 0;

    /** While set, the countdown never ends the note. */
    bool held = false;

    /** Sample of the note-on within the current block, or -1 when it went out
        in an earlier block. A note-off is never written before onSample + 1,
        so a receiver always sees the note start before it ends. */
    int onSample = -1;
};

/** Every note the sequencer plays: writes the note-ons, keeps the notes that
    still sound, and writes each note-off at the sample it falls due.

    Each message goes to the block's output (on the note's channel) and to the
    recorder buffer (on channel track + 1), except releaseAll's note-offs,
    which go to the output only.

    Adding a note also applies the per-track rules: it ends the track's earlier
    notes (or extends / releases a held one), and it retriggers the same note
    on the same channel when another track is sounding it.

    What addNote and advance write is kept aside and goes into the buffers in
    time order when the block closes (advance, flush or releaseAll), as one
    addEvent per message would have left it: nothing else may write into out
    or rec from the first addNote of a block until then.

    Audio thread only, apart from construction and prepare. The entries live in
    storage reserved up front; the list never allocates while it plays. When it
    is full, the oldest entry that is not held (or, failing that, the oldest
    entry) is ended to make room, so no note is ever left without its note-off.

    The entries are linked in the order they were played, and also per track
    and per note and channel, so that a new note visits only the entries it
    can affect (in the same order as a walk over all of them would) and an
    entry ends without moving the others: a block costs in proportion to the
    notes it plays and ends, not to their square. */
class PendingNoteOffList
{
public:
    static constexpr int defaultCapacity = 1024;

    /** globalData supplies the trigger-cancel setting and the main mode; it
        is only stored here, so it may be an object still being built. With
        nullptr, trigger-cancel is off. */
    explicit PendingNoteOffList (const Qsx2GlobalData* globalData, int maxEntries = defaultCapacity);

    /** Makes room for at least maxEntries sounding notes. Allocates, so call it
        where allocation is allowed (construction, prepareToPlay). Sounding
        notes are kept. */
    void prepare (int maxEntries);

    /** Plays one note.

        length is counted from the start of the block; position is the note's
        sample in the block, and comes back moved when the note had to make
        way for another (callers use the moved value). A chord note leaves the
        other notes of its track alone; a held note is never ended by its
        countdown. A note whose velocity byte is 0 still ends the notes it
        would cut, but writes no note-on and is not kept. */
    void addNote (juce::MidiBuffer& out, juce::MidiBuffer& rec,
                  int note, int length, float velocity, int channel, int track,
                  int& position, int blockSize, bool chord, bool held);

    /** Starts a chord step of a track: each held note of the track that the
        chord does not play again (isInChord (note) is false) is released after
        15 % of the chord's length, as a single new note releases it. Chord
        notes leave their track's other notes alone, so without this a held
        note would outlive every chord after it. */
    template <class NotePredicate>
    void releaseHeldOutsideChord (int track, int length, NotePredicate&& isInChord) noexcept
    {
        for (auto i = trackLists[(size_t) trackListOf (track)].first; i >= 0; i = nodes[(size_t) i].track.next)
        {
            auto& entry = nodes[(size_t) i].entry;

            if (entry.track == track && entry.held && ! isInChord (entry.note))
            {
                entry.samplesLeft = (int) ((float) length * 0.15f);
                entry.held = false;
            }
        }
    }

    /** Closes the block: counts every entry down, ends the due ones and writes
        the block's messages into out and rec. Call it once per block, after
        the last addNote of the block. */
    void advance (juce::MidiBuffer& out, juce::MidiBuffer& rec, int blockSize);

    /** Writes what the block's addNote calls played so far into out and rec,
        for a caller that reads them before the block closes. */
    void flush (juce::MidiBuffer& out, juce::MidiBuffer& rec);

    /** Ends every entry, held ones too, at the last sample of the block; to
        the output only. Does nothing when blockSize is 0 or less. Call it
        with nothing played since the last advance or flush. */
    void releaseAll (juce::MidiBuffer& out, int blockSize);

    int size() const noexcept { return count; }
    bool isEmpty() const noexcept { return count == 0; }
    int getCapacity() const noexcept { return capacity; }

    /** The entry index places from the oldest; walks the list, so for tests and displays. */
    const PendingNoteOff& operator[] (int index) const noexcept;

    /** velocity × 127 in 32-bit float, rounded to nearest with ties to even,
        clamped to 0..127; NaN gives 0. */
    static int velocityToByte (float velocity) noexcept;

private:
    static constexpr int numTrackLists = 128;       // tracks 0..127 each have a list; others share one
    static constexpr int numKeyLists = 128 * 16;     // notes 0..127 on channels 1..16; others share one

    struct Links
    {
        int previous = -1;
        int next = -1;
    };

    struct Node
    {
        PendingNoteOff entry;
        Links all, track, key;
        int trackList = 0;
        int keyList = 0;
        juce::int64 order = 0;
    };

    struct List
    {
        int first = -1;
        int last = -1;
    };

    static int trackListOf (int track) noexcept { return juce::isPositiveAndBelow (track, numTrackLists) ? track : numTrackLists; }
    static int keyListOf (int note, int channel) noexcept;

    static void link (std::vector<Node>& nodes, List& list, Links Node::*links, int index) noexcept;
    static void unlink (std::vector<Node>& nodes, List& list, Links Node::*links, int index) noexcept;

    int append (const PendingNoteOff& entry) noexcept;
    void remove (int index) noexcept;

    bool triggerCancelActive() const noexcept;
    void writeNoteOn (juce::MidiBuffer& out, juce::MidiBuffer& rec, int note, int velocityByte, int channel, int track, int sample);
    static void writeNoteOff (TimeOrderedMidiWriter& writer, juce::MidiBuffer& buffer, int note, int channel, int sample);
    void endEntry (juce::MidiBuffer& out, juce::MidiBuffer& rec, int index, int sample);
    void makeRoom (juce::MidiBuffer& out, juce::MidiBuffer& rec, int newNoteOn, int blockSize);

    const Qsx2GlobalData* globalData = nullptr;
    std::vector<Node> nodes;
    List allEntries;
    std::array<List, numTrackLists + 1> trackLists {};
    std::vector<List> keyLists;
    int freeNodes = -1;
    int count = 0;
    int capacity = 0;
    juce::int64 nextOrder = 0;
    TimeOrderedMidiWriter outWriter, recWriter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PendingNoteOffList)
};
