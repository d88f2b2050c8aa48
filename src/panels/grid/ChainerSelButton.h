#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** The chainer selector: eight buttons "Chner1".."Chner8" over "chnersel".

    A click that selects another chainer sets the parameter and has the
    chainer panel above show that chainer's unit 30 ms later. A change of the
    parameter from elsewhere (the host, a learned controller) lights its
    button 100 ms after the last change, and the panel then shows the unit.
    Message thread only. */
class ChainerSelButton : public LvQsx2_GuiBase
{
public:
    ChainerSelButton();
    ~ChainerSelButton() override;

    static constexpr int numButtons = 8;

    /** Binds the hidden slider, replacing an earlier binding, and lights the value's button. */
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Turns button c (clamped to 0..7) on as a click would; a lit button stays as it is. */
    void selectChainer (int chainer);

    int getSelectedIndex() const noexcept              { return row.getSelectedIndex(); }
    LvSelectorRow& getRow() noexcept                   { return row; }

    void resized() override;

    /** The lit colours follow the processor's track colours; nothing without an editor above. */
    void updateTrackColours() override;

private:
    void applyColour (int chainer, juce::Colour colour);
    void showSelectedUnit();

    LvSelectorRow row;
    int shownIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainerSelButton)
};
