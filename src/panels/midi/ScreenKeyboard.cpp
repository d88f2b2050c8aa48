/*
 * Numbers, styles, places and paints the parts of a 128-note keyboard. Tables indexed by pitch
 * class turn a key number into a note and back. layOut derives the key bounds, octave areas and
 * separator lines from one Geometry, and paintOctaveStrip draws from those results, so layOut has
 * to run first and again after a change of size.
 */
#include "panels/midi/ScreenKeyboard.h"

#include "engine/NoteNameTable.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/ChordNoteItems.h"

namespace ScreenKeyboard
{
namespace
{
    const char* const noteNames[12] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    constexpr int whitePitchClasses[7] { 0, 2, 4, 5, 7, 9, 11 };
    constexpr int blackPitchClasses[5] { 1, 3, 6, 8, 10 };
    constexpr bool isBlack[12] { false, true, false, true, false, false, true, false, true, false, true, false };
    // The index of each pitch class among the keys of its own colour: F is white key 3 of its
    // octave, F# is black key 2.
    constexpr int positionInColour[12] { 0, 0, 1, 1, 2, 3, 2, 4, 3, 5, 4, 6 };

    // Which white key of its octave each black key stands after.
    constexpr int whiteKeyBefore[5] { 0, 1, 3, 4, 5 };

    const juce::Colour strokeColour (0xff606060);
}

// White key 9 has 9 % 7 = 2, an E, in octave 1, so its note is 4 + 12 = 16.
int whiteKeyNote (int key) noexcept   { return whitePitchClasses[key % 7] + 12 * (key / 7); }
int blackKeyNote (int key) noexcept   { return blackPitchClasses[key % 5] + 12 * (key / 5); }

KeyPosition positionOf (int note) noexcept
{
    // Note 61 has p 1 and octave 5, which gives black key 25; blackKeyNote (25) leads back to 61.
    const auto p = note % 12;
    const auto octave = note / 12;
    return isBlack[p] ? KeyPosition { true, 5 * octave + positionInColour[p] }
                      : KeyPosition { false, 7 * octave + positionInColour[p] };
}

const char* noteName (int note) noexcept   { return noteNames[note % 12]; }

void styleKey (juce::TextButton& key, bool white, int note, juce::Colour onColour,
               juce::Colour background, juce::LookAndFeel& look)
{
    // The key only refers to the look, so the look has to outlive that use.
    key.setLookAndFeel (&look);
    key.setClickingTogglesState (true);

    auto& props = key.getProperties();
    props.set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
    props.set (LvStyleProp::fontsize, 1.0);
    props.set ("wkeyflag", white ? 1 : 0);
    props.set (LvStyleProp::dispnote, juce::String (noteName (note)));

    key.setColour (juce::TextButton::buttonOnColourId, onColour);
    key.setColour (juce::TextButton::buttonColourId, white ? juce::Colour (0xff787878) : background);
    key.setColour (juce::TextButton::textColourOffId, white ? juce::Colour (0xff202020) : juce::Colour (0xff656565));
    key.setColour (juce::TextButton::textColourOnId, background);
}

OctaveLabels makeOctaveLabels()
{
    // Octave o always holds notes 12o to 12o + 11, named as the note menus name it.
    const juce::SharedResourcePointer<NoteNameTable> names;
    OctaveLabels labels;

    for (int o = 0; o < numOctaves; ++o)
        labels[(size_t) o] = ChordNoteItems::octaveMenuName (o + names->getOctaveOffset());

    return labels;
}

void layOut (WhiteKeys& whiteKeys, BlackKeys& blackKeys, const Geometry& geometry,
             OctaveAreas& octaveAreas, juce::Path& separators)
{
    const auto kw = geometry.keyWidth;
    const auto kh = geometry.keyHeight;
    const auto lh = geometry.labelHeight;
    const auto whiteX = [&] (int k) { return geometry.x0 + k * (kw + 1); };

    for (int k = 0; k < numWhiteKeys; ++k)
        whiteKeys[(size_t) k].setBounds (whiteX (k), geometry.top, kw, kh);

    const auto bw = juce::jmax (0, kw - 2);
    const auto bh = kh - juce::jmin (kh, (int) (kh * 0.4));

    // With x0 10 and a key width of 12, the first black key starts at 10 + 6 + 2 = 18 and is 10
    // wide, so it spans the gap at 22 between the first two white keys.
    for (int k = 0; k < numBlackKeys; ++k)
        blackKeys[(size_t) k].setBounds (whiteX (7 * (k / 5) + whiteKeyBefore[k % 5]) + kw / 2 + 2, geometry.top, bw, bh);

    const auto bottom = geometry.top + kh;
    const auto lastRight = whiteX (numWhiteKeys - 1) + kw;

    for (int o = 0; o < numOctaves; ++o)
    {
        const auto left = whiteX (7 * o);
        // An area runs up to the next octave's first key, gap included. The last octave has just
        // five white keys, so there is no key 77 to measure from and the right edge of key 74 ends
        // it.
        const auto right = o < numOctaves - 1 ? whiteX (7 * o + 7) : lastRight;
        octaveAreas[(size_t) o] = { left, bottom, juce::jmax (0, right - left), lh };
    }

    separators.clear();

    const auto lineTop = (float) (bottom + 1);
    const auto lineLength = (float) juce::jmax (0, lh - 2);

    const auto addSeparator = [&] (int x)
    {
        separators.addLineSegment ({ (float) x, lineTop, (float) x, lineTop + lineLength }, 0.7f);
    };

    for (int o = 0; o < numOctaves; ++o)
        addSeparator (whiteX (7 * o));

    addSeparator (lastRight);
}

void paintOctaveStrip (juce::Graphics& g, const juce::Path& separators, const OctaveLabels& labels,
                       const OctaveAreas& areas, float labelFontHeight)
{
    g.setColour (strokeColour);

    if (! separators.isEmpty())
        g.fillPath (separators);

    // The lower limit keeps the font height positive when the owner has no room for a label.
    g.setFont (juce::Font ("SemiBold", "Bold", juce::jlimit (0.1f, 10000.0f, labelFontHeight)));

    for (int o = 0; o < numOctaves; ++o)
        g.drawFittedText (labels[(size_t) o], areas[(size_t) o], juce::Justification::centred, 1, 0.5f);
}
} // namespace ScreenKeyboard
