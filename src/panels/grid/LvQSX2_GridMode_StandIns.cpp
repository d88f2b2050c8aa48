/*
 * Implements the upper part of the grid view: the chainer panel on the right and eight step slider
 * panels lying on the same spot, of which showTrack reveals one. The children are made in the
 * constructor, but they are bound to parameters and records only in parentHierarchyChanged, once
 * an editor context can be found above. Several calls are noted through record before they are
 * passed on to the children.
 */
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
    // Indices count from 0 and component names from 1: "gridssunit" with index 0 gives
    // "gridssunit1".
    juce::String numbered (const char* stem, int index)
    {
        return stem + juce::String (index + 1);
    }
}

//==============================================================================
LvQSX2_GridMode_UpperPanel::LvQSX2_GridMode_UpperPanel (Qsx2GridModeChainerData* chainerData)
    : LvPlaceholderPanel ("LvQSX2_GridMode_UpperPanel"),
      chainerPanel (chainerData)
{
    setComponentID ("gridupper");
    addAndMakeVisible (chainerPanel);

    for (int t = 0; t < (int) stepSliderPanels.size(); ++t)
    {
        stepSliderPanels[(size_t) t] = std::make_unique<LvQSX2_GridMode_Upper_StepSliderPanel>();
        stepSliderPanels[(size_t) t]->setTrack (t);
        stepSliderPanels[(size_t) t]->setComponentID (numbered ("gridssunit", t));
        // Added without being made visible, so no step sliders show until showTrack picks a track.
        addChildComponent (*stepSliderPanels[(size_t) t]);
    }
}

LvQSX2_GridMode_UpperPanel::~LvQSX2_GridMode_UpperPanel() = default;

// A track outside the range matches no panel and so hides all of them; the chainer is selected
// regardless.
void LvQSX2_GridMode_UpperPanel::showTrack (int track, int masterChainer)
{
    record ("showTrack " + juce::String (track) + " " + juce::String (masterChainer));

    for (int t = 0; t < (int) stepSliderPanels.size(); ++t)
        stepSliderPanels[(size_t) t]->setVisible (t == track);

    chainerPanel.selectChainer (masterChainer);
}

void LvQSX2_GridMode_UpperPanel::setAllStepSliderSnapshots (int snapshot)
{
    record ("setAllStepSliderSnapshots " + juce::String (snapshot));

    for (auto& panel : stepSliderPanels)
        panel->setStepSliderSnapshot (snapshot);
}

void LvQSX2_GridMode_UpperPanel::setStepSliderSnapshot (int track, int snapshot)
{
    // Noted before the range check, so the log also holds calls whose track is then ignored.
    record ("setStepSliderSnapshot " + juce::String (track) + " " + juce::String (snapshot));

    if (juce::isPositiveAndBelow (track, (int) stepSliderPanels.size()))
        stepSliderPanels[(size_t) track]->setStepSliderSnapshot (snapshot);
}

// Sets one page of a track to the same value throughout, across all its blocks. An invalid track
// or page changes nothing beyond the log entry.
void LvQSX2_GridMode_UpperPanel::setAllStepValues (int track, int page, int value)
{
    record ("setAllStepValues " + juce::String (track) + " " + juce::String (page) + " " + juce::String (value));

    if (juce::isPositiveAndBelow (track, (int) stepSliderPanels.size()) && juce::isPositiveAndBelow (page, GridStepPages::numPages))
        for (int b = 0; b < LvQSX2_GridMode_Upper_StepSliderPanel::numUnits; ++b)
            stepSliderPanels[(size_t) track]->getUnit (b).getPageRow (page).setAllValues (value);
}

void LvQSX2_GridMode_UpperPanel::updateTrackColours()
{
    record ("updateTrackColours");

    for (auto& panel : stepSliderPanels)
    {
        // The tag has to be in place before the panel's own colour update runs.
        panel->colourTag = colourTag;
        panel->updateTrackColours();
    }

    chainerPanel.colourTag = colourTag;
    chainerPanel.updateTrackColours();
}

void LvQSX2_GridMode_UpperPanel::showStepPage (int)
{
    // The set-all boxes come with the upper panel itself; the log keeps to the main panel's calls.
}

// Falls back to 1.0 both without an editor above and when the tree lacks the property.
double LvQSX2_GridMode_UpperPanel::getRandomRange() const
{
    const auto* context = getContext();
    return context != nullptr ? (double) context->getMainTree().getProperty (StateTreeNames::get().stepSliderRandomRange, 1.0) : 1.0;
}

double LvQSX2_GridMode_UpperPanel::getSetAllValue (int page) const
{
    const auto* context = getContext();

    // The page picks a name out of the setAllValue array, so it must be checked before that
    // lookup.
    if (context == nullptr || ! juce::isPositiveAndBelow (page, GridStepPages::numPages))
        return 0.0;

    return (double) context->getMainTree().getProperty (StateTreeNames::get().setAllValue[(size_t) page], 0.0);
}

// JUCE calls this whenever the panel or one of its parents gets a new parent, so it can come
// several times and before any editor is above. Until a context is found it returns without
// marking anything, and a later call tries again.
void LvQSX2_GridMode_UpperPanel::parentHierarchyChanged()
{
    const auto* context = getContext();

    if (stepSlidersBound || context == nullptr)
        return;

    // Set before the work starts, so that calls arriving during the binding or after it return at
    // once.
    stepSlidersBound = true;
    chainerPanel.attachParameters (context->parameters, context->getMainTree());

    for (int t = 0; t < (int) stepSliderPanels.size(); ++t)
    {
        auto& panel = *stepSliderPanels[(size_t) t];
        // The records are handed over before the panel is attached, and it starts on the snapshot
        // stored for its track.
        panel.setGridRecords (&context->gridData);
        panel.attachToTree (context->parameters, context->getMainTree(), (int) context->gridData.tracks[(size_t) t].snap);
        panel.updateTrackColours();
    }

    // Each step's six bars share the on/off state of the step's cell in the grid.
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        for (int t = 0; t < (int) stepSliderPanels.size(); ++t)
            for (int b = 0; b < LvQSX2_GridMode_Upper_StepSliderPanel::numUnits; ++b)
                for (int p = 0; p < GridStepPages::numPages; ++p)
                    for (int s = 0; s < Mslider::numBars; ++s)
                        stepSliderPanels[(size_t) t]->getUnit (b).getPageRow (p).getBar (s).getOnOffValue()
                            .referTo (main->getTrackPanel (t).getGridSection().getBlockPanel (b).getStepGrid().getCell (s).getToggleStateValue());
}

void LvQSX2_GridMode_UpperPanel::resized()
{
    auto area = getLocalBounds().reduced (1);
    // The chainers take 31% of the width on the right. An inner width of 1000 gives a strip of
    // 310, which the 2 pixel gap and the 1 pixel border reduce to 306.
    auto chainerStrip = area.removeFromRight (juce::jmin ((int) (0.31f * (float) area.getWidth()), area.getWidth()));
    chainerStrip.removeFromLeft (juce::jmin (2, chainerStrip.getWidth()));
    chainerPanel.setBounds (chainerStrip.reduced (1));

    // Keeps the top 10.7% above the step sliders free: 32 pixels of an inner height of 300.
    area.removeFromTop (juce::jmin ((int) (0.107f * (float) area.getHeight()), area.getHeight()));
    area = area.reduced (1);

    // All panels get the same bounds, hidden ones included, so showTrack can switch between them
    // without a new layout.
    for (auto& panel : stepSliderPanels)
        panel->setBounds (area.getX(), area.getY(), juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
}
