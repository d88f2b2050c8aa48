#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** A button selector of the Euclidean panels: one selector row in a single
    line over an integer parameter (the octave, the scale panel's order and
    type). The buttons fill the selector, each cell int(width × cellFactor)
    wide and centred; the selector paints nothing itself.
*/
class ButtonSelector : public LvQsx2_GuiBase
{
public:
    ButtonSelector (LvSelectorRow::Setup setup, float cellFactor);
    ~ButtonSelector() override;

    /** Binds the hidden slider to the parameter and lights the button of its
        value (clamped); every button learns the ID for MIDI learn. */
    virtual void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** The index of the button last shown as selected. */
    int getShownIndex() const noexcept          { return row.getSelectedIndex(); }

    LvSelectorRow& getRow() noexcept            { return row; }
    juce::Button& getButton (int index) const   { return row.getButton (index); }
    juce::Slider& getValueSlider() noexcept     { return row.getValueSlider(); }

    void resized() override;
    void layoutChildren() override;

protected:
    LvSelectorRow row;

private:
    const float cellFactor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonSelector)
};
