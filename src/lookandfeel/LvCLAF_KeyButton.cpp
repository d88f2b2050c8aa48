/*
 * Fills the bounds with the button colour and draws the keyboard icon over it, in a colour chosen
 * from the press and hover state.
 */
#include "lookandfeel/LvCLAF_KeyButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_KeyButton::LvCLAF_KeyButton()
    : LvIconPathButtonLook ("keyboard")
{
}

void LvCLAF_KeyButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();

    // Press is tested before hover, because a pressed button is normally hovered too and would
    // otherwise keep the hover colour.
    const auto colourId = isPressed (button)             ? juce::TextButton::textColourOnId
                        : shouldDrawButtonAsHighlighted ? juce::TextButton::buttonOnColourId
                                                        : juce::TextButton::textColourOffId;

    const juce::Rectangle<float> area (1.0f, 1.0f, max0 ((float) button.getWidth() - 2.0f),
                                       max0 ((float) button.getHeight() - 2.0f));

    // The fit changes the shared iconPath itself, so it has to come before the fill.
    if (fitInPlace (iconPath, area))
    {
        g.setColour (LvStyle::findColour (button, colourId));
        g.fillPath (iconPath);
    }
}
