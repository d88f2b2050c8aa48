/*
 * Feeds the same random note messages to a plain MidiBuffer through addEvent and to a second one
 * through the writer, then compares the two. The writer may hold messages back, so the buffers can
 * be compared only after writeTo.
 */
#include "engine/TimeOrderedMidiWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
struct Message
{
    int sample;
    juce::uint8 bytes[3];
};

std::vector<juce::uint8> rawBytesOf (const juce::MidiBuffer& buffer)
{
    // Takes in the stored sample positions and sizes as well as the message bytes, so a wrong time
    // or order shows up too.
    return { buffer.data.begin(), buffer.data.end() };
}
} // namespace

// The writer must leave a buffer byte for byte as one addEvent per message,
// made when the message was added, would have left it.
TEST (TimeOrderedMidiWriter, LeavesTheBufferAsAddEventWould)
{
    struct Case
    {
        const char* what;
        int capacity;
        std::vector<int> existing; // samples of events already in the buffer
        int messages;
        // Inclusive: 0 puts every message on sample 0.
        int maxSample;
        unsigned seed;
    };

    const Case cases[] = {
        { "empty buffer, messages out of order", 64, {}, 40, 16, 1 },
        { "many messages on few samples keep their order", 256, {}, 200, 3, 2 },
        { "after earlier and equal events already there", 64, { 0, 2, 5, 5 }, 40, 16, 3 },
        { "events already there lie later than some messages", 64, { 3, 10, 30 }, 40, 16, 4 },
        { "more messages than room: written out early", 8, { 1 }, 50, 16, 5 },
        { "already in order", 64, {}, 30, 0, 6 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::mt19937 random (c.seed);
        std::vector<Message> messages;

        for (int i = 0; i < c.messages; ++i)
        {
            const auto on = random() % 2 == 0;
            const auto channel = (juce::uint8) (random() % 16);
            // The second byte carries the message's index modulo 128, so two messages swapped on
            // the same sample change the bytes.
            messages.push_back ({ (int) (random() % (unsigned) (c.maxSample + 1)),
                                  { (juce::uint8) ((on ? 0x90 : 0x80) | channel), (juce::uint8) (i % 128), (juce::uint8) (on ? 100 : 0) } });
        }

        juce::MidiBuffer expected, actual;

        for (const auto sample : c.existing)
        {
            const auto cc = juce::MidiMessage::controllerEvent (1, 7, sample % 128);
            expected.addEvent (cc, sample);
            actual.addEvent (cc, sample);
        }

        TimeOrderedMidiWriter writer;
        writer.reserve (c.capacity);

        for (const auto& m : messages)
        {
            expected.addEvent (m.bytes, 3, m.sample);
            // Takes the buffer because messages beyond the reserved room go out during add, as
            // with 50 messages and room for 8.
            writer.add (actual, m.bytes, m.sample);
        }

        writer.writeTo (actual);

        EXPECT_TRUE (writer.isEmpty());
        EXPECT_EQ (actual.getNumEvents(), expected.getNumEvents());
        EXPECT_EQ (rawBytesOf (actual), rawBytesOf (expected));
    }
}
