/*
 * Shows an icon instead of a label: the background step adds only the hover frame, and the text
 * step draws the icon. The path is fetched once in the constructor and reused at each paint.
 */
#include "lookandfeel/LvCLAF_PowerButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"

using namespace LvButtonLookParts;

LvCLAF_PowerButton::LvCLAF_PowerButton()
    : powerIcon (LvIconLib::getIcon ("power"))
{
}

void LvCLAF_PowerButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    if (! shouldDrawButtonAsHighlighted)
        return;

    g.setColour (textOnColour (button));
    g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
}

void LvCLAF_PowerButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (button.getToggleState() ? textOnColour (button) : textOffColour (button));
    // The one-pixel inset leaves the icon clear of the hover frame.
    LvButtonLookParts::drawIcon (g, powerIcon, insetArea ((float) button.getWidth(), (float) button.getHeight(), 1.0f), true);
}
