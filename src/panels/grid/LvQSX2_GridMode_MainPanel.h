#pragma once

#include "editor/LvEditorContext.h"
#include "editor/LvPlaceholderPanel.h"
#include "editor/widgets/MappableButton.h"

#include <array>
#include <memory>

/* Stand-ins for the grid view: the component IDs the main panel routes to
   and the operations it calls, each logged into the grid main panel's log.
   The grid view's own issues replace them, keeping names, IDs and calls. */

/** A track's grid section ("gridsec<N>"), with the block-page switch that the Tab key flips. */
class LvQSX2_GridMode_Track_GridSection : public LvPlaceholderPanel
{
public:
    LvQSX2_GridMode_Track_GridSection (int trackIndex, LvPlaceholderPanel& logOwner);
    ~LvQSX2_GridMode_Track_GridSection() override;

    void refreshFromSnapshot();

    MappableButton& getBlockPageButton() noexcept   { return blockPageButton; }

private:
    MappableButton blockPageButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Track_GridSection)
};

/** One grid track row ("gridtrk<N>"), holding its grid section. */
class LvQSX2_GridMode_TrackPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_GridMode_TrackPanel (const LvEditorContext& context, int trackIndex, LvPlaceholderPanel& logOwner);
    ~LvQSX2_GridMode_TrackPanel() override;

    /** The track's master chainer 0..7. */
    int getMasterChainerIndex() const;

    LvQSX2_GridMode_Track_GridSection& getGridSection() noexcept   { return gridSection; }

private:
    const LvEditorContext& context;
    int trackIndex;
    LvQSX2_GridMode_Track_GridSection gridSection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_TrackPanel)
};

/** One block chainer ("chainer<N>"). */
class LvQSX2_GridMode_ChainerUnit : public LvPlaceholderPanel
{
public:
    LvQSX2_GridMode_ChainerUnit (int chainerIndex, LvPlaceholderPanel& logOwner);

    void refreshFromSnapshot();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerUnit)
};

/** The eight chainers ("chainermain"). */
class LvQSX2_GridMode_ChainerPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_GridMode_ChainerPanel (LvPlaceholderPanel& logOwner);

    static constexpr int numChainers = 8;
    LvQSX2_GridMode_ChainerUnit& getChainer (int index) noexcept   { return *chainers[(size_t) index]; }

private:
    std::array<std::unique_ptr<LvQSX2_GridMode_ChainerUnit>, numChainers> chainers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_ChainerPanel)
};

/** A track's step sliders ("gridssunit<N>"). */
class LvQSX2_GridMode_Upper_StepSliderPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_GridMode_Upper_StepSliderPanel (int trackIndex, LvPlaceholderPanel& logOwner);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_Upper_StepSliderPanel)
};

/** The upper area ("gridupper"): the chainers and the step sliders of every track. */
class LvQSX2_GridMode_UpperPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_GridMode_UpperPanel (LvPlaceholderPanel& logOwner);
    ~LvQSX2_GridMode_UpperPanel() override;

    /** Selects track 0..7 with its master chainer 0..7. */
    void showTrack (int track, int masterChainer);

    LvQSX2_GridMode_ChainerPanel& getChainerPanel() noexcept   { return chainerPanel; }

private:
    LvQSX2_GridMode_ChainerPanel chainerPanel;
    std::array<std::unique_ptr<LvQSX2_GridMode_Upper_StepSliderPanel>, 8> stepSliderPanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_UpperPanel)
};

/** The whole grid view, shown while "mainmode" is 0. */
class LvQSX2_GridMode_MainPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_GridMode_MainPanel (const LvEditorContext& context);
    ~LvQSX2_GridMode_MainPanel() override;

    static constexpr int numTracks = 8;

    void setFocusedTrack (int track);
    void refreshTrack (int track);
    void updateTrackColours() override;

    /** Reloads every track, step slider and chainer from its current snapshot and focuses track 1. */
    void refreshAll();

    /** After a state load: the focus is applied afresh and the track settings reload. */
    void resyncFocus();

    LvQSX2_GridMode_TrackPanel& getTrackPanel (int index) noexcept   { return *trackPanels[(size_t) index]; }
    LvQSX2_GridMode_UpperPanel& getUpperPanel() noexcept            { return upperPanel; }
    int getFocusedTrack() const noexcept                             { return focusedTrack; }

private:
    std::array<std::unique_ptr<LvQSX2_GridMode_TrackPanel>, numTracks> trackPanels;
    LvQSX2_GridMode_UpperPanel upperPanel;
    int focusedTrack = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_GridMode_MainPanel)
};
