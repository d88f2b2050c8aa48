/*
 * Records MIDI events, stamped in ticks, into fixed storage and hands finished takes to another
 * thread. startTake publishes an empty take and opens a new one, record adds events block by
 * block, and endCapture ends the sounding notes when the length, the storage or a stop closes the
 * take. Two flags carry the state: capturing means that events are still accepted, running that a
 * take is waiting for finishTake. The readers see only the slot that takeLatest gives them.
 */
#include "engine/MidiRecSequence.h"

#include "model/MidiRecData.h"

#include <cmath>

namespace
{
// These limits must stay in order: a one-bar take refuses note-ons from tick 3818.88, puts its
// closing note-offs at 3828 and ends at 3838.848.
constexpr double noteOnEndOfBar = 0.9945;
constexpr double takeEndOfBar = 0.9997;
constexpr double endOfLongestTake = 127.9999;
constexpr double closingLeadTicks = 10.0;
constexpr double closingMinimumLength = 0.05;

bool isNoteOn (juce::uint8 status, juce::uint8 velocity, int size) noexcept
{
    // Velocity 0 makes a note-on a note-off in MIDI; counted here, it would open a note that
    // nothing ends.
    return (status & 0xf0) == 0x90 && size == 3 && velocity > 0;
}

bool isNoteOff (juce::uint8 status, juce::uint8 velocity, int size) noexcept
{
    return size == 3 && ((status & 0xf0) == 0x80 || ((status & 0xf0) == 0x90 && velocity == 0));
}
} // namespace

void MidiRecSequence::setIndex (int newIndex, MidiRecData* recordingData)
{
    index = newIndex;
    recData = recordingData;
}

void MidiRecSequence::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateTicksPerSample();

    for (auto& take : takes)
        if ((int) take.events.size() != getCapacity())
            take.events.resize ((size_t) getCapacity());
}

void MidiRecSequence::setTempo (double newBpm)
{
    bpm = newBpm;
    updateTicksPerSample();
}

void MidiRecSequence::updateTicksPerSample() noexcept
{
    // At 120 bpm and 48000 Hz a quarter note lasts 24000 samples, giving 0.04 ticks per sample.
    // The lower bounds rule out a division by zero.
    ticksPerSample = ticksPerQuarterNote / ((60.0 / juce::jmax (bpm, 10.0)) * juce::jmax (spec.sampleRate, 1000.0));
}

int MidiRecSequence::getNumTakeEvents() const noexcept
{
    // This is the slot being written, so after publish it is the one that came back, with whatever
    // count it still holds.
    return writing().numEvents;
}

bool MidiRecSequence::isTakeFull() const noexcept
{
    return writing().full;
}

//==============================================================================
void MidiRecSequence::startTake()
{
    if (recData == nullptr)
        return;

    const auto i = (size_t) index;

    if (recData->recordArmed[i])
    {
        recData->takeReady[i] = false;
        samplePos = 0;

        // The drag items must stop offering the previous take: they get an empty one.
        writing().numEvents = 0;
        writing().full = false;
        publish();

        // publish has swapped slots, and the one that came back may hold an older take, so it is
        // emptied as well.
        auto& take = writing();
        take.numEvents = 0;
        take.full = false;
        take.microsecondsPerQuarterNote = (int) (60000.0 / juce::jmax (bpm, 10.0) * 1000.0);
        clearOpenNotes();

        // A length of 0 sets no number of bars: the take may then run to just short of 128 bars.
        const auto bars = juce::jlimit (0, MidiRecData::maxRecordLength, (int) recData->recordLength);

        if (bars == 0)
        {
            noteOnEnd = 127.0 * ticksPerBar + ticksPerBar * noteOnEndOfBar;
            takeEnd = ticksPerBar * endOfLongestTake;
        }
        else
        {
            noteOnEnd = (bars - 1) * ticksPerBar + ticksPerBar * noteOnEndOfBar;
            takeEnd = (bars - 1) * ticksPerBar + ticksPerBar * takeEndOfBar;
        }

        running = true;
        capturing = true;
    }

    recData->takeActive[i] = true;

    if (index == 0)
        recData->takeStateChanged = true;
}

void MidiRecSequence::record (const juce::MidiBuffer& buffer, double blockPosition, int blockSize)
{
    if (! capturing)
    {
        // Capture ended in an earlier call, so this one only publishes the take, and the block's
        // events are dropped.
        finishTake();
        return;
    }

    const auto fraction = blockPosition - std::floor (blockPosition);

    // Follow the host's beat when a block starts well inside one, so that
    // tempo drift and dropped blocks do not pile up over a long take.
    if (fraction > 0.1 && fraction < 0.9)
    {
        // With 24000 samples per beat, position 60100 and fraction 0.5 give beat 2 and a corrected
        // position of 60000. Near a beat's edge the count and the host can be on different sides
        // of it: 47990 against a host at 2.01 would floor to beat 1 and jump back a whole beat.
        const auto samplesPerBeat = juce::jmax (spec.sampleRate, 1000.0) / (juce::jmax (bpm, 1.0) / 60.0);
        const auto beats = std::floor ((double) samplePos / samplesPerBeat);
        samplePos = (juce::int64) std::llround (beats * samplesPerBeat + fraction * samplesPerBeat);
    }

    addEvents (buffer);
    samplePos += blockSize;

    // A take ends at its length even when nothing plays after it.
    if (const auto now = (double) samplePos * ticksPerSample; capturing && now >= takeEnd)
        endCapture (now);
}

void MidiRecSequence::stopTake (const juce::MidiBuffer& releases, int blockSize)
{
    if (! running || ! capturing)
        return;

    addEvents (releases);

    // The releases may already have closed the take by filling it or reaching its end. Otherwise
    // the remaining notes end on the block's last sample, and running stays set so that finishTake
    // still publishes.
    if (capturing)
        endCapture ((double) (samplePos + juce::jmax (blockSize - 1, 0)) * ticksPerSample);

    samplePos += blockSize;
}

void MidiRecSequence::finishTake()
{
    if (recData == nullptr)
        return;

    const auto i = (size_t) index;

    if (! recData->recordArmed[i])
    {
        // Disarmed while a take was open: the take is abandoned.
        running = false;
        capturing = false;
        return;
    }

    if (running)
    {
        if (capturing)
            endCapture ((double) samplePos * ticksPerSample);

        if (writing().numEvents == 0)
        {
            // Nothing needs publishing, because startTake has already handed the readers an empty
            // take.
            recData->takeReady[i] = false;
        }
        else
        {
            // takeReady only after the take is out, so that whoever sees the flag finds it.
            publish();
            recData->takeActive[i] = false;

            if (index == 0)
                recData->takeStateChanged = true;

            recData->takeReady[i] = true;
        }
    }

    recData->recordArmed[i] = false;
    running = false;
    capturing = false;
}

//==============================================================================
void MidiRecSequence::addEvents (const juce::MidiBuffer& buffer)
{
    for (const auto metadata : buffer)
    {
        // addEvent ends the capture when storage runs out, so this is checked again for each
        // event.
        if (! capturing)
            return;

        const auto tick = (double) (samplePos + metadata.samplePosition) * ticksPerSample;

        if (tick >= takeEnd)
        {
            endCapture (tick);
            return;
        }

        addEvent (metadata.data, metadata.numBytes, tick);
    }
}

void MidiRecSequence::addEvent (const juce::uint8* data, int size, double tick)
{
    // Sysex and meta events have no place in the take.
    if (size < 1 || size > 3)
        return;

    const auto status = data[0];
    const auto data1 = size > 1 ? data[1] : (juce::uint8) 0;
    const auto data2 = size > 2 ? data[2] : (juce::uint8) 0;
    const auto isChannelMessage = status >= 0x80 && status < 0xf0;

    // Recorder 3, for example, takes status 0x92 but not 0x91, and no system messages; recorder 0
    // skips this test.
    if (index > 0 && ! (isChannelMessage && (status & 0x0f) + 1 == index))
        return;

    const auto noteOn = isNoteOn (status, data2, size);
    const auto noteOff = isNoteOff (status, data2, size);
    const auto key = ((status & 0x0f) << 7) | (data1 & 0x7f);

    if (noteOn && tick >= noteOnEnd)
        return;

    // The end of a note whose start the take never held (it started too
    // close to the take's end) would be an end without a beginning.
    if (noteOff && openCount[(size_t) key] == 0)
        return;

    // Room is always kept for ending every sounding note.
    const auto openAfter = totalOpen + (noteOn ? 1 : (noteOff ? -1 : 0));

    // With 32768 slots, 32763 events and 4 open notes, another note-on needs 32763 + 1 + 5 = 32769
    // and closes the take, while a note-off needs only 32767. A matched note-off therefore always
    // fits.
    if (writing().numEvents + 1 + openAfter > (int) writing().events.size())
    {
        writing().full = true;
        endCapture (tick);
        return;
    }

    store (status, data1, data2, size, tick);

    if (noteOn)
    {
        ++openCount[(size_t) key];
        openSince[(size_t) key] = tick;
        ++totalOpen;
    }
    else if (noteOff)
    {
        --openCount[(size_t) key];
        --totalOpen;
    }
}

void MidiRecSequence::store (juce::uint8 status, juce::uint8 data1, juce::uint8 data2, int size, double tick) noexcept
{
    auto& take = writing();
    jassert (take.numEvents < (int) take.events.size());

    if (take.numEvents >= (int) take.events.size())
        return;

    auto& event = take.events[(size_t) take.numEvents++];
    // Tick 12.3456 is stored as 12346 and read back as 12.346.
    event.time = (juce::uint32) std::llround (juce::jmax (0.0, tick) * timeUnitsPerTick);
    event.data = { status, data1, data2 };
    event.size = (juce::uint8) size;
}

void MidiRecSequence::endCapture (double tick)
{
    // A take that reached its length ends its notes just before that length
    // (but never before they began); one cut short ends them where it stops.
    closeOpenNotes (tick >= takeEnd ? std::floor (takeEnd) - closingLeadTicks : tick);
    capturing = false;
}

void MidiRecSequence::closeOpenNotes (double tick)
{
    for (int key = 0; key < numKeys && totalOpen > 0; ++key)
    {
        auto& count = openCount[(size_t) key];

        // A key struck twice without a release gets two note-offs. The minimum length matters when
        // the capture stops on the very tick a note began: a start at 100 then ends at 100.05.
        for (; count > 0; --count, --totalOpen)
        {
            const auto end = juce::jmax (tick, openSince[(size_t) key] + closingMinimumLength);
            store ((juce::uint8) (0x80 | (key >> 7)), (juce::uint8) (key & 0x7f), 0, 3, end);
        }
    }
}

void MidiRecSequence::clearOpenNotes() noexcept
{
    openCount.fill (0);
    totalOpen = 0;
}

//==============================================================================
void MidiRecSequence::publish() noexcept
{
    // Release the take just written; acquire the one the reader gave back.
    writeIndex = handOver.exchange (writeIndex | fresh, std::memory_order_acq_rel) & takeIndexMask;
}

void MidiRecSequence::takeLatest() noexcept
{
    // Without the fresh flag the reader keeps its slot, since an exchange would bring back an
    // older one. Only this side clears the flag, so a publish between the load and the exchange
    // just delivers a newer take.
    if ((handOver.load (std::memory_order_acquire) & fresh) != 0)
        readIndex = handOver.exchange (readIndex, std::memory_order_acq_rel) & takeIndexMask;
}

juce::MidiMessageSequence MidiRecSequence::copyFinishedTake()
{
    // Held during the whole copy: another reader calling takeLatest could otherwise return this
    // slot to the audio thread while it is being read.
    const juce::ScopedLock sl (lock);
    takeLatest();

    const auto& take = takes[(size_t) readIndex];
    juce::MidiMessageSequence sequence;

    if (take.numEvents == 0)
        return sequence;

    sequence.addEvent (juce::MidiMessage::tempoMetaEvent (take.microsecondsPerQuarterNote), 0.0);

    for (int i = 0; i < take.numEvents; ++i)
    {
        const auto& event = take.events[(size_t) i];
        // addEvent inserts by time, which is needed because closing note-offs can be stored after
        // events with later ticks. Equal times keep their order, so the tempo stays first.
        sequence.addEvent (juce::MidiMessage (event.data.data(), (int) event.size, event.time / timeUnitsPerTick));
    }

    return sequence;
}

bool MidiRecSequence::finishedTakeIsFull()
{
    const juce::ScopedLock sl (lock);
    // This may move on to a newer take than an earlier copyFinishedTake returned.
    takeLatest();
    return takes[(size_t) readIndex].full;
}
