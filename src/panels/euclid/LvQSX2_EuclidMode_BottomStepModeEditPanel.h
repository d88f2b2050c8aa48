#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "panels/euclid/LvQSX2_EuclidMode_StepModeEditPanel2.h"

#include <array>
#include <memory>

class Qsx2EuclidModeData;
class ScaleData;

/** Holds the step-mode editor of at most one track in a viewport, in the
    Euclidean main panel's bottom area. Each open request builds a new editor
    for another track, switches the page of the existing one, or, when the
    page already shown is asked for again, closes 30 ms later. Closing or
    disabling never deletes the editor, so reopening the same track reuses it. */
class LvQSX2_EuclidMode_BottomStepModeEditPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_BottomStepModeEditPanel (juce::ValueTree stateTree, Qsx2EuclidModeData& euclidModel,
                                               ScaleData& scaleData);
    ~LvQSX2_EuclidMode_BottomStepModeEditPanel() override;

    static constexpr int closeTimer = 0;

    /** `stepModeFlags`: the track unit's Pitch, Velo, Gate and T-Prob step-mode
        switches, used only when an editor is built. */
    void showTrackPage (std::array<juce::uint8, 4> stepModeFlags, int track, int page);

    LvQSX2_EuclidMode_StepModeEditPanel2* getEditor() const noexcept   { return editor.get(); }
    juce::Viewport& getViewport() noexcept                             { return viewport; }

    juce::Colour trackColour { 0xffffffff };

    void paint (juce::Graphics&) override;
    void resized() override;
    void enablementChanged() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

private:
    std::unique_ptr<LvQSX2_EuclidMode_StepModeEditPanel2> editor;
    juce::Rectangle<int> contentBounds;
    juce::Viewport viewport;
    Qsx2EuclidModeData& euclidModel;
    juce::ValueTree stateTree;
    juce::Colour backgroundColour;
    ScaleData& scaleData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_BottomStepModeEditPanel)
};
