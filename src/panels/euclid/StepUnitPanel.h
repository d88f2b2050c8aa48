#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableSlider.h"
#include "editor/widgets/RndButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/StepMode_ArrowButton.h"
#include "panels/euclid/StepSeqStepPosLed.h"
#include "panels/euclid/StepUnitControls.h"

class Qsx2EuclidModeData;

/** What every page of a track's step-mode editor has: its multi-slider
    (MultiSlider) with the step lights above it, and the column at its left
    with Step Mode, set-all, the arrows with the step count, and randomise /
    initialise with its range.

    The step count ("sr"), randomise range ("rr") and set-all value ("sa")
    live in the page's node of the state tree, written without undo; "sa"
    once per pause of `saTimer` in set-all changes. The pages build and lay
    out their controls themselves: their orders differ. */
template <typename MultiSlider>
class StepUnitPanel : public LvQsx2_GuiBase
{
public:
    ~StepUnitPanel() override
    {
        stopTimer (saTimer);

        for (auto* c : getChildren())
            c->setLookAndFeel (nullptr);
    }

    /** Shows which controls the page's step mode leaves visible. */
    virtual void updateStepModeVisibility() = 0;

    void setStepMode (bool on)
    {
        stepModeButton.setToggleState (on, juce::dontSendNotification);
        updateStepModeVisibility();
    }

    /** Takes the page's node under the tree when there is one; keeps the old one otherwise. */
    void resolvePageNode (const juce::ValueTree& tree)
    {
        if (auto node = StepUnitControls::findPageNode (tree, trackIndex, pageIndex); node.isValid())
            pageNode = node;
    }

    /** Direction 0..3 goes to the multi-slider's shift with the step count
        truncated; 4 and above do nothing. */
    void shiftSteps (int direction)
    {
        if (direction >= 0 && direction <= 3)
            multiSlider.shiftSteps (direction, (int) stepCountSlider.getValue());
    }

    MultiSlider& getMultiSlider() noexcept   { return multiSlider; }

    double getSetAllValue() const noexcept         { return setAllSlider.getValue(); }
    void setSetAllValue (double value)             { setAllSlider.setValue (value, juce::dontSendNotification); }
    double getStepCountValue() const noexcept      { return stepCountSlider.getValue(); }
    void setStepCountValue (double value)          { stepCountSlider.setValue (value, juce::dontSendNotification); }

    int getPageIndex() const noexcept                     { return pageIndex; }
    const juce::ValueTree& getPageNode() const noexcept   { return pageNode; }

    juce::Label& getNameLabel() noexcept             { return nameLabel; }
    juce::Label& getSetAllLabel() noexcept           { return setAllLabel; }
    juce::Label& getRangeLabel() noexcept            { return rangeLabel; }
    juce::TextButton& getStepModeButton() noexcept   { return stepModeButton; }
    MappableSlider& getSetAllSlider() noexcept       { return setAllSlider; }
    MappableSlider& getStepCountSlider() noexcept    { return stepCountSlider; }
    MappableSlider& getRangeSlider() noexcept        { return rangeSlider; }
    RndButton& getRandomButton() noexcept            { return randomButton; }
    StepMode_ArrowButton& getArrows() noexcept       { return arrows; }
    StepSeqStepPosLed& getStepLights() noexcept      { return stepLights; }

    void paint (juce::Graphics& g) override   { g.fillAll (backgroundColour); }

    /** 2000: the state was replaced, so the page re-finds its node. */
    void handleCommandMessage (int commandId) override
    {
        if (commandId != 2000)
            return;

        resolvePageNode (stateTree);
        multiSlider.setStepTree (pageNode);
    }

    void timerCallback (int timerId) override
    {
        if (timerId != saTimer)
            return;

        stopTimer (saTimer);

        if (pageNode.isValid())
            pageNode.setProperty (StateTreeNames::get().pageSetAll, setAllSlider.getValue(), nullptr);
    }

protected:
    static constexpr int saTimer = 0;

    /** sliderArgs make the multi-slider; the arrows are the pitch page's when pitchArrows. */
    template <typename... SliderArgs>
    StepUnitPanel (const juce::String& name, int page, juce::ValueTree tree, Qsx2EuclidModeData& records, int track,
                   bool pitchArrows, SliderArgs&&... sliderArgs)
        : trackIndex (juce::jlimit (0, 7, track)),
          pageName (name),
          pageIndex (page),
          backgroundColour (palette->getColour (12)),
          trackColour (palette->getTrackColour (trackIndex)),
          stateTree (tree),
          trackRecords (records),
          stepLights (records, trackIndex, palette->getTrackColour (trackIndex)),
          multiSlider (std::forward<SliderArgs> (sliderArgs)...),
          arrows (trackIndex, pitchArrows)
    {
        setComponentID ("tk" + juce::String (trackIndex + 1) + "_" + StateTreeNames::pageCodes[pageIndex] + "smepanel");
    }

    /** The step lights, the page node, the multi-slider on it, and the arrows. */
    void addStepArea()
    {
        addAndMakeVisible (stepLights);
        resolvePageNode (stateTree);
        addAndMakeVisible (multiSlider);

        if (pageNode.isValid())
            multiSlider.setStepTree (pageNode);

        addAndMakeVisible (arrows);
    }

    /** A Step Mode click shows or hides the page's controls and tells the track unit. */
    void wireStepModeButton (bool on)
    {
        stepModeButton.setToggleState (on, juce::dontSendNotification);
        stepModeButton.onClick = [this]
        {
            updateStepModeVisibility();
            StepUnitControls::handStepModeToTrackUnit (*this, trackIndex, pageIndex, stepModeButton.getToggleState());
        };
    }

    /** Left click randomises, right click initialises, over the step count and range. */
    void wireRandomButton()
    {
        randomButton.onClick = [this]
        {
            multiSlider.randomiseSteps (randomButton.wasRightClicked() ? 1 : 0, (int) stepCountSlider.getValue(),
                                        rangeSlider.getValue());
        };
    }

    /** With a page node: the stored set-all value (or fallback) shows, and a
        change sets every step and stores the value after a pause. */
    void bindSetAll (double fallback)
    {
        if (! pageNode.isValid())
            return;

        setAllSlider.setValue (StepUnitControls::readOr (pageNode, StateTreeNames::get().pageSetAll, fallback),
                               juce::dontSendNotification);
        setAllSlider.onValueChange = [this]
        {
            multiSlider.setAllSteps (setAllSlider.getValue());
            startTimer (saTimer, 100);
        };
    }

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> sliderLook;
    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> rcLook;

    int trackIndex;
    juce::String pageName;
    int pageIndex;
    juce::Colour backgroundColour;
    juce::Colour trackColour;

    juce::ValueTree stateTree;
    juce::ValueTree pageNode;
    Qsx2EuclidModeData& trackRecords;

    StepSeqStepPosLed stepLights;
    MultiSlider multiSlider;
    StepMode_ArrowButton arrows;
    juce::Label nameLabel, setAllLabel, rangeLabel;
    juce::TextButton stepModeButton;
    MappableSlider setAllSlider { "SetAll" }, stepCountSlider { "ShiftRange" }, rangeSlider { "RndRange" };
    RndButton randomButton;
};
