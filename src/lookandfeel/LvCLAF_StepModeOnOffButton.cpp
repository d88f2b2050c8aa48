/*
 * Draws a text switch in two passes. The background pass adds a faint tint when toggled and an
 * outline on hover; the text pass then puts the caption over both. With neither state set, only
 * the background colour and the caption are visible.
 */
#include "lookandfeel/LvCLAF_StepModeOnOffButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_StepModeOnOffButton::LvCLAF_StepModeOnOffButton() = default;

void LvCLAF_StepModeOnOffButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                       bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    g.setColour (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));
    g.fillAll();

    const juce::Rectangle<float> face (2.0f, 2.0f, max0 ((float) button.getWidth() - 4.0f),
                                       max0 ((float) button.getHeight() - 4.0f));

    // Stops only this pass: the caption is drawn by a separate call and does not depend on the
    // face's size.
    if (! LvInsetButtonParts::isDrawable (face))
        return;

    const auto onColour = LvStyle::findColour (button, juce::TextButton::buttonOnColourId);

    if (button.getToggleState())
    {
        // 0x1a is about 10 % alpha, so the background stays visible under the tint and the hover
        // outline, in the same colour at its own alpha, still stands out.
        g.setColour (withAlpha (onColour, 0x1a));
        g.fillRoundedRectangle (face, 2.0f);
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour);
        g.drawRoundedRectangle (face, 2.0f, 1.0f);
    }
}

void LvCLAF_StepModeOnOffButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = juce::jmax (0, button.getHeight());
    // Truncated side margin: a width of 50 gives 2 and leaves 46 for the text.
    const auto x = (int) ((float) w * 0.05f);

    g.setColour (LvStyle::findColour (button, button.getToggleState() ? juce::TextButton::textColourOnId
                                                                      : juce::TextButton::textColourOffId));
    g.setFont (juce::Font ("Medium", 0.8f * (float) h, juce::Font::bold));
    // The caption stays on one line and may be squeezed to 30 % of its normal width before it is
    // cut short with an ellipsis.
    g.drawFittedText (button.getButtonText(), { x, 0, juce::jmax (0, w - 2 * x), h },
                      juce::Justification::centred, 1, 0.3f);
}
