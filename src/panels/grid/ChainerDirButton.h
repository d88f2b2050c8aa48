#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** A chainer's playing direction: six radio buttons ">", "<", "><1", "><2",
    "?", "??" over "chner<N>_dir", following the parameter 100 ms after a
    change from elsewhere. The direction belongs to the chainer's current
    snapshot, so the chainer unit selects the stored one when it reloads. */
class ChainerDirButton : public LvQsx2_GuiBase
{
public:
    ChainerDirButton();
    ~ChainerDirButton() override;

    static constexpr int numButtons = 6;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Lights direction d (clamped to 0..5) as a click would: the parameter follows. */
    void selectDirection (int direction);

    void setChainerIndex (int index) noexcept          { chainerIndex = juce::jlimit (0, 7, index); }
    int getChainerIndex() const noexcept               { return chainerIndex; }
    int getSelectedIndex() const noexcept              { return row.getSelectedIndex(); }
    LvSelectorRow& getRow() noexcept                   { return row; }

    void resized() override;
    void updateTrackColours() override;

private:
    int chainerIndex = 0;
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChainerDirButton)
};
