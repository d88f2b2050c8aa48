/*
 * Draws everything in the background step, icon first and hover frame over it. The button's text
 * is only read as a signal and never shown.
 */
#include "lookandfeel/LvCLAF_PrevButton.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_PrevButton::LvCLAF_PrevButton() = default;

void LvCLAF_PrevButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    if (! button.isEnabled())
        return;

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // "----" marks a track with no note to preview: it never lights up.
    const auto on = (button.getToggleState() || isPressed (button)) && button.getButtonText() != "----";
    // Lit while toggled or held down, so a press shows at once.
    g.setColour (LvStyle::findColour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    // Rounded down to a whole pixel: a height of 30 gives 3 and leaves 24 for the icon.
    const auto e = (float) (int) (h * 0.12f);
    LvInsetButtonParts::drawIcon (g, LvIconLib::getIcon ("ear"), { 0.0f, e, max0 (w), max0 (h - 2.0f * e) }, true);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xff999999));
        drawFrame (g, button, 1.0f);
    }
}

// Left empty so that the inherited version doesn't write the text over the icon.
void LvCLAF_PrevButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
