/*
 * Draws a family of labels, from number boxes and captions to icons and a column of row names.
 * Small helpers turn a label's colour IDs and style properties into colours, a font face and a
 * size factor, with defaults for properties that are not set. The drawLabel methods then paint
 * from back to front: any fill first, text or icon after it. These values are read on every paint,
 * so a changed property shows at the next repaint.
 */
#include "lookandfeel/LvCLAF_Label.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvLookMaths.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    // Opaque black as the panels would store it: bare digits, no leading zeros.
    const juce::String labelOpaqueBlack ("ff000000");

    juce::Colour textColour (const juce::Label& label)
    {
        return LvStyle::findColour (label, juce::Label::textColourId);
    }

    juce::Colour backgroundColour (const juce::Label& label)
    {
        return LvStyle::findColour (label, juce::Label::backgroundColourId);
    }

    // Text that must stay readable is opaque while enabled, whatever alpha the panel chose.
    juce::Colour withEnabledAlpha (juce::Colour colour, const juce::Component& component, juce::uint8 disabledAlpha)
    {
        // Replaces the colour's own alpha rather than scaling it, so even a clear colour becomes
        // solid while enabled. A disabled alpha of 97 out of 255 is about 38%.
        return colour.withAlpha (component.isEnabled() ? (juce::uint8) 255 : disabledAlpha);
    }

    juce::Rectangle<int> labelInnerArea (const juce::Component& component)
    {
        // One pixel in from each side: a 100 by 20 label gives 98 by 18 at (1, 1).
        return LvLookMaths::box (1, 1, component.getWidth() - 2, component.getHeight() - 2);
    }

    juce::Font styledFont (const juce::String& styleName, float height)
    {
        return { styleName, LvLookMaths::finite (height), juce::Font::bold };
    }

    float fontFactor (const juce::Component& component, double defaultValue)
    {
        // A fraction of the label height, not a size in points: 0.6 on a 20 pixel label means 12.
        return LvLookMaths::finite (LvStyle::readDecimal (component, LvStyleProp::fontsize, defaultValue));
    }

    juce::String fontFace (const juce::Component& component)
    {
        return LvStyle::readText (component, LvStyleProp::fontface, "Medium");
    }
}

//==============================================================================
juce::String LvCLAF_Label::getDisplayText (const juce::String& componentName, const juce::String& text)
{
    // Most labels show their text as it is; only these few are read and
    // written again as a number, which is not worth doing on every paint of
    // the others.
    const auto signedNumber = componentName == "ptch" || componentName == "shft";
    const auto roll = componentName == "roll";

    if (! (signedNumber || roll || componentName == "gate" || componentName == "velo" || componentName == "prob"))
        return text;

    // Text that does not start with a number reads as 0, so it is shown as a zero rather than as
    // typed.
    const auto value = text.getFloatValue();
    const juce::String number (value);

    // Only values above zero get a sign added: "0.5" becomes "+0.5", while zero stays bare and
    // negatives already carry theirs.
    if (signedNumber)
        return value > 0.0f ? "+" + number : number;

    // Exactly 1 is shown as a dash; other values appear as numbers.
    if (roll)
        return value == 1.0f ? juce::String ("-") : number;

    return number;
}

void LvCLAF_Label::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (LvStyle::readColour (label, LvStyleProp::bgcolor, labelOpaqueBlack));

    // Few labels have a layer; a clear one would still be blended into every pixel.
    const auto layer = LvStyle::readColour (label, LvStyleProp::bglayercolor, "0x00ffffff");

    if (! layer.isTransparent())
        g.fillAll (layer);

    // The face stops one pixel short of the bounds, leaving the fill beneath visible as a border
    // and at the rounded corners.
    g.setColour (backgroundColour (label));
    g.fillRoundedRectangle (labelInnerArea (label).toFloat(), 2.0f);

    // The factor goes in unmultiplied here, unlike in the looks below that call styledFont, which
    // multiply it by the height themselves.
    drawStyledFittedText (g, getDisplayText (label.getName(), label.getText()), fontFace (label),
                          label.getLocalBounds().toFloat(), fontFactor (label, 0.6),
                          withEnabledAlpha (textColour (label), label, 97), label.getJustificationType());
}

//==============================================================================
void LvCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (withEnabledAlpha (textColour (label), label, 97));
    g.setFont (styledFont (fontFace (label), (float) label.getHeight() * fontFactor (label, 0.6)));
    // One line only: long text is squeezed to no less than half its width before it is cut short
    // with an ellipsis.
    g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), 1, 0.5f);
}

//==============================================================================
void LvCLAF_Label3::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (LvStyle::readColour (label, LvStyleProp::bgcolor, labelOpaqueBlack));

    // The text colour keeps its own alpha here, and a disabled label looks the same as an enabled
    // one.
    g.setColour (textColour (label));
    g.setFont (styledFont (fontFace (label), (float) label.getHeight() * fontFactor (label, 0.6)));
    g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), 1, 0.5f);
}

//==============================================================================
void LvCLAF_InstLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto inner = labelInnerArea (label);

    g.fillAll (LvStyle::readColour (label, LvStyleProp::bgcolor, labelOpaqueBlack));

    g.setColour (backgroundColour (label));
    // Two pixels in, one more than the outline rectangle, so the one pixel outline runs around the
    // face without covering it.
    g.fillRoundedRectangle (LvLookMaths::box (2, 2, label.getWidth() - 4, label.getHeight() - 4).toFloat(), 2.0f);

    g.setColour (withEnabledAlpha (textColour (label), label, 97));
    // Sized from the inner height, not the full one: a 22 pixel label has 20 inside, giving 12 at
    // the default factor.
    g.setFont (styledFont (fontFace (label), (float) inner.getHeight() * fontFactor (label, 0.6)));
    g.drawFittedText (label.getText(), inner, label.getJustificationType(), 1, 0.5f);

    g.setColour (withEnabledAlpha (LvStyle::readColour (label, LvStyleProp::outlinecolor, labelOpaqueBlack), label, 97));
    g.drawRect (inner, 1);
}

//==============================================================================
void LvCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto background = backgroundColour (label);

    g.fillAll (LvStyle::readColour (label, LvStyleProp::bgcolor, "0xff202020"));
    // A translucent background is blended here and again by the rounded fill, so the corners come
    // out lighter in coverage: at half alpha they get 50% and the rest 75%. An opaque one hides
    // the bgcolor fill completely.
    g.fillAll (background);

    g.setColour (background);
    g.fillRoundedRectangle (label.getLocalBounds().toFloat(), 3.0f);

    g.setColour (textColour (label));
    g.setFont (styledFont ("SemiBold", (float) label.getHeight() * 0.9f));
    g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), 1, 0.5f);
}

//==============================================================================
void LvCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (backgroundColour (label));

    // Fixed at 80% opacity, whether the label is enabled or not.
    g.setColour (textColour (label).withAlpha ((juce::uint8) 204));
    // Rounded to a whole point height: a 22 pixel label gives 13.2, so 13.
    g.setFont (makeFontWithPointHeight ("Regular", (float) juce::roundToInt ((float) label.getHeight() * 0.6f)));
    g.drawFittedText (label.getText(), labelInnerArea (label), label.getJustificationType(), 1, 0.1f);
}

juce::Font LvCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    // Returns the font set on the label; drawLabel above picks its own, so this does not affect
    // the painted text.
    return label.getFont();
}

//==============================================================================
void LvCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (backgroundColour (label));

    g.setColour (textColour (label).withAlpha ((juce::uint8) 230));
    // The last argument keeps the icon's proportions, so it is not stretched in a wide label.
    g.fillPath (LvIconLib::fitInto (LvIconLib::getIcon ("info i"), labelInnerArea (label).toFloat(), true));
}

//==============================================================================
void LvCLAF_CornerLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = (float) label.getWidth();
    const auto h = (float) label.getHeight();
    const auto top = juce::jmin (h, 0.21f * h);
    // Leaves the top 21% free: in a label 100 high the area starts at 21 and is 79 high.
    const juce::Rectangle<float> area (0.0f, top, w, h - top);

    auto grip = LvIconLib::fitInto (LvIconLib::getIcon ("corner grip"), area, true);
    // A quarter turn clockwise about the area's centre. It follows the fit, so the fitted width
    // and height swap places.
    grip.applyTransform (juce::AffineTransform::rotation (1.5708f, area.getCentreX(), area.getCentreY()));

    g.setColour (juce::Colour (0xffc0c0c0));
    g.fillPath (grip);
}

//==============================================================================
void LvCLAF_SpdRngLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = (float) label.getWidth();
    const auto h = (float) label.getHeight();

    g.fillAll (backgroundColour (label));
    // The default layer is opaque white and hides the background, which shows through only when
    // the property supplies a colour with some transparency.
    g.fillAll (LvStyle::readColour (label, LvStyleProp::bglayercolor, "0xffffffff"));

    g.setColour (withEnabledAlpha (textColour (label), label, 128));

    // Any flag but 1, including an unset one, draws a bent line instead of the arrow: down the
    // middle to 70% of the height, then left to the edge. In a 20 by 10 label that is (10, 0) to
    // (10, 7), then (11, 7) to (0, 7); the extra pixel fills the outer corner of the bend.
    if (LvStyle::readInteger (label, LvStyleProp::arrowflag, 0) != 1)
    {
        g.drawLine (w / 2.0f, 0.0f, w / 2.0f, 0.7f * h, 1.5f);
        g.drawLine (w / 2.0f + 1.0f, 0.7f * h, 0.0f, 0.7f * h, 1.5f);
        return;
    }

    // The arrow follows the label's shape rather than its own proportions.
    g.fillPath (LvIconLib::fitInto (LvIconLib::getIcon ("range up arrow"), { 0.1f * w, 0.1f * h, 0.8f * w, 0.8f * h },
                                      false));
}

//==============================================================================
void LvCLAF_EuclidModRangeLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (backgroundColour (label));
    g.fillAll (LvStyle::readColour (label, LvStyleProp::bglayercolor, "0xffffffff"));

    // The caption is fixed and the label's own text is ignored.
    drawStyledFittedText (g, "Mod Range", "Medium", label.getLocalBounds().toFloat(), 0.96f, textColour (label),
                          label.getJustificationType());
}

//==============================================================================
void LvCLAF_StepLedLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (backgroundColour (label));

    // Centred whatever justification the label has set.
    drawStyledFittedText (g, label.getText(), "Medium", label.getLocalBounds().toFloat(), 0.99f, textColour (label),
                          juce::Justification::centred);
}

//==============================================================================
LvCLAF_GridVerLabel::LvCLAF_GridVerLabel()
    : rowCaptions { "1", "2", "3", "4", "5", "6", "7", "8", "X" }
{
}

const juce::String& LvCLAF_GridVerLabel::getRowCaption (int row) const noexcept
{
    // The method returns a reference, so the empty string for a row out of range must outlive the
    // call.
    static const juce::String none;
    return juce::isPositiveAndBelow (row, numRows) ? rowCaptions[row] : none;
}

void LvCLAF_GridVerLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto totalHeight = (float) juce::jmax (0, label.getHeight() - 1);
    const auto rowHeight = totalHeight * 0.111111f;

    g.fillAll (LvStyle::readColour (label, LvStyleProp::bgcolor, labelOpaqueBlack));

    g.setColour (textColour (label));
    // One font serves all the rows, at 88% of a row's height to leave a gap between captions.
    g.setFont (styledFont (fontFace (label), rowHeight * 0.88f));

    // Nine rows of slightly less than a ninth, centred in the label, "1" at the bottom.
    auto y = totalHeight + 0.5f - rowHeight - (totalHeight - 9.0f * rowHeight) * 0.5f;

    for (const auto& caption : rowCaptions)
    {
        g.drawFittedText (caption, { 0, juce::roundToInt (y), juce::roundToInt ((float) label.getWidth()),
                                     juce::roundToInt (rowHeight) },
                          label.getJustificationType(), 1, 0.5f);
        // Moves up by the unrounded height; each position is rounded only when drawn, so rounding
        // errors do not add up over the rows.
        y -= rowHeight;
    }
}
