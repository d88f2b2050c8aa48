/*
 * Makes the text 60% of the button's height, 24 for 40.
 */
#include "lookandfeel/LvCLAF_PlainTextButton.h"

juce::Font LvCLAF_PlainTextButton::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font ((float) buttonHeight * 0.6f);
}
