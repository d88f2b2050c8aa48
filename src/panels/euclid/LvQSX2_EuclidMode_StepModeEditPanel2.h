#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_CloseButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "panels/euclid/LvQSX2_EuclidMode_ParamUnitPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_PitchUnitPanel.h"
#include "panels/euclid/ParamButton.h"
#include "panels/euclid/StepStatePanel.h"

#include <array>
#include <memory>

class Qsx2EuclidModeData;
class ScaleData;

/** The step-mode editor of one Euclidean track: title, "Close", the page
    buttons, and a tab container (its tab bar hidden) with the "Pitch",
    "Velo", "Gate", "Prob" pages and the empty page 4, with the step state
    strip under the pages. The editor owns its pages; the tabs only show them. */
class LvQSX2_EuclidMode_StepModeEditPanel2 : public LvQsx2_GuiBase
{
public:
    /** `stepModeFlags`: the step-mode switches of Pitch, Velo, Gate and Prob, one byte each. */
    LvQSX2_EuclidMode_StepModeEditPanel2 (std::array<juce::uint8, 4> stepModeFlags, juce::ValueTree stateTree,
                                          Qsx2EuclidModeData& euclidModel, ScaleData& scaleData, int trackIndex);
    ~LvQSX2_EuclidMode_StepModeEditPanel2() override;

    static constexpr int emptyPage = 4;

    /** Lights the page button and shows tab `page` (4: the empty page). */
    void setPage (int page);
    int getCurrentPage() const   { return pageTabs.getCurrentTabIndex(); }

    void applyTrackColour (juce::Colour c);

    /** Each page reloads from its node and resets its set-all sliders. */
    void reloadFromState();

    int getTrackIndex() const noexcept   { return trackIndex; }

    LvQSX2_EuclidMode_PitchUnitPanel& getPitchUnit() noexcept          { return pitchUnit; }
    /** Page 1..3. */
    LvQSX2_EuclidMode_ParamUnitPanel& getParamUnit (int page) noexcept { return *paramUnits[(size_t) page - 1]; }
    ParamButton& getPageButtons() noexcept                             { return pageButtons; }
    juce::TabbedComponent& getPageTabs() noexcept                      { return pageTabs; }
    juce::TextButton& getCloseButton() noexcept                        { return closeButton; }
    juce::Label& getTitleLabel() noexcept                              { return titleLabel; }
    StepStatePanel& getStepStatePanel() noexcept                       { return stepStatePanel; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;

private:
    juce::SharedResourcePointer<LvCLAF_CloseButton> closeLook;
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;

    int trackIndex;
    juce::Colour backgroundColour;
    juce::TabbedComponent pageTabs { juce::TabbedButtonBar::TabsAtLeft };
    ParamButton pageButtons;
    juce::TextButton closeButton;
    juce::Label titleLabel;
    LvQSX2_EuclidMode_PitchUnitPanel pitchUnit;
    std::array<std::unique_ptr<LvQSX2_EuclidMode_ParamUnitPanel>, 3> paramUnits;
    StepStatePanel stepStatePanel;
    Qsx2EuclidModeData& euclidModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_StepModeEditPanel2)
};
