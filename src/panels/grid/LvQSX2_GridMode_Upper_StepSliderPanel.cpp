/*
 * Holds the eight step-slider units of one track, two to a column, and keeps them on the page
 * chosen in the page column. showPage() carries that page to the units' tabs and, when this track
 * is the selected one, to the set-all box of the enclosing upper panel. Snapshots, commands and
 * colours go to all eight units, whether their bank is shown or not. setTrack() has to come before
 * attachToTree(), which builds its names from the track.
 */
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"

#include "panels/grid/LvQSX2_GridMode_UpperPanel.h"

LvQSX2_GridMode_Upper_StepSliderPanel::LvQSX2_GridMode_Upper_StepSliderPanel()
    : darkColour (palette->getColour (2))
{
    for (int b = 0; b < numUnits; ++b)
    {
        units[(size_t) b] = std::make_unique<LvQSX2_GridMode_Upper_StepSliderUnit>();
        auto& unit = *units[(size_t) b];
        addAndMakeVisible (unit);
        unit.setTrackAndBlock (track, b);
        unit.getPageSwitcher().setCurrentTabIndex (0);
        unit.getPageRow (0).updateColours (unit.colourTag);
    }

    addAndMakeVisible (pageColumn);
    showBlockBank (0);
}

LvQSX2_GridMode_Upper_StepSliderPanel::~LvQSX2_GridMode_Upper_StepSliderPanel() = default;

void LvQSX2_GridMode_Upper_StepSliderPanel::setTrack (int newTrack)
{
    track = juce::jlimit (0, 7, newTrack);
    pageColumn.setTrackIndex (track);

    for (int b = 0; b < numUnits; ++b)
        units[(size_t) b]->setTrackAndBlock (track, b);
}

void LvQSX2_GridMode_Upper_StepSliderPanel::setGridRecords (const Qsx2GridModeData* records)
{
    for (auto& unit : units)
        unit->setGridRecords (records);
}

void LvQSX2_GridMode_Upper_StepSliderPanel::attachToTree (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree,
                                                          int snapshot)
{
    // Names count from 1 while the track counts from 0: track 0 binds to "trk1_stepparam".
    setComponentID ("gridssunit" + juce::String (track + 1));
    pageColumn.attach (state, "trk" + juce::String (track + 1) + "_stepparam");

    for (auto& unit : units)
        unit->attachToTree (state, mainTree, snapshot);
}

void LvQSX2_GridMode_Upper_StepSliderPanel::showPage()
{
    const auto page = pageColumn.getPage();

    for (auto& unit : units)
    {
        unit->getPageSwitcher().setCurrentTabIndex (page);
        unit->getPageRow (page).updateColours (unit->colourTag);
    }

    // The set-all box shown is the page of the track shown: automating the
    // page of a hidden track must not swap it.
    if (auto* upper = findParentComponentOfClass<LvQSX2_GridMode_UpperPanel>(); upper != nullptr && upper->getSelectedTrack() == track)
        upper->showStepPage (page);
}

void LvQSX2_GridMode_Upper_StepSliderPanel::showBlockBank (int bank)
{
    if (bank != 0 && bank != 1)
        return;

    for (int b = 0; b < numUnits; ++b)
    {
        // Integer division puts units 0 to 3 in bank 0 and units 4 to 7 in bank 1.
        const auto shown = (b / 4) == bank;
        units[(size_t) b]->setVisible (shown);
        units[(size_t) b]->setEnabled (shown);
    }
}

void LvQSX2_GridMode_Upper_StepSliderPanel::setStepSliderSnapshot (int snapshot)
{
    for (auto& unit : units)
        unit->setStepSliderSnapshot (snapshot);
}

void LvQSX2_GridMode_Upper_StepSliderPanel::handleCommandMessage (int commandId)
{
    // Posted rather than called, so the units act on it later from the message loop, not before
    // this method returns.
    for (auto& unit : units)
        unit->postCommandMessage (commandId);
}

void LvQSX2_GridMode_Upper_StepSliderPanel::updateTrackColours()
{
    for (auto& unit : units)
    {
        unit->colourTag = colourTag;
        unit->updateTrackColours();
    }

    pageColumn.colourTag = colourTag;
    pageColumn.updateTrackColours();
}

void LvQSX2_GridMode_Upper_StepSliderPanel::resized()
{
    auto w = getWidth() - 2;
    const auto m = juce::jmin ((int) ((float) w * 0.05f), w);
    w -= m;
    w -= juce::jmin (juce::jmax ((int) ((float) w * 0.006f), 2), w);

    const auto cw = (int) ((float) w * 0.243f);
    const auto g = juce::jmax ((int) ((float) w * 0.008f), 1);
    // Centres what the rounding leaves over. For a width of 1002, m is 50, w ends at 945, cw is
    // 229 and g is 7; the spare 8 is halved, so the first column starts at 56.
    const auto x0 = m + (w - 4 * cw - 3 * g) / 2 + 2;

    for (int c = 0; c < 4; ++c)
    {
        const juce::Rectangle<int> column (x0 + c * (cw + g), 2, juce::jmax (0, cw - 2), juce::jmax (0, getHeight() - 4));
        units[(size_t) c]->setBounds (column);
        units[(size_t) c + 4]->setBounds (column);
    }

    // The list is filled by the unit's resized(), so the units are placed before it is read. The 2
    // added to the y below matches the units' own top edge.
    const auto& rectangles = units[0]->getLayoutRectangles();
    const auto r0 = rectangles.size() > 0 ? rectangles.getReference (0) : juce::Rectangle<int>();
    const auto r1 = rectangles.size() > 1 ? rectangles.getReference (1) : juce::Rectangle<int>();
    pageColumn.setBounds (2, r1.getY() + 2, juce::jmax (0, m - 2), juce::jmax (0, r0.getHeight() - 5));
}
