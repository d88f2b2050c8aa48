/*
 * The dots are one path, rebuilt from two inputs: the step cells set by the owner and the last
 * pattern copied from the model. A resize rebuilds it for a new layout, and the timer rebuilds it
 * when the copied pattern differs from the kept one. Both go through rebuildDots, which reads the
 * cells under the lock.
 */
#include "panels/euclid/StepStatePanel.h"

#include "model/Qsx2EuclidModeData.h"

StepStatePanel::StepStatePanel (Qsx2EuclidModeData& model, int track)
    : trackIndex (juce::jlimit (0, 7, track)),
      backgroundColour (palette->getColour (LvQsx2_ColorPalette::panelBackground)),
      euclidModel (model)
{
    dotPath.setUsingNonZeroWinding (true);
    addAndMakeVisible (dots);
    dots.setInterceptsMouseClicks (false, false);
    setDotColour (palette->getTrackColour (trackIndex));
    startTimer (pollTimer, pollIntervalMs);
}

StepStatePanel::~StepStatePanel()
{
    stopTimer (pollTimer);
}

void StepStatePanel::setStepRects (const juce::Array<juce::Rectangle<int>>& rects)
{
    const juce::ScopedLock sl (rectLock);
    stepRects = rects;
}

void StepStatePanel::setDotColour (juce::Colour colour)
{
    dots.setFill (colour.withAlpha ((juce::uint8) 0x80));
}

void StepStatePanel::resized()
{
    rebuildDots();
}

void StepStatePanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void StepStatePanel::rebuildDots()
{
    const auto h = (float) getHeight();
    dotPath.clear();

    {
        const juce::ScopedLock sl (rectLock);

        // Without exactly one cell per step there is nothing to line up with, so the drawing shown
        // so far stays.
        if (stepRects.size() != EuclidTrackRecord::numSteps)
            return;

        for (int i = 0; i < pattern.size(); ++i)
        {
            const auto& r = stepRects.getReference (i);
            // Both dot sizes share this centre. With h = 20 and a cell at x 100 of width 10, cx is
            // 105: a pulse fills x 95 to 115, and a rest is 6 wide from x 102 and y 7.
            const auto cx = (float) r.getX() + 0.5f * (float) r.getWidth();

            if (pattern[i] != 0)
                dotPath.addEllipse (cx - h / 2.0f, 0.0f, h, h);
            else
                dotPath.addEllipse (cx - 0.15f * h, 0.35f * h, 0.3f * h, 0.3f * h);
        }
    }

    dots.setPath (dotPath);
    dots.repaint();
}

void StepStatePanel::timerCallback (int timerId)
{
    if (timerId != pollTimer || ! isShowing())
        return;

    // The model hands out the patterns of all tracks together, so they go into a local copy and
    // only this track's is compared.
    std::array<EuclidStepList, Qsx2EuclidModeData::numTracks> patterns;
    euclidModel.copyStepPositions (patterns);
    const auto& latest = patterns[(size_t) trackIndex];

    if (latest != pattern)
    {
        // The new pattern must be stored first, because rebuildDots draws from the member.
        pattern = latest;
        rebuildDots();
    }
}
