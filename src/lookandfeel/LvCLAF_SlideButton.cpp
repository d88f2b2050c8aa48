/*
 * Draws a slide switch completely in the background pass: two background layers, a rounded track,
 * then knob and digit. The toggle state alone picks the side of each; enabled, hover and press
 * states play no part.
 */
#include "lookandfeel/LvCLAF_SlideButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_SlideButton::LvCLAF_SlideButton() = default;

void LvCLAF_SlideButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool, bool)
{
    using namespace LvInsetButtonParts;

    g.setColour (LvStyle::readColour (button, LvStyleProp::bgcolor, "0x00202020"));
    g.fillAll();
    g.setColour (LvStyle::readColour (button, LvStyleProp::bglayercolor, "0x00202020"));
    g.fillAll();

    // The track's inner size, clamped at zero; a button too small for a track keeps just its
    // background.
    const auto C = max0 ((float) button.getWidth() - 2.0f);
    const auto E = max0 ((float) button.getHeight() - 2.0f);
    const juce::Rectangle<float> track (1.0f, 1.0f, C, E);

    if (! LvInsetButtonParts::isDrawable (track))
        return;

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.drawRoundedRectangle (track, 6.0f, 1.5f);

    const juce::Rectangle<int> labelArea (juce::roundToInt (1.0f + 0.15f * C), 2,
                                          juce::roundToInt (max0 (0.7f * C)), juce::roundToInt (max0 (E - 2.0f)));

    g.setFont (makeFontWithPointHeight ("SemiBold", 0.7f * (float) labelArea.getHeight()));

    // The knob is 73 % of the track height, with 13.5 % left above and below. In a 62 × 32 button,
    // C is 60 and E is 30, so d = 21.9 and y = 5.05; the knob's left edge is at 4.2 when off and
    // 34.9 when on.
    const auto d = max0 (E - 0.27f * E);
    const auto y = 1.0f + 0.135f * E;
    const auto s = 0.07f * C;

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonOnColourId));

    if (button.getToggleState())
    {
        g.fillEllipse (C + 1.0f - d - s, y, d, d);
        g.drawFittedText ("2", labelArea, juce::Justification::centredLeft, 1, 0.5f);
    }
    else
    {
        g.fillEllipse (s, y, d, d);
        g.drawFittedText ("1", labelArea, juce::Justification::centredRight, 1, 0.5f);
    }
}

void LvCLAF_SlideButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
