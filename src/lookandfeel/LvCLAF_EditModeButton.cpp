/*
 * Paints the whole button in the background pass: two fills, a pencil fitted to getIconArea, and a
 * frame while an enabled button is hovered. The text pass is left empty because nothing remains to
 * draw.
 */
#include "lookandfeel/LvCLAF_EditModeButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

juce::Rectangle<float> LvCLAF_EditModeButton::getIconArea (const juce::Component& button)
{
    const auto h = (float) button.getHeight();
    // The inset is a share of the height alone: at the default 0.03 a button 40 high passes an
    // inset of 1.2, whatever its width.
    return insetArea ((float) button.getWidth(), h, LvStyle::readDecimal (button, LvStyleProp::reducefactor, 0.03) * h);
}

void LvCLAF_EditModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (buttonColour (button));
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bglayercolor, "0x00202020"));

    const auto enabled = button.isEnabled();
    const auto on = isDown (button) || button.getToggleState();

    g.setColour (on ? textOnColour (button) : textOffColour (button));
    LvButtonLookParts::drawIcon (g, LvIconLib::getIcon ("pencil"), getIconArea (button), enabled);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (withAlphaByte (textOffColour (button), 0x80));
        g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
    }
}

void LvCLAF_EditModeButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
