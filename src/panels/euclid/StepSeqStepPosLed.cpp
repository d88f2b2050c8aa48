/*
 * Two timers with separate jobs drive the light: the slow check starts and stops the fast poll,
 * and the poll asks the track for a step change and passes a new step to showStep. That method
 * looks up the step's cell and turns it into the light's path. The cells come from the owner and
 * are guarded by a lock wherever they are set or read.
 */
#include "panels/euclid/StepSeqStepPosLed.h"

#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/StepColours.h"

StepSeqStepPosLed::StepSeqStepPosLed (Qsx2EuclidModeData& model, int track, juce::Colour colour)
    : trackIndex (juce::jlimit (0, 7, track)),
      backgroundColour (palette->getColour (LvQsx2_ColorPalette::panelBackground)),
      euclidModel (model)
{
    addAndMakeVisible (light);
    light.setInterceptsMouseClicks (false, false);
    light.setAlwaysOnTop (true);
    setColour (colour);
    startTimer (checkTimer, checkIntervalMs);
}

StepSeqStepPosLed::~StepSeqStepPosLed()
{
    stopTimer (pollTimer);
    stopTimer (checkTimer);
}

void StepSeqStepPosLed::setStepRects (const juce::Array<juce::Rectangle<int>>& rects)
{
    const juce::ScopedLock sl (rectLock);
    stepRects = rects;
}

void StepSeqStepPosLed::setColour (juce::Colour colour)
{
    ledColour = StepColours::brightened (colour, 0.7);
    light.setFill (ledColour);
}

void StepSeqStepPosLed::timerCallback (int timerId)
{
    if (timerId == checkTimer)
    {
        if (isShowing() && isEnabled())
        {
            if (! isTimerRunning (pollTimer))
                startTimer (pollTimer, pollIntervalMs);
        }
        else if (isTimerRunning (pollTimer))
        {
            stopTimer (pollTimer);
        }

        return;
    }

    // The poll can still tick until the next check stops it, so it tests for itself that the strip
    // is showing.
    if (timerId != pollTimer || ! isShowing())
        return;

    int step = 0;

    // Taking the change comes first and uses up the flag, even when the step turns out to be the
    // one already shown.
    if (euclidModel.tracks[trackIndex].takeCurrentStepChange (step) && step != lastShownStep)
        showStep (step);
}

void StepSeqStepPosLed::showStep (int step)
{
    lastShownStep = step;
    juce::Rectangle<int> r;

    {
        const juce::ScopedLock sl (rectLock);
        // A negative step lights the first cell, while lastShownStep keeps the number as it came.
        const auto index = juce::jmax (step, 0);

        if (index < stepRects.size())
            r = stepRects.getReference (index);
    }

    juce::Path path;

    // A step without a cell leaves the path empty, which puts the light out.
    if (! r.isEmpty())
        path.addRectangle (r.withHeight (getHeight()).toFloat());

    light.setPath (path);
    light.repaint();
}
