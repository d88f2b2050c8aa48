#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's one icon library: decodes the stored artwork of
    resources/LvIconData and fits, fills or outlines it the way every icon look
    draws its icons.
*/
namespace LvIconLib
{
    /** The icon stored under that exact name; an empty path when there is none.
        Every icon is decoded once, on the first call, and kept for the process.
    */
    const juce::Path& getIcon (const char* name);

    /** Decodes artwork in JUCE's binary path format; empty data gives an empty path. */
    juce::Path decode (const void* data, size_t numBytes);

    /** A copy of the path fitted into the area and centred, scaled by one
        factor or, without its proportions, stretched to fill it. An empty or
        non-finite area, or a path without extent, gives an empty path: the
        framework would leave the path at its own size or divide by zero.
    */
    juce::Path fitInto (const juce::Path& icon, juce::Rectangle<float> area, bool keepProportions = true);

    /** Fills the fitted icon with the current colour. */
    void fill (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area);

    /** Strokes the fitted icon's outline with the current colour (mitered joints,
        butt ends); the disabled look of icon buttons uses a 0.5-pixel line.
    */
    void outline (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, float lineWidth);
}
