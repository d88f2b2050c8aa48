/*
 * Forwards step shifts on a parameter page to the multi-slider that fills it, and on the pitch
 * page just logs them with the step count.
 */
#include "panels/euclid/LvQSX2_EuclidMode_StepUnitStandIns.h"

// The multi-slider is declared before setAllValue, so it already exists when its default is read
// here.
LvQSX2_EuclidMode_ParamUnitPanel::LvQSX2_EuclidMode_ParamUnitPanel (const juce::String& pageName, int trackIndex)
    : LvPlaceholderPanel ("LvQSX2_EuclidMode_ParamUnitPanel"),
      multiSlider (pageName, trackIndex),
      setAllValue (multiSlider.getDefaultValue())
{
    addAndMakeVisible (multiSlider);
}

LvQSX2_EuclidMode_ParamUnitPanel::~LvQSX2_EuclidMode_ParamUnitPanel() = default;

void LvQSX2_EuclidMode_ParamUnitPanel::shiftSteps (int direction)
{
    record ("shiftSteps " + juce::String (direction));

    // The call is logged before this check, so an ignored direction, negative ones included, still
    // leaves a record.
    if (direction >= 0 && direction <= 3)
        multiSlider.shiftSteps (direction, (int) stepCountValue);
}

void LvQSX2_EuclidMode_ParamUnitPanel::resized()
{
    multiSlider.setBounds (getLocalBounds());
}

//==============================================================================
LvQSX2_EuclidMode_PitchUnitPanel::LvQSX2_EuclidMode_PitchUnitPanel (int)
    : LvPlaceholderPanel ("LvQSX2_EuclidMode_PitchUnitPanel")
{
}

LvQSX2_EuclidMode_PitchUnitPanel::~LvQSX2_EuclidMode_PitchUnitPanel() = default;

void LvQSX2_EuclidMode_PitchUnitPanel::shiftSteps (int direction)
{
    // With the initial count of 8.0, direction 1 is logged as "shiftSteps 1 8".
    record ("shiftSteps " + juce::String (direction) + " " + juce::String ((int) stepCountValue));
}
