/*
 * Edits one block of a track: six pages of bars in a tab component, with six value rows below
 * whose cells share the bars' values. The track and the records should be set before
 * attachToTree(), which takes the snapshot from the records and the parameter name from the track.
 * The remembered snapshot is checked against the records before a typed value is written to the
 * tree. Randomising and clearing work on the page of the current tab, while step operations reach
 * one page or all six and may also turn the block's cells in the main panel.
 */
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderUnit.h"

#include "editor/LvEditorContext.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GridModeData.h"
#include "model/StateTreeNames.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"
#include "plugin/LvParamBase.h"

#include <cmath>

LvQSX2_GridMode_Upper_StepSliderUnit::LvQSX2_GridMode_Upper_StepSliderUnit()
    : darkColour (palette->getColour (2))
{
    addAndMakeVisible (pageSwitcher);
    pageSwitcher.setOutline (0);

    for (int p = 0; p < numPages; ++p)
    {
        const auto& page = GridStepPages::pages[(size_t) p];
        auto& row = pageRows[(size_t) p];

        // The roll's default 0 lies below its bars' 1: a double-click goes to the value the bar can show.
        const auto doubleClickValue = juce::jmax (page.defaultValue, page.minimum);

        for (int i = 0; i < Mslider::numBars; ++i)
        {
            auto& bar = row.getBar (i);
            bar.setDoubleClickReturnValue (true, doubleClickValue, juce::ModifierKeys::altModifier);
            bar.getProperties().set (LvStyleProp::pol, page.bipolar ? 1 : 0);
        }

        // The last argument leaves ownership with pageRows; the tabs must not delete the rows.
        pageSwitcher.addTab ("ParamPage", darkColour, &row, false);
    }

    for (int p = 0; p < numPages; ++p)
    {
        auto& valueRow = valueRows[(size_t) p];
        addAndMakeVisible (valueRow);

        // Cell and bar now refer to one shared value, so a change in either shows in both without
        // any copying.
        for (int i = 0; i < LvQSX2_StepValDisplay::numCells; ++i)
            valueRow.getCell (i).getTextValue().referTo (pageRows[(size_t) p].getBar (i).getValueObject());

        valueRow.setupForPage (GridStepPages::pages[(size_t) p].stem);
    }

    addAndMakeVisible (controlButtons);
    addAndMakeVisible (pageButtons);
}

LvQSX2_GridMode_Upper_StepSliderUnit::~LvQSX2_GridMode_Upper_StepSliderUnit()
{
    // Takes the rows out of the tab component while both still exist.
    pageSwitcher.clearTabs();
}

void LvQSX2_GridMode_Upper_StepSliderUnit::setTrackAndBlock (int newTrack, int newBlock)
{
    track = juce::jlimit (0, 7, newTrack);
    block = juce::jlimit (0, 7, newBlock);

    for (auto& row : pageRows)
    {
        row.setTrackAndBlock (track, block);
        row.applyBarColours (palette->getTrackColour (track));
    }

    controlButtons.track = track;
    controlButtons.updateTrackColours();
    pageButtons.setTrackIndex (track);
    pageButtons.updateTrackColours();
}

void LvQSX2_GridMode_Upper_StepSliderUnit::setGridRecords (const Qsx2GridModeData* records)
{
    gridRecords = records;

    for (auto& row : pageRows)
        row.setGridRecords (records);
}

int LvQSX2_GridMode_Upper_StepSliderUnit::currentSnapshot (int fallback) const
{
    // The records win over the argument; the fallback counts just for a unit that has none.
    if (gridRecords != nullptr)
        return (int) gridRecords->tracks[(size_t) track].snap;

    return juce::jlimit (0, 7, fallback);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::attachToTree (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree,
                                                         int newSnapshot)
{
    snapshot = currentSnapshot (newSnapshot);

    for (int p = 0; p < numPages; ++p)
    {
        const auto& page = GridStepPages::pages[(size_t) p];
        pageRows[(size_t) p].bindToTree (mainTree, page.code, snapshot, page.defaultValue);
    }

    pageButtons.attach (state, "trk" + juce::String (track + 1) + "_stepparam");
    // Until this is set, findSnapshotNode() finds nothing and setStepValue() leaves the tree
    // alone.
    stateTree = mainTree;
}

void LvQSX2_GridMode_Upper_StepSliderUnit::setStepSliderSnapshot (int newSnapshot)
{
    snapshot = currentSnapshot (newSnapshot);

    for (auto& row : pageRows)
        row.loadStepValues (snapshot);
}

int LvQSX2_GridMode_Upper_StepSliderUnit::getShownPage()
{
    return pageButtons.getPage();
}

void LvQSX2_GridMode_Upper_StepSliderUnit::handleCommandMessage (int commandId)
{
    // Command 0 moves to the current snapshot and reloads the shown page alone; 2000 reloads all
    // six pages.
    if (commandId == 0)
    {
        snapshot = currentSnapshot (snapshot);
        pageRows[(size_t) getShownPage()].loadStepValues (snapshot);
    }
    else if (commandId == 2000)
    {
        setStepSliderSnapshot (snapshot);
    }
}

juce::ValueTree LvQSX2_GridMode_Upper_StepSliderUnit::findSnapshotNode() const
{
    const auto& names = StateTreeNames::get();
    // Looking up a child of an invalid tree gives another invalid tree, so the chain needs no
    // checks between its steps. Missing nodes are not created.
    return stateTree.getChildWithName (names.trackNode[(size_t) track])
                    .getChildWithName (names.snapshotNode[(size_t) snapshot]);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::setStepValue (float value, const juce::String& code, int step)
{
    // A typed value outside the bar's range (a roll of 0) would stay in the value the
    // bar shares with its cell, since the framework's slider only clamps what it shows:
    // the bar and the cell show the clamped value, the tree takes the typed one.
    if (const auto page = GridStepPages::indexOfCode (code); page >= 0 && juce::isPositiveAndBelow (step, Mslider::numBars))
    {
        auto& bar = pageRows[(size_t) page].getBar (step);
        bar.getValueObject() = juce::jlimit (bar.getMinimum(), bar.getMaximum(), (double) value);
    }

    // The processor applies the property to the current snapshot: a unit
    // still showing another one drops the edit and shows the current one.
    if (const auto current = currentSnapshot (snapshot); current != snapshot)
    {
        // Reloading the rows also replaces the bar value set just above.
        setStepSliderSnapshot (current);
        return;
    }

    auto node = findSnapshotNode();

    if (node.isValid() && juce::isPositiveAndBelow (step, Mslider::numBars))
        node.setProperty (GridStepPages::propertyName (track, block, code, step), (double) value, nullptr);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::randomiseOrClearPage (bool clear)
{
    // The tab index is -1 when no tab is current; the limit turns that into page 0.
    const auto page = juce::jlimit (0, numPages - 1, pageSwitcher.getCurrentTabIndex());
    // These values hold for a unit outside an upper panel: full range, and clearing to 0.
    auto range = 1.0;
    auto clearValue = 0.0;

    if (auto* upper = findParentComponentOfClass<LvQSX2_GridMode_UpperPanel>(); upper != nullptr)
    {
        range = upper->getRandomRange();
        // Converted just as in applySetAll(), so clearing gives the steps what the set-all box
        // would: a Roll box at 3 clears to 4.
        clearValue = LvQSX2_GridMode_UpperPanel::toStepValue (page, upper->getSetAllValue (page));
    }

    auto& row = pageRows[(size_t) page];

    // Reseeding comes before the row draws its random numbers, and happens only when a seed source
    // is set.
    if (const auto* context = getContext(); context != nullptr && context->paramBase.randomSeedSource)
        context->paramBase.reseed (row.getRandom());

    // The exponent leaves 0 and 1 unchanged and narrows what lies between: a range of 0.5 becomes
    // about 0.435.
    row.randomiseOrClear (clear, std::pow (range, (double) 1.2f), clearValue);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::stepOperation (int operation)
{
    const auto page = getShownPage();

    // Operations 2 and 3 change the shown page alone and leave the cells of the main panel where
    // they are.
    if (operation == 2 || operation == 3)
    {
        pageRows[(size_t) page].shiftOrNudge (operation);
        return;
    }

    shiftOrNudgeAllPages (operation);

    // Each search starts from the parent found before, and one that fails makes the rest null. The
    // values have then been shifted but no cells are turned. A main panel that was found implies a
    // panel, which is why that pointer is used below without its own check.
    auto* panel = findParentComponentOfClass<LvQSX2_GridMode_Upper_StepSliderPanel>();
    auto* upper = panel != nullptr ? panel->findParentComponentOfClass<LvQSX2_GridMode_UpperPanel>() : nullptr;
    auto* main = upper != nullptr ? upper->findParentComponentOfClass<LvQSX2_GridMode_MainPanel>() : nullptr;

    // The cells turn the same way as the values: the step grid rotates left for a direction other than 0.
    if (main != nullptr && (operation == 0 || operation == 1))
        main->getTrackPanel (panel->getTrack()).rotateBlockSteps (block, operation == 0);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::shiftOrNudgeAllPages (int operation)
{
    for (auto& row : pageRows)
        row.shiftOrNudge (operation);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::setStepCount (int count)
{
    // Bars and value rows take the same count, so the two stay aligned.
    for (auto& row : pageRows)
        row.setStepCount (count);

    for (auto& valueRow : valueRows)
        valueRow.setStepCount (count);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::updateTrackColours()
{
    pageButtons.colourTag = colourTag;
    pageButtons.updateTrackColours();
    controlButtons.colourTag = colourTag;
    controlButtons.updateTrackColours();

    for (auto& row : pageRows)
        row.updateColours (colourTag);
}

void LvQSX2_GridMode_Upper_StepSliderUnit::resized()
{
    const auto w0 = getWidth() - 2;
    const auto h0 = getHeight() - 2;
    // Divides the height between bars and values. For a height of 212, h0 is 210, t is 107 and l
    // is 103; s takes 16 of t for the page buttons, which leaves a at 91 and a2 at 89.
    const auto t = juce::jmin ((int) ((float) h0 * 0.51f), h0);
    const auto l = h0 - t;
    const auto s = juce::jmin ((int) ((float) t * 0.15f), t);
    const auto a = t - s;
    const auto a2 = a - juce::jmin (2, a);
    const auto box = [] (int x, int y, int w, int h) { return juce::Rectangle<int> (x, y, juce::jmax (0, w), juce::jmax (0, h)); };

    pageButtons.setBounds (box (2, a + 2, w0 - 2, s - 2));
    // A depth of 0 hides the tab bar, as pages are chosen through the page buttons and the panel's
    // page column.
    pageSwitcher.setTabBarDepth (0);
    pageSwitcher.setBounds (box (2, 2, w0 - 2, a2 - 2));

    // The order is relied on elsewhere: entry 0 is the bar area and entries 1 to 7 are the lower
    // rows. The step-slider panel reads entries 0 and 1 to place its page column.
    layoutRectangles.clearQuick();
    layoutRectangles.add (box (1, 1, w0, a2));

    const auto g1 = juce::jmin (juce::jmax ((int) ((float) l * 0.01f), 1), l);
    const auto l2 = l - g1;
    const auto k = (int) ((float) l2 * 0.14f);
    // Centres seven equal rows. With the height of 212, l2 is 102 and k is 14, so the spare 4 is
    // halved and the first row starts at 111.
    const auto y = t + g1 + 1 + (l2 - 7 * k) / 2;

    for (int j = 0; j < 7; ++j)
        layoutRectangles.add (box (1, y + j * k, w0, k));

    // The offset skips the bar area, and the seventh row is left for the control buttons.
    for (int p = 0; p < numPages; ++p)
        valueRows[(size_t) p].setBounds (layoutRectangles[p + 1]);

    const auto y6 = layoutRectangles[7].getY();
    // The buttons run to the bottom edge rather than one row's height. In the example y6 is 195
    // and q is 16, so they start at 197 and are 14 high.
    const auto q = (getHeight() - 1) - juce::jmin (y6, getHeight() - 1);
    controlButtons.setBounds (box (1, y6 + juce::jmin (2, q), w0, q - juce::jmin (2, q)));
}
