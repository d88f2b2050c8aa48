/*
 * Draws one waveform button in two passes: the face with its toggle and hover states first, then
 * the icon, looked up from the button's text and fitted into an inset area. A disabled button
 * keeps only the layered background and its thin outline.
 */
#include "lookandfeel/LvCLAF_WaveformButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_WaveformButton::LvCLAF_WaveformButton() = default;

void LvCLAF_WaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    LvInsetButtonParts::fillLayeredBackground (g, button);

    // Set before the early return, so that the text pass does not pick up the width left by
    // another button. A height of 31 gives 1.8; the minimum of 1 holds up to a height of about 17.
    iconStrokeWidth = juce::jmax (0.06f * (h - 1.0f), 1.0f);

    if (! (w - 1.0f > 0.0f && h - 1.0f > 0.0f))
        return;

    // The eight buttons sit in a row: corners where two meet are square.
    const auto left = button.isConnectedOnLeft();
    const auto right = button.isConnectedOnRight();
    const auto top = button.isConnectedOnTop();
    const auto bottom = button.isConnectedOnBottom();

    juce::Path face;
    // A corner is rounded only if neither of its two edges is connected: a left neighbour alone
    // squares both left corners.
    face.addRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 1.5f, 1.5f,
                              ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));

    const auto enabled = button.isEnabled();
    const auto onColour = LvStyle::findColour (button, juce::TextButton::buttonOnColourId);

    if (enabled && button.getToggleState())
    {
        g.setColour (onColour);
        g.fillPath (face);
    }

    g.setColour (LvInsetButtonParts::withAlpha (onColour, 0x33));
    g.strokePath (face, juce::PathStrokeType (0.5f));

    if (enabled && shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour);
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_WaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    using namespace LvInsetButtonParts;

    if (! button.isEnabled())
        return;

    auto colour = LvStyle::findColour (button, button.getToggleState() ? juce::TextButton::textColourOnId
                                                                       : juce::TextButton::textColourOffId);

    if (! button.getToggleState() && button.isOver())
        colour = colour.brighter (0.7f);

    // An unknown text gives -1 and is raised to 0, the "Sin" entry. The index goes straight to the
    // icon library, so waveNames has to keep the library's order.
    const auto index = juce::jmax (0, waveNames.indexOf (button.getButtonText()));
    auto icon = iconLib->getIcon (index);

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto k = (float) (int) (0.2f * h);
    const juce::Rectangle<float> area (k, k, max0 (w - 2.0f * k), max0 (h - 2.0f * k));

    if (icon.isEmpty() || ! LvInsetButtonParts::isDrawable (area))
        return;

    // The path is scaled before it is stroked, so the line width does not scale with the icon.
    icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));

    g.setColour (colour);
    g.strokePath (icon, juce::PathStrokeType (iconStrokeWidth, juce::PathStrokeType::mitered,
                                              juce::PathStrokeType::butt));
}
