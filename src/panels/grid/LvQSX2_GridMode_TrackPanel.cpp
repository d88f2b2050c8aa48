#include "panels/grid/LvQSX2_GridMode_TrackPanel.h"

#include "editor/LvEditorContext.h"

LvQSX2_GridMode_TrackPanel::LvQSX2_GridMode_TrackPanel (const LvEditorContext& c, int t)
    : context (c),
      track (juce::jlimit (0, 7, t)),
      gridSection (c, track),
      ctrlPanel (track)
{
    setComponentID ("gridtrk" + juce::String (track + 1));
    addAndMakeVisible (gridSection);
    addAndMakeVisible (ctrlPanel);
    gridSection.attachToState (context.parameters, context.getMainTree());
}

LvQSX2_GridMode_TrackPanel::~LvQSX2_GridMode_TrackPanel() = default;

void LvQSX2_GridMode_TrackPanel::reloadFromGridData()
{
    gridSection.reloadBlocks();
}

void LvQSX2_GridMode_TrackPanel::setBlockStep (bool on, int step, int block)
{
    if (! juce::isPositiveAndBelow (step, LvQSX2_GridMode_Block_GridPanel::numSteps)
        || ! juce::isPositiveAndBelow (block, LvQSX2_GridMode_Track_GridSection::numBlocks))
        return;

    auto& grid = gridSection.getBlockPanel (block).getStepGrid();
    auto& cell = grid.getCell (step);
    cell.setToggleState (on, juce::sendNotification);
    grid.writeStepToTree (cell);
}

void LvQSX2_GridMode_TrackPanel::rotateBlockSteps (int block, bool direction)
{
    gridSection.shiftSteps (block, direction ? 1 : 0);
}

void LvQSX2_GridMode_TrackPanel::setTrackEnabled (bool enabled)
{
    ctrlPanel.setEnabled (enabled);
    gridSection.setTrackEnabled (enabled);
}

void LvQSX2_GridMode_TrackPanel::setBlockSize (int block, int count)
{
    if (juce::isPositiveAndBelow (block, LvQSX2_GridMode_Track_GridSection::numBlocks))
        gridSection.getBlockPanel (block).setStepCount (count);

    gridSection.resized();
}

int LvQSX2_GridMode_TrackPanel::getMasterChainerIndex() const
{
    // Read from the parameter until the master-chainer source button is built.
    const auto* value = context.parameters.getRawParameterValue ("trk" + juce::String (track + 1) + "_masterchainer");
    return value != nullptr ? juce::jlimit (0, 7, (int) value->load()) : 0;
}

void LvQSX2_GridMode_TrackPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    const auto g = juce::jmin (w, (int) ((float) w * 0.7f));
    gridSection.setBounds (1, 1, g, h);

    const auto r = w - g;
    const auto gap = juce::jlimit (1, 20, (int) ((float) r * 0.017f));
    const auto strip = juce::jmax (0, r - 2 * gap);
    const auto s = juce::jmin (1, strip);
    ctrlPanel.setBounds (1 + g + gap + s, 1, strip - s, h);
}

void LvQSX2_GridMode_TrackPanel::updateTrackColours()
{
    gridSection.colourTag = colourTag;
    ctrlPanel.colourTag = colourTag;
    gridSection.updateTrackColours();
    ctrlPanel.updateTrackColours();
}
