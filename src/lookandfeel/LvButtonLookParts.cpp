/*
 * Builds and draws the pieces that the button looks are assembled from. The drawing helpers here
 * choose no colour themselves, so a caller sets it on the Graphics first; empty content or an
 * unusable area ends in an early return.
 */
#include "lookandfeel/LvButtonLookParts.h"

#include "lookandfeel/LvIconLib.h"

juce::Path LvButtonLookParts::makeConnectedFace (const juce::Button& button, float cornerSize)
{
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path face;
    // A corner is rounded only if both edges meeting there are free, so a button joined on its
    // left loses both left corners. The half-pixel offset lets a one-pixel stroke cover whole
    // pixels.
    face.addRoundedRectangle (0.5f, 0.5f, (float) button.getWidth() - 1.0f, (float) button.getHeight() - 1.0f,
                              cornerSize, cornerSize,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));
    return face;
}

void LvButtonLookParts::strokeHighlightRing (juce::Graphics& g, const juce::Path& face, float lineWidth)
{
    const auto centre = face.getBounds().getCentre();
    auto ring = face;
    // Scaling about the centre makes the gap proportional: a face 100 wide and 20 high gets 3.5
    // pixels at each side but 0.7 above and below.
    ring.applyTransform (juce::AffineTransform::scale (0.93f, 0.93f, centre.x, centre.y));
    g.strokePath (ring, juce::PathStrokeType (lineWidth));
}

void LvButtonLookParts::drawIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, bool solid)
{
    if (icon.isEmpty() || ! isDrawable (area))
        return;

    if (solid)
        LvIconLib::fill (g, icon, area);
    else
        LvIconLib::outline (g, icon, area, 0.5f);
}

std::optional<juce::Font> LvButtonLookParts::makeFont (const juce::String& styleName, float height)
{
    if (! std::isfinite (height))
        return std::nullopt;

    return juce::Font (styleName, height, juce::Font::bold);
}

void LvButtonLookParts::drawFittedLine (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                                        juce::Rectangle<int> area, float minimumScale)
{
    if (area.isEmpty() || text.isEmpty())
        return;

    g.setFont (font);
    g.drawFittedText (text, area, juce::Justification::centred, 1, minimumScale);
}
