#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** Chooses which probability a Euclidean track unit shows: "Trig" (the
    trigger probability, 0) or "Slur" (the slur probability, 1), over
    "euclid_trk" + N + "_prbsel".

    A selector row: the lit button follows the parameter 100 ms after it
    changes (host, MIDI learn, state load). Every change of the value, and
    every click on a button that stays lit, has the enclosing track unit run
    its probability rule again.
*/
class ProbSelButton : public LvQsx2_GuiBase
{
public:
    ProbSelButton();
    ~ProbSelButton() override;

    static constexpr int numButtons = 2;

    /** Binds the selector to the parameter; the buttons learn the same ID. */
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** The index last shown: 0 trigger, 1 slur. */
    int getCurrentIndex() const noexcept     { return row.getSelectedIndex(); }

    /** The selector's value: the parameter's plain value. */
    double getValue() const                  { return row.getValueSlider().getValue(); }

    LvSelectorRow& getRow() noexcept         { return row; }

    void resized() override;
    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

private:
    void reapplyUnitRule();

    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProbSelButton)
};
