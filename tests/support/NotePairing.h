#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

/** Checks that a stream of MIDI, collected over many blocks, starts and ends
    every note it plays, the way a receiver would see it: by channel and note
    number, in time order, a note-on with velocity 0 counting as a note-off. */
namespace NotePairing
{
struct TimedMessage
{
    juce::int64 sample = 0; // counted from the start of the stream
    juce::MidiMessage message;
};

struct NoteEvent
{
    juce::int64 sample = 0;
    int channel = 0; // 1..16
    int note = 0;
};

struct Report
{
    /** Note-ons that nothing ended. */
    std::vector<NoteEvent> hanging;

    /** Note-offs that found no sounding note: the note ended before it began, or twice. */
    std::vector<NoteEvent> offsWithoutOn;

    /** Note-ons of a note that was already sounding on that channel; many
        receivers end both voices with the first note-off. */
    std::vector<NoteEvent> repeatedOns;

    bool allPaired() const { return hanging.empty() && offsWithoutOn.empty(); }
    bool isClean() const { return allPaired() && repeatedOns.empty(); }

    std::string describe() const
    {
        std::ostringstream text;

        const auto list = [&text] (const char* what, const std::vector<NoteEvent>& events)
        {
            for (const auto& e : events)
                text << what << " ch " << e.channel << " note " << e.note << " at " << e.sample << "\n";
        };

        list ("hanging note-on", hanging);
        list ("note-off without note-on", offsWithoutOn);
        list ("repeated note-on", repeatedOns);
        return text.str();
    }
};

/** Adds a block's events, with blockStart the block's first sample in the stream. */
inline void appendBlock (std::vector<TimedMessage>& stream, const juce::MidiBuffer& block, juce::int64 blockStart)
{
    for (const auto metadata : block)
        stream.push_back ({ blockStart + metadata.samplePosition, metadata.getMessage() });
}

inline Report check (std::vector<TimedMessage> stream)
{
    // Within one sample the order of writing counts, as it does for a receiver.
    std::stable_sort (stream.begin(), stream.end(), [] (const TimedMessage& a, const TimedMessage& b)
                      { return a.sample < b.sample; });

    Report report;
    std::map<std::pair<int, int>, std::vector<juce::int64>> sounding;

    for (const auto& timed : stream)
    {
        const auto& m = timed.message;

        if (! m.isNoteOnOrOff())
            continue;

        const NoteEvent event { timed.sample, m.getChannel(), m.getNoteNumber() };
        auto& starts = sounding[{ event.channel, event.note }];

        if (m.isNoteOn())
        {
            if (! starts.empty())
                report.repeatedOns.push_back (event);

            starts.push_back (event.sample);
        }
        else if (starts.empty())
        {
            report.offsWithoutOn.push_back (event);
        }
        else
        {
            starts.erase (starts.begin());
        }
    }

    for (const auto& [key, starts] : sounding)
        for (const auto start : starts)
            report.hanging.push_back ({ start, key.first, key.second });

    return report;
}
} // namespace NotePairing
