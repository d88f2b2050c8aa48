/*
 * Paints the whole step-edit button in the background pass: layered background, bars, caption,
 * button text and, when enabled, an outline. The zone sizes derive from the button's height, with
 * the caption's rounded height T deciding the text height B and the bars taking what remains
 * between them. Because the text is part of that pass, the separate text pass stays empty.
 */
#include "lookandfeel/LvCLAF_StepModeStepEditButton.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_StepModeStepEditButton::LvCLAF_StepModeStepEditButton() = default;

void LvCLAF_StepModeStepEditButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                          bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto enabled = button.isEnabled();
    // Pressed and toggled count alike, and the result only selects the colour of the bars.
    const auto on = isPressed (button) || button.getToggleState();

    fillLayeredBackground (g, button);

    // At a height of 40, T is 12, B is 13 (12 * 1.1, truncated) and the text zone starts at 27.
    const auto T = juce::roundToInt (0.3f * h);
    const juce::Rectangle<int> captionArea (0, 0, juce::roundToInt (w), T);

    // The text zone follows the caption's height but never reaches up into the caption zone.
    const auto B = juce::jmin (0.7f * h, (float) (int) ((float) T * 1.1f));
    const juce::Rectangle<int> textArea (0, juce::roundToInt (h - B), juce::roundToInt (w), juce::roundToInt (B));

    // M is the height left for the bars, never negative because B is capped at 0.7 * h. At a
    // height of 40 it is 28 - 13 = 15, so the default factor insets the bars by 0.45 on each side.
    const auto M = 0.7f * h - B;
    const auto inset = LvStyle::readDecimal (button, LvStyleProp::reducefactor, 0.03) * M;
    const auto A = max0 (w - 2.0f * inset);
    const auto Z = max0 (M - 2.0f * inset);
    const juce::Rectangle<float> barsArea (inset + 0.18f * A, 0.3f * h + inset, max0 (0.64f * A), Z);

    const auto icon = LvIconLib::getIcon ("bar graph");

    if (! icon.isEmpty() && LvInsetButtonParts::isDrawable (barsArea))
    {
        // Stretched, not fitted: the bars fill the zone whatever its proportions.
        auto stretched = icon;
        stretched.applyTransform (icon.getTransformToScaleToFit (barsArea, false));
        const auto colour = LvStyle::findColour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
        // Disabled bars drop to about 30% alpha (0x4c of 0xff).
        g.setColour (withAlpha (colour, enabled ? 0xff : 0x4c));
        fillOrOutline (g, stretched, enabled);
    }

    g.setColour (juce::Colour (0xff808080));
    g.setFont (makeFontWithPointHeight ("Medium", 0.7f * (float) T));
    g.drawFittedText ("Step Mode", captionArea, juce::Justification::centred, 1, 0.3f);

    g.setColour (juce::Colour (0xff999999));
    g.setFont (makeFontWithPointHeight ("Medium", 0.8f * (float) juce::roundToInt (B)));
    g.drawFittedText (button.getButtonText(), textArea, juce::Justification::centred, 1, 0.3f);

    if (enabled)
    {
        const auto outline = LvStyle::readColour (button, LvStyleProp::outlinecolor, "0xffcccccc");

        if (shouldDrawButtonAsHighlighted)
        {
            g.setColour (outline);
            drawFrame (g, button, 1.0f);
        }
        else
        {
            g.setColour (withAlpha (outline, 0x4c));
            drawFrame (g, button, 0.5f);
        }
    }
}

void LvCLAF_StepModeStepEditButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
