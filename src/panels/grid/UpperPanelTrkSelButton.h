#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** The upper panel's track selector: eight joined buttons "Trk1" to "Trk8"
    over "trksel", the track whose step sliders the upper panel shows.

    A click on a new track sets "trksel" and focuses that track in the rows;
    a change from elsewhere (automation, a learned controller) lights its
    button 100 ms after the last one and focuses the track then. Each button
    carries its own track's colour until the first recolour; from then on the
    lit button shows the colour of the track it stands for. Message thread only.
*/
class UpperPanelTrkSelButton : public LvQsx2_GuiBase
{
public:
    UpperPanelTrkSelButton();
    ~UpperPanelTrkSelButton() override;

    static constexpr int numButtons = 8;

    /** Binds the buttons to "trksel" and lights its track, without notification. */
    void attach (juce::AudioProcessorValueTreeState& state);

    /** Lights button index (clamped); with notification it acts as a click.
        Lighting the lit button does nothing, so a value that changed within
        the follow period still lights its own button when the period ends. */
    void select (int index, juce::NotificationType notification);

    int getSelectedIndex() const noexcept             { return row.getSelectedIndex(); }
    juce::Button& getButton (int index) const         { return row.getButton (index); }
    LvSelectorRow& getRow() noexcept                  { return row; }

    void resized() override;
    void updateTrackColours() override;
    void sliderValueChanged (juce::Slider*) override;

private:
    void focusTrack (int track);

    LvSelectorRow row;

    /** The index the last click or follow showed: a follow that lands on it focuses nothing. */
    int shownIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpperPanelTrkSelButton)
};
