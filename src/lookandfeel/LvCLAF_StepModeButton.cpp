/*
 * Draws a badge with a letter in the background pass: layered background, thin frame, letter, then
 * the hover frame. Pressed or toggled selects the text colour shared by letter and frame, and the
 * enabled state sets their alpha. The frame and the letter have separate rectangles, each checked
 * before use.
 */
#include "lookandfeel/LvCLAF_StepModeButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_StepModeButton::LvCLAF_StepModeButton() = default;

void LvCLAF_StepModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto enabled = button.isEnabled();
    const auto on = isPressed (button) || button.getToggleState();

    fillLayeredBackground (g, button);

    // The inset is a share of the height but applies to all four sides. At 20 × 20 the default
    // gives 0.6, a text area 18.8 wide and a point height of about 14.7.
    const auto inset = LvStyle::readDecimal (button, LvStyleProp::reducefactor, 0.03) * h;
    const juce::Rectangle<float> textArea (inset, inset, max0 (w - 2.0f * inset), max0 (h - 2.0f * inset));

    const auto colour = LvStyle::findColour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // A disabled badge drops to 0x4c, about 30 %. The frame takes half the letter's alpha: 128
    // when enabled, 38 when disabled.
    const auto alpha = enabled ? 0xff : 0x4c;
    const juce::Rectangle<float> badge (1.0f, 1.0f, max0 (w - 2.0f), max0 (h - 2.0f));

    if (LvInsetButtonParts::isDrawable (badge))
    {
        g.setColour (withAlpha (colour, juce::jmin (255, juce::roundToInt ((float) alpha * 0.5f))));
        g.drawRoundedRectangle (badge, 2.0f, 0.5f);
    }

    // Tested apart from the badge because a large "reducefactor" can use up the text area while
    // the frame still fits: 0.5 leaves no height.
    if (LvInsetButtonParts::isDrawable (textArea))
    {
        // Sized by the text area's width, so a tall narrow badge keeps a small "S".
        g.setFont (makeFontWithPointHeight ("SemiBold", 0.78f * textArea.getWidth()));
        g.setColour (withAlpha (colour, alpha));
        g.drawFittedText ("S", { juce::roundToInt (inset), juce::roundToInt (inset),
                                 juce::roundToInt (textArea.getWidth()), juce::roundToInt (textArea.getHeight()) },
                          juce::Justification::centred, 1, 0.3f);
    }

    // Drawn last at full width and in the on colour, so it hides the fainter frame beneath it.
    if (shouldDrawButtonAsHighlighted && enabled && LvInsetButtonParts::isDrawable (badge))
    {
        g.setColour (LvStyle::findColour (button, juce::TextButton::textColourOnId));
        g.drawRoundedRectangle (badge, 2.0f, 1.0f);
    }
}

void LvCLAF_StepModeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
