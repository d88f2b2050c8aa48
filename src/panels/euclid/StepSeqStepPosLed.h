#pragma once

#include "editor/LvQsx2_GuiBase.h"

class Qsx2EuclidModeData;

/** The strip above a step-mode page's multi-slider with one light under the
    step the edited track plays now.

    A 1000 ms check runs the 43 ms poll only while the strip is showing and
    enabled. The poll takes the track's step-changed flag by exchange and
    reads the step after it (no lock); the light moves, and repaints, only
    when the step differs from the one it shows.
*/
class StepSeqStepPosLed : public LvQsx2_GuiBase
{
public:
    StepSeqStepPosLed (Qsx2EuclidModeData& euclidModel, int trackIndex, juce::Colour colour);
    ~StepSeqStepPosLed() override;

    static constexpr int pollTimer = 0;
    static constexpr int checkTimer = 1;
    static constexpr int pollIntervalMs = 43;
    static constexpr int checkIntervalMs = 1000;

    /** The page's 32 step cells in this strip's x coordinates; the owner
        sets them before it sets the strip's bounds. */
    void setStepRects (const juce::Array<juce::Rectangle<int>>& rects);

    /** The light: the colour brightened by 0.7. */
    void setColour (juce::Colour colour);

    juce::Colour getLedColour() const noexcept           { return ledColour; }
    const juce::DrawablePath& getLight() const noexcept  { return light; }
    int getLastShownStep() const noexcept                { return lastShownStep; }

    void timerCallback (int timerId) override;

private:
    void showStep (int step);

    int lastShownStep = -1;
    int trackIndex = 0;
    juce::Array<juce::Rectangle<int>> stepRects;
    juce::Colour ledColour;
    juce::Colour backgroundColour;
    juce::CriticalSection rectLock;
    juce::DrawablePath light;
    Qsx2EuclidModeData& euclidModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSeqStepPosLed)
};
