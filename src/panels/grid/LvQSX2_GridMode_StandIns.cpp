#include "panels/grid/LvQSX2_GridMode_StandIns.h"

#include "editor/LvEditorContext.h"
#include "model/Qsx2GridModeChainerData.h"
#include "model/Qsx2GridModeData.h"
#include "model/StateTreeNames.h"
#include "panels/grid/GridStepPages.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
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

void LvQSX2_GridMode_ChainerPanel::selectChainer (int chainer)
{
    record ("selectChainer " + juce::String (chainer));
}

void LvQSX2_GridMode_ChainerPanel::updateTrackColours()
{
    record ("updateTrackColours");
}
