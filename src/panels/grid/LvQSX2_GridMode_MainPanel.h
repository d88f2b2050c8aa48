#pragma once

#include "editor/LvEditorContext.h"
#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_NumbBox.h"
#include "panels/grid/LvQSX2_GridMode_TrackPanel.h"
#include "panels/grid/LvQSX2_GridMode_UpperPanel.h"

#include <array>
#include <memory>

/** The whole grid view ("gridmodemain"), shown while "mainmode" is 0: the
    upper area with the step sliders and the chainers, the eight track rows
    (track 8 on top) and the latency value "lcsamp".

    It is also the hub through which the grid widgets reach each other: a
    widget finds the first parent of this class and asks it to focus a track,
    set a step, set a block's size, make a solo exclusive or reload a track.
    Indices outside 0..7 change nothing. Message thread only.
*/
class LvQSX2_GridMode_MainPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_GridMode_MainPanel (const LvEditorContext& context);
    ~LvQSX2_GridMode_MainPanel() override;

    static constexpr int numTracks = 8;

    //==============================================================================
    /** Focuses track 0..7 unless it is focused already. */
    void setFocusedTrack (int track);

    /** Focuses track 0..7 even if it is focused already. */
    void forceFocusedTrack (int track);

    /** Switches a step cell of track 0..7 with notification and writes it. */
    void setBlockStep (bool on, int step, int block, int track);

    /** Block 0..7 of track 0..7 shows count 1..8 cells. */
    void setBlockSize (int track, int block, int count);

    /** Every other track's solo goes off, and its parameter with it. */
    void clearOtherSolos (int track);

    /** Track 0..7's row reloads from the records. */
    void refreshTrack (int track);

    /** Track 0..7's step sliders show snapshot 0..7. */
    void setStepSliderSnapshot (int track, int snapshot);

    /** Reloads every track, step slider and chainer and focuses track 1. */
    void refreshAll();

    /** After a state load: the focus is applied afresh and the track names are read again. */
    void resyncFocus();

    void updateTrackColours() override;

    //==============================================================================
    LvQSX2_GridMode_TrackPanel& getTrackPanel (int index) noexcept   { return *trackPanels[(size_t) index]; }
    LvQSX2_GridMode_UpperPanel& getUpperPanel() noexcept            { return upperPanel; }
    juce::Slider& getLatencyBox() noexcept                           { return latencyBox; }
    int getFocusedTrack() const noexcept                             { return focusedTrack; }

    void resized() override;
    void timerCallback (int timerId) override;

    /** Timer 0 gives the focus back to track 1 after its reload pressed the linked tracks' snapshots. */
    static constexpr int linkFocusTimer = 0;
    static constexpr int linkFocusDelayMs = 300;

private:
    void applyFocus (int track);
    void linkStepSlidersToCells();
    void rebuildBackground();
    void setUpLatencyBox();

    /** The "trksel" track, 0..7. */
    int selectedTrack();

    const LvEditorContext& context;
    juce::SharedResourcePointer<LvCLAF_NumbBox> numbBoxLook;
    std::array<std::unique_ptr<LvQSX2_GridMode_TrackPanel>, numTracks> trackPanels;
    LvQSX2_GridMode_UpperPanel upperPanel;
    int focusedTrack = -1;
    juce::DrawableComposite background;
    juce::DrawablePath trackFill, trackOutline, upperFill, lines;
    juce::Slider latencyBox;

    static constexpr int resyncTimer = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_MainPanel)
};
