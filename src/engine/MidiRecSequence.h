#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <vector>

class MidiRecData;

/** One of the engine's nine recorders: recorder 0 takes every event of the
    block's output, recorders 1 to 8 take the events of their track from the
    engine's recorder buffer, where the channel is the track number. Times are
    ticks of 960 per quarter note, counted from the start of the take.

    Everything except the finished-take accessors runs on the audio thread and
    never allocates: the event storage is sized once in prepare, and a take
    that fills it stops there and is marked full.

    Finished takes reach the message thread through a triple buffer: the audio
    thread owns the take it writes, the message thread the one it reads, and
    the third changes hands by an atomic exchange, so neither thread ever
    waits for the other. */
class MidiRecSequence
{
public:
    static constexpr double ticksPerQuarterNote = 960.0;
    static constexpr double ticksPerBar = 3840.0;

    /** Events a take of recorder 0 can hold: 128 bars of all eight tracks
        playing a two-note chord on every 64th note. */
    static constexpr int allTracksCapacity = 1 << 18;

    /** Events a take of one track can hold: the same density for one track. */
    static constexpr int trackCapacity = allTracksCapacity / 8;

    MidiRecSequence() = default;

    /** 0 records all tracks, 1 to 8 that track. Called once, before prepare. */
    void setIndex (int newIndex, MidiRecData* recordingData);

    /** Takes the sample rate and block size and sizes the event storage (only
        the first time: the storage does not depend on them). */
    void prepare (const juce::dsp::ProcessSpec& newSpec);

    void setTempo (double newBpm);

    /** The transport started: an armed recorder discards its takes and opens a new one. */
    void startTake();

    /** Adds the block's events; blockPosition is the host's quarter-note
        position at the block start. Once the take is closed, the next call
        finishes it. */
    void record (const juce::MidiBuffer& buffer, double blockPosition, int blockSize);

    /** The transport stopped in this block: records the note-offs that the
        stop wrote, then ends every note still sounding at the stop. */
    void stopTake (const juce::MidiBuffer& releases, int blockSize);

    /** Closes and publishes the take and disarms the recorder. */
    void finishTake();

    int getCapacity() const noexcept { return index == 0 ? allTracksCapacity : trackCapacity; }
    int getNumTakeEvents() const noexcept;
    bool isTakeFull() const noexcept;

    //==============================================================================
    // Message thread: what the MIDI-file drag items read.

    /** The last finished take with its tempo event first; empty when there is
        none, or when a new take has started since. */
    juce::MidiMessageSequence copyFinishedTake();

    /** True when the last finished take stopped because its storage was full. */
    bool finishedTakeIsFull();

    //==============================================================================
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    double bpm = 10.0;
    int index = 0;
    bool running = false;
    bool capturing = false;
    juce::int64 samplePos = 0;
    double ticksPerSample = 0.0;
    double noteOnEnd = 0.0;
    double takeEnd = 0.0;

private:
    // Times are kept in thousandths of a tick: a whole take of 128 bars fits
    // 32 bits, and each event only takes 8 bytes.
    static constexpr double timeUnitsPerTick = 1000.0;

    struct Event
    {
        juce::uint32 time = 0;
        std::array<juce::uint8, 3> data {};
        juce::uint8 size = 0;
    };

    struct Take
    {
        std::vector<Event> events;
        int numEvents = 0;
        int microsecondsPerQuarterNote = 0;
        bool full = false;
    };

    static constexpr int numKeys = 16 * 128;
    static constexpr int fresh = 4;
    static constexpr int takeIndexMask = 3;

    Take& writing() noexcept { return takes[(size_t) writeIndex]; }
    const Take& writing() const noexcept { return takes[(size_t) writeIndex]; }

    void updateTicksPerSample() noexcept;
    void addEvents (const juce::MidiBuffer& buffer);
    void addEvent (const juce::uint8* data, int size, double tick);
    void store (juce::uint8 status, juce::uint8 data1, juce::uint8 data2, int size, double tick) noexcept;
    void endCapture (double tick);
    void closeOpenNotes (double tick);
    void clearOpenNotes() noexcept;
    void publish() noexcept;
    void takeLatest() noexcept;

    MidiRecData* recData = nullptr;

    std::array<Take, 3> takes;
    int writeIndex = 0;
    std::atomic<int> handOver { 1 };
    int readIndex = 2;

    // Notes the take has started and not ended, per channel and note, with the
    // time of the latest start, so that a closing take can end each of them.
    std::array<juce::uint32, numKeys> openCount {};
    std::array<double, numKeys> openSince {};
    int totalOpen = 0;

    // Serialises the message thread's readers; the audio thread never takes it.
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRecSequence)
};
