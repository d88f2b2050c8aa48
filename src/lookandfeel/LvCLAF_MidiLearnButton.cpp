/*
 * Paints a filled, outlined face and then a label inside a small margin. Both passes derive the
 * toggled-or-held state from the button itself, so fill and text colour change together.
 */
#include "lookandfeel/LvCLAF_MidiLearnButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

void LvCLAF_MidiLearnButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bglayercolor, "0x00ffffff"));

    // The two fills above still cover a button too small for a face.
    if (button.getWidth() - 1 <= 0 || button.getHeight() - 1 <= 0)
        return;

    const auto on = button.getToggleState() || isDown (button);
    // Built once and used for both fill and stroke, so the outline follows the filled edge
    // exactly.
    const auto face = makeConnectedFace (button, 2.0f);

    g.setColour (on ? onColour (button) : buttonColour (button));
    g.fillPath (face);

    const auto outline = LvStyle::readColour (button, LvStyleProp::outlinecolor, "0");
    g.setColour (shouldDrawButtonAsHighlighted ? outline.brighter (0.7f) : outline);
    g.strokePath (face, juce::PathStrokeType (shouldDrawButtonAsHighlighted ? 2.0f : 0.8f));
}

void LvCLAF_MidiLearnButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto on = button.getToggleState() || isDown (button);
    // The margin is cut to whole pixels, and the font is sized from what is left: a height of 30
    // gives a margin of 2, an area 26 high and a default font height of 16.9. Below 13 pixels the
    // margin is 0.
    const auto area = button.getLocalBounds().reduced ((int) (0.08f * (float) button.getHeight()));
    const auto height = LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.65) * (float) area.getHeight();

    if (const auto font = makeFont ("Medium", height))
    {
        g.setColour (on ? textOnColour (button) : textOffColour (button));
        drawFittedLine (g, button.getButtonText(), *font, area, 0.3f);
    }
}
