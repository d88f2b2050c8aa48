/*
 * Paints a framed face on a dark fill and, in the text pass, a digit taken from a map of prepared
 * outlines. The map is filled once by buildGlyphPaths, guarded by glyphPathsPending, and later
 * paints reuse the stored outline. Colours come from the button, so one look can serve buttons
 * with different colours.
 */
#include "lookandfeel/LvCLAF_DispModeButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_DispModeButton::LvCLAF_DispModeButton() = default;

void LvCLAF_DispModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    g.fillAll (juce::Colour (0xff121212));

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    if (w - 1.0f <= 0.0f)
        return;

    juce::Path face;
    face.addRectangle (0.5f, 0.5f, w - 1.0f, max0 (h - 1.0f));

    const auto onColour = LvStyle::findColour (button, juce::TextButton::buttonOnColourId);
    // Only the toggle state lights the face; a press changes the digit's colour in drawButtonText
    // but not this fill.
    g.setColour (button.getToggleState() ? onColour : LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillPath (face);

    // Transparent unless the panel asks for an outline.
    g.setColour (LvStyle::readColour (button, LvStyleProp::outlinecolor, "0"));
    g.strokePath (face, juce::PathStrokeType (0.8f));

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour.brighter (0.1f));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_DispModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace LvInsetButtonParts;

    if (glyphPathsPending)
        buildGlyphPaths();

    // Without a face there is no digit either: a sliver of one would only smudge the dark fill.
    if (button.getWidth() <= 1)
        return;

    const auto on = button.getToggleState() || isPressed (button);
    g.setColour (LvStyle::findColour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // operator[] adds an empty path for an unknown text. The 0.21 margins and the 0.58 box add up
    // to the whole side: a 40 pixel width puts the digit's box at 8.4, 23.2 wide.
    LvInsetButtonParts::drawIcon (g, glyphPaths[button.getButtonText()], { 0.21f * w, 0.21f * h, max0 (0.58f * w), max0 (0.58f * h) }, true);
}

void LvCLAF_DispModeButton::buildGlyphPaths()
{
    const juce::Font font ("SemiBold", 25.0f, juce::Font::bold);

    for (auto* digit : { "1", "2", "3" })
    {
        juce::GlyphArrangement glyphs;
        // The 50 × 50 layout box is just a working size, as drawIcon is later given the button's
        // own digit box.
        glyphs.addFittedText (font, digit, 0.0f, 0.0f, 50.0f, 50.0f, juce::Justification::centred, 1, 0.5f);

        juce::Path outline;
        glyphs.createPath (outline);
        glyphPaths[digit] = outline;
    }

    glyphPathsPending = false;
}
