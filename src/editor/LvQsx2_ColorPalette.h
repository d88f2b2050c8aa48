#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The editor's one table of 27 colours: backgrounds, greys and the default
    colours of the 8 tracks. Panels read entries by index.

    One instance per process while anything holds it: panels and the widgets
    that need its colours keep a juce::SharedResourcePointer to it; the first
    holder builds it, the last one frees it. Its values never change; the
    user's own track colours live in the settings.
*/
class LvQsx2_ColorPalette
{
public:
    LvQsx2_ColorPalette();

    static constexpr int numColours = 27;
    static constexpr int firstTrackColour = 3;
    static constexpr int panelBackground = 12;

    juce::Colour operator[] (int index) const noexcept   { return colours[(size_t) index]; }
    juce::Colour getColour (int index) const noexcept     { return colours[(size_t) index]; }

    /** The default colour of track 0..7. */
    juce::Colour getTrackColour (int track) const noexcept   { return colours[(size_t) (firstTrackColour + track)]; }

private:
    std::array<juce::Colour, numColours> colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQsx2_ColorPalette)
};
