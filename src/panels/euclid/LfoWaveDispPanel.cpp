/*
 * Draws one LFO cycle as a stroked path over the frame that its base class lays out. Each redraw
 * asks the owner for the current settings, reads the shared wave tables at 128 phases, shapes each
 * value and maps it into drawingArea, so layout has to come first. Setting changes reach the
 * picture through redrawCurve, while the timer just rechecks visibility.
 */
#include "panels/euclid/LfoWaveDispPanel.h"

#include <cmath>

namespace
{
    const juce::Colour curveColour { 0xff808080 };
}

LfoWaveDispPanel::LfoWaveDispPanel (LfoWaveDispOwner* o)
    : WaveDispPanelBase (0.5f), owner (o)
{
    // Dividing by tanh(1.5) keeps full scale at full scale: 1 maps to 1, and 0.5 to about 0.70.
    saturation.initialise ([] (float x) { return std::tanh (1.5f * x) / std::tanh (1.5f); }, -1.0f, 1.0f, 128);

    // Filled with the frame's own colour: only the stroke stands out.
    curve.setFill (backgroundColour);
    curve.setStrokeFill (curveColour);
    curve.setStrokeThickness (curveThickness);
    curve.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (curve);

    startTimer (visibilityCheckTimer, visibilityCheckMs);
}

LfoWaveDispPanel::~LfoWaveDispPanel()
{
    stopTimer (visibilityCheckTimer);
}

void LfoWaveDispPanel::resized()
{
    layoutFrame();

    if (curve.getStrokeType().getStrokeThickness() != curveThickness)
        curve.setStrokeThickness (curveThickness);

    redrawCurve();
}

void LfoWaveDispPanel::redrawCurve()
{
    if (owner == nullptr || drawingArea.getWidth() <= 0.0f)
        return;

    const auto s = owner->getLfoWaveSettings();
    const auto offset = (s.offset - 0.5f) * 2.0f;
    // Bipolar output is centred: with offset at 0.5, level 0.5 shifts by 0.25, so a 0..1 wave
    // spans 0.25..0.75 instead of 0..0.5.
    const auto shift = s.bipolar ? (1.0f - s.level) * 0.5f : 0.0f;

    juce::Path path;

    for (int i = 0; i < numCurvePoints; ++i)
    {
        // The step is about 1/127, so the last point lies at 0.999998 and, with phase 0, does not
        // wrap to the start.
        const auto t = juce::jmin ((float) i * 0.007874f, 1.0f);
        auto v = tables->lookup (s.waveform, std::fmod (s.phase + t, 1.0f));

        if (s.invert)
            v = 1.0f - v;

        if (s.square)
            v = v * v;

        if (s.saturate)
            v = saturation (v);

        const auto j = (v + offset) * s.level + shift;
        const juce::Point<float> point { drawingArea.getX() + drawingArea.getWidth() * t,
                                         drawingArea.getY() + drawingArea.getHeight() * (1.0f - juce::jlimit (0.0f, 1.0f, j)) };

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    curve.setStrokeFill (curveColour);
    curve.setPath (path);
}

void LfoWaveDispPanel::updateShowingState()
{
    showing = computeShowing();
    curve.setVisible (showing);

    if (showing)
        redrawCurve();
}

void LfoWaveDispPanel::timerCallback (int timerID)
{
    if (timerID == visibilityCheckTimer)
        curve.setVisible (computeShowing());
}
