/*
 * Paints a two-icon button in one pass, with the toggle state swapping the on and off text colours
 * between the icons. The icon paths are loaded in the constructor and refitted in place, so they
 * carry the size of the last button painted; each must be fitted again before it is filled. The
 * text pass draws nothing.
 */
#include "lookandfeel/LvCLAF_EuclidTrkOrderButton.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvInsetButtonParts.h"
#include "lookandfeel/LvStyleProperties.h"

LvCLAF_EuclidTrkOrderButton::LvCLAF_EuclidTrkOrderButton()
    : leftIconPath (LvIconLib::getIcon ("track order down")),
      rightIconPath (LvIconLib::getIcon ("track order up"))
{
}

void LvCLAF_EuclidTrkOrderButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                        bool shouldDrawButtonAsHighlighted, bool)
{
    using namespace LvInsetButtonParts;

    const auto enabled = button.isEnabled();
    const auto toggled = button.getToggleState();
    const auto W = max0 ((float) button.getWidth() - 2.0f);
    const auto H = max0 ((float) button.getHeight() - 2.0f);
    const auto halfW = W / 2.0f;

    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();

    // The unlit icon stays opaque even when disabled; only the right one fades.
    const auto leftColour = LvStyle::findColour (button, toggled ? juce::TextButton::textColourOffId
                                                                 : juce::TextButton::textColourOnId);

    // The margins are shares of the height: with H = 20 the left icon's box starts at 3.2 and is
    // 15.6 high. The icon is skipped when fitInPlace returns false.
    if (fitInPlace (leftIconPath, { 1.0f + 0.11f * H, 1.0f + 0.11f * H, max0 (halfW - 0.22f * H), max0 (H - 0.22f * H) }))
    {
        g.setColour (withAlpha (leftColour, 0xff));
        fillOrOutline (g, leftIconPath, enabled);
    }

    const auto rightColour = LvStyle::findColour (button, toggled ? juce::TextButton::textColourOnId
                                                                  : juce::TextButton::textColourOffId);

    // The right icon has a smaller margin, 0.6 at H = 20, so its box is larger than the left
    // one's.
    if (fitInPlace (rightIconPath, { 1.0f + halfW + 0.03f * H, 1.0f + 0.03f * H,
                                     max0 (W - halfW - 0.06f * H), max0 (H - 0.06f * H) }))
    {
        // 0x4c is 76 of 255, about 30 % opacity.
        g.setColour (withAlpha (rightColour, enabled ? 0xff : 0x4c));
        fillOrOutline (g, rightIconPath, enabled);
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.drawRect (juce::Rectangle<float> (1.0f, 1.0f, W, H), 0.8f);
    }
}

void LvCLAF_EuclidTrkOrderButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
