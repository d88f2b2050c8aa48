/*
 * Checks how MidiRecData starts out and how "recleng" sets the record length: the value is cut to
 * an integer, limited to 0 to 128, and taken as 0 when it is not finite. The result of handleParam
 * tells whether the identifier was taken.
 */
#include <gtest/gtest.h>

#include "model/MidiRecData.h"

#include <limits>

namespace
{
struct MidiRecDataTest : public ::testing::Test
{
    MidiRecDataTest() { data.initParamKeys(); }

    MidiRecData data;
};
} // namespace

TEST_F (MidiRecDataTest, ConstructionDefaultsAndKeys)
{
    EXPECT_EQ (data.recordLength, 0);

    for (int i = 0; i < MidiRecData::numRecorders; ++i)
    {
        EXPECT_FALSE (data.recordArmed[(size_t) i]);
        EXPECT_FALSE (data.takeReady[(size_t) i]);
        EXPECT_FALSE (data.takeActive[(size_t) i]);
    }

    EXPECT_FALSE (data.takeStateChanged);
    EXPECT_EQ (data.paramKeys, juce::StringArray ("recleng"));
}

TEST_F (MidiRecDataTest, RecordLengthFromItsIdentifier)
{
    const struct
    {
        float value;
        int expected;
    } cases[] {
        { 16.0f, 16 },
        { 1.9f, 1 },
        { 0.0f, 0 },
        { 128.0f, 128 },
        { 500.0f, 128 },
        { -3.0f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 0 },
    };

    for (const auto& c : cases)
    {
        // No case expects 7, so a call that left the field alone would fail.
        data.recordLength = 7;
        EXPECT_TRUE (data.handleParam ("recleng", c.value));
        EXPECT_EQ (data.recordLength, c.expected) << c.value;
    }
}

TEST_F (MidiRecDataTest, OtherIdentifiersAreNotTaken)
{
    data.recordLength = 7;

    // The match is exact: a capital letter, a trailing space or a shortened name is enough to be
    // refused.
    for (const auto* id : { "recbutton", "Recleng", "recleng ", "rec", "" })
    {
        EXPECT_FALSE (data.handleParam (id, 3.0f)) << id;
        data.setParam (id, 3.0f);
    }

    EXPECT_EQ (data.recordLength, 7);
    EXPECT_FALSE (data.recordArmed[0]);
}
