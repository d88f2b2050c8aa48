#pragma once

#include "panels/euclid/ButtonSelector.h"

/** The two-way selectors of the scale panel's top row: two joined buttons
    over a 0/1 parameter. */

/** The order of transpose and scale, over "scale_procorder": "TP > Scale"
    keeps the output in the scale, "Scale > TP" lets it leave the scale. */
class TpScaleOrderButton : public ButtonSelector
{
public:
    TpScaleOrderButton();
    ~TpScaleOrderButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TpScaleOrderButton)
};

/** "Type1" / "Type2" over "scale_type", kept by the scale panel without a
    size: its only work is to have the scale panel redraw the note names
    elsewhere 200 ms after the scale type changed, whoever changed it. */
class ScaleTypeButton : public ButtonSelector
{
public:
    ScaleTypeButton();
    ~ScaleTypeButton() override;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleTypeButton)
};
