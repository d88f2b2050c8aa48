#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "model/EuclidTrackRecord.h"

class Qsx2EuclidModeData;

/** The strip under the step-mode editor's pages that shows the edited
    track's Euclidean pattern: a large dot under each pulse, a small one under
    each rest, centred under the pitch page's step cells; steps beyond the
    track's count show nothing.

    Every 65 ms, while showing, it copies the pattern the engine published
    (under the model's lock, for the copy only) and rebuilds the dots only
    when the pattern changed; a new layout rebuilds them too.
*/
class StepStatePanel : public LvQsx2_GuiBase
{
public:
    StepStatePanel (Qsx2EuclidModeData& euclidModel, int trackIndex);
    ~StepStatePanel() override;

    static constexpr int pollTimer = 0;
    static constexpr int pollIntervalMs = 65;

    /** The 32 pitch step cells in this panel's x coordinates; the owner sets
        them before it sets the panel's bounds. */
    void setStepRects (const juce::Array<juce::Rectangle<int>>& rects);

    /** The dots' fill: the colour with alpha 0x80. */
    void setDotColour (juce::Colour colour);

    const juce::DrawablePath& getDots() const noexcept   { return dots; }
    const EuclidStepList& getPattern() const noexcept    { return pattern; }

    void resized() override;
    void paint (juce::Graphics&) override;
    void timerCallback (int timerId) override;

private:
    void rebuildDots();

    int trackIndex = 0;
    juce::Array<juce::Rectangle<int>> stepRects;
    juce::Path dotPath;
    EuclidStepList pattern;
    juce::DrawablePath dots;
    juce::Colour backgroundColour;
    juce::CriticalSection rectLock;
    Qsx2EuclidModeData& euclidModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepStatePanel)
};
