/*
 * Checks that a table of MIDI note names follows the octave numbering of the plugin host in force
 * when the table was built. The tests force a host through a static override before they build a
 * table, because a later change has no effect on an existing one. They then compare names, or the
 * addresses behind them. The fixture withdraws the override after each test, as it would otherwise
 * leak into the next.
 */
#include "engine/NoteNameTable.h"

#include "plugin/HostTypeQuery.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Host = juce::PluginHostType;

class NoteNameTableTest : public ::testing::Test
{
protected:
    void TearDown() override { HostTypeQuery::overrideForTesting (std::nullopt); }
};

// The octave is note / 12 + offset, and a negative octave puts its minus before the letter: with
// offset -2, note 11 gives 0 - 2 and reads -B2. The columns sit where this can slip: both sides of
// an octave border (11 and 12, 59 and 60) and the top note, where 127 / 12 = 10 gives G8, G9 or
// G10.
struct HostCase
{
    Host::HostType host;
    const char* hostName;
    int offset;
    const char* note0;
    const char* note11;
    const char* note12;
    const char* note24;
    const char* note59;
    const char* note60;
    const char* note61;
    const char* note127;
};

const HostCase hostCases[] = {
    { Host::UnknownHost, "unknown", -2, "-C2", "-B2", "-C1", "C0", "B2", "C3", "C#3", "G8" },
    { Host::BitwigStudio, "Bitwig", -2, "-C2", "-B2", "-C1", "C0", "B2", "C3", "C#3", "G8" },
    { Host::AvidProTools, "Pro Tools", -1, "-C1", "-B1", "C0", "C1", "B3", "C4", "C#4", "G9" },
    { Host::CakewalkSonar8, "SONAR 8", -1, "-C1", "-B1", "C0", "C1", "B3", "C4", "C#4", "G9" },
    { Host::CakewalkSonarGeneric, "SONAR", -1, "-C1", "-B1", "C0", "C1", "B3", "C4", "C#4", "G9" },
    { Host::CakewalkByBandlab, "Cakewalk", -1, "-C1", "-B1", "C0", "C1", "B3", "C4", "C#4", "G9" },
    { Host::Reaper, "REAPER", -1, "-C1", "-B1", "C0", "C1", "B3", "C4", "C#4", "G9" },
    { Host::FruityLoops, "FL", 0, "C0", "B0", "C1", "C2", "B4", "C5", "C#5", "G10" },
};
} // namespace

TEST_F (NoteNameTableTest, NamesFollowTheHostsOctaveNumbering)
{
    for (const auto& c : hostCases)
    {
        SCOPED_TRACE (c.hostName);
        HostTypeQuery::overrideForTesting (c.host);
        const NoteNameTable table;

        EXPECT_EQ (table.getOctaveOffset(), c.offset);
        EXPECT_EQ (table.getName (0), c.note0);
        EXPECT_EQ (table.getName (11), c.note11);
        EXPECT_EQ (table.getName (12), c.note12);
        EXPECT_EQ (table.getName (24), c.note24);
        EXPECT_EQ (table.getName (59), c.note59);
        EXPECT_EQ (table.getName (60), c.note60);
        EXPECT_EQ (table.getName (61), c.note61);
        EXPECT_EQ (table.getName (127), c.note127);
    }
}

TEST_F (NoteNameTableTest, EveryPitchClassIsNamedWithSharps)
{
    HostTypeQuery::overrideForTesting (Host::UnknownHost);
    const NoteNameTable table;
    const char* const octaveThree[] = { "C3", "C#3", "D3", "D#3", "E3", "F3", "F#3", "G3", "G#3", "A3", "A#3", "B3" };
    // The minus leads the whole name, so the sharp stays next to its letter: -C#2, not C#-2.
    const char* const lowestOctave[] = { "-C2", "-C#2", "-D2", "-D#2", "-E2", "-F2", "-F#2", "-G2", "-G#2", "-A2", "-A#2", "-B2" };

    for (int pc = 0; pc < 12; ++pc)
    {
        EXPECT_EQ (table.getName (60 + pc), octaveThree[pc]);
        EXPECT_EQ (table.getName (pc), lowestOctave[pc]);
    }
}

TEST_F (NoteNameTableTest, NotesOutsideTheMidiRangeClampToTheEnds)
{
    HostTypeQuery::overrideForTesting (Host::UnknownHost);
    const NoteNameTable table;

    // Equal addresses show that a clamped note yields the same stored string as the end of the
    // range, not an equal copy.
    for (const int note : { -1, -12, std::numeric_limits<int>::min() })
        EXPECT_EQ (&table.getName (note), &table.getName (0)) << note;

    for (const int note : { 128, 1000, std::numeric_limits<int>::max() })
        EXPECT_EQ (&table.getName (note), &table.getName (127)) << note;
}

TEST_F (NoteNameTableTest, HoldersShareOneTableUntilTheLastLetsGo)
{
    HostTypeQuery::overrideForTesting (Host::Reaper);
    // The unique_ptr lets the test drop a holder at a chosen point; the shared table lives while
    // at least one holder remains.
    auto first = std::make_unique<juce::SharedResourcePointer<NoteNameTable>>();

    // A host change after the table exists does not rebuild it for later holders.
    HostTypeQuery::overrideForTesting (Host::FruityLoops);
    auto second = std::make_unique<juce::SharedResourcePointer<NoteNameTable>>();
    EXPECT_EQ (&first->get(), &second->get());
    EXPECT_EQ ((*second)->getName (60), "C4");

    first.reset();
    EXPECT_EQ ((*second)->getName (60), "C4");

    second.reset();
    // With no holder left the old table is gone, so this one is built under FruityLoops: 60 / 12 +
    // 0 = 5 instead of REAPER's 5 - 1 = 4.
    const juce::SharedResourcePointer<NoteNameTable> fresh;
    EXPECT_EQ (fresh->getName (60), "C5");
}
