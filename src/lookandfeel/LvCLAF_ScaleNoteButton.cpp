/*
 * Draws a note button entirely in the background pass: face, caption, then the hover outline on
 * top. One path serves as fill, outline and hover ring, so the three share the same edge. The
 * enabled state is not consulted.
 */
#include "lookandfeel/LvCLAF_ScaleNoteButton.h"

#include "lookandfeel/LvButtonLookParts.h"

using namespace LvButtonLookParts;

void LvCLAF_ScaleNoteButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool shouldDrawButtonAsHighlighted, bool)
{
    const auto on = button.getToggleState() || isDown (button);
    // The half-pixel offset centres a one-pixel stroke within the outermost pixel row, so it is
    // neither blurred nor clipped.
    const juce::Rectangle<float> bounds (0.5f, 0.5f, (float) juce::jmax (0, button.getWidth() - 1),
                                         (float) juce::jmax (0, button.getHeight() - 1));

    juce::Path face;
    face.addRoundedRectangle (bounds, 4.0f);

    if (on)
    {
        g.setColour (onColour (button));
        g.fillPath (face);
    }
    else
    {
        g.setColour (buttonColour (button));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }

    LvCLAF_Base::drawStyledFittedText (g, button.getButtonText(), "Medium", bounds.reduced (0.1f * bounds.getHeight()),
                                       0.55f, on ? textOnColour (button) : textOffColour (button),
                                       juce::Justification::centred);

    // Stroked last and wider than the normal outline, so it covers that outline when the button is
    // off.
    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour (button).brighter (0.5f));
        g.strokePath (face, juce::PathStrokeType (1.5f));
    }
}

void LvCLAF_ScaleNoteButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
