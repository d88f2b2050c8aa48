/*
 * Paints a two-sided switch in a single pass, with both icons drawn in either state and the toggle
 * state swapping their colours. The area functions place the icons from the button's size alone,
 * both starting from the same frame inset by one pixel. The text pass is empty, so the button's
 * text is never shown.
 */
#include "lookandfeel/LvCLAF_MainModeButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"

using namespace LvButtonLookParts;

namespace
{
    // The limits keep a button smaller than 2 pixels from getting a negative size.
    juce::Rectangle<float> frameOf (int width, int height)
    {
        return { 1.0f, 1.0f, (float) juce::jmax (width - 2, 0), (float) juce::jmax (height - 2, 0) };
    }
}

// The margin is 11 % of the frame height on every side of the left half. A 102 by 52 button has a
// 100 by 50 frame and a margin of 5.5, so the area starts at 6.5, 6.5 and measures 39 by 39.
juce::Rectangle<float> LvCLAF_MainModeButton::getGridArea (int width, int height)
{
    const auto r = frameOf (width, height);
    const auto m = 0.11f * r.getHeight();
    return { 1.0f + m, 1.0f + m,
             juce::jmax (r.getWidth() / 2.0f - 2.0f * m, 0.0f), juce::jmax (0.78f * r.getHeight(), 0.0f) };
}

// The same in the right half with a 3 % margin: a 102 by 52 button gives 47 by 47 at 52.5, 2.5.
juce::Rectangle<float> LvCLAF_MainModeButton::getDotRingArea (int width, int height)
{
    const auto r = frameOf (width, height);
    const auto m = 0.03f * r.getHeight();
    return { 1.0f + r.getWidth() / 2.0f + m, 1.0f + m,
             juce::jmax (r.getWidth() / 2.0f - 2.0f * m, 0.0f), juce::jmax (0.94f * r.getHeight(), 0.0f) };
}

void LvCLAF_MainModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = button.getWidth();
    const auto h = button.getHeight();
    const auto toggled = button.getToggleState();
    const auto enabled = button.isEnabled();

    g.fillAll (buttonColour (button));

    // Off is grid mode: the grid is lit; on is Euclidean mode: the dot ring is.
    g.setColour (withAlphaByte (toggled ? textOffColour (button) : textOnColour (button), 0xff));
    LvButtonLookParts::drawIcon (g, LvIconLib::getIcon ("grid"), getGridArea (w, h), enabled);

    g.setColour (withAlphaByte (toggled ? textOnColour (button) : textOffColour (button), enabled ? 0xff : 0x4c));
    LvButtonLookParts::drawIcon (g, LvIconLib::getIcon ("dot ring"), getDotRingArea (w, h), enabled);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.drawRect (frameOf (w, h), 0.8f);
    }
}

void LvCLAF_MainModeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
