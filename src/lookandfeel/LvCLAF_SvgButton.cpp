/*
 * Fills the button, picks an icon by its "svgname" property, fits it into a slightly inset area,
 * rescales it about that area's centre and fills it in the on or off text colour. All drawing
 * happens in the background pass, so the text pass is empty and the button's own text is not
 * shown.
 */
#include "lookandfeel/LvCLAF_SvgButton.h"

#include "lookandfeel/LvButtonLookParts.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace LvButtonLookParts;

namespace
{
    // Names are matched exactly, and only "minimize" depends on the toggle. An unlisted name gives
    // an empty path, which the caller skips, leaving the plain face.
    juce::Path svgIconFor (const juce::String& svgName, bool toggled)
    {
        if (svgName == "power")
            return LvIconLib::getIcon ("power");

        if (svgName == "minimize")
            return LvIconLib::getIcon (toggled ? "down triangle" : "right triangle");

        if (svgName == "menu")
            return LvIconLib::getIcon ("menu bars");

        return {};
    }
}

void LvCLAF_SvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (buttonColour (button));

    const auto toggled = button.getToggleState();
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto area = insetArea (w, h, 0.01f * h);
    const auto icon = svgIconFor (LvStyle::readText (button, LvStyleProp::svgname, {}), toggled);

    if (! icon.isEmpty() && LvButtonLookParts::isDrawable (area))
    {
        const auto scale = LvStyle::readDecimal (button, LvStyleProp::scale, 1.0);
        auto fitted = LvIconLib::fitInto (icon, area);
        // Applied after fitting, so 1.0 keeps the fitted size and 0.5 halves it without moving the
        // icon off centre.
        fitted.applyTransform (juce::AffineTransform::scale (scale, scale, area.getCentreX(), area.getCentreY()));

        // A "scale" far out of range would put the outline at infinity.
        if (isFinite (fitted.getBounds()))
        {
            g.setColour (toggled ? textOnColour (button) : textOffColour (button));
            g.fillPath (fitted);
        }
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.drawRect (juce::Rectangle<float> (w, h), 1.0f);
    }
}

void LvCLAF_SvgButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
}
