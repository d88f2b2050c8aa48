/*
 * Draws a rotary knob from shapes built once in the constructor and scaled to the slider at each
 * paint. The paint routine first splits the slider into a knob square and a name band, then layers
 * ring, modulation arcs, value, pointer and hover frame, and finally the name. Inactive knobs keep
 * only the ring, the name and the bipolar marks. Modulation settings are read from the slider's
 * properties every time, while the arc helper borrows this object for its range limits.
 */
#include "lookandfeel/LvCLAF_SeqCtrlKnob.h"

#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvLookMaths.h"
#include "lookandfeel/LvStyleProperties.h"

namespace
{
    constexpr auto pi = juce::MathConstants<float>::pi;

    // Turns a line into a closed shape that can be filled. Butt ends make an arc stop exactly at
    // its end angles, where rounded or square caps would run past them.
    juce::Path knobStrokedOutline (const juce::Path& path, float thickness)
    {
        juce::Path outline;
        juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (outline, path);
        return outline;
    }
}

//==============================================================================
LvCLAF_SeqCtrlKnob::LvCLAF_SeqCtrlKnob()
{
    // Drawn in a 40-unit box. Because the stroke is already part of the shape, its 1.3 units scale
    // with the knob when the ring is fitted.
    juce::Path ring;
    ring.addCentredArc (20.0f, 20.0f, 20.0f, 20.0f, 0.0f, (float) rangeStart * pi, (float) rangeEnd * pi, true);
    trackOutlinePath = knobStrokedOutline (ring, 1.3f);

    bipolarMarkPath.addTriangle (0.0f, 0.0f, 120.0f, 0.0f, 60.0f, 100.0f);

    // Each mark is a separate sub-path running from one arm's end through the corner to the
    // other's, so no line joins the four marks.
    const auto addCorner = [this] (float x1, float y1, float x2, float y2, float x3, float y3)
    {
        hoverFramePath.startNewSubPath (x1, y1);
        hoverFramePath.lineTo (x2, y2);
        hoverFramePath.lineTo (x3, y3);
    };

    addCorner (0.0f, 10.0f, 0.0f, 0.0f, 10.0f, 0.0f);
    addCorner (0.0f, 90.0f, 0.0f, 100.0f, 10.0f, 100.0f);
    addCorner (100.0f, 10.0f, 100.0f, 0.0f, 90.0f, 0.0f);
    addCorner (100.0f, 90.0f, 100.0f, 100.0f, 90.0f, 100.0f);
}

//==============================================================================
void LvCLAF_SeqCtrlKnob::ModulationArc::draw (juce::Graphics& g, float depth, int polarity, float radiusFactor,
                                              juce::Colour colour) const
{
    // A NaN depth passes the caller's test for non-zero, so it has to be stopped here before it
    // reaches the path coordinates.
    if (lookAndFeel == nullptr || std::isnan (depth))
        return;

    const auto lo = (float) lookAndFeel->rangeStart * pi;
    const auto hi = (float) lookAndFeel->rangeEnd * pi;
    // The sweep is 1.6π. From 2π, a depth of 0.25 ends at 2.4π, while a depth of 1 would reach
    // 3.6π and is clamped to 2.8π.
    const auto sweep = (float) (lookAndFeel->rangeEnd - lookAndFeel->rangeStart) * pi;
    const auto clamp = [lo, hi] (float angle) { return angle < lo ? lo : juce::jmin (hi, angle); };
    const auto radius = radiusFactor * knobRadius;

    // Every arc starts at the current angle. An end angle below it draws the arc anticlockwise,
    // which is how negative depths work.
    const auto fillArc = [&] (float endAngle, juce::Colour arcColour)
    {
        juce::Path arc;
        arc.addCentredArc (centreX, centreY, radius, radius, 0.0f, currentAngle, endAngle, true);
        g.setColour (arcColour);
        g.fillPath (knobStrokedOutline (arc, thickness));
    };

    if (polarity != 1)
    {
        fillArc (clamp (currentAngle + depth * sweep), colour);
        return;
    }

    // Half the depth goes each way: at 2π, a depth of 0.5 covers 1.6π to 2.4π. Each end is clamped
    // separately, so near a range limit one side may be shorter than the other.
    fillArc (clamp (currentAngle - depth * sweep / 2.0f), colour.darker (0.8f));
    fillArc (clamp (currentAngle + depth * sweep / 2.0f), colour.brighter (0.1f));
}

//==============================================================================
void LvCLAF_SeqCtrlKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float p,
                                           float a0, float a1, juce::Slider& slider)
{
    // The layout uses the slider's full size, not the rectangle passed in; of that rectangle only
    // the width counts, for the arc thickness.
    const auto W = slider.getWidth();
    const auto H = slider.getHeight();
    const auto enabled = slider.isEnabled();
    const auto active = enabled && slider.getName() != "----";
    const auto hover = enabled && slider.isMouseOverOrDragging();
    const auto bipolar = LvStyle::readInteger (slider, LvStyleProp::bipolar, 0) > 0;
    const auto textColour = LvStyle::findColour (slider, juce::Slider::textBoxTextColourId);
    const auto labelAlpha = active ? 1.0f : 0.31f;

    // The name takes a band at the bottom; the knob is the largest square above it.
    const auto labelH = juce::jmin (LvLookMaths::trunc (0.15f * (float) H), H);
    // For a 60 × 80 slider the name band is 12, A is 68 and the square's side 60. Two pixels of
    // margin leave D = 56 and R = 28, with the centre at (30, 34).
    const auto A = H - labelH;
    const auto side = (float) juce::jmin (A, W);
    const auto D = juce::jmax (side - 4.0f, 0.0f);
    const auto R = D / 2.0f;
    const auto Lx = (float) W / 2.0f - side / 2.0f + 2.0f;
    const auto Ty = (float) A / 2.0f - side / 2.0f + 2.0f;
    const auto cx = Lx + R;
    const auto cy = Ty + R;
    // With the range 1.2π to 2.8π, a position of 0.5 gives 2π, straight up. The arcs clamp to this
    // class's own range, so the slider's rotary angles must match it for pointer and arcs to
    // agree.
    const auto angle = a0 + p * (a1 - a0);
    const auto thickness = juce::jmax (0.043f * (float) width, 1.0f);

    g.setColour (LvStyle::findColour (slider, juce::Slider::rotarySliderOutlineColourId).withAlpha (active ? 1.0f : 0.7f));
    g.fillPath (LvIconLib::fitInto (trackOutlinePath, { Lx, Ty, D, D }, true));

    if (bipolar)
    {
        g.setColour (textColour.withAlpha (0.8f));
        g.fillPath (LvIconLib::fitInto (bipolarMarkPath, { Lx, 0.0f, D, 0.09f * D }, true));
    }

    if (active)
    {
        const ModulationArc arc { cx, cy, R, angle, this, thickness };
        // One factor per slot, indexed from zero while the property names count from one. A
        // further slot needs another entry here as well as a higher loop limit.
        const float radiusFactors[] = { 0.9f, 0.76f };

        for (auto slot = 1; slot <= 2; ++slot)
        {
            const auto depth = LvStyle::readDecimal (slider, LvStyleProp::modDepth (slot), 0.0);

            if (depth != 0.0f)
                arc.draw (g, depth, LvStyle::readInteger (slider, LvStyleProp::polIndex (slot), 0),
                          radiusFactors[slot - 1],
                          LvStyle::readColour (slider, LvStyleProp::modTrackColour (slot), "0xff202020"));
        }

        drawStyledFittedText (g, slider.getTextFromValue (slider.getValue()), "Medium",
                              LvLookMaths::box (Lx + 0.21f * D, Ty + 1.0f, 0.58f * D, D),
                              LvLookMaths::finite (LvStyle::readDecimal (slider, LvStyleProp::fontsize, 0.39)),
                              textColour.brighter (0.3f).withAlpha (1.0f), juce::Justification::centred);

        if (slider.getName() != "Reset")
        {
            juce::Path pointer;
            // Built upright round the origin, from 0.61 R to 0.9 R out, then rotated and only
            // afterwards moved to the centre. In the reverse order it would swing round the
            // component's corner.
            pointer.addRectangle (-0.08f * R, -0.9f * R, 0.16f * R, 0.29f * R);
            pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (cx, cy));

            g.setColour (LvStyle::findColour (slider, juce::Slider::thumbColourId));
            g.fillPath (pointer);
        }

        if (hover)
        {
            // Frames only the area above the name band. The marks are stroked after fitting, so
            // their line stays 1.1 wide at any knob size.
            const auto frameArea = LvLookMaths::box (1.0f, 1.0f, (float) W - 2.0f, (float) A - 2.0f);
            const auto frame = LvIconLib::fitInto (hoverFramePath, frameArea, false);

            g.setColour (textColour.withAlpha (0.6f));
            g.strokePath (frame, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        }
    }

    // The name is shown whatever it is, "----" included.
    const auto labelTop = juce::jmin (H - 2, A - LvLookMaths::trunc (0.9f * (float) labelH) + 1);
    drawStyledFittedText (g, slider.getName(), "Regular",
                          LvLookMaths::box (0.0f, (float) labelTop, (float) W, (float) (H - 2 - labelTop)),
                          LvLookMaths::finite (LvStyle::readDecimal (slider, LvStyleProp::fontsize2, 1.33)),
                          textColour.withAlpha (labelAlpha), juce::Justification::centred);

    if (bipolar)
    {
        // Flanking the open bottom of the ring.
        const auto q = LvLookMaths::trunc (0.05f * (float) W);
        // Both signs share one box and differ only in justification. For W = 60 and A = 68 it is {
        // 3, 49, 54, 11 }.
        const auto marks = LvLookMaths::box (q, LvLookMaths::trunc (0.73f * (float) A), W - 2 * q,
                                             LvLookMaths::trunc (0.17f * (float) A)).toFloat();

        drawStyledFittedText (g, "-", "Bold", marks, 1.5f, textColour.withAlpha (labelAlpha), juce::Justification::left);
        drawStyledFittedText (g, "+", "Bold", marks, 1.5f, textColour.withAlpha (labelAlpha), juce::Justification::right);
    }
}
