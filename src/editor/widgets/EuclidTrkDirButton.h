#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** The play direction of a Euclidean track: a column of four radio buttons
    ">", "<", "?", "??" (forward, backward, random, random without repeating a
    position) over "euclid_trk" + N + "_dir". The lit button and the faint
    wash behind the column show the track's colour.
*/
class EuclidTrkDirButton : public LvQsx2_GuiBase
{
public:
    EuclidTrkDirButton();
    ~EuclidTrkDirButton() override;

    static constexpr int numButtons = 4;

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
    void applyTrackColour (juce::Colour colour);

    const bool vertical = true;
    int trackIndex = 0;
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EuclidTrkDirButton)
};
