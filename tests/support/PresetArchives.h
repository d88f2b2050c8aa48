#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** ZIP archives made for the preset and file-reader tests. */
namespace PresetArchives
{
struct Entry
{
    juce::String name;
    juce::MemoryBlock content;
    int compressionLevel = 6;   // 0 stores the entry
};

inline juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

inline juce::MemoryBlock zipOf (const std::vector<Entry>& entries)
{
    juce::ZipFile::Builder builder;

    for (const auto& entry : entries)
        builder.addEntry (new juce::MemoryInputStream (entry.content, false), entry.compressionLevel,
                          entry.name, juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

inline juce::File write (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}

/** A one-entry archive holding the text. */
inline juce::File writeZip (const juce::File& file, const juce::String& entryName, const juce::String& text,
                            int compressionLevel = 6)
{
    return write (file, zipOf ({ { entryName, bytesOf (text), compressionLevel } }));
}

/** Sets the uncompressed size that a one-entry archive's local header and
    directory claim for its entry. */
inline void claimUncompressedSize (juce::MemoryBlock& zip, juce::uint32 size)
{
    auto* bytes = static_cast<char*> (zip.getData());
    const auto endRecord = zip.getSize() - 22;
    const auto directory = juce::ByteOrder::littleEndianInt (bytes + endRecord + 16);

    const auto store = [] (char* at, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            at[i] = (char) ((value >> (8 * i)) & 0xff);
    };

    store (bytes + 22, size);
    store (bytes + directory + 24, size);
}
} // namespace PresetArchives
