#pragma once

#include "panels/euclid/Mslider2.h"
#include "panels/euclid/StepUnitPanel.h"

/** The "Velo", "Gate" or "Prob" page of one track's step-mode editor: the
    page's 32-step multi-slider with the step lights above it and, in a
    column at its left, what acts on all steps at once (Step Mode, set-all,
    arrows with the step count, randomise / initialise with its range). */
class LvQSX2_EuclidMode_ParamUnitPanel : public StepUnitPanel<Mslider2>
{
public:
    LvQSX2_EuclidMode_ParamUnitPanel (const juce::String& pageName, bool stepModeOn, juce::ValueTree stateTree,
                                      Qsx2EuclidModeData& trackRecords, int trackIndex);

    void updateStepModeVisibility() override;
    void reloadFromState();
    void setTrackColour (juce::Colour c);

    float getDefaultValue() const noexcept             { return defaultValue; }
    juce::Label& getDefaultValueLabel() noexcept       { return defaultValueLabel; }

    void resized() override;

private:
    float defaultValue;
    juce::Label defaultValueLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ParamUnitPanel)
};
