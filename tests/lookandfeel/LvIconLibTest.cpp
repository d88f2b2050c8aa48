/*
 * Checks how icon artwork gets from stored bytes to a path placed in a rectangle: decoding, lookup
 * by name, then fitting. Bad input at each stage, such as no data, an unknown name or an empty
 * area, must give an empty path.
 */
#include "lookandfeel/LvIconLib.h"
#include "resources/LvIconData.h"

#include <gtest/gtest.h>

namespace
{
    // Writes a path in JUCE's binary path format, the form that decode takes; the returned block
    // owns its copy of the bytes.
    juce::MemoryBlock store (const juce::Path& path)
    {
        juce::MemoryOutputStream out;
        path.writePathToStream (out);
        return out.getMemoryBlock();
    }
}

TEST (LvIconLib, DecodesStoredArtworkWithNonZeroWinding)
{
    juce::Path triangle;
    triangle.addTriangle (0.0f, 0.0f, 20.0f, 10.0f, 0.0f, 20.0f);

    const auto data = store (triangle);
    const auto decoded = LvIconLib::decode (data.getData(), data.getSize());

    EXPECT_EQ (decoded.getBounds(), triangle.getBounds());
    EXPECT_TRUE (decoded.isUsingNonZeroWinding());
    EXPECT_TRUE (LvIconLib::decode (nullptr, 0).isEmpty());
}

TEST (LvIconLib, UnknownNamesGiveNoIcon)
{
    EXPECT_TRUE (LvIconLib::getIcon ("no such icon").isEmpty());
    EXPECT_TRUE (LvIconLib::getIcon (nullptr).isEmpty());
    EXPECT_EQ (LvIconData::find ("no such icon"), nullptr);

    for (auto* entry = LvIconData::begin(); entry != LvIconData::end(); ++entry)
    {
        SCOPED_TRACE (entry->name);
        // Comparing addresses also catches a duplicate name, because find could return just one of
        // the two entries.
        EXPECT_EQ (LvIconData::find (entry->name), entry);
        EXPECT_FALSE (LvIconLib::getIcon (entry->name).isEmpty());
    }
}

TEST (LvIconLib, FitsKeepingProportionsAndCentred)
{
    juce::Path wide;
    wide.addRectangle (0.0f, 0.0f, 200.0f, 100.0f);

    // The width limits the scale: 40 / 200 = 0.2 gives 40 x 20, and the 20 left over is split
    // above and below, so the centre is at y = 30.
    const auto fitted = LvIconLib::fitInto (wide, { 10.0f, 10.0f, 40.0f, 40.0f });
    const auto bounds = fitted.getBounds();
    EXPECT_FLOAT_EQ (bounds.getX(), 10.0f);
    EXPECT_FLOAT_EQ (bounds.getWidth(), 40.0f);
    EXPECT_FLOAT_EQ (bounds.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (bounds.getCentreY(), 30.0f);

    EXPECT_TRUE (LvIconLib::fitInto ({}, { 0.0f, 0.0f, 10.0f, 10.0f }).isEmpty());
    EXPECT_TRUE (LvIconLib::fitInto (wide, {}).isEmpty()) << "an empty area draws nothing, not the stored size";
    // NaN compares false with everything, so a test for width <= 0 would let it through.
    EXPECT_TRUE (LvIconLib::fitInto (wide, { 0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 10.0f }).isEmpty());
}
