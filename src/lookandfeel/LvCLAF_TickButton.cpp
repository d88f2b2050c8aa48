/*
 * Draws a rounded box, an optional check mark and a label, for text buttons through
 * drawButtonBackground and for toggle buttons through drawToggleButton. Both routes share the
 * drawBox helper and the label font, but each lays out box and label with its own measurements.
 * Since the background pass already includes the label, drawButtonText is empty.
 */
#include "lookandfeel/LvCLAF_TickButton.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

#include <cmath>

namespace
{
    // The outline goes first so that the check mark lies over it; hovering only thickens the line
    // from 1.0 to 2.3.
    void drawBox (juce::Graphics& g, const juce::Component& component, juce::Rectangle<float> box, bool ticked,
                  bool highlighted)
    {
        // A box with no room left is not drawn at all, rather than as a blot of outline.
        if (! LvInsetButtonParts::isDrawable (box))
            return;

        g.setColour (LvStyle::findColour (component, juce::ToggleButton::tickDisabledColourId));
        g.drawRoundedRectangle (box, 2.0f, highlighted ? 2.3f : 1.0f);

        if (ticked)
        {
            g.setColour (LvStyle::findColour (component, juce::ToggleButton::tickColourId));
            LvInsetButtonParts::drawIcon (g, LvIconLib::getIcon ("check mark"), box, true);
        }
    }
}

LvCLAF_TickButton::LvCLAF_TickButton() = default;

juce::Font LvCLAF_TickButton::makeTickLabelFont (int buttonHeight)
{
    return makeFontWithPointHeight ("Regular", 0.6f * (float) buttonHeight);
}

void LvCLAF_TickButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto W = button.getWidth();
    const auto H = button.getHeight();
    // For a 100 by 20 button, e is 20 and the box is 18 by 18; d is 10, so the label starts at 30
    // and is 70 wide. On a button narrower than it is tall, e follows the width and the box turns
    // out narrower than its height.
    const auto e = juce::jmin (W, H);

    drawBox (g, button, { 1.0f, 1.0f, max0 ((float) e - 2.0f), max0 ((float) H - 2.0f) },
             button.getToggleState(), shouldDrawButtonAsHighlighted);

    const auto d = (int) (0.5f * (float) H);
    const auto labelWidth = W - e - d;

    g.setColour (LvStyle::findColour (button, juce::ToggleButton::textColourId));
    g.setFont (makeTickLabelFont (H));
    g.drawFittedText (button.getButtonText(), { e + d, 0, labelWidth < 1 ? 0 : labelWidth, H },
                      juce::Justification::centredLeft, 1, 0.3f);
}

void LvCLAF_TickButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}

void LvCLAF_TickButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto W = button.getWidth();
    const auto H = button.getHeight();
    // At a height of 20 the box is 16 square, at x 4 and y 2.
    const auto t = 0.8f * (float) H;

    drawTickBox (g, button, 4.0f, ((float) H - t) * 0.5f, t, t, button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    g.setColour (LvStyle::findColour (button, juce::ToggleButton::textColourId));
    g.setFont (makeTickLabelFont (H));

    const auto u = (int) (0.98f * (float) W);
    // The label starts 10 pixels plus the box's size from the left, at 26 for a height of 20,
    // which leaves 6 pixels after the box.
    const auto v = juce::roundToInt (t) + 10;
    g.drawFittedText (button.getButtonText(), juce::Rectangle<int> (0, 0, u, H).withTrimmedLeft (v),
                      juce::Justification::centredLeft, 1, 0.3f);
}

void LvCLAF_TickButton::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    // The width is the measured text, a tick allowance and 14 spare pixels: at a height of 10, fs
    // is 9 and the allowance 9.9, so 24 is added to the text width. From a height of 17 up, fs
    // stays at 15.
    const auto fs = juce::jmin (15.0f, 0.9f * (float) button.getHeight());
    const auto tickWidth = 1.1f * fs;
    const auto textWidth = (int) std::ceil (juce::Font (fs).getStringWidthFloat (button.getButtonText()));

    button.setBounds (button.getX(), button.getY(), textWidth + juce::roundToInt (tickWidth) + 14, button.getHeight());
}

void LvCLAF_TickButton::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                     bool ticked, bool, bool shouldDrawButtonAsHighlighted, bool)
{
    drawBox (g, component, { x, y, w, h }, ticked, shouldDrawButtonAsHighlighted);
}
