#pragma once

#include "lookandfeel/LvStyleProperties.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <optional>

/** What the button looks share: the four colour IDs a panel sets on each
    button, the pressed state, the framed face with connected edges, icons and
    single-line fitted text.

    Style properties are data a panel may get wrong, so every helper that turns
    a factor into geometry refuses a value that is not finite: the part it would
    draw is left out rather than drawn at a NaN or infinite position.
*/
namespace LvButtonLookParts
{
    inline juce::Colour buttonColour (const juce::Component& c)   { return LvStyle::findColour (c, juce::TextButton::buttonColourId); }
    inline juce::Colour onColour (const juce::Component& c)       { return LvStyle::findColour (c, juce::TextButton::buttonOnColourId); }
    inline juce::Colour textOffColour (const juce::Component& c)  { return LvStyle::findColour (c, juce::TextButton::textColourOffId); }
    inline juce::Colour textOnColour (const juce::Component& c)   { return LvStyle::findColour (c, juce::TextButton::textColourOnId); }

    inline juce::Colour withAlphaByte (juce::Colour colour, int alpha)
    {
        return colour.withAlpha ((juce::uint8) alpha);
    }

    /** Held down with the mouse, whatever the flags of the current paint say. */
    inline bool isDown (const juce::Button& button)
    {
        return button.getState() == juce::Button::buttonDown;
    }

    inline bool isFinite (juce::Rectangle<float> r)
    {
        return std::isfinite (r.getX()) && std::isfinite (r.getY())
            && std::isfinite (r.getWidth()) && std::isfinite (r.getHeight());
    }

    /** Something can be drawn into it: finite, and neither width nor height zero. */
    inline bool isDrawable (juce::Rectangle<float> r)
    {
        return isFinite (r) && r.getWidth() > 0.0f && r.getHeight() > 0.0f;
    }

    /** The bounds less one pixel on every side, never negative. */
    inline juce::Rectangle<int> innerArea (const juce::Component& c)
    {
        return { 1, 1, juce::jmax (0, c.getWidth() - 2), juce::jmax (0, c.getHeight() - 2) };
    }

    /** (inset, inset, max (0, w - 2 inset), max (0, h - 2 inset)); empty for an inset that is not finite. */
    inline juce::Rectangle<float> insetArea (float w, float h, float inset)
    {
        if (! std::isfinite (inset))
            return {};

        return { inset, inset, juce::jmax (0.0f, w - 2.0f * inset), juce::jmax (0.0f, h - 2.0f * inset) };
    }

    /** The face of the framed looks: a rounded rectangle at (0.5, 0.5) of size
        (w - 1, h - 1) whose corners are square where the button touches a neighbour.
    */
    juce::Path makeConnectedFace (const juce::Button& button, float cornerSize);

    /** The face shrunk to 93 % about its centre and stroked in the current colour:
        the hover ring of the framed looks.
    */
    void strokeHighlightRing (juce::Graphics& g, const juce::Path& face, float lineWidth);

    /** The icon fitted into the area, filled when solid, else outlined 0.5 pixel wide.
        An empty icon or an area that cannot hold it draws nothing.
    */
    void drawIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, bool solid);

    /** A text a button shows as an icon, the icon's name, and the share of the
        icon area taken off each side (each look says which sides).
    */
    struct IconChoice
    {
        const char* text;
        const char* icon;
        float inset;
    };

    /** The choice for that text; null for a text drawn as text. */
    template <size_t numChoices>
    const IconChoice* findIconChoice (const IconChoice (&choices)[numChoices], const juce::String& text)
    {
        for (const auto& choice : choices)
            if (text == choice.text)
                return &choice;

        return nullptr;
    }

    /** A font of the named face at a pixel height; none (nullopt) for a height that is not finite. */
    std::optional<juce::Font> makeFont (const juce::String& styleName, float height);

    /** One line, centred in the area, squeezed down to minimumScale before it is cut. */
    void drawFittedLine (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                         juce::Rectangle<int> area, float minimumScale);
}
