#include "lookandfeel/LvInsetButtonParts.h"

#include "lookandfeel/LvStyleProperties.h"

juce::Rectangle<float> LvInsetButtonParts::getReducedIconArea (const juce::Component& button, double defaultReduceFactor)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // Taken from the height on all four sides, so wide buttons keep the same margin.
    const auto inset = LvStyle::readDecimal (button, LvStyleProp::reducefactor, defaultReduceFactor) * h;

    return { inset, inset, max0 (w - 2.0f * inset), max0 (h - 2.0f * inset) };
}

void LvInsetButtonParts::drawInsetIcon (juce::Graphics& g, const juce::Button& button, const juce::Path& icon,
                                        juce::Rectangle<float> area, bool on)
{
    if (button.isEnabled())
    {
        g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
        drawIcon (g, icon, area, true);
    }
    else
    {
        g.setColour (withAlpha (button.findColour (juce::TextButton::textColourOnId), 0x80));
        drawIcon (g, icon, area, false);
    }
}
