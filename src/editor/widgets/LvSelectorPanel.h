#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** A panel that is nothing but one selector row in a single line, wearing
    a track's colour on its lit button: the base of the direction and clock
    type selectors.

    It fills itself with the panel background, lays the row out in a column
    or a row with the given cell factor, and binds it with attachParameter.
    setTrackIndex shows the track's default colour; updateTrackColours the
    user's colour through the editor (the default without one). A subclass
    that shows the colour elsewhere too overrides applyTrackColour.
*/
class LvSelectorPanel : public LvQsx2_GuiBase
{
public:
    LvSelectorPanel (LvSelectorRow::Setup setup, bool vertical, float cellFactor);
    ~LvSelectorPanel() override;

    /** Binds the row to the parameter; its buttons learn the same ID. */
    void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Track 0..7 (clamped): shows its default colour until the next updateTrackColours. */
    void setTrackIndex (int track);
    int getTrackIndex() const noexcept      { return trackIndex; }

    int getSelectedIndex() const noexcept   { return row.getSelectedIndex(); }
    LvSelectorRow& getRow() noexcept        { return row; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void updateTrackColours() override;

protected:
    /** Gives the lit buttons the colour. */
    virtual void applyTrackColour (juce::Colour colour);

private:
    const bool vertical;
    const float cellFactor;
    int trackIndex = 0;
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvSelectorPanel)
};
