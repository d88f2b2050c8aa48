/*
 * Draws two kinds of rotary slider from their colours, style properties and angles. The full knob
 * lays out a square dial and a text strip first, then paints in layers from background through
 * track, face and value arc to the text, so the order of the fills matters. The modulation slot
 * tries its faces in a fixed order, indicator, depth ring, plus, and stops at the first that
 * applies. Neither method changes the slider; the plus outline is loaded once in the constructor.
 */
#include "lookandfeel/LvCLAF_FlatKnob.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvLookMaths.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    // The factors feed whole-pixel layout, and C++ leaves the conversion of NaN or infinity to int
    // undefined, so they pass through finite first.
    float readKnobFactor (const juce::Component& component, const juce::Identifier& name, double defaultValue)
    {
        return LvLookMaths::finite (LvStyle::readDecimal (component, name, defaultValue));
    }

    // Returns a fillable outline rather than stroking directly, so that several arcs can be joined
    // in one fill and measured with getBounds. The rounded ends reach half the thickness past the
    // given angles.
    juce::Path strokedArc (float cx, float cy, float radius, float from, float to, float thickness)
    {
        juce::Path arc;
        arc.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);

        juce::Path outline;
        juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (outline, arc);
        return outline;
    }

    // Each line of text is filled as an outline of its own, like the rest of the knob.
    void fillTextLine (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                       juce::Rectangle<int> area, float minimumHorizontalScale, juce::Colour colour)
    {
        if (text.isEmpty() || area.isEmpty())
            return;

        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, text, (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                              (float) area.getHeight(), juce::Justification::centred, 1, minimumHorizontalScale);

        juce::Path outline;
        glyphs.createPath (outline);

        g.setColour (colour);
        g.fillPath (outline);
    }
}

//==============================================================================
void LvCLAF_FlatKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float p,
                                        float a0, float a1, juce::Slider& slider)
{
    const auto W = slider.getWidth();
    const auto H = slider.getHeight();
    const auto enabled = slider.isEnabled();
    const auto hover = enabled && slider.isMouseOverOrDragging();
    const auto active = enabled && slider.getName() != "----";
    const auto centreMode = LvStyle::readInteger (slider, LvStyleProp::centerFlag, 0) == 1;
    const auto showValue = LvStyle::readInteger (slider, LvStyleProp::valDispFlag, 0) == 1;

    const auto background = LvStyle::findColour (slider, juce::Slider::backgroundColourId);
    const auto track = LvStyle::findColour (slider, juce::Slider::trackColourId);
    const auto text = LvStyle::findColour (slider, juce::Slider::textBoxTextColourId);

    // The knob takes the top-left square of the smaller side; the text goes below it.
    const auto m = juce::jmin (W, H);
    const auto t0 = LvLookMaths::trunc (0.98f * (float) H);
    // With W = 60, H = 80 and the default factor, t0 is 78 and t1 is 60, so the text gets 18
    // pixels below the dial. On a 60 × 60 slider t1 exceeds t0 = 58, the strip has no height and
    // fillTextLine draws nothing.
    const auto t1 = LvLookMaths::trunc ((float) m * readKnobFactor (slider, LvStyleProp::textyfactor, 1.0));
    const auto textTop = juce::jmin (t0, t1);
    const auto textH = juce::jmax (t0 - t1, 0);

    // Two pixels stay free on each side: m = 60 gives d = 56, r = 28 and a centre at 30, 30.
    const auto d = juce::jmax (m - 4, 0);
    const auto r = (float) d / 2.0f;
    const auto cx = r + 2.0f;
    const auto cy = r + 2.0f;
    // Over the range 1.3π to 2.7π, p = 0.5 gives 2π, which is 12 o'clock.
    const auto angle = a0 + p * (a1 - a0);
    const auto thickness = (float) width * 0.108f;

    g.fillAll (background);
    g.fillAll (LvStyle::readColour (slider, LvStyleProp::bglayercolor, "0x00202020"));

    if (centreMode && active)
    {
        // The mark lights up only while the knob sits exactly on its centre.
        juce::Path mark;
        mark.addTriangle (0.43f * (float) W, 0.01f * (float) H, 0.57f * (float) W, 0.01f * (float) H,
                          cx, 0.05f * (float) H);
        g.setColour (p == 0.5f ? track : track.darker (0.6f));
        g.fillPath (mark);
    }

    juce::Path trackOutline;
    const auto twelveOClock = juce::MathConstants<float>::twoPi;

    if (centreMode)
    {
        // The first half ends at 1.92π and the second begins at 2.08π. They share one path, so
        // getBounds below still measures the full track.
        trackOutline.addPath (strokedArc (cx, cy, 0.9f * r, trackStart, twelveOClock - centreGap, thickness));
        trackOutline.addPath (strokedArc (cx, cy, 0.9f * r, twelveOClock + centreGap, trackEnd, thickness));
    }
    else
    {
        trackOutline = strokedArc (cx, cy, 0.9f * r, trackStart, trackEnd, thickness);
    }

    g.setColour (track.withAlpha (0.2f));
    g.fillPath (trackOutline);

    // The face keeps a margin of a fifth of the knob's width inside the track.
    const auto margin = juce::jmax (LvLookMaths::trunc (0.21f * (float) W), 1);
    // For a width of 60 and r = 28 the track is about 56.9 wide with its stroke; taking off 2 × 12
    // leaves a face of about 32.9.
    const auto faceSide = juce::jmax (trackOutline.getBounds().getWidth() - 2.0f * (float) margin, 0.0f);
    const auto face = juce::Rectangle<float> (faceSide, faceSide).withCentre ({ cx, cy });

    juce::Path pointer;
    // Built around the origin and rotated there before the move; translating first would swing it
    // around the slider's corner. At r = 28 it is 6.7 wide and 18.2 long.
    pointer.addRoundedRectangle (-0.12f * r, -0.33f * r, 0.24f * r, 0.65f * r, 4.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (cx, cy));

    if (hover && active)
    {
        g.setColour (track.withAlpha (0.7f));
        g.fillEllipse (face);
        g.setColour (background);
        g.fillPath (pointer);
    }
    else
    {
        g.setColour (track.withAlpha (0.15f));
        g.drawEllipse (face, 1.0f);
        g.strokePath (pointer, juce::PathStrokeType (1.0f));
    }

    if (active)
    {
        g.setColour (track);

        if (! centreMode)
        {
            g.fillPath (strokedArc (cx, cy, 0.9f * r, a0, angle, thickness));
        }
        else
        {
            // Measured from 12 o'clock; the arc starts at the edge of the track's gap.
            const auto fromCentre = (p - 0.5f) * (a1 - a0);

            // With a 1.4π range, p = 0.75 gives 0.35π and an arc from 0.08π to there; p = 0.55
            // gives 0.07π, still inside the gap, so no arc is drawn.
            if (p < 0.5f && fromCentre < -centreGap)
                g.fillPath (strokedArc (cx, cy, 0.9f * r, -centreGap, fromCentre, thickness));
            else if (p > 0.5f && fromCentre > centreGap)
                g.fillPath (strokedArc (cx, cy, 0.9f * r, centreGap, fromCentre, thickness));
        }
    }

    auto nameH = textH;

    if (showValue)
    {
        // Integer halving gives an odd pixel to the name: 17 splits into 9 for the name and 8 for
        // the value.
        const auto valueH = juce::jmin (textH, textH / 2);
        nameH = textH - valueH;

        fillTextLine (g,
                      makeFontWithPointHeight ("Medium", (float) valueH * readKnobFactor (slider, LvStyleProp::fontsize2, 0.58)),
                      active ? slider.getTextFromValue (slider.getValue()) : juce::String ("----"),
                      { 0, textTop + nameH, m, valueH }, 0.3f, text.withAlpha (0.7f));
    }

    fillTextLine (g,
                  makeFontWithPointHeight ("Medium", (float) nameH * readKnobFactor (slider, LvStyleProp::fontsize, 0.58)),
                  active ? slider.getName() : juce::String ("----"),
                  { 0, textTop, m, nameH }, 0.5f, text);

    if (centreMode && active && ! hover)
    {
        // Across the open bottom of the track; hidden while the face is lit.
        const auto s = juce::jmax (d + 2 * LvLookMaths::trunc (-0.18f * r), 0);
        // With d = 56 and r = 28, s is 46 and the band runs from 39 to 50, which asks for signs
        // 12.1 points high.
        const auto bandTop = LvLookMaths::trunc (0.85f * (float) s);
        const auto bandBottom = s + LvLookMaths::trunc (0.1f * (float) s);
        const auto band = LvLookMaths::box (0, bandTop, W, bandBottom - bandTop);

        g.setColour (text.withAlpha (1.0f));
        g.setFont (makeFontWithPointHeight ("SemiBold", 1.1f * (float) band.getHeight()));
        g.drawFittedText ("-", band, juce::Justification::centredLeft, 1, 0.5f);
        g.drawFittedText ("+", band, juce::Justification::centredRight, 1, 0.5f);
    }
}

//==============================================================================
LvCLAF_ModKnob::LvCLAF_ModKnob()
    : plusIconPath (LvIconLib::getIcon ("slot plus"))
{
}

void LvCLAF_ModKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float p,
                                       float a0, float a1, juce::Slider& slider)
{
    const auto W = (float) slider.getWidth();
    const auto H = (float) slider.getHeight();
    const auto enabled = slider.isEnabled();

    const auto background = LvStyle::findColour (slider, juce::Slider::backgroundColourId);
    const auto textColour = LvStyle::findColour (slider, juce::Slider::textBoxTextColourId);

    // A slot that is not square draws into the largest centred square.
    auto area = juce::Rectangle<float> (W, H);

    if (width != height)
    {
        // The callback's size decides whether to crop, but the side comes from the slider's own
        // bounds.
        const auto side = width > height ? H : W;
        area = area.withSizeKeepingCentre (side, side);
    }

    const auto inset = juce::jmax (0.02f * area.getHeight(), 1.0f);
    const auto face = LvLookMaths::box (area.getX() + inset, area.getY() + inset,
                                        area.getWidth() - 2.0f * inset, area.getHeight() - 2.0f * inset);

    g.fillAll (background);
    g.fillAll (LvStyle::readColour (slider, LvStyleProp::bglayercolor, "0x00202020"));

    if (LvStyle::readInteger (slider, LvStyleProp::indicator, 0) > 0)
    {
        // This second background fill covers the layer colour, and the black disc shows as a
        // one-pixel rim around the lit one.
        g.fillAll (background);
        g.setColour (juce::Colour (0xff000000));
        g.fillEllipse (face);
        g.setColour (textColour.brighter (0.3f).withAlpha (0.8f));
        g.fillEllipse (LvLookMaths::box (face.getX() + 1.0f, face.getY() + 1.0f,
                                         face.getWidth() - 2.0f, face.getHeight() - 2.0f));
        return;
    }

    // disptext is read twice: as an integer it must be above zero to choose this face, and as text
    // it is what gets drawn in the middle. A disabled slot falls through to the plus.
    if (enabled && LvStyle::readInteger (slider, LvStyleProp::disptext, 0) > 0)
    {
        const auto cx = (float) x + (float) width / 2.0f;
        const auto cy = (float) y + (float) height / 2.0f;
        const auto radius = juce::jmin (0.49f * area.getWidth(), 0.49f * area.getHeight());
        // The depth as a signed angle from the middle of the range: with a 2π range, p = 0.75
        // gives a quarter turn.
        const auto v = (a1 - a0) * (p - 0.5f);

        g.setColour (LvStyle::findColour (slider, juce::Slider::textBoxBackgroundColourId));
        g.fillEllipse (face);

        // An area 40 pixels square gives a radius of 19.6 and a sector radius of about 15.1; the
        // 0.82 inner proportion leaves a ring 2.7 thick.
        const auto sectorRadius = 0.77f * radius;
        const juce::Rectangle<float> sectorArea (cx - sectorRadius, cy - sectorRadius,
                                                 2.0f * sectorRadius, 2.0f * sectorRadius);
        juce::Path sector;

        if (LvStyle::readInteger (slider, LvStyleProp::polindex, 0) == 0)
        {
            // A unipolar depth grows from just beside 12 o'clock; the centre itself shows nothing.
            if (p != 0.5f)
                sector.addPieSegment (sectorArea, p < 0.5f ? -0.1f : 0.1f, v, 0.82f);
        }
        else
        {
            // The sector is symmetric about 12 o'clock and spans 1.6 × v in all, so a v of π
            // leaves a gap of 0.4π.
            sector.addPieSegment (sectorArea, -0.8f * v, 0.8f * v, 0.82f);

            // Negative depths of a bipolar source grow about 6 o'clock instead.
            if (slider.getValue() < 0.0)
                sector.applyTransform (juce::AffineTransform (1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 2.0f * cy));
        }

        sector.closeSubPath();
        g.setColour (LvStyle::findColour (slider, juce::Slider::trackColourId).brighter (0.05f).withAlpha (0.9f).brighter (0.3f));
        g.fillPath (sector);

        // The inset comes from the width on both axes: W = 40 gives 9 and a box 22 wide.
        const auto q = (float) LvLookMaths::trunc (0.23f * W);
        drawStyledFittedText (g, LvStyle::readText (slider, LvStyleProp::disptext, "0"), "Numb",
                              LvLookMaths::box (q, q, W - 2.0f * q, H - 2.0f * q),
                              LvLookMaths::finite (LvStyle::readDecimal (slider, LvStyleProp::fontsize, 1.2)),
                              textColour, juce::Justification::centred);
        return;
    }

    // withAlpha replaces the alpha of the outline colour, so any transparency set in that colour
    // has no effect here.
    g.setColour (LvStyle::findColour (slider, juce::Slider::rotarySliderOutlineColourId).withAlpha (enabled ? 1.0f : 0.35f));
    g.fillPath (LvIconLib::fitInto (plusIconPath, LvLookMaths::box (face.getX() + 1.0f, face.getY() + 1.0f,
                                                                       face.getWidth() - 2.0f, face.getHeight() - 2.0f),
                                      true));
}
