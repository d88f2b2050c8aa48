#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

namespace
{
    juce::String numbered (const char* stem, int index)
    {
        return stem + juce::String (index + 1);
    }
}

//==============================================================================
LvQSX2_GridMode_Track_GridSection::LvQSX2_GridMode_Track_GridSection (int trackIndex, LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_Track_GridSection", &owner)
{
    setComponentID (numbered ("gridsec", trackIndex));

    addAndMakeVisible (blockPageButton);
    blockPageButton.setClickingTogglesState (true);
    blockPageButton.setButtonText ("R");
    blockPageButton.setTooltip ("Switch the block page (1~4/5~8)");
    blockPageButton.setParamID ("trk" + juce::String (trackIndex + 1) + "_page");
    blockPageButton.onClick = [this] { record ("block page " + juce::String (blockPageButton.getToggleState() ? 2 : 1)); };
}

LvQSX2_GridMode_Track_GridSection::~LvQSX2_GridMode_Track_GridSection() = default;

void LvQSX2_GridMode_Track_GridSection::refreshFromSnapshot()
{
    record ("refreshFromSnapshot");
}

//==============================================================================
LvQSX2_GridMode_TrackPanel::LvQSX2_GridMode_TrackPanel (const LvEditorContext& c, int index, LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_TrackPanel", &owner),
      context (c),
      trackIndex (index),
      gridSection (index, owner)
{
    setComponentID (numbered ("gridtrk", trackIndex));
    addAndMakeVisible (gridSection);
}

LvQSX2_GridMode_TrackPanel::~LvQSX2_GridMode_TrackPanel() = default;

int LvQSX2_GridMode_TrackPanel::getMasterChainerIndex() const
{
    const auto* value = context.parameters.getRawParameterValue ("trk" + juce::String (trackIndex + 1) + "_masterchainer");
    return value != nullptr ? juce::jlimit (0, 7, (int) value->load()) : 0;
}

//==============================================================================
LvQSX2_GridMode_ChainerUnit::LvQSX2_GridMode_ChainerUnit (int chainerIndex, LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_ChainerUnit", &owner)
{
    setComponentID (numbered ("chainer", chainerIndex));
}

void LvQSX2_GridMode_ChainerUnit::refreshFromSnapshot()
{
    record ("refreshFromSnapshot");
}

LvQSX2_GridMode_ChainerPanel::LvQSX2_GridMode_ChainerPanel (LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_ChainerPanel", &owner)
{
    setComponentID ("chainermain");

    for (int i = 0; i < numChainers; ++i)
    {
        chainers[(size_t) i] = std::make_unique<LvQSX2_GridMode_ChainerUnit> (i, owner);
        addAndMakeVisible (*chainers[(size_t) i]);
    }
}

//==============================================================================
LvQSX2_GridMode_Upper_StepSliderPanel::LvQSX2_GridMode_Upper_StepSliderPanel (int trackIndex, LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_Upper_StepSliderPanel", &owner)
{
    setComponentID (numbered ("gridssunit", trackIndex));
}

LvQSX2_GridMode_UpperPanel::LvQSX2_GridMode_UpperPanel (LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_UpperPanel", &owner),
      chainerPanel (owner)
{
    setComponentID ("gridupper");
    addAndMakeVisible (chainerPanel);

    for (int t = 0; t < (int) stepSliderPanels.size(); ++t)
    {
        stepSliderPanels[(size_t) t] = std::make_unique<LvQSX2_GridMode_Upper_StepSliderPanel> (t, owner);
        addAndMakeVisible (*stepSliderPanels[(size_t) t]);
    }
}

LvQSX2_GridMode_UpperPanel::~LvQSX2_GridMode_UpperPanel() = default;

void LvQSX2_GridMode_UpperPanel::showTrack (int track, int masterChainer)
{
    record ("showTrack " + juce::String (track) + " " + juce::String (masterChainer));
}

//==============================================================================
LvQSX2_GridMode_MainPanel::LvQSX2_GridMode_MainPanel (const LvEditorContext& context)
    : LvPlaceholderPanel ("LvQSX2_GridMode_MainPanel"),
      upperPanel (*this)
{
    setComponentID ("gridmodemain");

    for (int t = 0; t < numTracks; ++t)
    {
        trackPanels[(size_t) t] = std::make_unique<LvQSX2_GridMode_TrackPanel> (context, t, *this);
        addAndMakeVisible (*trackPanels[(size_t) t]);
    }

    addAndMakeVisible (upperPanel);
}

LvQSX2_GridMode_MainPanel::~LvQSX2_GridMode_MainPanel() = default;

void LvQSX2_GridMode_MainPanel::setFocusedTrack (int track)
{
    if (track < 0 || track >= numTracks || track == focusedTrack)
        return;

    focusedTrack = track;
    record ("setFocusedTrack " + juce::String (track));
    upperPanel.showTrack (track, getTrackPanel (track).getMasterChainerIndex());
}

void LvQSX2_GridMode_MainPanel::refreshTrack (int track)
{
    record ("refreshTrack " + juce::String (track));
}

void LvQSX2_GridMode_MainPanel::updateTrackColours()
{
    record ("updateTrackColours");
}

void LvQSX2_GridMode_MainPanel::refreshAll()
{
    record ("refreshAll");
    focusedTrack = 0;
}

void LvQSX2_GridMode_MainPanel::resyncFocus()
{
    record ("resyncFocus");
    focusedTrack = -1;
}
