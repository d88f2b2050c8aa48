/*
 * Paints a text toggle in two passes: the background with its frame, then the label. Each pass
 * works out for itself whether the button is toggled or held, because nothing is stored between
 * them.
 */
#include "lookandfeel/LvCLAF_MidiButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

void LvCLAF_MidiButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    const auto toggled = button.getToggleState();
    const auto on = toggled || isDown (button);

    // An amount of 0 leaves the colour unchanged. The panel painted next covers all but the outer
    // pixel, so this fill must come first, and what remains of it is the frame.
    g.fillAll ((on ? onColour (button) : buttonColour (button)).darker (shouldDrawButtonAsHighlighted ? 0.3f : 0.0f));

    g.setColour (juce::Colour (0xff535353));
    g.fillRect (1, 1, juce::jmax (button.getWidth() - 2, 0), juce::jmax (button.getHeight() - 2, 0));

    // Lies on the frame's own pixel. Toggled without hover it is half transparent, so the frame
    // colour still shows through.
    if (shouldDrawButtonAsHighlighted || toggled)
    {
        g.setColour (withAlphaByte (textOnColour (button), shouldDrawButtonAsHighlighted ? 0xff : 0x80));
        g.drawRect (button.getLocalBounds().toFloat(), 1.0f);
    }
}

void LvCLAF_MidiButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto on = button.getToggleState() || isDown (button);
    const auto height = LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.58) * (float) button.getHeight();

    if (const auto font = makeFont ("Medium", height))
    {
        g.setColour (on ? textOnColour (button) : textOffColour (button));
        drawFittedLine (g, button.getButtonText(), *font, button.getLocalBounds(), 0.3f);
    }
}
