/*
 * Paints a rounded face and then a fixed label over it, the framework calling the background step
 * before the text step. Both steps read the toggle state themselves, so they agree without sharing
 * any data.
 */
#include "lookandfeel/LvCLAF_PitchRelativeButton.h"

#include "lookandfeel/LvButtonLookParts.h"

using namespace LvButtonLookParts;

void LvCLAF_PitchRelativeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool shouldDrawButtonAsHighlighted, bool)
{
    const auto h = (float) button.getHeight();
    const auto face = insetArea ((float) button.getWidth(), h, 0.03f * h);
    const auto toggled = button.getToggleState();

    g.setColour (toggled ? onColour (button) : buttonColour (button));
    g.fillRoundedRectangle (face, 2.0f);

    // Only the off state needs this thin outline; a toggled face stands out by its fill.
    if (! toggled)
    {
        g.setColour (textOffColour (button));
        g.drawRoundedRectangle (face, 2.0f, 0.5f);
    }

    // Drawn last, over the thin outline. On a toggled button it has the fill's colour and just
    // widens the face by half a pixel.
    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour (button));
        g.drawRoundedRectangle (face, 2.0f, 1.0f);
    }
}

void LvCLAF_PitchRelativeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The track panel has no room for "Relative Mode", whatever the button is called.
    LvCLAF_Base::drawStyledFittedText (g, "Rel", "SemiBold", button.getLocalBounds().toFloat(), 0.8f,
                                       button.getToggleState() ? textOnColour (button) : textOffColour (button),
                                       juce::Justification::centred);
}
