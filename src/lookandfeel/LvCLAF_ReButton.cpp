/*
 * Paints a connected face, then a chevron or a label over it. The toggle state decides between a
 * filled and an outlined face and picks the text colour; the hover state adds a ring to the face
 * and brightens the text of an untoggled button. The chevron paths are fetched once in the
 * constructor.
 */
#include "lookandfeel/LvCLAF_ReButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

LvCLAF_ReButton::LvCLAF_ReButton()
    : rightChevron (LvIconLib::getIcon ("bold right chevron")),
      leftChevron (LvIconLib::getIcon ("bold left chevron"))
{
}

void LvCLAF_ReButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (buttonColour (button));

    // The background is filled before this test, so even a button too small for a face is covered.
    if (button.getWidth() - 1 <= 0 || button.getHeight() - 1 <= 0)
        return;

    const auto face = makeConnectedFace (button, 4.0f);

    if (button.isEnabled())
    {
        if (button.getToggleState())
        {
            g.setColour (onColour (button));
            g.fillPath (face);
        }
        else
        {
            // 0x33 of 0xff is 20% opacity, a faint outline in the colour that fills the face once
            // toggled.
            g.setColour (withAlphaByte (onColour (button), 0x33));
            g.strokePath (face, juce::PathStrokeType (1.0f));
        }

        if (shouldDrawButtonAsHighlighted)
        {
            g.setColour (onColour (button).brighter (0.1f));
            strokeHighlightRing (g, face, 1.5f);
        }
    }
    else
    {
        // A disabled button shows the same dark outline whether toggled or not.
        g.setColour (onColour (button).darker (0.7f));
        g.strokePath (face, juce::PathStrokeType (1.0f));
    }
}

void LvCLAF_ReButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    auto colour = textOnColour (button);

    // The argument false leaves out child components, so only the mouse over the button itself
    // counts.
    if (! button.getToggleState())
        colour = button.isMouseOver (false) ? textOffColour (button).brighter (0.3f) : textOffColour (button);

    const auto text = button.getButtonText();
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    if (text == ">" || text == "<")
    {
        g.setColour (colour);
        // Rounded down: a height of 30 gives 9, and the chevron shrinks as the button grows taller
        // than it is wide.
        const auto inset = (float) (int) (0.31f * (float) h);
        LvButtonLookParts::drawIcon (g, text == ">" ? rightChevron : leftChevron, insetArea ((float) w, (float) h, inset), true);
        return;
    }

    const auto factor = LvStyle::readDecimal (button, LvStyleProp::fontsize, 0.6);

    // A "fontsize" that isn't finite drops the label but leaves the face as painted.
    if (std::isfinite (factor))
        LvCLAF_Base::drawStyledFittedText (g, text, "Medium", juce::Rectangle<float> ((float) w, (float) h), factor,
                                           colour, juce::Justification::centred);
}
