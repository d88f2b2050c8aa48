#include "BenchCounters.h"
#include "engine/PendingNoteOffList.h"
#include "model/Qsx2GlobalData.h"

#include <random>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int noteOffBlockSize = 512;

/** Every track strikes a note (or a chord) somewhere in every block, on a few
    shared channels and a small set of notes, so same-track cuts and
    cross-track retriggers both happen; each note lasts about two blocks. */
void pendingNoteOffs (benchmark::State& state)
{
    const auto tracks = (int) state.range (0);
    const auto chordSize = (int) state.range (1);

    struct Strike
    {
        int position;
        int note;
        int length;
    };

    // Drawn before timing, so the loop measures the list alone.
    std::mt19937 random (42);
    std::vector<Strike> strikes (4096);
    for (auto& s : strikes)
    {
        s.position = (int) (random() % noteOffBlockSize);
        s.note = 36 + (int) (random() % 24);
        s.length = s.position + noteOffBlockSize + (int) (random() % (2 * noteOffBlockSize));
    }

    Qsx2GlobalData global;
    PendingNoteOffList list (&global, 2 * tracks * chordSize * 4 + 64);
    juce::MidiBuffer out, rec;
    out.ensureSize (65536);
    rec.ensureSize (65536);
    size_t next = 0;
    const RealtimeFraction cpu;

    for (auto _ : state)
    {
        out.clear();
        rec.clear();

        for (int track = 0; track < tracks; ++track)
        {
            const auto& first = strikes[next];
            auto position = first.position;

            for (int k = 0; k < chordSize; ++k)
            {
                const auto& s = strikes[(next + (size_t) k) % strikes.size()];
                list.addNote (out, rec, s.note, s.length, 0.8f, 1 + track % 4, track, position, noteOffBlockSize,
                              chordSize > 1, false);
            }

            next = (next + (size_t) chordSize) % strikes.size();
        }

        list.advance (out, rec, noteOffBlockSize);
        benchmark::DoNotOptimize (out.getNumEvents());
    }

    cpu.report (state, noteOffBlockSize / sampleRate);
    list.releaseAll (out, noteOffBlockSize);
    state.SetItemsProcessed ((int64_t) state.iterations() * tracks * chordSize);
}
} // namespace

BENCHMARK (pendingNoteOffs)->ArgNames ({ "tracks", "chord" })->Args ({ 8, 1 })->Args ({ 8, 5 })->Args ({ 64, 1 })->Args ({ 64, 5 })->Args ({ 128, 5 });
