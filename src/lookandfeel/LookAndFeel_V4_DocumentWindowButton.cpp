/*
 * Paints a title-bar button as a background, a dot and, on hover, a symbol. Dot and symbol take
 * their size from the button's height alone, so they keep their proportions and stay centred
 * whatever its width.
 */
#include "lookandfeel/LookAndFeel_V4_DocumentWindowButton.h"

LookAndFeel_V4_DocumentWindowButton::LookAndFeel_V4_DocumentWindowButton (const juce::String& name, juce::Colour c,
                                                                          const juce::Path& normal,
                                                                          const juce::Path& toggled)
    : juce::Button (name),
      colour (c),
      normalShape (normal),
      toggledShape (toggled)
{
}

void LookAndFeel_V4_DocumentWindowButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                                       bool shouldDrawButtonAsDown)
{
    auto background = juce::Colour (0xff808080);

    // The fill follows the window's own colour scheme so that the button blends into its title
    // bar. Grey stays when no resizable window is above the button or its look is not a
    // LookAndFeel_V4.
    if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
        if (auto* windowLook = dynamic_cast<juce::LookAndFeel_V4*> (&window->getLookAndFeel()))
            background = windowLook->getCurrentColourScheme()
                             .getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    g.fillAll (background);

    g.setColour ((! isEnabled() || shouldDrawButtonAsDown) ? colour.withAlpha ((juce::uint8) 0x99) : colour);

    // The dot takes the middle 54 % of a square centred in the width: a 24 by 20 button gives x0 =
    // 2 and a 10.8 pixel dot at (6.6, 4.6).
    const auto h = (float) getHeight();
    const auto x0 = (float) ((getWidth() - getHeight()) / 2);
    const auto dot = juce::jmax (h - 0.46f * h, 0.0f);
    g.fillEllipse (x0 + 0.23f * h, 0.23f * h, dot, dot);

    if (shouldDrawButtonAsHighlighted)
    {
        const auto& shape = getToggleState() ? toggledShape : normalShape;
        // Scaling each channel alike keeps the hue of the dot: 200 becomes 80.
        const auto darken = [] (juce::uint8 c) { return (juce::uint8) ((float) c * 0.4f); };
        g.setColour (juce::Colour (darken (colour.getRed()), darken (colour.getGreen()), darken (colour.getBlue()),
                                   colour.getAlpha()));

        const auto symbol = juce::jmax (h - 0.7f * h, 0.0f);
        g.fillPath (shape, shape.getTransformToScaleToFit (x0 + 0.35f * h, 0.35f * h, symbol, symbol, true));
    }
}
