/*
 * Paints the whole button in the background step: a fill, a centred circle and a rounded frame.
 * Circle and frame share the colour of the toggle state, and the circle is solid when toggled and
 * a ring otherwise.
 */
#include "lookandfeel/LvCLAF_RecButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_RecButton::LvCLAF_RecButton() = default;

void LvCLAF_RecButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();

    // One pixel is kept free on all sides; sizes below 2 end up as 0 instead of negative.
    const auto W = max0 ((float) button.getWidth() - 2.0f);
    const auto H = max0 ((float) button.getHeight() - 2.0f);
    // The circle takes 64% of the inner height: a button 27 high has 25 inside and a circle of 16.
    const auto d = max0 (H - 0.36f * H);
    const juce::Rectangle<float> frame (1.0f, 1.0f, W, H);

    const auto toggled = button.getToggleState();
    g.setColour (LvStyle::findColour (button, toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));

    if (d > 0.0f)
    {
        juce::Path circle;
        circle.addEllipse (1.0f + W / 2.0f - d / 2.0f, 1.0f + H / 2.0f - d / 2.0f, d, d);

        if (toggled)
            g.fillPath (circle);
        else
            g.strokePath (circle, juce::PathStrokeType (1.0f));
    }

    if (LvInsetButtonParts::isDrawable (frame))
    {
        g.drawRoundedRectangle (frame, 3.0f, 1.0f);

        // Same rectangle with a thicker line, so the frame grows by half a pixel both inwards and
        // outwards.
        if (shouldDrawButtonAsHighlighted)
            g.drawRoundedRectangle (frame, 3.0f, 2.0f);
    }
}

// The button's text is deliberately not drawn; the circle stands in its place.
void LvCLAF_RecButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
