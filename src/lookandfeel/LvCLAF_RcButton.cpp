/*
 * Draws one of two icons, chosen by the button's text, in the background step and leaves the text
 * step empty. Both paths are fetched once, in the constructor.
 */
#include "lookandfeel/LvCLAF_RcButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

LvCLAF_RcButton::LvCLAF_RcButton()
    : dieIcon (LvIconLib::getIcon ("die")),
      eraserIcon (LvIconLib::getIcon ("eraser"))
{
}

void LvCLAF_RcButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool)
{
    const auto h = (float) button.getHeight();
    // "reducefactor" is a share of the height, so the margin grows with the button.
    const auto area = insetArea ((float) button.getWidth(), h,
                                 LvStyle::readDecimal (button, LvStyleProp::reducefactor, 0.03) * h);
    const auto enabled = button.isEnabled();
    const auto colour = isDown (button) ? textOnColour (button) : textOffColour (button);

    // A disabled button keeps its icon at 0x4c of 0xff, about 30% opacity, and gets no hover
    // frame.
    g.setColour (withAlphaByte (colour, enabled ? 0xff : 0x4c));
    LvButtonLookParts::drawIcon (g, button.getButtonText() == "R" ? dieIcon : eraserIcon, area, enabled);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (withAlphaByte (textOffColour (button), 0x80));
        g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
    }
}

// Empty, or the key text would appear over the icon.
void LvCLAF_RcButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
