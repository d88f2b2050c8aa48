#include "plugin/StateChunkWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace
{
juce::String attributeText (double value)
{
    juce::MemoryOutputStream out;

    {
        StateChunkWriter writer (out);
        writer.writeAttribute ("v", value);
    }

    return out.toString();
}

juce::String frameworkText (double value)
{
    return " v=\"" + juce::var (value).toString() + "\"";
}
} // namespace

// A double attribute must read exactly as the framework writes it: stored
// states and presets are compared and read back as that text.
TEST (StateChunkWriter, DoubleAttributesMatchTheFrameworkText)
{
    const double table[] { 0.0, -0.0, 1.0, -3.0, 0.5, -0.5, 0.1, 0.2, 0.3, 1.0 / 3.0, 2.0 / 3.0, 0.7,
                           0.015, 0.0015, 0.00015, 0.000015, 0.00001, 0.0000099, 1.0e-7, 12.5, 99.99, 123.456,
                           999.9999, 1234.5678, 99999.5, 999999.9, 1.0e6, 1.5e6, 1.0e12, 0.99999999999999989,
                           9.9999999999999995e-2, 0.12345678901234567, 127.0 / 128.0, 36.0, 100.0, 0.25,
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::max() };

    for (const auto value : table)
        EXPECT_EQ (attributeText (value), frameworkText (value)) << value;

    // Values as a state holds them: floats from the parameters, doubles from
    // the trees, across every decimal range the framework's text uses.
    std::mt19937_64 engine (64);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    std::uniform_int_distribution<int> exponent (-6, 6);

    for (int i = 0; i < 20000; ++i)
    {
        const auto value = (unit (engine) - 0.5) * std::pow (10.0, exponent (engine));
        const auto asFloat = (double) (float) value;
        EXPECT_EQ (attributeText (value), frameworkText (value)) << value;
        EXPECT_EQ (attributeText (asFloat), frameworkText (asFloat)) << asFloat;
    }
}
