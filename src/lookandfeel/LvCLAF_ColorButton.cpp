/*
 * Paints a rounded face in the on colour, then an icon in the button colour, which is also the
 * fill behind the face, so the icon looks cut out. Only hover changes the shape.
 */
#include "lookandfeel/LvCLAF_ColorButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"

using namespace LvButtonLookParts;

void LvCLAF_ColorButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();

    g.fillAll (buttonColour (button));

    // Corner 16 is more than half of any colour button, so the face becomes a disc under the mouse.
    g.setColour (onColour (button));
    g.fillRoundedRectangle ({ 0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f) },
                            shouldDrawButtonAsHighlighted ? 16.0f : 2.0f);

    g.setColour (buttonColour (button));
    // Centred at 40% of each side: at width 30 it runs from 9 to 21.
    LvButtonLookParts::drawIcon (g, LvIconLib::getIcon ("colour sign"), { 0.3f * w, 0.3f * h, 0.4f * w, 0.4f * h }, true);
}

void LvCLAF_ColorButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
