/*
 * Sets up a passive vertical keyboard and replaces the drawing of its white keys. JUCE paints the
 * keyboard background in the white key colour first; drawWhiteNote then adds the state overlay,
 * the note name and the separator lines on top. The names come from the base class, which numbers
 * octaves by the value passed to setOctaveForMiddleC.
 */
#include "panels/midi/CustomKeyboardComp.h"

#include "engine/NoteNameTable.h"
#include "plugin/HostTypeQuery.h"

CustomKeyboardComp::CustomKeyboardComp (juce::MidiKeyboardState& keyboardState, int lowestNote, int highestNote)
    : juce::MidiKeyboardComponent (keyboardState, juce::KeyboardComponentBase::verticalKeyboardFacingRight)
{
    setScrollButtonsVisible (false);
    setAvailableRange (lowestNote, highestNote);
    // Follows setAvailableRange because JUCE limits the lowest visible key to the current range.
    setLowestVisibleKey (lowestNote);
    setBlackNoteLengthProportion (0.8f);
    // Clicks pass through to whatever lies beneath.
    setInterceptsMouseClicks (false, false);
    setOctaveForMiddleC (octaveForMiddleC());

    setColour (whiteNoteColourId, juce::Colour (0xffdddddd));
    setColour (blackNoteColourId, juce::Colour (0xff040404));
    setColour (keySeparatorLineColourId, juce::Colour (0xff242424));
    // Zero alpha: hover does not show, and the same holds for key down, the scroll buttons and the
    // shadow below.
    setColour (mouseOverKeyOverlayColourId, juce::Colour (0x00dddddd));
    setColour (keyDownOverlayColourId, juce::Colour (0x00000000));
    setColour (textLabelColourId, juce::Colour (0xff080808));
    setColour (upDownButtonBackgroundColourId, juce::Colour (0x00dddddd));
    setColour (upDownButtonArrowColourId, juce::Colour (0x00dddddd));
    setColour (shadowColourId, juce::Colour (0x00dddddd));
}

int CustomKeyboardComp::octaveForMiddleC()
{
    // Note 60 lies in octave index 5; the host's offset turns that into its own number.
    return 5 + NoteNameTable::octaveOffsetFor (HostTypeQuery::getHost());
}

void CustomKeyboardComp::drawWhiteNote (int midiNoteNumber, juce::Graphics& g, juce::Rectangle<float> area,
                                        bool isDown, bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    auto overlay = juce::Colours::transparentWhite;

    if (isDown)
        overlay = findColour (keyDownOverlayColourId);

    if (isOver)
        overlay = overlay.overlaidWith (findColour (mouseOverKeyOverlayColourId));

    g.setColour (overlay);
    g.fillRect (area);

    const auto text = getWhiteNoteText (midiNoteNumber);

    if (text.isNotEmpty())
    {
        const auto key = area.toNearestInt();
        const auto hk = key.getHeight();
        // For hk = 20: top = 13, and 7 - 1 = 6 pixels remain for the name, ending one pixel above
        // the key's lower edge.
        const auto top = (int) (0.67 * hk);
        const auto boxHeight = juce::jmax (0, juce::jmax (0, hk - top) - (int) (0.05 * hk));
        const juce::Rectangle<int> box (key.getX(), key.getY() + top, key.getWidth(), boxHeight);

        g.setColour (textColour);
        g.setFont (juce::Font ("Bold", 1.0f, juce::Font::bold).withPointHeight (0.99f * (float) boxHeight));
        g.drawFittedText (text, box, juce::Justification::centredBottom, 1, 0.3f);
    }

    if (! lineColour.isTransparent())
    {
        g.setColour (lineColour);
        g.fillRect (area.getX(), area.getBottom() - 1.0f, area.getWidth(), 1.0f);

        // The line at a key's bottom divides it from the key below; the highest key has no
        // neighbour above to draw its upper edge, so it gets a second line.
        if (midiNoteNumber == getRangeEnd())
            g.fillRect (area.getX(), area.getY() - 1.0f, area.getWidth(), 1.0f);
    }
}
