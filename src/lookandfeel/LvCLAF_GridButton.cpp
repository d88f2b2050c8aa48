/*
 * Paints a cell in layers: a flat base, a raised inner cell while toggled, and a hover frame on
 * top. Colours come from the shared button helpers, and being disabled fades the inner cell and
 * suppresses the frame.
 */
#include "lookandfeel/LvCLAF_GridButton.h"

#include "lookandfeel/LvButtonLookParts.h"

using namespace LvButtonLookParts;

void LvCLAF_GridButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto enabled = button.isEnabled();

    g.setColour (buttonColour (button));
    g.fillRect (juce::Rectangle<float> (0.25f, 0.25f, juce::jmax (0.0f, w - 0.5f), juce::jmax (0.0f, h - 0.5f)));

    if (button.getToggleState())
    {
        const auto alpha = enabled ? 0xff : 0x4c;
        const auto on = onColour (button);

        juce::Path cell;
        // The 1 pixel stroke is centred on this edge, so it spans 0.75 to 1.75 and stays inside
        // the base fill, which starts at 0.25.
        cell.addRoundedRectangle (1.25f, 1.25f, juce::jmax (0.0f, w - 2.5f), juce::jmax (0.0f, h - 2.5f), 1.0f);

        g.setColour (withAlphaByte (on.darker (0.1f), alpha));
        g.fillPath (cell);
        g.setColour (withAlphaByte (on.brighter (0.25f), alpha));
        g.strokePath (cell, juce::PathStrokeType (1.0f));
    }

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (withAlphaByte (onColour (button), 0x80));
        g.drawRect (juce::Rectangle<float> (w, h), 1.0f);
    }
}

// Left empty so that a cell shows no text, even if the button has some.
void LvCLAF_GridButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
