#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvRndRstButton.h"
#include "lookandfeel/LvCLAF_CustomPopMenu.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_RcButton.h"
#include "panels/grid/ChannerSrcButton.h"
#include "panels/grid/SnapshotPanel.h"
#include "panels/grid/TrkSettingPanel.h"

/** The right part of a grid track row: "R" randomises the step cells of the
    track's current snapshot (its learn menu's "Initialize" clears them), "E"
    opens the reset menu, then the master-chainer source, the snapshot panel
    and the track setting panel.

    Randomise and reset go through the row's step grids, so they change the
    snapshot the row shows, and only while it is the one playing. A
    controller learned on "R" ("grid_rnd<N>") runs the processor's own track
    randomisation instead. Message thread only.
*/
class LvQSX2_GridMode_TrackCtrlPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_GridMode_TrackCtrlPanel (int track);
    ~LvQSX2_GridMode_TrackCtrlPanel() override;

    enum ResetMenuItems
    {
        resetGridsItem = 1000,
        resetParamsItem = 1001
    };

    /** Track 0..7 (clamped): the children follow it and "R" wears its default colour. */
    void setTrack (int track);

    /** Binds the setting panel, "trk<N>_masterchainer", "trk<N>_snap" and
        gives "R" the trigger "grid_rnd<N>" for MIDI learn. */
    void attachToState (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree, int track);

    /** Opens the reset menu at the mouse; nothing without an editor above. */
    void showResetMenu();

    /** What the reset menu chose: 1000 clears the step cells, 1001 also
        resets sizes, directions and step values; anything else does nothing. */
    void handleResetMenuResult (int itemId);

    /** The reset menu's two items, in its look. */
    juce::PopupMenu createResetMenu();

    /** The reset menu's options for an editor of the given width. */
    juce::PopupMenu::Options createResetMenuOptions (int editorWidth);

    int getTrack() const noexcept                          { return trackIndex; }
    LvRndRstButton& getRandomiseButton() noexcept          { return randomiseButton; }
    juce::TextButton& getInitialiseButton() noexcept       { return initialiseButton; }
    ChannerSrcButton& getMasterChainerSource() noexcept    { return masterChainerSource; }
    const ChannerSrcButton& getMasterChainerSource() const noexcept   { return masterChainerSource; }
    SnapshotPanel& getSnapshotPanel() noexcept             { return snapshotPanel; }
    TrkSettingPanel& getSettingPanel() noexcept            { return settingPanel; }

    void resized() override;
    void handleCommandMessage (int commandId) override;
    void updateTrackColours() override;

private:
    void setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip);
    void applyButtonColour (juce::Colour colour);

    /** Switches every block's cells off, writes them and resets the block
        strips and the track's step values. */
    void resetTrackParams();

    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_RcButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_FlatMenu> menuLook;
    juce::SharedResourcePointer<LvCLAF_CustomPopMenu> popupLook;
    int trackIndex = 0;
    LvRndRstButton randomiseButton;
    juce::TextButton initialiseButton;
    ChannerSrcButton masterChainerSource;
    SnapshotPanel snapshotPanel;
    TrkSettingPanel settingPanel;

    // The track as attachToState bound it; the reset menu acts on this one.
    int attachedTrack = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_TrackCtrlPanel)
};
