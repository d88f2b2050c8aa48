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

    /** One look family's icons: its generated file (tools/icons) defines it. */
    struct Table
    {
        const Entry* entries;
        size_t size;
    };

    extern const Table labelLooks;        // labels, combo boxes, knobs, number boxes
    extern const Table buttonLooks;       // icon, framed, selector, scale, text and pictogram buttons
    extern const Table insetButtonLooks;  // inset, glyph, step-mode, tick and LFO buttons
    extern const Table modSources;        // the modulation sources' drag handles and drag picture

    /** The entry stored under that exact name, or nullptr. */
    const Entry* find (const char* name) noexcept;

    /** Every entry of every family, for tools that show them all. */
    const Entry* begin() noexcept;
    const Entry* end() noexcept;
}
