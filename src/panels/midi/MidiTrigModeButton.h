#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** The MIDI trigger mode: "Mode1" above "Mode2" as two radio buttons over a
    hidden slider named "MidiTrigMode" that carries "miditrig_mode"; the lit
    button follows the parameter 100 ms after it changes.
*/
class MidiTrigModeButton : public LvQsx2_GuiBase
{
public:
    MidiTrigModeButton();
    ~MidiTrigModeButton() override;

    void attachParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterID);

    void paint (juce::Graphics&) override;
    void resized() override;

    int getCurrentMode() const noexcept           { return row.getSelectedIndex(); }
    LvSelectorRow& getRow() noexcept              { return row; }

private:
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiTrigModeButton)
};
