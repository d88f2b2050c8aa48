#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableSlider.h"
#include "editor/widgets/RndButton.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "lookandfeel/LvCLAF_PitchRelativeButton2.h"
#include "lookandfeel/LvCLAF_PowerButton.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "panels/euclid/PitchMslider.h"
#include "panels/euclid/StepMode_ArrowButton.h"
#include "panels/euclid/StepSeqStepPosLed.h"

#include <juce_audio_processors/juce_audio_processors.h>

class Qsx2EuclidModeData;
class ScaleData;

/** The "Pitch" page of one track's step-mode editor: the pitch multi-slider
    with the step lights above it and, in a column at its left, Step Mode,
    Relative Mode (tracks 2..8, bound to the track's "_prelmode" parameter),
    the set-all sliders (absolute with note names, or relative), the arrows
    with the step count, and randomise / initialise with its range.

    "sr", "rr" and "sa" live in the track's pitch node, written without undo;
    "sa" once per 100 ms pause in set-all changes. */
class LvQSX2_EuclidMode_PitchUnitPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_PitchUnitPanel (const juce::String& pageName, bool stepModeOn, juce::ValueTree stateTree,
                                      Qsx2EuclidModeData& trackRecords, ScaleData& scaleData, int trackIndex);
    ~LvQSX2_EuclidMode_PitchUnitPanel() override;

    void setStepMode (bool on);
    void updateStepModeVisibility();
    void updateSetAllVisibility();

    /** Binds Relative Mode to "euclid_trk<track+1>_prelmode", replacing any earlier binding. */
    void attachRelativeModeParameter (juce::AudioProcessorValueTreeState& parameters, int track);

    void resolvePageNode (const juce::ValueTree& tree);
    void reloadFromState();
    void setTrackColour (juce::Colour c);

    /** Direction 0..3 goes to the multi-slider's shift with the step count
        truncated; 4 and above do nothing. */
    void shiftSteps (int direction);

    /** Repaints the multi-slider's 32 step cells, as when note names change. */
    void repaintStepCells();

    PitchMslider& getMultiSlider() noexcept   { return multiSlider; }

    double getStepCountValue() const noexcept      { return stepCountSlider.getValue(); }
    void setStepCountValue (double value)          { stepCountSlider.setValue (value, juce::dontSendNotification); }

    /** The set-all values the pitch multi-slider's initialise takes: the
        relative one while Relative Mode is on. */
    double getSetAllValue() const noexcept                 { return setAllSlider.getValue(); }
    void setSetAllValue (double value)                     { setAllSlider.setValue (value, juce::dontSendNotification); }
    double getRelativeSetAllValue() const noexcept         { return relativeSetAllSlider.getValue(); }
    void setRelativeSetAllValue (double value)             { relativeSetAllSlider.setValue (value, juce::dontSendNotification); }
    bool isRelativeMode() const noexcept                   { return relativeButton.getToggleState(); }
    void setRelativeMode (bool relative);

    const juce::ValueTree& getPageNode() const noexcept   { return pageNode; }

    juce::Label& getNameLabel() noexcept               { return nameLabel; }
    juce::Label& getSetAllLabel() noexcept             { return setAllLabel; }
    juce::Label& getRangeLabel() noexcept              { return rangeLabel; }
    juce::TextButton& getStepModeButton() noexcept     { return stepModeButton; }
    juce::TextButton& getRelativeButton() noexcept     { return relativeButton; }
    MappableSlider& getSetAllSlider() noexcept         { return setAllSlider; }
    MappableSlider& getRelativeSetAllSlider() noexcept { return relativeSetAllSlider; }
    MappableSlider& getStepCountSlider() noexcept      { return stepCountSlider; }
    MappableSlider& getRangeSlider() noexcept          { return rangeSlider; }
    RndButton& getRandomButton() noexcept              { return randomButton; }
    StepMode_ArrowButton& getArrows() noexcept         { return arrows; }
    StepSeqStepPosLed& getStepLights() noexcept        { return stepLights; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void timerCallback (int timerId) override;

private:
    static constexpr int saTimer = 0;
    static constexpr int pageIndex = 0;

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> sliderLook;
    juce::SharedResourcePointer<LvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> rcLook;
    juce::SharedResourcePointer<LvCLAF_PitchRelativeButton2> relativeLook;
    juce::SharedResourcePointer<NoteNameTable> noteNames;

    int trackIndex;
    juce::String pageName;
    juce::Colour backgroundColour;
    juce::Colour trackColour;

    juce::ValueTree stateTree;
    juce::ValueTree pageNode;
    Qsx2EuclidModeData& trackRecords;

    StepSeqStepPosLed stepLights;
    PitchMslider multiSlider;
    StepMode_ArrowButton arrows;
    juce::Label nameLabel, setAllLabel, rangeLabel;
    juce::TextButton stepModeButton, relativeButton;
    MappableSlider setAllSlider { "SetAll" }, relativeSetAllSlider { "SetAll" }, stepCountSlider { "ShiftRange" },
                   rangeSlider { "RndRange" };
    RndButton randomButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> relativeAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_PitchUnitPanel)
};
