#include "panels/grid/LvQSX2_GridMode_StandIns.h"

#include "editor/LvEditorContext.h"
#include "model/Qsx2GridModeChainerData.h"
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
LvQSX2_GridMode_ChainerPanel::LvQSX2_GridMode_ChainerPanel (LvPlaceholderPanel& owner)
    : LvPlaceholderPanel ("LvQSX2_GridMode_ChainerPanel", &owner)
{
    setComponentID ("chainermain");

    for (int i = 0; i < numChainers; ++i)
    {
        chainers[(size_t) i] = std::make_unique<LvQSX2_GridMode_ChainerUnit>();
        chainers[(size_t) i]->setChainerIndex (i);
        chainers[(size_t) i]->setComponentID (numbered ("chainer", i));
        addAndMakeVisible (*chainers[(size_t) i]);
    }
}

const Qsx2GridModeChainerData* LvQSX2_GridMode_ChainerPanel::getChainerData() const
{
    const auto* context = getContext();
    return context != nullptr ? &context->chainerData : nullptr;
}

void LvQSX2_GridMode_ChainerPanel::refreshChainerUnit (int chainer)
{
    if (const auto* data = getChainerData(); data != nullptr && juce::isPositiveAndBelow (chainer, numChainers))
        chainers[(size_t) chainer]->refreshFromSnapshot (*data);
}

void LvQSX2_GridMode_ChainerPanel::parentHierarchyChanged()
{
    const auto* context = getContext();

    if (unitsBound || context == nullptr)
        return;

    unitsBound = true;

    for (int i = 0; i < numChainers; ++i)
    {
        auto& unit = *chainers[(size_t) i];
        unit.attachParameters (context->parameters, context->getMainTree());
        unit.getGridPanel().getStepLed().getPosition().referTo (context->chainerData.chainers[(size_t) i].playStep);
        unit.updateTrackColours();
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

void LvQSX2_GridMode_UpperPanel::setStepSliderSnapshot (int track, int snapshot)
{
    record ("setStepSliderSnapshot " + juce::String (track) + " " + juce::String (snapshot));
}

void LvQSX2_GridMode_UpperPanel::setAllStepValues (int track, int page, int value)
{
    record ("setAllStepValues " + juce::String (track) + " " + juce::String (page) + " " + juce::String (value));
}

void LvQSX2_GridMode_UpperPanel::updateTrackColours()
{
    record ("updateTrackColours");
}
