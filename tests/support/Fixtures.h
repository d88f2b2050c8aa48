#pragma once

#include <juce_core/juce_core.h>

/** Files kept under tests/fixtures. */
namespace Fixtures
{
inline juce::File file (const juce::String& relativePath)
{
    return juce::File (LVQSX2_FIXTURES_DIR).getChildFile (relativePath);
}

/** A fixture's bytes; a ".gz" fixture comes back unpacked. Empty when missing. */
inline juce::MemoryBlock load (const juce::String& relativePath)
{
    const auto source = file (relativePath);
    juce::MemoryBlock bytes;

    if (! source.hasFileExtension ("gz"))
    {
        source.loadFileAsData (bytes);
        return bytes;
    }

    juce::FileInputStream packed (source);

    if (packed.openedOk())
    {
        juce::GZIPDecompressorInputStream unpacked (&packed, false, juce::GZIPDecompressorInputStream::gzipFormat);
        juce::MemoryOutputStream out (bytes, false);
        out.writeFromInputStream (unpacked, -1);
    }

    return bytes;
}
} // namespace Fixtures
