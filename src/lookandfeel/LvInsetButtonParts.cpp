/*
 * Draws the pieces of inset icon buttons, each over what is already painted, so the order of calls
 * decides what stays visible. Colours and factors are read off the button on each call. The icon's
 * area derives from the button's size and goes to drawIcon, which refuses one it cannot use;
 * frames come after the icon.
 */
#include "lookandfeel/LvInsetButtonParts.h"

#include "lookandfeel/LvStyleProperties.h"

juce::Rectangle<float> LvInsetButtonParts::getReducedIconArea (const juce::Component& button, double defaultReduceFactor)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    // Taken from the height on all four sides, so wide buttons keep the same margin.
    const auto inset = LvStyle::readDecimal (button, LvStyleProp::reducefactor, defaultReduceFactor) * h;

    // A 100 by 40 button at factor 0.03 gets an inset of 1.2 and an area of 97.6 by 37.6. From 0.5
    // up the height is 0 and no icon is drawn.
    return { inset, inset, max0 (w - 2.0f * inset), max0 (h - 2.0f * inset) };
}

void LvInsetButtonParts::drawInsetIcon (juce::Graphics& g, const juce::Button& button, const juce::Path& icon,
                                        juce::Rectangle<float> area, bool on)
{
    if (button.isEnabled())
    {
        g.setColour (LvStyle::findColour (button, on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
        drawIcon (g, icon, area, true);
    }
    else
    {
        g.setColour (withAlpha (LvStyle::findColour (button, juce::TextButton::textColourOnId), 0x80));
        drawIcon (g, icon, area, false);
    }
}

void LvInsetButtonParts::drawToggleFramedIcon (juce::Graphics& g, const juce::Button& button, const juce::Path& icon,
                                               bool highlighted)
{
    const auto toggled = button.getToggleState();
    drawInsetIcon (g, button, icon, getReducedIconArea (button, 0.03), toggled);

    // The frame shows the toggle state even while disabled; only the hover frame needs a live button.
    g.setColour (LvStyle::findColour (button, toggled ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    drawFrame (g, button, 1.0f);

    if (highlighted && button.isEnabled())
    {
        // Half alpha lets the toggle frame underneath show through on hover.
        g.setColour (withAlpha (LvStyle::findColour (button, juce::TextButton::textColourOffId), 0x80));
        drawFrame (g, button, 1.0f);
    }
}

void LvInsetButtonParts::fillLayeredBackground (juce::Graphics& g, const juce::Button& button)
{
    g.setColour (LvStyle::findColour (button, juce::TextButton::buttonColourId));
    g.fillAll();
    // The default has alpha 0, so without the property this second fill changes nothing.
    g.setColour (LvStyle::readColour (button, LvStyleProp::bglayercolor, "0x00202020"));
    g.fillAll();
}
