/*
 * Paints a button as a flat backdrop, a rounded face and one fixed word. The background pass fills
 * the whole bounds first, then the face, then its outlines, and the text pass puts the word on
 * top. Both passes read the toggle state and the button's colour IDs afresh, so nothing is carried
 * from one to the other.
 */
#include "lookandfeel/LvCLAF_FoldButton.h"

#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_FoldButton::LvCLAF_FoldButton() = default;

void LvCLAF_FoldButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto toggled = button.getToggleState();

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();

    // The inset is 3% of the height on all four sides, so the margin stays even on wide buttons:
    // at 60 by 20 the face is 58.8 by 18.8, starting at 0.6.
    const juce::Rectangle<float> face (0.03f * h, 0.03f * h, max0 (w - 0.06f * h), max0 (h - 0.06f * h));

    if (! LvInsetButtonParts::isDrawable (face))
        return;

    g.setColour (LvStyle::findColour (button, toggled ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (face, 2.0f);

    if (! toggled)
    {
        g.setColour (LvStyle::findColour (button, juce::TextButton::textColourOffId));
        g.drawRoundedRectangle (face, 2.0f, 0.5f);
    }

    // Drawn last and twice as thick, so on an untoggled button it covers the thin outline.
    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (LvStyle::findColour (button, juce::TextButton::buttonOnColourId));
        g.drawRoundedRectangle (face, 2.0f, 1.0f);
    }
}

void LvCLAF_FoldButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto w = button.getWidth();
    const auto h = juce::jmax (0, button.getHeight());
    // Side margin of 5% of the width, cut to whole pixels: 50 wide gives 2, leaving 46 for the
    // word.
    const auto x = (int) ((float) w * 0.05f);

    g.setColour (LvStyle::findColour (button, button.getToggleState() ? juce::TextButton::textColourOnId
                                                                      : juce::TextButton::textColourOffId));
    g.setFont (juce::Font ("SemiBold", 0.91f * (float) h, juce::Font::bold));
    g.drawFittedText ("Fold", { x, 0, juce::jmax (0, w - 2 * x), h }, juce::Justification::centred, 1, 0.3f);
}
