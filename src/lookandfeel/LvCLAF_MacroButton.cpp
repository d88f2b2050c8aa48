/*
 * Paints the whole macro button, text included, in drawButtonBackground; drawButtonText is empty
 * so that the text is not drawn a second time. A single flag, true while toggled or pressed, picks
 * both the filled face and the matching text colour, which keeps the two in step.
 */
#include "lookandfeel/LvCLAF_MacroButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_MacroButton::LvCLAF_MacroButton() = default;

void LvCLAF_MacroButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();

    const auto on = button.getToggleState() || isPressed (button);
    // One pixel less than the button, with the face moved by half a pixel, puts a one-pixel
    // outline on whole pixels: a width of 40 gives a face from 0.5 to 39.5 and an outline covering
    // 0 to 40.
    const auto W = button.getWidth() - 1;
    const auto H = button.getHeight() - 1;
    const juce::Rectangle<float> face (0.5f, 0.5f, (float) W, (float) H);

    if (LvInsetButtonParts::isDrawable (face))
    {
        const auto onColour = LvStyle::findColour (button, juce::TextButton::buttonOnColourId);

        if (on)
        {
            g.setColour (onColour);
            g.fillRoundedRectangle (face, 1.0f);
        }
        else
        {
            g.setColour (withAlpha (onColour, 0x66));
            g.drawRoundedRectangle (face, 1.0f, shouldDrawButtonAsHighlighted ? 2.0f : 1.0f);
        }
    }

    // The framework keeps font heights within 0.1 to 10000, but only for numbers it can compare.
    const auto fontHeight = (float) H * LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.58);

    // A "fontsize" that is infinite or not a number skips the text, while the face above is
    // already painted.
    if (W <= 0 || H <= 0 || ! std::isfinite (fontHeight))
        return;

    g.setFont (juce::Font ("SemiBold", fontHeight, juce::Font::bold));
    g.setColour (LvStyle::findColour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    g.drawFittedText (button.getButtonText(), { 0, 0, W, H }, juce::Justification::centred, 1, 0.5f);
}

void LvCLAF_MacroButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
