/*
 * Pins down how the LFO model turns identifiers such as "lfo3_rate" and float values into fields
 * of its units. The tests read fields through one accessor that returns doubles, so tables of
 * cases can compare switches, choices and continuous values alike, and flatten the whole model
 * into a vector to show that nothing else moved. The model's key table has to be filled by
 * initParamKeys before identifiers are handed to it. The last test runs the plugin's parameter
 * catalogue through the model, so the two sets of defaults cannot drift apart.
 */
#include <gtest/gtest.h>

#include "model/Qsx2LfoSahData.h"
#include "plugin/ParamCatalogue.h"

#include <limits>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

// The order fixes each field's place within a unit's stretch of the snapshot, and numFields, which
// must stay last, is the length of that stretch: 17.
enum Field
{
    onField, modeField, waveField, sahModeField, triggerField, bipolarField, syncField, invertField, squareField, saturateField,
    rateField, phaseField, offsetField, jitterField, levelField, displayPhaseField, displayValueField, numFields
};

// Widening to double loses nothing, but a float such as 0.3f does not equal the double 0.3. The
// continuous values in the tables are therefore exact binary fractions such as 0.375.
double get (const LfoSahUnitRecord& u, Field field)
{
    switch (field)
    {
        case onField: return u.on;
        case modeField: return u.mode;
        case waveField: return u.wave;
        case sahModeField: return u.sahMode;
        case triggerField: return u.trigger;
        case bipolarField: return u.bipolar;
        case syncField: return u.sync;
        case invertField: return u.invert;
        case squareField: return u.square;
        case saturateField: return u.saturate;
        case rateField: return u.rate;
        case phaseField: return u.phase;
        case offsetField: return u.offset;
        case jitterField: return u.jitter;
        case levelField: return u.level;
        case displayPhaseField: return u.displayPhase;
        case displayValueField: return u.displayValue;
        // Listed so that the switch names every enumerator without a default, which lets compilers
        // warn when a new field has no case.
        case numFields: break;
    }

    return 0.0;
}

// Units follow one another, 17 values apiece. A NaN stored in a field would make two snapshots
// differ, since NaN does not equal itself.
std::vector<double> snapshotOf (const Qsx2LfoSahData& data)
{
    std::vector<double> values;

    for (const auto& unit : data.units)
        for (int f = 0; f < numFields; ++f)
            values.push_back (get (unit, (Field) f));

    // Has to stay the last element: the identifier test reaches the flag through back().
    values.push_back (data.bipolarChanged ? 1.0 : 0.0);
    return values;
}

struct LfoSahDataTest : public ::testing::Test
{
    LfoSahDataTest() { data.initParamKeys(); }

    Qsx2LfoSahData data;
};
} // namespace

TEST_F (LfoSahDataTest, ConstructionDefaults)
{
    // Built without initParamKeys, so these values come from construction alone. They are not the
    // parameter defaults: rate starts at 0.0 here, yet a non-finite rate falls back to 0.5.
    const Qsx2LfoSahData fresh;
    const struct
    {
        const char* name;
        Field field;
        double expected;
    } defaults[] {
        { "on", onField, 1.0 }, { "mode", modeField, 0.0 }, { "wave", waveField, 0.0 }, { "sahMode", sahModeField, 0.0 },
        { "trigger", triggerField, 0.0 }, { "bipolar", bipolarField, 0.0 }, { "sync", syncField, 0.0 },
        { "invert", invertField, 0.0 }, { "square", squareField, 0.0 }, { "saturate", saturateField, 0.0 },
        { "rate", rateField, 0.0 }, { "phase", phaseField, 0.0 }, { "offset", offsetField, 0.5 }, { "jitter", jitterField, 0.0 },
        { "level", levelField, 1.0 }, { "displayPhase", displayPhaseField, 0.0 }, { "displayValue", displayValueField, 0.5 },
    };

    for (size_t u = 0; u < fresh.units.size(); ++u)
        for (const auto& d : defaults)
            EXPECT_DOUBLE_EQ (get (fresh.units[u], d.field), d.expected) << "unit " << u << " " << d.name;

    EXPECT_FALSE (fresh.bipolarChanged);
}

TEST_F (LfoSahDataTest, SuffixTableInCaseOrder)
{
    const char* suffixes[] { "onoff", "trig", "bi", "wave", "sahmode", "sync", "inv",
                             "squ", "sat", "rate", "phase", "offst", "jitter", "lev", "mode" };

    // The loop below would miss a surplus entry; the size check catches it.
    EXPECT_EQ (data.suffixCases.size(), 15);

    for (int i = 0; i < 15; ++i)
        EXPECT_EQ (data.suffixCases[suffixes[i]], i + 1) << suffixes[i];
}

TEST_F (LfoSahDataTest, IdentifierSetsTheFieldOfItsUnit)
{
    // Switches turn on above 0.5, so 0.5 is off and 0.51 is on. Choices drop the fraction (6.9
    // gives 6) and are clamped: wave to 0..7, sync to 0..3, mode and sahMode to 0..1.
    const struct
    {
        const char* id;
        float value;
        int unit;
        Field field;
        double expected;
    } cases[] {
        { "lfo1_onoff", 0.0f, 0, onField, 0.0 },
        { "lfo1_onoff", 0.5f, 0, onField, 0.0 },
        { "lfo2_onoff", 0.51f, 1, onField, 1.0 },
        { "lfo4_mode", 1.0f, 3, modeField, 1.0 },
        { "lfo2_wave", 6.9f, 1, waveField, 6.0 },
        { "lfo3_sahmode", 1.0f, 2, sahModeField, 1.0 },
        { "lfo1_trig", 3.0f, 0, triggerField, 3.0 },
        { "lfo2_bi", 1.0f, 1, bipolarField, 1.0 },
        { "lfo3_sync", 2.7f, 2, syncField, 2.0 },
        { "lfo4_inv", 1.0f, 3, invertField, 1.0 },
        { "lfo1_squ", 1.0f, 0, squareField, 1.0 },
        { "lfo2_sat", 1.0f, 1, saturateField, 1.0 },
        { "lfo3_rate", 0.25f, 2, rateField, 0.25 },
        { "lfo4_phase", 0.375f, 3, phaseField, 0.375 },
        { "lfo1_offst", 0.75f, 0, offsetField, 0.75 },
        { "lfo2_jitter", 0.125f, 1, jitterField, 0.125 },
        { "lfo3_lev", 0.625f, 2, levelField, 0.625 },

        // Values that would select outside the engine's tables are held in range.
        { "lfo1_wave", 12.0f, 0, waveField, 7.0 },
        { "lfo1_wave", -1.0f, 0, waveField, 0.0 },
        { "lfo2_sync", 9.0f, 1, syncField, 3.0 },
        { "lfo3_mode", 4.0f, 2, modeField, 1.0 },
        { "lfo4_sahmode", 3.0f, 3, sahModeField, 1.0 },

        // Not a number: the parameter's default.
        { "lfo1_rate", notANumber, 0, rateField, 0.5 },
        { "lfo3_lev", infinity, 2, levelField, 1.0 },
        { "lfo2_offst", -infinity, 1, offsetField, 0.5 },
        { "lfo2_wave", notANumber, 1, waveField, 0.0 },
    };

    for (const auto& c : cases)
    {
        Qsx2LfoSahData model;
        model.initParamKeys();
        auto expected = snapshotOf (model);

        EXPECT_TRUE (model.handleParam (c.id, c.value)) << c.id;
        EXPECT_DOUBLE_EQ (get (model.units[(size_t) c.unit], c.field), c.expected) << c.id << " " << c.value;

        // Nothing but that field (and, for "bi", the changed flag) moves.
        const auto fieldIndex = (size_t) (c.unit * numFields + c.field);
        // The field under test is copied from the result into the expectation, so the vectors
        // differ if anything else moved. For "lfo3_lev" the index is 2 * 17 + 14 = 48. The flag is
        // copied for every row; the bipolar test judges it.
        auto after = snapshotOf (model);
        expected[fieldIndex] = after[fieldIndex];
        expected.back() = after.back();
        EXPECT_EQ (after, expected) << c.id;
    }
}

TEST_F (LfoSahDataTest, NonFiniteSwitchFollowsEachUnitsDefault)
{
    // Unit 1 is switched off first so that its fallback to on shows. Unit 2 is on from
    // construction, so its fallback to off shows without preparation.
    data.setParam ("lfo1_onoff", 0.0f);
    data.setParam ("lfo1_onoff", notANumber);
    data.setParam ("lfo2_onoff", notANumber);

    EXPECT_TRUE (data.units[0].on);
    EXPECT_FALSE (data.units[1].on);
}

TEST_F (LfoSahDataTest, BipolarChangeFlagsEveryApplication)
{
    data.setParam ("lfo1_rate", 0.3f);
    EXPECT_FALSE (data.bipolarChanged);

    data.setParam ("lfo1_bi", 1.0f);
    EXPECT_TRUE (data.units[0].bipolar);
    // Reads and clears the flag in one step, so that the change back to 0 has to raise it again.
    EXPECT_TRUE (data.bipolarChanged.exchange (false));

    data.setParam ("lfo1_bi", 0.0f);
    EXPECT_FALSE (data.units[0].bipolar);
    EXPECT_TRUE (data.bipolarChanged);
}

TEST_F (LfoSahDataTest, ForeignOrOutOfRangeIdentifiersChangeNothing)
{
    const auto before = snapshotOf (data);

    // Covers unit digits outside 1..4, an unknown or empty suffix, a missing underscore, a second
    // digit, wrong case and a trailing space.
    for (const auto* id : { "lfo5_rate", "lfo0_rate", "lfo9_onoff", "lfo3_speed", "lfo1rate", "lfo1_", "lfo1",
                            "LFO1_rate", "lfo1_rate ", "lfo12_rate", "lfo1_Rate", "macro_knob1", "" })
    {
        EXPECT_FALSE (data.handleParam (id, 1.0f)) << id;
        data.setParam (id, 1.0f);
    }

    EXPECT_EQ (snapshotOf (data), before);
}

TEST_F (LfoSahDataTest, EveryCatalogueParameterIsTakenAndItsDefaultMatches)
{
    const ParamCatalogue catalogue;
    int taken = 0;

    for (int row = 0; row < ParamCatalogue::numParams; ++row)
    {
        const auto& id = catalogue.getID (row);

        if (! id.startsWith ("lfo"))
            continue;

        ++taken;
        EXPECT_TRUE (data.handleParam (id, catalogue.getDefault (row))) << id;

        // For "lfo3_rate" the character at 3 gives unit index 2, and the text from 5 on, "rate",
        // gives case 10.
        const auto unitIndex = id[3] - '1';
        const auto suffixCase = data.suffixCases[id.substring (5)];
        // Ties the model's fallback for non-finite values to the default the catalogue declares.
        EXPECT_FLOAT_EQ (Qsx2LfoSahData::getParamDefault (unitIndex, suffixCase), catalogue.getDefault (row)) << id;
    }

    // Guards against a loop that matches nothing and so passes. Fifteen suffixes on four units
    // would make 60, so the model knows more identifiers than the catalogue lists.
    EXPECT_EQ (taken, 56);
}
