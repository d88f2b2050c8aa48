#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** The scale type: "Type1" above "Type2" over "scale_type", on a dark
    ground. Whoever moves the value (a click, the host, a state load), its
    hidden slider lets the scale type panel around it show the type's unit
    at once; the lit button follows 100 ms after a change from elsewhere.

    A click passes the value on asynchronously, so the panel switches after
    the click has finished, never inside it.
*/
class AutoManualButton : public LvQsx2_GuiBase
{
public:
    AutoManualButton();
    ~AutoManualButton() override;

    /** Binds the hidden slider, lights the button of the value (clamped to
        0..1) and has every later value change switch the type panel around. */
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** The index of the button last shown as selected: 0 "Type1", 1 "Type2". */
    int getCurrentIndex() const noexcept         { return row.getSelectedIndex(); }

    LvSelectorRow& getRow() noexcept             { return row; }
    juce::Button& getButton (int index) const    { return row.getButton (index); }
    juce::Slider& getValueSlider() noexcept      { return row.getValueSlider(); }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoManualButton)
};
