#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The 128-note screen keyboard that the chord edit window and the note-input
    key panel draw: 75 white keys for notes 0, 2, 4, 5, 7 ... 127 and 53 black
    keys for notes 1, 3, 6 ... 126, in one row with 1-pixel gaps, and under
    them a strip of eleven octave labels split by thin lines (the last octave
    holds 120 to 127 only).

    The owners keep the keys and place the keyboard where they want it; this
    holds what both keyboards do alike: the numbering, the keys' style, the
    geometry and the octave strip.
*/
namespace ScreenKeyboard
{
    constexpr int numWhiteKeys = 75;
    constexpr int numBlackKeys = 53;
    constexpr int numOctaves = 11;

    using WhiteKeys = std::array<juce::TextButton, numWhiteKeys>;
    using BlackKeys = std::array<juce::TextButton, numBlackKeys>;
    using OctaveLabels = std::array<juce::String, numOctaves>;
    using OctaveAreas = std::array<juce::Rectangle<int>, numOctaves>;

    /** The note of white key k (0..74) and of black key k (0..52). */
    int whiteKeyNote (int key) noexcept;
    int blackKeyNote (int key) noexcept;

    /** Where a note 0..127 sits: on a black key or a white one, and its number there. */
    struct KeyPosition
    {
        bool black = false;
        int index = 0;
    };

    KeyPosition positionOf (int note) noexcept;

    /** "C", "C#" ... "B" for a note's pitch class. */
    const char* noteName (int note) noexcept;

    /** Styles a key for the scale-key look: the note name on its face, the
        face grey (white keys) or the background (black keys) and onColour
        while lit; the key toggles when clicked. */
    void styleKey (juce::TextButton& key, bool white, int note, juce::Colour onColour,
                   juce::Colour background, juce::LookAndFeel& look);

    /** The octave labels in the host's numbering: "-2" ... "+8" by default. */
    OctaveLabels makeOctaveLabels();

    /** What the owner measured: the first white key's left edge, the keys'
        top, the white keys' width and height and the label strip's height. */
    struct Geometry
    {
        int x0 = 0;
        int top = 0;
        int keyWidth = 0;
        int keyHeight = 0;
        int labelHeight = 0;
    };

    /** Places the keys, and the octave areas and separator lines of the strip under them. */
    void layOut (WhiteKeys& whiteKeys, BlackKeys& blackKeys, const Geometry& geometry,
                 OctaveAreas& octaveAreas, juce::Path& separators);

    /** The strip: separator lines and labels in grey, in the "SemiBold" face. */
    void paintOctaveStrip (juce::Graphics& g, const juce::Path& separators, const OctaveLabels& labels,
                           const OctaveAreas& areas, float labelFontHeight);
}
