#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"

/** Which of the 8 block chainers drives a grid track: eight joined buttons
    "1" to "8" in two rows of four over "trk<N>_masterchainer".

    The grid records keep the value per snapshot, so a snapshot change moves
    the lit button: the track row's reload presses the snapshot's chainer.
    A click that picks a new chainer focuses the track, showing it with that
    chainer; clicking the lit button does nothing. A change from elsewhere
    (automation, a state load, a learned controller) lights its button 100 ms
    after the last one. Message thread only.
*/
class ChannerSrcButton : public LvQsx2_GuiBase
{
public:
    ChannerSrcButton();
    ~ChannerSrcButton() override;

    static constexpr int numButtons = 8;

    /** Binds the buttons to the parameter; each of them learns the same ID. */
    void attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    void setTrackIndex (int track) noexcept            { trackIndex = juce::jlimit (0, 7, track); }
    int getTrackIndex() const noexcept                 { return trackIndex; }

    /** The parameter's chainer as the hidden slider holds it, 0..7. */
    int getValue() const;

    /** Presses button index (clamped); with notification it acts as a click. */
    void select (int index, juce::NotificationType notification)   { row.select (index, notification); }

    int getSelectedIndex() const noexcept              { return row.getSelectedIndex(); }
    juce::Button& getButton (int index) const          { return row.getButton (index); }
    LvSelectorRow& getRow() noexcept                   { return row; }

    void resized() override;
    void updateTrackColours() override;

private:
    int trackIndex = 0;
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannerSrcButton)
};
