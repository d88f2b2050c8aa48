#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>
#include <string>

/** Reads XML that users bring in from files: presets, unit presets, key maps.

    Such files are outside input. The framework's own file parser opens
    whatever the path names (a pipe blocks it, a device never ends), follows a
    document type's SYSTEM reference and expands entities, and recurses once
    per nesting level. Everything here works the other way round: only regular
    files are opened (a link by its target), at most a limit is read, the text
    is parsed from memory, and a text that declares a document type or
    entities, or nests deeper than XmlDepthCheck allows, is refused.

    Every function returns nothing for a file it refuses or cannot read.
*/
namespace SafeXmlFile
{
    /** What a plain XML file (unit preset, key map) may hold. */
    constexpr juce::int64 plainFileLimit = 1024 * 1024;

    /** What a preset's archive entry may inflate to, whatever the archive's
        directory claims: the most a host state may hold. */
    constexpr juce::int64 presetEntryLimit = 64 * 1024 * 1024;

    /** How large a preset archive may be on disk: its one entry stored
        without compression, with room for the headers. The framework's
        archive reader reads everything from the directory's start to the end
        of the file into memory, wherever the end record puts that start. */
    constexpr juce::int64 presetArchiveLimit = presetEntryLimit + 1024 * 1024;

    /** A seekable stream on the file when it is a regular file (a link counts
        as its target); nullptr for anything else, which is never opened in a
        way that could wait (a pipe) or never end (a device). */
    std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file);

    /** The rest of the stream, or nothing when it holds more than limit bytes. */
    std::optional<juce::MemoryBlock> readAtMost (juce::InputStream& stream, juce::int64 limit);

    /** Whether the text holds "<!DOCTYPE" or "<!ENTITY" in any letter case. */
    bool declaresDocumentType (const juce::String& text);

    /** Bytes read from outside as text: UTF-8 (a leading byte order mark
        dropped), or UTF-16 with its byte order mark. Whatever the bytes hold,
        the string is made from well-formed UTF-8 (an ill-formed sequence
        reads as U+FFFD, one per byte), so that the framework never reads
        past them; the text ends at a zero character, as a string does. */
    juce::String decodeText (const void* data, size_t numBytes);

    /** How many of the leading bytes are well-formed UTF-8 without a zero:
        the text decodeText gives unchanged, when it is all of them or a zero
        follows. */
    size_t wellFormedUtf8Length (const void* data, size_t numBytes) noexcept;

    /** Appends one code point to out as UTF-8. */
    void appendUtf8 (std::string& out, juce::uint32 codePoint);

    /** Whether the archive's end record fits inside the file: it is found
        in the file's last 64 KiB, and its directory lies between the start
        of the file and the record itself. */
    bool hasSoundEndRecord (juce::InputStream& archive);

    /** Parses text read from a file (see decodeText), refusing document
        types, entities, deep nesting, texts the framework's parser never
        finishes and the counts XmlDepthCheck allows. */
    std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& data);

    /** A plain XML file: opened safely, read up to limit, parsed from memory. */
    std::unique_ptr<juce::XmlElement> read (const juce::File& file, juce::int64 limit = plainFileLimit);

    /** The first entry of a ZIP archive, stored or deflated, whatever its name,
        read up to limit and parsed as read() does. */
    std::unique_ptr<juce::XmlElement> readFirstZipEntry (const juce::File& archive, juce::int64 limit = presetEntryLimit);
} // namespace SafeXmlFile
