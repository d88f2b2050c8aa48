/*
 * Draws icon buttons whose text serves as a lookup key rather than a label. Each paint fills the
 * background, settles one icon colour from the pressed, toggled and hover states, then looks the
 * icon up and draws it over the fills.
 */
#include "lookandfeel/LvCLAF_CloseButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

namespace
{
    // The match is exact and case-sensitive; any other text yields an empty path.
    juce::Path closeIconFor (const juce::String& text)
    {
        if (text == "Close")   return LvIconLib::getIcon ("cross");
        if (text == "Sort")    return LvIconLib::getIcon ("sort");
        if (text == "Eraser")  return LvIconLib::getIcon ("eraser");
        if (text == "Key")     return LvIconLib::getIcon ("keyboard");
        if (text == "Ear")     return LvIconLib::getIcon ("ear");

        return {};
    }
}

void LvCLAF_CloseButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (buttonColour (button));
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bglayercolor, "0x00202020"));

    const auto h = (float) button.getHeight();
    // The margin is a share of the height alone: 0.03 at height 40 gives 1.2, whatever the width.
    const auto area = insetArea ((float) button.getWidth(), h,
                                 LvStyle::readDecimal (button, LvStyleProp::reducefactor, 0.03) * h);
    const auto on = isDown (button) || button.getToggleState();
    auto colour = textOffColour (button);

    // Here hover tints the face and leaves the icon colour to the on state, so both can show
    // together. In the other branches on wins, and hover recolours the icon only while the button
    // is off.
    if (button.getClickingTogglesState())
    {
        if (shouldDrawButtonAsHighlighted)
        {
            g.setColour (withAlphaByte (onColour (button), 0x1a));
            g.fillRect (button.getLocalBounds());
        }

        if (on)
            colour = textOnColour (button);
    }
    else if (on)
    {
        colour = textOnColour (button);
    }
    else if (shouldDrawButtonAsHighlighted)
    {
        colour = onColour (button);
    }

    g.setColour (colour);
    LvButtonLookParts::drawIcon (g, closeIconFor (button.getButtonText()), area, button.isEnabled());
}

// Left empty so that the icon key is not painted as a label.
void LvCLAF_CloseButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
