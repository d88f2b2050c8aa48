/*
 * Pins down how style values are read from a component's properties. The parse functions turn text
 * into a colour, a decimal or an integer and give zero where they find nothing usable. The read
 * functions take the property if it is present, whatever its stored type, and use the default just
 * when it is absent. The last test covers property names built from a slot number and the colour
 * text that is stored under them.
 */
#include "lookandfeel/LvStyleProperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

// Hex digits are gathered from left to right and the last eight make up the ARGB value. In
// "0xff202020" the leading 0 counts as a ninth digit and drops out, and the x is skipped, so the
// prefix has no effect. Short texts fill from the right, which leaves the alpha at zero.
TEST (LvStyleParse, Colours)
{
    struct Case { const char* text; juce::uint32 expected; };

    const Case cases[] = {
        { "0x00202020", 0x00202020 },
        { "00202020",   0x00202020 },
        { "202020",     0x00202020 },    // six digits or fewer: always transparent
        { "0xff202020", 0xff202020 },
        { "ff202020",   0xff202020 },
        { "FF202020",   0xff202020 },
        { "1ff202020",  0xff202020 },    // only the last eight digits count
        { "#ff00ff00",  0xff00ff00 },
        { "ff 20-20 20", 0xff202020 },   // anything but a digit is skipped
        { "",           0x00000000 },
        { "none",       0x0000000e },    // only the "e" is a digit
        { "xyz",        0x00000000 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LvStyle::parseColour (c.text).getARGB(), c.expected) << c.text;
}

// Reading skips leading spaces, takes the longest number at the start and ignores the rest. "1,5"
// therefore stops at the comma and gives 1, and "0x10" stops at the x and gives 0.
TEST (LvStyleParse, Decimals)
{
    struct Case { const char* text; double expected; };

    const Case cases[] = {
        { "0.29",    0.29 },
        { "-1.5e2",  -150.0 },
        { "+2",      2.0 },
        { "  2.5px", 2.5 },
        { ".5",      0.5 },
        { "1,5",     1.0 },
        { "abc",     0.0 },
        { "",        0.0 },
        { "0x10",    0.0 },
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (LvStyle::parseDecimal (c.text), c.expected) << c.text;

    // The words for infinity and NaN are accepted as numbers, so code that calculates with a
    // parsed value has to cope with them.
    EXPECT_TRUE (std::isinf (LvStyle::parseDecimal ("inf")));
    EXPECT_LT (LvStyle::parseDecimal ("-inf"), 0.0);
    EXPECT_TRUE (std::isnan (LvStyle::parseDecimal ("nan")));
}

// Digits are read up to the first other character, so "1.9" is cut to 1 and not rounded. A sign
// must stand directly before its digits, which is why "- 1" gives 0. Values outside the range of
// int stop at its limits instead of wrapping round.
TEST (LvStyleParse, Integers)
{
    struct Case { const char* text; int expected; };

    const Case cases[] = {
        { "1",            1 },
        { "1.9",          1 },
        { "-3",           -3 },
        { "+3",           3 },
        { "  42x",        42 },
        { "x1",           0 },
        { "",             0 },
        { "- 1",          0 },
        { "99999999999",  std::numeric_limits<int>::max() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LvStyle::parseInteger (c.text), c.expected) << c.text;
}

TEST (LvStyleRead, AbsentTakesTheDefaultPresentNeverDoes)
{
    juce::Component component;
    auto& props = component.getProperties();

    // Absent.
    EXPECT_EQ (LvStyle::readColour (component, LvStyleProp::bglayercolor, "0x00202020").getARGB(), 0x00202020u);
    EXPECT_FLOAT_EQ (LvStyle::readDecimal (component, LvStyleProp::fontsize, 0.8), 0.8f);
    EXPECT_EQ (LvStyle::readInteger (component, LvStyleProp::arrowflag, 1), 1);
    EXPECT_EQ (LvStyle::readText (component, LvStyleProp::fontface, "Medium"), "Medium");

    // Present but unparsable: 0 of its kind, not the default.
    props.set (LvStyleProp::bglayercolor, "zzz");
    props.set (LvStyleProp::fontsize, "big");
    props.set (LvStyleProp::arrowflag, "on");
    props.set (LvStyleProp::fontface, "");
    EXPECT_EQ (LvStyle::readColour (component, LvStyleProp::bglayercolor, "0xff202020").getARGB(), 0x00000000u);
    EXPECT_FLOAT_EQ (LvStyle::readDecimal (component, LvStyleProp::fontsize, 0.8), 0.0f);
    EXPECT_EQ (LvStyle::readInteger (component, LvStyleProp::arrowflag, 1), 0);
    // An empty text counts as present, so it is returned as it is and does not bring back
    // "Medium".
    EXPECT_EQ (LvStyle::readText (component, LvStyleProp::fontface, "Medium"), "");
}

// Each stored value is read in all four ways, and every read goes by the value's text. 0.85 read
// as a colour gives the digits 0, 8 and 5, hence 0x00000085, and true is written as "1".
TEST (LvStyleRead, ValuesOfEveryStoredKind)
{
    struct Case { juce::var stored; juce::uint32 colour; float decimal; int integer; const char* text; };

    const Case cases[] = {
        { "ff505050",    0xff505050, 0.0f,  0, "ff505050" },
        { "0xff202020",  0xff202020, 0.0f,  0, "0xff202020" },
        { 0.85,          0x00000085, 0.85f, 0, "0.85" },
        { 1.9,           0x00000019, 1.9f,  1, "1.9" },
        { 2,             0x00000002, 2.0f,  2, "2" },
        { true,          0x00000001, 1.0f,  1, "1" },
        { 255,           0x00000255, 255.0f, 255, "255" },   // a colour stored as a number reads its decimal text
        { "  7 steps",   0x0000007e, 7.0f,  7, "  7 steps" },   // the "e" of "steps" is a digit
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored.toString());
        juce::Component component;
        component.getProperties().set ("v", c.stored);

        // The defaults here differ from every expected result in the table, so a read that wrongly
        // fell back to its default would fail.
        EXPECT_EQ (LvStyle::readColour (component, "v", "0xffffffff").getARGB(), c.colour);
        EXPECT_FLOAT_EQ (LvStyle::readDecimal (component, "v", -1.0), c.decimal);
        EXPECT_EQ (LvStyle::readInteger (component, "v", -1), c.integer);
        EXPECT_EQ (LvStyle::readText (component, "v", "default"), c.text);
    }
}

// A number's text may be rounded when it is written, so cutting the stored double directly could
// give another integer than parsing its text. The values close to 1 and -1 are there for that
// case.
TEST (LvStyleRead, StoredNumbersReadAsTheTextTheyWrite)
{
    // Reads of numbers skip the text; what they give must still be the text's parse.
    std::vector<juce::var> stored { 0.9999999999999999, -0.9999999999999999, 1.0e7, 1.0e-7, 123456.7890123456,
                                    -2.5, 0.58, std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN(), 0, -7, true, false,
                                    std::numeric_limits<int>::min(), std::numeric_limits<int>::max() };

    // Enough distinct values to reuse every slot of the kept parses, then the first ones again.
    for (int i = 0; i < 300; ++i)
        stored.push_back (0.01 * i + 1.0 / 3.0);

    stored.insert (stored.end(), stored.begin(), stored.begin() + 10);

    juce::Component component;

    for (const auto& value : stored)
    {
        SCOPED_TRACE (value.toString());
        component.getProperties().set ("v", value);
        const auto text = value.toString();

        const auto decimal = LvStyle::readDecimal (component, "v", -1.0);
        // The parse gives a double but the read returns a float. After the same narrowing the two
        // must match exactly, so no tolerance is used.
        const auto expected = (float) LvStyle::parseDecimal (text);

        // NaN is not equal to itself, so EXPECT_EQ would fail even when both sides are NaN.
        if (std::isnan (expected))
            EXPECT_TRUE (std::isnan (decimal));
        else
            EXPECT_EQ (decimal, expected);

        EXPECT_EQ (LvStyle::readInteger (component, "v", -1), LvStyle::parseInteger (text));
    }
}

TEST (LvStyleRead, OnlyTheComponentsOwnPropertiesCountAndNamesAreCaseSensitive)
{
    juce::Component parent, child;
    parent.addAndMakeVisible (child);
    // The child sits inside a parent that has the wanted property, and its own names differ from
    // the wanted ones in case alone. Both of its reads must still end at the default.
    parent.getProperties().set (LvStyleProp::bgcolor, "ff202020");
    child.getProperties().set ("BGCOLOR", "ff404040");
    child.getProperties().set ("Fontsize", 2.0);

    EXPECT_EQ (LvStyle::readColour (child, LvStyleProp::bgcolor, "0x00123456").getARGB(), 0x00123456u);
    EXPECT_FLOAT_EQ (LvStyle::readDecimal (child, LvStyleProp::fontsize, 0.5), 0.5f);
    // Confirms that the parent's value really is stored; otherwise the child's default would prove
    // nothing about inheritance.
    EXPECT_EQ (LvStyle::readColour (parent, LvStyleProp::bgcolor, "0").getARGB(), 0xff202020u);
}

// Reading must not hold on to an earlier result: the same property gives 1, then 2, and after its
// removal the default 0.
TEST (LvStyleRead, ChangesShowAtTheNextRead)
{
    juce::Component component;
    component.getProperties().set (LvStyleProp::corner_l, 1);
    EXPECT_EQ (LvStyle::readInteger (component, LvStyleProp::corner_l, 0), 1);

    component.getProperties().set (LvStyleProp::corner_l, 2);
    EXPECT_EQ (LvStyle::readInteger (component, LvStyleProp::corner_l, 0), 2);

    component.getProperties().remove (LvStyleProp::corner_l);
    EXPECT_EQ (LvStyle::readInteger (component, LvStyleProp::corner_l, 0), 0);
}

// The built names must equal the fixed identifiers letter for letter, since a property stored
// under one is looked up under the other.
TEST (LvStyleProp, NamesBuiltFromASlotNumber)
{
    EXPECT_EQ (LvStyleProp::modDepth (1), LvStyleProp::Mod1.toString());
    EXPECT_EQ (LvStyleProp::modDepth (2), LvStyleProp::Mod2.toString());
    EXPECT_EQ (LvStyleProp::modTrackColour (1), LvStyleProp::mod1trkcolor.toString());
    EXPECT_EQ (LvStyleProp::modTrackColour (2), "mod2trkcolor");
    EXPECT_EQ (LvStyleProp::polIndex (1), LvStyleProp::polindex1.toString());
    EXPECT_EQ (LvStyleProp::polIndex (2), "polindex2");

    // A panel storing a colour the way panels do reads back the same colour.
    juce::Component component;
    component.getProperties().set (LvStyleProp::modTrackColour (1), LvStyle::colourToText (juce::Colour (0xff00a1e9)));
    EXPECT_EQ (LvStyle::readColour (component, LvStyleProp::mod1trkcolor, "0").getARGB(), 0xff00a1e9u);
    // The text carries all eight digits, alpha first. With six digits the colour would read back
    // as transparent.
    EXPECT_EQ (LvStyle::colourToText (juce::Colour (0xff505050)), "ff505050");
}
