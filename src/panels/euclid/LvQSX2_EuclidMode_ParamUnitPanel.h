#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableSlider.h"
#include "editor/widgets/RndButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "panels/euclid/Mslider2.h"
#include "panels/euclid/StepMode_ArrowButton.h"
#include "panels/euclid/StepSeqStepPosLed.h"

class Qsx2EuclidModeData;

/** The "Velo", "Gate" or "Prob" page of one track's step-mode editor: the
    page's 32-step multi-slider with the step lights above it and, in a
    column at its left, what acts on all steps at once (Step Mode, set-all,
    arrows with the step count, randomise / initialise with its range).

    The step count ("sr"), randomise range ("rr") and set-all value ("sa")
    live in the page's node of the state tree, written without undo; "sa"
    once per 100 ms pause in set-all changes. */
class LvQSX2_EuclidMode_ParamUnitPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_ParamUnitPanel (const juce::String& pageName, bool stepModeOn, juce::ValueTree stateTree,
                                      Qsx2EuclidModeData& trackRecords, int trackIndex);
    ~LvQSX2_EuclidMode_ParamUnitPanel() override;

    void setStepMode (bool on);
    void updateStepModeVisibility();
    void resolvePageNode (const juce::ValueTree& tree);
    void reloadFromState();
    void setTrackColour (juce::Colour c);

    /** Direction 0..3 goes to the multi-slider's shift with the step count
        truncated; 4 and above do nothing. */
    void shiftSteps (int direction);

    Mslider2& getMultiSlider() noexcept   { return multiSlider; }

    double getSetAllValue() const noexcept         { return setAllSlider.getValue(); }
    void setSetAllValue (double value)             { setAllSlider.setValue (value, juce::dontSendNotification); }
    double getStepCountValue() const noexcept      { return stepCountSlider.getValue(); }
    void setStepCountValue (double value)          { stepCountSlider.setValue (value, juce::dontSendNotification); }

    int getPageIndex() const noexcept          { return pageIndex; }
    float getDefaultValue() const noexcept     { return defaultValue; }
    const juce::ValueTree& getPageNode() const noexcept   { return pageNode; }

    juce::Label& getNameLabel() noexcept             { return nameLabel; }
    juce::Label& getSetAllLabel() noexcept           { return setAllLabel; }
    juce::Label& getRangeLabel() noexcept            { return rangeLabel; }
    juce::Label& getDefaultValueLabel() noexcept     { return defaultValueLabel; }
    juce::TextButton& getStepModeButton() noexcept   { return stepModeButton; }
    MappableSlider& getSetAllSlider() noexcept       { return setAllSlider; }
    MappableSlider& getStepCountSlider() noexcept    { return stepCountSlider; }
    MappableSlider& getRangeSlider() noexcept        { return rangeSlider; }
    RndButton& getRandomButton() noexcept            { return randomButton; }
    StepMode_ArrowButton& getArrows() noexcept       { return arrows; }
    StepSeqStepPosLed& getStepLights() noexcept      { return stepLights; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

private:
    static constexpr int saTimer = 0;

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> sliderLook;
    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> rcLook;

    int trackIndex;
    juce::String pageName;
    int pageIndex;
    float defaultValue;
    juce::Colour backgroundColour;
    juce::Colour trackColour;

    juce::ValueTree stateTree;
    juce::ValueTree pageNode;
    Qsx2EuclidModeData& trackRecords;

    StepSeqStepPosLed stepLights;
    Mslider2 multiSlider;
    StepMode_ArrowButton arrows;
    juce::Label nameLabel, setAllLabel, rangeLabel, defaultValueLabel;
    juce::TextButton stepModeButton;
    MappableSlider setAllSlider { "SetAll" }, rangeSlider { "RndRange" }, stepCountSlider { "ShiftRange" };
    RndButton randomButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ParamUnitPanel)
};
