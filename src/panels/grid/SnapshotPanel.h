#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvSelectorRow.h"
#include "editor/widgets/MappableButton.h"
#include "editor/widgets/SnapButtonBase.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "panels/grid/GridPanelFace.h"

/** The eight snapshot buttons "A" to "H" of one grid track, joined in a row
    over "trk<N>_snap". The buttons are snapshot buttons: dragged onto another
    grid snapshot button they copy the snapshot.

    A click on a new snapshot selects it and focuses the track; clicking the
    lit one does nothing. Every change of the value, from anywhere, has the
    enclosing snapshot panel reload the track row 50 ms after the last one,
    and lights its button after 100 ms. Message thread only.
*/
class SnapButton : public LvQsx2_GuiBase
{
public:
    explicit SnapButton (int track);
    ~SnapButton() override;

    static constexpr int numButtons = SnapButtonBase::numSlots;

    /** Binds the buttons to the parameter; each of them learns the same ID. */
    void attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Track 0..7: the buttons copy into and out of this track. */
    void setTrack (int track);
    int getTrackIndex() const noexcept                 { return trackIndex; }

    /** Presses button index (clamped); with notification it acts as a click. */
    void select (int index, juce::NotificationType notification)   { row.select (index, notification); }

    int getSelectedIndex() const noexcept              { return row.getSelectedIndex(); }
    SnapButtonBase& getButton (int index) const        { return static_cast<SnapButtonBase&> (row.getButton (index)); }
    LvSelectorRow& getRow() noexcept                   { return row; }

    /** Gives every button the colours of a track colour. */
    void applyTrackColour (juce::Colour colour);

    void resized() override;
    void updateTrackColours() override;
    void sliderValueChanged (juce::Slider*) override;

private:
    int trackIndex = 0;
    LvSelectorRow row;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapButton)
};

//==============================================================================
/** The snapshot part of a grid track's control panel: the caption
    "Snapshot", for tracks 2 to 8 the toggle "Link To Trk1" on
    "trk<N>_snaplink", and the snapshot buttons.

    With the link on, the track's own buttons hide and the track takes track
    1's snapshot now and whenever track 1's changes (track 1's row reload
    presses it here). A snapshot change reloads the track row 50 ms after the
    last change. Message thread only.
*/
class SnapshotPanel : public LvQsx2_GuiBase
{
public:
    explicit SnapshotPanel (int track);
    ~SnapshotPanel() override;

    void setTrack (int track);

    /** Binds the snapshot buttons to snapshotID and, for tracks 2 to 8, the
        link toggle to "trk<N>_snaplink"; then applies the link. */
    void attachToState (juce::AudioProcessorValueTreeState& state, const juce::String& snapshotID);

    /** Shows the buttons with the link off; with it on, hides them and
        presses track 1's current snapshot. */
    void applySnapLink();

    /** The track row reloads 50 ms after the last call. */
    void scheduleReload();
    bool isReloadPending() const                       { return isTimerRunning (reloadTimer); }

    int getTrackIndex() const noexcept                 { return trackIndex; }
    SnapButton& getSnapButton() noexcept               { return snapButton; }
    juce::Label& getCaption() noexcept                 { return caption; }
    MappableButton& getLinkButton() noexcept           { return linkButton; }

    void resized() override;
    void updateTrackColours() override;
    void timerCallback (int timerId) override;

private:
    void applyLinkColour (juce::Colour colour);

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_DirButton> buttonLook;
    int trackIndex = 0;
    SnapButton snapButton;
    juce::Label caption;
    MappableButton linkButton;
    GridPanelFace face;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> linkAttachment;

    // The framework's timer does not always restart its countdown, so the
    // 50 ms of quiet before the reload are counted from here.
    double lastChangeMs = 0.0;

    static constexpr int reloadTimer = 0;
    static constexpr int reloadDelayMs = 50;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SnapshotPanel)
};
