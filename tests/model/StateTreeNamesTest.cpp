#include "model/StateTreeNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Numbers from stored or outside text: an exponent too long for an int reads
// as the number it spells (infinite or zero), never as a wrapped one.
TEST (StateTreeValues, NumbersWithLongExponentsReadAsWhatTheySpell)
{
    constexpr auto inf = std::numeric_limits<double>::infinity();

    struct Case
    {
        const char* text;
        double expected;
    };

    const Case cases[] = {
        { "1e4294967297", inf },
        { "-1e4294967297", -inf },
        { "1e99999999999", inf },
        { "1e-4294967297", 0.0 },
        { "0.5E+000000000000000000002", 50.0 },
        { "1e308", 1e308 },
        { "2.5e3", 2500.0 },
        { " +7.25", 7.25 },
        { "12abc", 12.0 },
        { "x", 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (StateTreeValues::readNumber (juce::var (c.text)), c.expected) << c.text;

    EXPECT_TRUE (std::isnan (StateTreeValues::readNumber (juce::var ("nan"))));
    EXPECT_EQ (StateTreeValues::readInteger (juce::String ("4294967297")), std::numeric_limits<int>::max());
}
