#include "panels/grid/LvQSX2_GridMode_StandIns.h"

#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_Track_GridSection.h"

namespace
{
    juce::String numbered (const char* stem, int index)
    {
        return stem + juce::String (index + 1);
    }
}

//==============================================================================
LvQSX2_GridMode_TrackCtrlPanel::LvQSX2_GridMode_TrackCtrlPanel (int)
    : LvPlaceholderPanel ("LvQSX2_GridMode_TrackCtrlPanel")
{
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

void LvQSX2_GridMode_ChainerPanel::startSelectionTimer (int intervalMs)
{
    record ("startSelectionTimer " + juce::String (intervalMs));
}

//==============================================================================
LvQSX2_GridMode_Upper_StepSliderPanel::LvQSX2_GridMode_Upper_StepSliderPanel (int trackIndex, LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_Upper_StepSliderPanel", &owner)
{
    setComponentID (numbered ("gridssunit", trackIndex));
}

LvQSX2_GridMode_UpperPanel::LvQSX2_GridMode_UpperPanel()
    : LvPlaceholderPanel ("LvQSX2_GridMode_UpperPanel"),
      chainerPanel (*this)
{
    setComponentID ("gridupper");
    addAndMakeVisible (chainerPanel);

    for (int t = 0; t < (int) stepSliderPanels.size(); ++t)
    {
        stepSliderPanels[(size_t) t] = std::make_unique<LvQSX2_GridMode_Upper_StepSliderPanel> (t, *this);
        addAndMakeVisible (*stepSliderPanels[(size_t) t]);
    }
}

LvQSX2_GridMode_UpperPanel::~LvQSX2_GridMode_UpperPanel() = default;

void LvQSX2_GridMode_UpperPanel::showTrack (int track, int masterChainer)
{
    record ("showTrack " + juce::String (track) + " " + juce::String (masterChainer));
}

void LvQSX2_GridMode_UpperPanel::setAllStepSliderSnapshots (int snapshot)
{
    record ("setAllStepSliderSnapshots " + juce::String (snapshot));
}

void LvQSX2_GridMode_UpperPanel::updateTrackColours()
{
    record ("updateTrackColours");
}
