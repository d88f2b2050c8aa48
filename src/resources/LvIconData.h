#pragma once

#include <cstddef>

/** The stored artwork of every icon the looks draw: single-colour outlines in
    JUCE's binary path format (juce::Path::writePathToStream), non-zero winding,
    each ending with the format's end marker. An icon that several looks draw
    is stored once here, under one name.
*/
namespace LvIconData
{
    struct Entry
    {
        const char* name;
        const unsigned char* data;
        size_t size;
    };

    /** The entry stored under that exact name, or nullptr. */
    const Entry* find (const char* name) noexcept;

    /** Every entry, for tools that show them all. */
    const Entry* begin() noexcept;
    const Entry* end() noexcept;
}
