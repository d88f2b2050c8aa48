/*
 * Draws the closed state of several combo boxes and places their text. For each look, drawComboBox
 * paints the face, getComboBoxFont sizes the font from the box, and positionComboBoxText puts that
 * same font on the box's label, which then draws the text. The shared helpers read their factors
 * from the box's style properties, so the looks differ mainly in defaults, typefaces and arrows.
 * One look also draws its own labels, and one writes a colour back to its box while painting.
 */
#include "lookandfeel/LvCLAF_FlatMenu.h"

#include "lookandfeel/LvLookMaths.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    const juce::String menuOpaqueBlack ("ff000000");

    // Used for the factors that become pixel sizes, so finite is applied before they are rounded
    // or compared.
    float readMenuFactor (const juce::Component& box, const juce::Identifier& name, double defaultValue)
    {
        return LvLookMaths::finite (LvStyle::readDecimal (box, name, defaultValue));
    }

    // The point height most menus size their text by: a share of the box's height, whole points.
    int pointHeightFor (const juce::ComboBox& box, double defaultFactor)
    {
        // A box 30 high at 0.58 gives 17.4, rounded to 17.
        return LvLookMaths::round ((float) box.getHeight() * readMenuFactor (box, LvStyleProp::fontsize, defaultFactor));
    }

    // The note menus are narrow columns, so their text follows the width instead.
    juce::Font widthScaledFont (const juce::ComboBox& box, const char* face, double defaultFactor)
    {
        const auto height = LvLookMaths::round ((float) box.getWidth()
                                                * readMenuFactor (box, LvStyleProp::fontsize, defaultFactor));
        // This JUCE constructor takes the overall font height, unlike makeFontWithPointHeight, so
        // a factor cannot be moved between the two kinds of menu unchanged. A box 24 wide at 0.65
        // gives 15.6, rounded to 16.
        return { face, (float) height, juce::Font::bold };
    }

    // With squeezeText the label may narrow its text to a tenth of its normal width before cutting
    // it. Without it the label's present minimum scale is left alone, not reset.
    void placeLabel (juce::Label& label, juce::Rectangle<int> bounds, const juce::Font& font, bool squeezeText)
    {
        label.setBounds (bounds);
        label.setFont (font);
        label.setJustificationType (juce::Justification::centred);

        if (squeezeText)
            label.setMinimumHorizontalScale (0.1f);
    }

    // The text area leaves the arrow's share of the width on the right; a
    // negative share would otherwise stretch it beyond the box.
    juce::Rectangle<int> textBoundsBesideArrow (const juce::ComboBox& box, double defaultArrowSize)
    {
        const auto w = box.getWidth();
        const auto arrow = LvLookMaths::round ((float) w * readMenuFactor (box, LvStyleProp::arrowsize, defaultArrowSize));
        // The text starts 2 pixels in but keeps the full remaining width: w = 100 and a share of
        // 0.25 give an area from 2 to 77, 2 pixels into the arrow's share.
        return LvLookMaths::box (2, 0, juce::jmin (w, w - arrow), box.getHeight());
    }

    // The layer colour goes over the background and the frame over both, so a translucent layer
    // tints the face but not the frame. The fills cover the whole clip area, while the frame
    // follows the width and height given.
    void fillFramedFace (juce::Graphics& g, juce::ComboBox& box, int width, int height)
    {
        g.fillAll (LvStyle::findColour (box, juce::ComboBox::backgroundColourId));
        g.fillAll (LvStyle::readColour (box, LvStyleProp::bglayercolor, "0x00ffffff"));

        g.setColour (LvStyle::findColour (box, juce::ComboBox::outlineColourId));
        g.drawRect (LvLookMaths::box (0, 0, width, height), 1);
    }

    // Up and down triangles stacked in the button area; the factors are worked
    // out in floats on purpose, so the tips land where they always have.
    void fillDoubleArrow (juce::Graphics& g, int bx, int by, int bw, int bh)
    {
        const auto x = (float) bx;
        const auto y = (float) by;
        const auto w = (float) bw;
        const auto h = (float) bh;
        const auto upperTip = 0.45f - 0.2f;
        const auto lowerTip = 0.55f + 0.2f;
        const auto farSide = 1.0f - 0.33f;

        juce::Path arrows;
        // In a 20 × 20 area the upper triangle has its tip at 5 and its base at 9, the lower one
        // its base at 11 and its tip at 15; both run from 6.6 to 13.4 across.
        arrows.addTriangle (x + 0.5f * w, y + upperTip * h,
                            x + farSide * w, y + 0.45f * h,
                            x + 0.33f * w, y + 0.45f * h);
        arrows.addTriangle (x + 0.5f * w, y + lowerTip * h,
                            x + farSide * w, y + 0.55f * h,
                            x + 0.33f * w, y + 0.55f * h);
        g.fillPath (arrows);
    }

    void drawFlatFace (juce::Graphics& g, juce::ComboBox& box, int width, int height)
    {
        // This colour stays visible outside the face: in the one-pixel margin and behind rounded
        // corners.
        g.fillAll (LvStyle::readColour (box, LvStyleProp::bgcolor, menuOpaqueBlack));

        const auto w = juce::jmax (0, width - 2);
        const auto h = juce::jmax (0, height - 2);
        // A negative corner setting counts as square.
        const auto corner = juce::jmax (0.0f, readMenuFactor (box, LvStyleProp::corner, 0.0));

        juce::Path face;
        face.addRoundedRectangle (1.0f, 1.0f, (float) w, (float) h, corner);

        g.setColour (LvStyle::findColour (box, juce::ComboBox::backgroundColourId));
        g.fillPath (face);
        g.setColour (LvStyle::findColour (box, juce::ComboBox::outlineColourId));
        g.strokePath (face, juce::PathStrokeType (1.0f));

        // The arrow zone is the face's rightmost share, shrunk by a pixel at the sides
        // and by 39 % of the face's height at the top and bottom.
        const auto share = juce::jmin ((float) w, (float) w * readMenuFactor (box, LvStyleProp::arrowsize, 0.1));
        const auto zoneSize = LvLookMaths::trunc (share);
        // A box of 102 × 32 has w = 100 and h = 30: the default share is 10, and the zone starts
        // at 92, 12.7 and measures 8 × 6.6. A share below 3 leaves no width, so a narrow box gets
        // no arrow.
        const auto zone = LvLookMaths::box ((float) (w - zoneSize + 2), 1.0f + 0.39f * (float) h,
                                            (float) (zoneSize - 2), (float) h - 0.78f * (float) h);

        if (zone.isEmpty())
            return;

        juce::Path arrow;
        arrow.addTriangle (zone.getX(), zone.getY(), zone.getRight(), zone.getY(), zone.getCentreX(), zone.getBottom());

        g.setColour (LvLookMaths::multiplyAlpha (LvStyle::findColour (box, juce::ComboBox::arrowColourId),
                                                 box.isEnabled() ? 1.0f : 0.4f));
        g.fillPath (arrow);
    }
}

//==============================================================================
void LvCLAF_ChMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                  juce::ComboBox& box)
{
    fillFramedFace (g, box, width, height);
}

juce::Font LvCLAF_ChMenu::getComboBoxFont (juce::ComboBox& box)
{
    return makeFontWithPointHeight ("SemiBold", (float) pointHeightFor (box, 0.58));
}

void LvCLAF_ChMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // With no arrow to make room for, the label covers the whole box.
    placeLabel (label, box.getLocalBounds(), getComboBoxFont (box), true);
}

//==============================================================================
void LvCLAF_NoArrowMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    fillFramedFace (g, box, width, height);
}

juce::Font LvCLAF_NoArrowMenu::getComboBoxFont (juce::ComboBox& box)
{
    return makeFontWithPointHeight ("Medium", (float) pointHeightFor (box, 0.58));
}

void LvCLAF_NoArrowMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeLabel (label, box.getLocalBounds(), getComboBoxFont (box), true);
}

//==============================================================================
void LvCLAF_ChordNoteMenu::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // This replaces the whole painting of the label, so its background and outline are not drawn.
    // A text that is empty or longer than four characters draws nothing.
    const auto text = label.getText();
    const auto length = text.length();
    const auto w = label.getWidth();
    const auto h = label.getHeight();
    const auto font = label.getFont();

    g.setFont (font);
    g.setColour (LvStyle::findColour (label, juce::Label::textColourId));

    if (length == 1 || length == 2)
    {
        // A bare note name or a sharp fills the box; two characters need a little less.
        g.setFont (font.withHeight ((float) h * (length == 1 ? 0.9f : 0.68f)));
        g.drawFittedText (text, { 0, 0, w, h }, juce::Justification::centred, 1, 0.5f);
    }
    else if (length == 3 || length == 4)
    {
        // Three or four characters go on two lines, the first two above the rest: "Ab12" shows
        // "Ab" over "12". Halving rounds down, so h = 21 gives two lines of 10 and leaves a row
        // free. These lines keep the label's font, which positionComboBoxText sized from the box's
        // width.
        const auto half = juce::jmin (h, h / 2);
        g.drawFittedText (text.substring (2), { 0, half, w, half }, juce::Justification::centred, 1, 0.5f);
        g.drawFittedText (text.substring (0, 2), { 0, 0, w, half }, juce::Justification::centred, 1, 0.5f);
    }
}

void LvCLAF_ChordNoteMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                         juce::ComboBox& box)
{
    g.fillAll (LvStyle::findColour (box, juce::ComboBox::backgroundColourId));

    g.setColour (LvStyle::findColour (box, juce::ComboBox::outlineColourId));
    // The half-pixel offset centres the one-pixel line on pixel rows and columns, so its straight
    // sides stay sharp.
    g.drawRoundedRectangle (LvLookMaths::box (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f), 2.0f, 1.0f);
}

juce::Font LvCLAF_ChordNoteMenu::getComboBoxFont (juce::ComboBox& box)
{
    return widthScaledFont (box, "Medium", 0.65);
}

void LvCLAF_ChordNoteMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeLabel (label, box.getLocalBounds(), getComboBoxFont (box), true);
}

//==============================================================================
void LvCLAF_CustomScaleMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    const auto enabled = box.isEnabled();

    g.fillAll (LvStyle::findColour (box, juce::ComboBox::backgroundColourId));

    // Storing an unchanged colour is a no-op, so this does not repaint on every paint.
    const auto text = LvStyle::findColour (box, juce::ComboBox::textColourId);
    // Alpha 0 hides the text of a disabled box, and 255 brings it back because red, green and blue
    // are kept. The colour is stored on the box itself, so it takes precedence over the one in the
    // look. The casts pick the byte overload of withAlpha; a plain int would be ambiguous with the
    // float one.
    box.setColour (juce::ComboBox::textColourId, text.withAlpha (enabled ? (juce::uint8) 255 : (juce::uint8) 0));

    g.setColour (LvStyle::findColour (box, juce::ComboBox::outlineColourId).withAlpha (enabled ? (juce::uint8) 255
                                                                                                  : (juce::uint8) 128));
    g.drawRoundedRectangle (LvLookMaths::box (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f), 2.0f, 1.0f);
}

juce::Font LvCLAF_CustomScaleMenu::getComboBoxFont (juce::ComboBox& box)
{
    return widthScaledFont (box, "Medium", 0.55);
}

void LvCLAF_CustomScaleMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeLabel (label, box.getLocalBounds(), getComboBoxFont (box), true);
}

//==============================================================================
void LvCLAF_SeqStepMenu::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    fillFramedFace (g, box, width, height);

    // The arrows are shown unless arrowflag is set to zero or below.
    if (LvStyle::readInteger (box, LvStyleProp::arrowflag, 1) > 0)
    {
        g.setColour (LvLookMaths::multiplyAlpha (LvStyle::findColour (box, juce::ComboBox::textColourId),
                                                 box.isEnabled() ? 0.6f : 0.3f));
        fillDoubleArrow (g, buttonX, buttonY, buttonW, buttonH);
    }
}

juce::Font LvCLAF_SeqStepMenu::getComboBoxFont (juce::ComboBox& box)
{
    return makeFontWithPointHeight ("SemiBold", (float) pointHeightFor (box, 0.58));
}

void LvCLAF_SeqStepMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    // The right-hand share is a fixed 0.2, not arrowsize, and is kept free even when arrowflag
    // hides the arrows: w = 50 gives a label from 2 to 42.
    placeLabel (label, LvLookMaths::box (2, 0, w - juce::roundToInt ((float) w * 0.2f), box.getHeight()),
                getComboBoxFont (box), true);
}

//==============================================================================
void LvCLAF_CornerFlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                          int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    const auto enabled = box.isEnabled();

    // The guard keeps width - 1 and height - 1 from going negative; the arrows below are drawn
    // either way. No background is filled here, so what lies behind the box shows through.
    if (width >= 1 && height >= 1)
    {
        const auto squared = [&box] (const juce::Identifier& name) { return LvStyle::readInteger (box, name, 0) == 1; };
        const auto left = squared (LvStyleProp::corner_l);
        const auto right = squared (LvStyleProp::corner_r);
        const auto top = squared (LvStyleProp::corner_t);
        const auto bottom = squared (LvStyleProp::corner_b);

        juce::Path outline;
        // A corner is rounded only if neither of its two sides is flagged, so corner_l alone
        // squares both left corners and leaves the right ones round.
        outline.addRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, 2.0f, 2.0f,
                                     ! (left || top), ! (right || top), ! (left || bottom), ! (right || bottom));

        const auto colour = LvStyle::findColour (box, juce::ComboBox::outlineColourId);
        g.setColour (enabled ? colour : colour.darker (0.7f));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }

    g.setColour (LvLookMaths::multiplyAlpha (LvStyle::findColour (box, juce::ComboBox::arrowColourId), enabled ? 1.0f : 0.4f));
    fillDoubleArrow (g, buttonX, buttonY, buttonW, buttonH);
}

juce::Font LvCLAF_CornerFlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    // The typeface is a property too, so boxes sharing this look can use different faces.
    return makeFontWithPointHeight (LvStyle::readText (box, LvStyleProp::fontface, "SemiBold"),
                                    (float) pointHeightFor (box, 0.6));
}

void LvCLAF_CornerFlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    placeLabel (label, textBoundsBesideArrow (box, 0.25), getComboBoxFont (box), true);
}

//==============================================================================
void LvCLAF_FlatMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    drawFlatFace (g, box, width, height);
}

juce::Font LvCLAF_FlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    return makeFontWithPointHeight (LvStyle::readText (box, LvStyleProp::fontface, "SemiBold"),
                                    (float) pointHeightFor (box, 0.6));
}

void LvCLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The default 0.1 must match the one in drawFlatFace, which reads the same property; otherwise
    // the text area and the arrow zone would disagree.
    placeLabel (label, textBoundsBesideArrow (box, 0.1), getComboBoxFont (box), true);
}

//==============================================================================
void LvCLAF_MidiPortMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                        juce::ComboBox& box)
{
    drawFlatFace (g, box, width, height);
}

juce::Font LvCLAF_MidiPortMenu::getComboBoxFont (juce::ComboBox& box)
{
    return makeFontWithPointHeight (LvStyle::readText (box, LvStyleProp::fontface, "Medium"),
                                    (float) pointHeightFor (box, 0.6));
}

void LvCLAF_MidiPortMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Passing false means long text is not squeezed to a tenth here; the label keeps the minimum
    // scale it already has.
    placeLabel (label, textBoundsBesideArrow (box, 0.1), getComboBoxFont (box), false);
}
