/*
 * Fills the whole button with one colour and draws a single line of text over it, with the pressed
 * state choosing the on colours for both.
 */
#include "lookandfeel/LvCLAF_FlatButton.h"

#include "lookandfeel/LvButtonLookParts.h"

using namespace LvButtonLookParts;

void LvCLAF_FlatButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto face = shouldDrawButtonAsDown ? onColour (button) : buttonColour (button);
    g.fillAll (face.darker (shouldDrawButtonAsHighlighted ? 0.3f : 0.0f));
}

void LvCLAF_FlatButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A height of 30 gives an inset of 3, an area 24 high and a text height of 16.8.
    const auto area = button.getLocalBounds().reduced ((int) (0.1f * (float) button.getHeight()));

    g.setColour (isDown (button) ? textOnColour (button) : textOffColour (button));
    drawFittedLine (g, button.getButtonText(), makeFontWithPointHeight ("Medium", 0.7f * (float) area.getHeight()),
                    area, 0.3f);
}
