#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

class SnapButtonBase;

/** A chainer's current snapshot: eight snapshot buttons "A".."H" over
    "chner<N>_snap". 80 ms after each change of the parameter the row lights
    the stored snapshot and has its chainer unit reload it (through the
    chainer panel above), whether or not the lit button changed.

    The buttons are chainer snapshot buttons: dragged onto another chainer
    snapshot button they copy the snapshot after a question, carrying this
    row's chainer index as their own. */
class ChainerSnapButton : public LvQsx2_GuiBase
{
public:
    ChainerSnapButton();
    ~ChainerSnapButton() override;

    static constexpr int numButtons = 8;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Chainer 0..7: also the index every button's drag carries and its drop copies into. */
    void setChainerIndex (int index);
    int getChainerIndex() const noexcept               { return chainerIndex; }

    int getSelectedIndex() const noexcept              { return row.getSelectedIndex(); }
    LvSelectorRow& getRow() noexcept                   { return row; }
    SnapButtonBase& getSnapButton (int slot);

    void paint (juce::Graphics&) override;
    void resized() override;
    void updateTrackColours() override;

private:
    void reloadUnit();

    int chainerIndex = 0;
    juce::Colour backgroundColour;
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainerSnapButton)
};
