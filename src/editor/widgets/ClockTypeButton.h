#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** The clock type: three radio buttons "-", "T", "D" (normal, triplet,
    dotted notes) in a row or a column, over "euclid_clocktype" or a track's
    "euclid_trk" + N + "_syncspdclktype". The lit button shows the track's colour.
*/
class ClockTypeButton : public LvQsx2_GuiBase
{
public:
    explicit ClockTypeButton (bool vertical);
    ~ClockTypeButton() override;

    static constexpr int numButtons = 3;

    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Shows track 0..7's default colour until the next updateTrackColours. */
    void setTrackIndex (int track);
    int getTrackIndex() const noexcept      { return trackIndex; }

    int getSelectedIndex() const noexcept   { return row.getSelectedIndex(); }
    LvSelectorRow& getRow() noexcept        { return row; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void updateTrackColours() override;

private:
    const bool vertical;
    int trackIndex = 0;
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton)
};
