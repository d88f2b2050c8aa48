/*
 * Checks how the macro model maps four knob and four button identifiers to its values. Knob
 * parameters run 0..1 but are stored as -1..1, while buttons become switches. Snapshots of all
 * eight values show both the change asked for and the absence of others, and a final pass feeds in
 * the catalogue defaults as at startup.
 */
#include <gtest/gtest.h>

#include "model/Qsx2MacroData.h"
#include "plugin/ParamCatalogue.h"

#include <limits>

namespace
{
/** Knobs 0..3, then buttons 4..7. */
std::vector<float> snapshotOf (const Qsx2MacroData& data)
{
    std::vector<float> values;

    for (const auto& k : data.knob)
        values.push_back (k);

    for (const auto& b : data.button)
        values.push_back (b ? 1.0f : 0.0f);

    return values;
}

struct MacroDataTest : public ::testing::Test
{
    MacroDataTest() { data.initParamKeys(); }

    Qsx2MacroData data;
};
} // namespace

TEST_F (MacroDataTest, ConstructionDefaultsAndKeyTable)
{
    // The constructed 0.5 is not the centre of the stored range; the knobs reach 0.0 once their
    // default parameter values have been fed in.
    for (const auto& k : data.knob)
        EXPECT_FLOAT_EQ (k, 0.5f);

    for (const auto& b : data.button)
        EXPECT_FALSE (b);

    // The keys carry no number, so one case serves all knobs and another all buttons.
    EXPECT_EQ (data.keyCases.size(), 2);
    EXPECT_EQ (data.keyCases["macro_knob"], 1);
    EXPECT_EQ (data.keyCases["macro_button"], 2);
}

TEST_F (MacroDataTest, IdentifierSetsItsKnobOrButton)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // A knob stores 2 * value - 1, so 0.25 gives -0.5. NaN counts as the default 0.5 and gives
    // 0.0. Buttons need more than 0.5 to turn on.
    const struct
    {
        const char* id;
        float value;
        int snapshotIndex;
        float expected;
    } cases[] {
        { "macro_knob1", 0.25f, 0, -0.5f },
        { "macro_knob2", 0.5f, 1, 0.0f },
        { "macro_knob2", 1.0f, 1, 1.0f },
        { "macro_knob2", 0.0f, 1, -1.0f },
        { "macro_knob4", 0.75f, 3, 0.5f },
        { "macro_knob3", nan, 2, 0.0f },
        { "macro_button1", 1.0f, 4, 1.0f },
        { "macro_button4", 0.5f, 7, 0.0f },
        { "macro_button4", 0.51f, 7, 1.0f },
        { "macro_button2", nan, 5, 0.0f },
    };

    for (const auto& c : cases)
    {
        Qsx2MacroData model;
        model.initParamKeys();
        model.button[(size_t) 1] = true; // so a NaN visibly falls back to off

        // Taken after button 2 was switched on, so the rows for other identifiers also require it
        // to stay on.
        auto expected = snapshotOf (model);
        expected[(size_t) c.snapshotIndex] = c.expected;

        EXPECT_TRUE (model.handleParam (c.id, c.value)) << c.id;
        EXPECT_EQ (snapshotOf (model), expected) << c.id << " " << c.value;
    }
}

TEST_F (MacroDataTest, ForeignOrOutOfRangeIdentifiersChangeNothing)
{
    const auto before = snapshotOf (data);

    // "macro_knob" is itself a key of the table, yet without a number it must be refused.
    for (const auto* id : { "macro_button5", "macro_knob0", "macro_knob5", "macro_knob", "macro_knob12",
                            "macro_butto1", "Macro_knob1", "macro_knob1 ", "lfo1_rate", "" })
    {
        EXPECT_FALSE (data.handleParam (id, 1.0f)) << id;
        data.setParam (id, 1.0f);
    }

    EXPECT_EQ (snapshotOf (data), before);
}

TEST_F (MacroDataTest, StartupFeedOfTheCatalogueDefaultsCentresTheKnobs)
{
    const ParamCatalogue catalogue;
    int taken = 0;

    for (int row = 0; row < ParamCatalogue::numParams; ++row)
    {
        if (catalogue.getID (row).startsWith ("macro"))
        {
            ++taken;
            EXPECT_TRUE (data.handleParam (catalogue.getID (row), catalogue.getDefault (row))) << catalogue.getID (row);
        }
    }

    // Four knobs and four buttons; a smaller count would mean that catalogue rows went untested.
    EXPECT_EQ (taken, 8);

    for (const auto& k : data.knob)
        EXPECT_FLOAT_EQ (k, 0.0f);
}
