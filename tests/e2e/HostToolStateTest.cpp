/*
 * Starts the host tool as a process of its own to check that parameters set by name, index or host
 * ID reach the plug-in, and that a saved state brings them back in a later run. Values are read by
 * two routes: the state record, whose XML holds plain values, and the param records, which hold
 * normalised values and display text. The round trip depends on its order: the first run writes
 * saved.state, the second loads it and writes resaved.state, and the two are compared at the end.
 */
#include <gtest/gtest.h>

#include "e2e/HostToolRunner.h"
#include "support/ScopedTestFolder.h"

namespace
{
class HostToolState : public ::testing::TestWithParam<PluginBinary>
{
protected:
    ScopedTestFolder directory { "lvqsx2-e2e-state" };
};

// Gives null unless the run printed exactly one state record with parseable XML in its second
// field, so a single null check covers both failures.
std::unique_ptr<juce::XmlElement> stateXml (const HostToolResult& run)
{
    const auto states = run.records ("state");
    return states.size() == 1 ? juce::parseXML (states[0][1]) : nullptr;
}

// Matches on the index column, so the order of the rows doesn't matter. The result points into
// params, which must outlive it.
const juce::StringArray* findParam (const std::vector<juce::StringArray>& params, int index)
{
    for (const auto& row : params)
        if (row[colIndex].getIntValue() == index)
            return &row;

    return nullptr;
}
} // namespace

TEST_P (HostToolState, ParametersSetThroughTheHostComeBackInAFreshInstance)
{
    const auto plugin = GetParam().path();
    const auto saved = directory.folder().getChildFile ("saved.state");
    const auto resaved = directory.folder().getChildFile ("resaved.state");

    // Track1 Note to 40 by name, Swing to +0.5 by index, host sync off.
    const auto first = runHostTool ({ plugin, "--no-info",
                                      "--set", "Track1 Note=" + juce::String (40.0 / 127.0, 9),
                                      "--set", "1=0.75",
                                      "--set", "Sync to host pos=0",
                                      "--print-state", "--save-state", saved.getFullPathName() });
    ASSERT_EQ (first.exitCode, 0) << first.describe();
    ASSERT_TRUE (saved.existsAsFile());

    const auto firstXml = stateXml (first);
    ASSERT_NE (firstXml, nullptr) << first.out.substring (0, 300);
    EXPECT_EQ (firstXml->getTagName(), "LVQSX2");
    // The state stores plain values: 0.314960630 went in for the note and 40 comes out, and
    // swing's 0.75 becomes 0.75 * 2 - 1 = 0.5.
    EXPECT_DOUBLE_EQ (firstXml->getDoubleAttribute ("trk1_note"), 40.0);
    EXPECT_DOUBLE_EQ (firstXml->getDoubleAttribute ("swing"), 0.5);
    // The fallback of -1 keeps an absent attribute from passing as the expected 0.
    EXPECT_DOUBLE_EQ (firstXml->getDoubleAttribute ("hostsync", -1.0), 0.0);
    EXPECT_DOUBLE_EQ (firstXml->getDoubleAttribute ("trk2_note"), 38.0);

    const auto second = runHostTool ({ plugin, "--no-info", "--load-state", saved.getFullPathName(),
                                       "--get", "6", "--get", "Swing", "--get", "1000", "--get", "33",
                                       "--print-state", "--save-state", resaved.getFullPathName() });
    ASSERT_EQ (second.exitCode, 0) << second.describe();

    const auto params = second.records ("param");
    ASSERT_EQ (params.size(), 4u);

    struct Expected
    {
        int index;
        float value;
        const char* text;
    };

    // Swing was set by index and is asked for by name here. Index 33 was never set, so 38 is its
    // default carried through the state.
    const Expected expected[] = {
        { 6, 40.0f / 127.0f, "40" },
        { 1, 0.75f, nullptr },
        { 1000, 0.0f, "0" },
        { 33, 38.0f / 127.0f, "38" },
    };

    for (const auto& e : expected)
    {
        const auto* row = findParam (params, e.index);
        ASSERT_NE (row, nullptr) << e.index;
        EXPECT_NEAR ((*row)[colValue].getFloatValue(), e.value, 1.0e-6) << e.index;

        if (e.text != nullptr)
        {
            EXPECT_EQ ((*row)[colValueText], e.text) << e.index;
        }
    }

    // Loading a state and saving it again changes nothing.
    const auto secondXml = stateXml (second);
    ASSERT_NE (secondXml, nullptr);
    // With false, the order of the attributes has to match too.
    EXPECT_TRUE (secondXml->isEquivalentTo (firstXml.get(), false));

    juce::MemoryBlock savedBytes, resavedBytes;
    ASSERT_TRUE (saved.loadFileAsData (savedBytes));
    ASSERT_TRUE (resaved.loadFileAsData (resavedBytes));
    EXPECT_EQ (savedBytes, resavedBytes);
}

TEST_P (HostToolState, DefaultStateHoldsEveryParameter)
{
    const auto run = runHostTool ({ GetParam().path(), "--no-info", "--print-state" });
    ASSERT_EQ (run.exitCode, 0) << run.describe();

    const auto xml = stateXml (run);
    ASSERT_NE (xml, nullptr) << run.out.substring (0, 300);
    // Seven attributes of preset information, port and lock come first.
    EXPECT_EQ (xml->getNumAttributes(), 7 + 1001);
    // Parameter i sits at attribute 7 + i, so the last one, 1000, is at 1007.
    EXPECT_EQ (xml->getAttributeName (7), "trksel");
    EXPECT_EQ (xml->getAttributeName (1007), "hostsync");
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("trk1_note"), 36.0);
}

TEST (HostToolStateById, Vst3ParametersCanBeSetByTheirHostId)
{
    const auto listing = runHostTool ({ vst3Path(), "--no-info", "--get", "Track1 CH" });
    ASSERT_EQ (listing.exitCode, 0) << listing.describe();
    const auto rows = listing.records ("param");
    ASSERT_EQ (rows.size(), 1u);
    const auto id = rows[0][colId];
    ASSERT_TRUE (id.isNotEmpty());

    // Setting by ID and reading by index shows that both lead to the same parameter. Normalised 1
    // is the top of its range, displayed as 15.
    const auto run = runHostTool ({ vst3Path(), "--no-info", "--set", "id:" + id + "=1", "--get", "7" });
    ASSERT_EQ (run.exitCode, 0) << run.describe();
    const auto after = run.records ("param");
    ASSERT_EQ (after.size(), 1u);
    EXPECT_EQ (after[0][colValueText], "15");
}

INSTANTIATE_TEST_SUITE_P (HostTool, HostToolState,
                          ::testing::Values (vst3Binary, vst2Binary), PluginBinaryName());
