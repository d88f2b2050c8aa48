/*
 * Places the unit's controls and draws its frame, working down from the component's bounds by
 * cutting strips off rectangles and taking shares of what is left. resized reads displayMode,
 * hands over to the row or the column layout, and both use the same helpers for the pitch switches
 * and the probability cell. Hidden controls get bounds too, so a later change of visibility needs
 * no new layout. The mode is only read here, so after a mode change resized has to run again
 * before the new arrangement appears.
 */
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/ScaleLayoutMaths.h"

/* The unit's two layouts: a row (display modes 0 and 1) and a column of five
   rows of two cells (mode 2). Controls that take turns in one place share
   one cell; the visibility rules decide which of them shows. */

using ScaleLayoutMaths::fractionOf;

namespace
{
    using Rect = juce::Rectangle<int>;

    // Clamps the size but not the position: a width of -3 becomes 0 while x stays. The callers
    // subtract fixed pixels from shares, which goes below zero in a very small unit.
    Rect box (int x, int y, int w, int h)
    {
        return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
    }

    // Takes the inset off both sides, so a 10 x 6 rectangle inset by 1 and 1 becomes 8 x 4 around
    // the same centre.
    Rect insetBy (Rect r, int dx, int dy)
    {
        return r.reduced (dx, dy);
    }

    constexpr double rowSlotFontSize = 1.25;
    constexpr double columnSlotFontSize = 1.9;
}

// Only the background is painted here; the tinted fill and the outline are drawable components
// that rebuildFrame prepares.
void LvQSX2_EuclidMode_TrackPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
}

void LvQSX2_EuclidMode_TrackPanel::resized()
{
    // setDisplayMode merely stores the mode, and setBounds with an unchanged size does not call
    // resized, so whoever changes the mode has to trigger the layout.
    const auto columnLayout = displayMode == 2;

    // The half-pixel offset lets the one-pixel stroke fill whole pixels: at width 100 the shape
    // runs from 0.5 to 99.5 and its stroke covers 0 to 100.
    frameShape.clear();
    frameShape.addRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, getWidth() - 1), (float) juce::jmax (0, getHeight() - 1), 2.0f);

    // The same sliders serve both layouts, so the size is written in either case; setting it for
    // the column alone would leave the large text behind after a return to the row.
    for (auto* knob : { &knobs[pitchKnob], &knobs[veloKnob], &knobs[gateKnob], &knobs[probKnob], &pitchShiftKnob })
        for (auto& slot : knob->slots)
            slot.depthSlider.getProperties().set (LvStyleProp::fontsize, columnLayout ? columnSlotFontSize : rowSlotFontSize);

    speedRangeLabel.getProperties().set (LvStyleProp::arrowflag, columnLayout ? 1 : 0);

    if (columnLayout)
        layOutColumn();
    else
        layOutRow();

    rebuildFrame();
}

// Builds the frame from frameShape and the current track colour, so it has to run again when
// either changes.
void LvQSX2_EuclidMode_TrackPanel::rebuildFrame()
{
    // The paths are members of this unit; removing them from the composite detaches them without
    // deleting them, and they are added again below.
    frameComposite.removeAllChildren();

    // The shape is empty until the first resized, and the composite then stays without children.
    if (frameShape.isEmpty())
        return;

    // The low 32 bits hold the ARGB value. The initial -1 turns into 0xffffffff, opaque white,
    // until a track colour is set.
    const auto colour = juce::Colour ((juce::uint32) trackColour);

    framePaths[0].setPath (frameShape);
    // The cast selects the overload with a 0 to 255 range, so 5 is about 2 percent opacity and the
    // outline's 102 is 40 percent; a float would be read as 0 to 1.
    framePaths[0].setFill (colour.withAlpha ((juce::uint8) 5));

    juce::Path outline;
    // A fill colours the inside of a path, so the stroke is first turned into a closed ring that
    // can be filled like any other shape.
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, frameShape);
    framePaths[1].setPath (outline);
    framePaths[1].setFill (colour.withAlpha ((juce::uint8) 102));

    // Array order is drawing order: the outline is added last and lies over the fill.
    for (auto& path : framePaths)
        frameComposite.addAndMakeVisible (path);
}

//==============================================================================
void LvQSX2_EuclidMode_TrackPanel::layOutRow()
{
    const auto inner = insetBy (getLocalBounds(), 1, 1);
    const auto area = insetBy (inner, juce::jmax (2, fractionOf (inner.getWidth(), 0.006f)),
                                      juce::jmax (1, fractionOf (inner.getHeight(), 0.06f)));
    const auto band = insetBy (area, 0, fractionOf (area.getHeight(), 0.1f));

    // Mute and solo, stacked, at the left.
    auto rest = area;
    // Each removeFrom call shrinks the rectangle it is called on, so the order of the cuts
    // matters: later shares of rest are measured after the strip and its one-pixel gap are gone.
    const auto strip = rest.removeFromLeft (fractionOf (area.getWidth(), 0.036f));
    rest.removeFromLeft (1);
    // Set before the bounds, so that a layout set off by setBounds already sees the new direction.
    // The same holds for dirButton.vertical.
    muteSoloPanel.stacked = true;
    muteSoloPanel.setBounds (box (strip.getX() + 1, band.getY(), strip.getWidth() - 2, band.getHeight()));

    // Power, randomise and its bound at the left of the control column, the direction at its right.
    auto column = rest.removeFromLeft (fractionOf (rest.getWidth(), 0.076f));
    const auto direction = column.removeFromRight (fractionOf (column.getWidth(), 0.45f));
    const auto lw = juce::jmax (0, column.getWidth() - 1);

    dirButton.vertical = true;
    dirButton.setBounds (insetBy (box (direction.getX(), area.getY(), direction.getWidth(), area.getHeight()), 1, 1));

    // Divides the height into power, randomise and bound. With 100 pixels, power gets about 44; of
    // the other 56 a pixel goes at each end, the bound takes about 24 and randomise keeps the 30
    // between.
    auto left = box (column.getX(), inner.getY(), lw, inner.getHeight());
    const auto top = left.removeFromTop (fractionOf (inner.getHeight(), 0.44f));
    const auto r = left.getHeight();
    left.removeFromTop (juce::jmax (1, fractionOf (r, 0.003f)));
    left.removeFromBottom (juce::jmax (1, fractionOf (r, 0.006f)));
    const auto bottom = left.removeFromBottom (fractionOf (left.getHeight(), 0.45f));

    const auto k = juce::jmax (2, fractionOf (lw, 0.18f));
    onOffButton.setBounds (insetBy (top, k, k));
    rndButton.setBounds (insetBy (left, 1, 1));
    rndMaxSizeKnob.setBounds (insetBy (bottom, juce::roundToInt (0.15f * (float) lw), 1));

    // The channel column at the right.
    auto channelColumn = box (rest.getRight() - fractionOf (rest.getWidth(), 0.034f), band.getY(),
                              fractionOf (rest.getWidth(), 0.034f), band.getHeight());
    const auto labelPiece = channelColumn.removeFromTop (fractionOf (band.getHeight(), 0.45f));
    channelColumn.removeFromTop (2);
    channelLabel.setBounds (insetBy (labelPiece, 1, 1));
    midiChannelBox.setBounds (insetBy (channelColumn, 1, 1));

    // The knob row between them.
    const auto C = channelColumn.getX() - rest.getX();
    const auto m = fractionOf (C - 1, 0.01f);
    const auto inside = C - 1 - 2 * m;
    const auto kw = fractionOf (inside, 0.103f);
    const auto s = fractionOf (kw, 0.07f);
    // Centres nine knob widths and eight gaps: with inside 1000, kw is about 103 and s about 7,
    // together 983, which leaves 8 at the left. The jmin keeps the row from starting too far from
    // the direction button.
    const auto x0 = juce::jmin (direction.getRight() + fractionOf (lw, 0.28f),
                                rest.getX() + 1 + m + (inside - 9 * kw - 8 * s) / 2);
    const auto y = area.getY() + 1;
    const auto kh = area.getHeight() - 2;

    // The slot number doubles as column number, which relies on steps, pulse, rotate and speed
    // being 0 to 3 in KnobIndex.
    for (int slot = stepsKnob; slot <= speedKnob; ++slot)
        knobs[(size_t) slot].setBounds (box (x0 + slot * (kw + s), y, kw, kh));

    syncSpeedPanel.setBounds (knobs[speedKnob].getBounds());

    // The speed range and sync switch.
    const auto speedX = x0 + 4 * (kw + s);
    const auto speedW = fractionOf (kw, 0.35f);
    const auto b = fractionOf (kh, 0.33f);
    syncButton.setBounds (insetBy (box (speedX, y + kh - b, speedW, b), 0, 1));

    // Range box and label share what the sync switch leaves. With kh 100, b is about 33 and h1 63;
    // the box gets about 33 and the label about 23 below it.
    const auto h1 = kh - b - 4;
    const auto boxH = fractionOf (h1, 0.52f);
    const auto h2 = h1 - boxH;
    speedRangeBox.setBounds (box (speedX, y + 2, speedW, boxH));
    speedRangeLabel.setBounds (box (speedX, y + 2 + boxH + 2, speedW, (h2 - fractionOf (h2, 0.1f)) - 4));

    // The pitch cell and the pitch switches beside it.
    const auto pitchX = speedX + speedW + s + 2;
    const auto pitchCell = box (pitchX, y, kw, kh);

    for (auto* c : std::initializer_list<juce::Component*> { &knobs[pitchKnob], &pitchShiftKnob, &chordModePanel, &stepModePanels[0] })
        c->setBounds (pitchCell);

    const auto areaX = pitchX + kw + s;
    const auto aw = fractionOf (kw, 0.85f);
    layOutPitchSwitches (areaX + 1, y, kh, aw - 2, 0.16f, 1.2f);

    // Velo, Gate and the probability slot.
    const auto veloX = areaX + aw + s / 2;

    for (int row = 1; row <= 2; ++row)
    {
        const auto cell = box (veloX + (row - 1) * (kw + s), y, kw, kh);
        // Row 1 is Velo and row 2 Gate, because the enum lists Pitch, Velo, Gate and Prob in the
        // order of the step-mode rows.
        knobs[(size_t) (pitchKnob + row)].setBounds (cell);
        stepModePanels[(size_t) row].setBounds (cell);
    }

    const auto probX = veloX + 2 * (kw + s);
    const auto ps = fractionOf (kh, 0.25f);
    // The selector starts one pixel above the knobs and ends one pixel before the probability
    // cell.
    probSelButton.setBounds (box (probX, area.getY(), kw, (y + ps - 1) - area.getY()));
    layOutProbabilityCell (box (probX, y + ps, kw, kh - ps));
}

// Stacks three bands: the two switches, the range label and the range box. With height and width
// 100, a cut of 0.16 and a factor of 1.2, L is about 84, the switches are about 28 high, chord
// takes about 34 and relative about 41 after a gap of 9; the label gets about 22 and the box about
// 28.
void LvQSX2_EuclidMode_TrackPanel::layOutPitchSwitches (int x, int rowTop, int rowHeight, int width,
                                                        float widthCut, float chordFactor)
{
    const auto L = width - fractionOf (width, widthCut);
    const auto t = fractionOf (rowHeight, 0.38f);
    const auto pad = fractionOf (t, 0.135f);
    const auto bh = t - 2 * pad;
    // The chord switch keeps its proportion to the height, but never exceeds the usable width; the
    // relative switch gets the remainder, which may be nothing.
    const auto chordW = juce::jmin (L, fractionOf (bh, chordFactor));
    chordModeButton.setBounds (box (x, rowTop + pad, chordW, bh));

    const auto M = L - chordW;
    const auto gap = fractionOf (M, 0.18f);
    relativeModeButton.setBounds (box (x + chordW + gap, rowTop + pad, M - gap, bh));

    const auto labelH = fractionOf (rowHeight - t, 0.35f);
    modRangeLabel.setBounds (box (x, rowTop + t, L, labelH));

    const auto d = rowHeight - t - labelH;
    const auto q = juce::jmax (1, fractionOf (d, 0.15f));
    pitchModRangeBox.setBounds (box (x + 1, rowTop + t + labelH + q, L - 2, d - 2 * q));
}

void LvQSX2_EuclidMode_TrackPanel::layOutProbabilityCell (juce::Rectangle<int> cell)
{
    for (auto* c : std::initializer_list<juce::Component*> { &knobs[probKnob], &stepModePanels[3], &slurProbKnob })
        c->setBounds (cell);
}

//==============================================================================
void LvQSX2_EuclidMode_TrackPanel::layOutColumn()
{
    const auto W = getWidth();
    const auto H = getHeight();
    const auto inner = insetBy (getLocalBounds(), 1, 1);
    const auto area = insetBy (inner, juce::jmax (2, fractionOf (inner.getWidth(), 0.02f)),
                                      juce::jmax (2, fractionOf (inner.getHeight(), 0.03f)));

    // Top strip: power, direction, randomise and its bound.
    const auto th = fractionOf (area.getHeight(), 0.062f);
    const auto p = fractionOf (area.getWidth(), 0.03f) + 1;
    auto strip = box (area.getX() + p, area.getY(), area.getWidth() - 2 * p, th);

    // Widths in this strip follow its height: with th 20 power is about 24 wide and the randomise
    // piece about 48, split in halves. The direction button gets whatever is left between them.
    const auto power = strip.removeFromLeft (juce::jmin (strip.getWidth(), fractionOf (th, 1.2f)));
    onOffButton.setBounds (power);

    auto piece = strip.removeFromRight (juce::jmin (strip.getWidth(), fractionOf (power.getWidth(), 2.0f)));
    const auto boundHalf = piece.removeFromRight (fractionOf (piece.getWidth(), 0.5f));
    rndButton.setBounds (piece);
    rndMaxSizeKnob.setBounds (insetBy (boundHalf, juce::roundToInt (0.15f * (float) boundHalf.getWidth()), 1));

    dirButton.vertical = false;
    dirButton.setBounds (insetBy (box (strip.getX(), strip.getY(), strip.getWidth(), th + 1), fractionOf (strip.getWidth(), 0.05f), 0));

    // Five rows of two cells.
    const auto q = area.getWidth() - 2;
    const auto kw = fractionOf (q, 0.48f);
    const auto g = fractionOf (q, 0.05f);
    // The shares add up to 101 percent, so the halved remainder is slightly negative: with q 200,
    // 96 + 10 + 96 is 202 and the pair starts at the area's left edge.
    const auto leftX = area.getX() + 1 + (q - g - 2 * kw) / 2;
    const auto rightX = leftX + kw + g;

    const auto t = area.getHeight() - th;
    const auto u = fractionOf (t, 0.03f);
    const auto rh = fractionOf (t - u, 0.18f);
    const auto rs = fractionOf (t - u, 0.025f);
    // Five rows of 18 percent and four gaps of 2.5 percent use up the whole height, so the halved
    // remainder only spreads the rounding.
    const auto firstRow = area.getY() + th + u + (t - u - 5 * rh - 4 * rs) / 2;
    const auto rowTop = [=] (int row) { return firstRow + row * (rh + rs); };
    const auto cell = [=] (int row, bool right) { return box (right ? rightX : leftX, rowTop (row), kw, rh); };

    knobs[stepsKnob].setBounds (cell (0, false));
    knobs[pulseKnob].setBounds (cell (0, true));
    knobs[rotateKnob].setBounds (cell (1, false));
    knobs[speedKnob].setBounds (cell (1, true));
    syncSpeedPanel.setBounds (cell (1, true));

    for (auto* c : std::initializer_list<juce::Component*> { &knobs[pitchKnob], &pitchShiftKnob, &chordModePanel, &stepModePanels[0] })
        c->setBounds (cell (2, false));

    for (int row = 1; row <= 2; ++row)
    {
        knobs[(size_t) (pitchKnob + row)].setBounds (cell (3, row == 2));
        stepModePanels[(size_t) row].setBounds (cell (3, row == 2));
    }

    // Row 3 right: the pitch switches, then the speed range and sync switch.
    const auto top3 = rowTop (2);
    const auto E = fractionOf (kw, 0.27f);
    const auto G = kw - E - 2;
    layOutPitchSwitches (leftX + kw + 3, top3, rh, G, 0.11f, 1.3f);

    const auto right = W - juce::jmax (2, fractionOf (W, 0.05f));
    // The jmin holds the column's start at or before the right margin, so speedW cannot become
    // negative.
    const auto speedX = juce::jmin (right, leftX + 2 * kw - E + 2 + juce::jmin (E, 2));
    const auto speedW = right - speedX;
    const auto a = fractionOf (rh, 0.25f);
    const auto n = juce::jmin (rh - a, juce::jmax (2, fractionOf (rh - a, 0.15f)));
    const auto o = fractionOf (rh - a - n, 0.48f);
    const auto boxTop = top3 + a + n;
    speedRangeBox.setBounds (box (speedX, boxTop, speedW, o));

    const auto remaining = (top3 + rh) - (boxTop + o);
    const auto syncTop = boxTop + o + juce::jmin (remaining, 2);
    syncButton.setBounds (box (speedX, syncTop, speedW, (top3 + rh) - syncTop));

    // Hangs below the speed knob of the row above, so that knob must have its bounds already.
    const auto labelTop = knobs[speedKnob].getBottom() + 2;
    speedRangeLabel.setBounds (box (speedX + 1, labelTop, speedW - 2,
                                    (boxTop + o - juce::jmax (1, fractionOf (o, 0.4f))) - top3));

    // Row 5: the probability cell, the channel and mute/solo.
    const auto top5 = rowTop (4);
    const auto selectorH = fractionOf (rh, 0.25f);
    probSelButton.setBounds (box (leftX, top5, kw, selectorH));
    const auto probTop = top5 + selectorH;
    // Measured from the unit's bottom edge instead of the row's, leaving a margin of 1 to 30
    // pixels.
    const auto probBottom = H - juce::jmin (30, juce::jmax (1, fractionOf (rh - selectorH, 0.2f)));
    layOutProbabilityCell (box (leftX, probTop, kw, probBottom - probTop));

    const auto R = juce::jmax (2, fractionOf (kw, 0.1f));
    const auto S = kw - 2 * R;
    const auto U = fractionOf (rh, 0.1f);
    // The cast truncates: with rh 100 and U 10, 38.7 becomes 38.
    const auto X = (int) (0.43 * (double) (rh - U));
    const auto labelW = fractionOf (S, 0.45f);
    channelLabel.setBounds (box (rightX + R, top5 + U, labelW, X - 1));

    const auto labelGap = juce::jmin (S - labelW, 2);
    midiChannelBox.setBounds (box (channelLabel.getRight() + labelGap + 2, top5 + U, S - labelW - labelGap - 4, X - 1));

    const auto r = rh - U - X;
    const auto rowBottom = top5 + rh;
    // U, X and r add up to rh, so this counts up from the row's bottom: with rh 100, r is 52 and
    // the panel starts about 43 above it.
    const auto muteY = juce::jmin (rowBottom + 1, top5 + U + X + r - fractionOf (r, 0.82f));
    muteSoloPanel.stacked = false;
    muteSoloPanel.setBounds (box (rightX + R, muteY, S, rowBottom + 1 - muteY));
}
