#pragma once

#include "editor/LvPlaceholderPanel.h"
#include "panels/euclid/Mslider2.h"

/* Stand-ins for the step-mode editor's page units, which are still to be
   built: they hold the operations the step widgets reach by walking up their
   parents (the arrows' shift, the initialise's set-all value) and log each
   call. The step-mode editor's issue replaces them, keeping names and calls. */

/** The "Velo", "Gate" or "Prob" page of one track: its multi-slider, the
    step count its arrows and randomiser act on and its set-all value. */
class LvQSX2_EuclidMode_ParamUnitPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_EuclidMode_ParamUnitPanel (const juce::String& pageName, int trackIndex);
    ~LvQSX2_EuclidMode_ParamUnitPanel() override;

    /** Direction 0..3 goes to the multi-slider's shift with the step count
        truncated; 4 and above do nothing. */
    void shiftSteps (int direction);

    Mslider2& getMultiSlider() noexcept   { return multiSlider; }

    double getSetAllValue() const noexcept         { return setAllValue; }
    void setSetAllValue (double value) noexcept    { setAllValue = value; }
    double getStepCountValue() const noexcept      { return stepCountValue; }
    void setStepCountValue (double value) noexcept { stepCountValue = value; }

    void resized() override;

private:
    Mslider2 multiSlider;
    double setAllValue;
    double stepCountValue = 32.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ParamUnitPanel)
};

/** The "Pitch" page of one track: only its shift, logged as
    "shiftSteps <direction> <count>". */
class LvQSX2_EuclidMode_PitchUnitPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_EuclidMode_PitchUnitPanel (int trackIndex);
    ~LvQSX2_EuclidMode_PitchUnitPanel() override;

    void shiftSteps (int direction);

    double getStepCountValue() const noexcept      { return stepCountValue; }
    void setStepCountValue (double value) noexcept { stepCountValue = value; }

    /** The set-all values the pitch multi-slider's initialise takes: the
        relative one while Relative Mode is on. */
    double getSetAllValue() const noexcept                 { return setAllValue; }
    void setSetAllValue (double value) noexcept            { setAllValue = value; }
    double getRelativeSetAllValue() const noexcept         { return relativeSetAllValue; }
    void setRelativeSetAllValue (double value) noexcept    { relativeSetAllValue = value; }
    bool isRelativeMode() const noexcept                   { return relativeMode; }
    void setRelativeMode (bool relative) noexcept          { relativeMode = relative; }

private:
    double stepCountValue = 8.0;
    double setAllValue = 60.0;
    double relativeSetAllValue = 0.0;
    bool relativeMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_PitchUnitPanel)
};
