/*
 * Paints a snapshot button in two passes: a tinted rounded face with an optional hover line, then
 * a label looked up in a fixed table by the button's "ssp" property. The face tint is the same in
 * every state; the down state changes only the label's colour.
 */
#include "lookandfeel/LvCLAF_StepSnapButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

LvCLAF_StepSnapButton::LvCLAF_StepSnapButton()
    : labels { "-", "A", "B", "C", "D", "E", "F", "G", "H" }
{
}

juce::String LvCLAF_StepSnapButton::getLabel (int ssp) const
{
    // The upper bound is exclusive: 8 gives "H", while 9 or -1 returns before it can index outside
    // the table.
    if (! juce::isPositiveAndBelow (ssp, juce::numElementsInArray (labels)))
        return {};

    return labels[ssp];
}

void LvCLAF_StepSnapButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (LvStyle::readColour (button, LvStyleProp::bgcolor, "ff000000"));

    juce::Path face;
    // The face keeps a one-pixel margin, and the clamp stops a button narrower than 2 pixels from
    // giving a negative size.
    face.addRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (0, button.getWidth() - 2),
                              (float) juce::jmax (0, button.getHeight() - 2), 2.0f);

    g.setColour (withAlphaByte (onColour (button), 0x1a));
    g.fillPath (face);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (withAlphaByte (onColour (button), 0xcc));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_StepSnapButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto label = getLabel (LvStyle::readInteger (button, LvStyleProp::ssp, 0));
    const auto area = innerArea (button);
    const auto height = (float) area.getHeight() * LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.6);

    if (const auto font = makeFont (LvStyle::readText (button, LvStyleProp::fontface, "SemiBold"), height))
    {
        g.setColour (isDown (button) ? textOnColour (button) : textOffColour (button));
        drawFittedLine (g, label, *font, area, 0.3f);
    }
}
