/*
 * Assembles the grid view and passes requests between the track rows, the step sliders and the
 * chainers. The constructor makes the rows, binds the upper panel and then ties the step bars to
 * the grid cells. Focus requests end in applyFocus, either directly or after a timer, and it
 * brings the focus buttons and the upper panel in line with one track. focusedTrack holds the last
 * track applied, and -1 means that the next request must go through whatever track it names.
 */
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/GridNumberBox.h"

LvQSX2_GridMode_MainPanel::LvQSX2_GridMode_MainPanel (const LvEditorContext& c)
    : context (c),
      upperPanel (c.gridData, c.chainerData)
{
    // The rows must exist before linkStepSlidersToCells, which reaches into every one of them.
    for (int t = 0; t < numTracks; ++t)
        trackPanels[(size_t) t] = std::make_unique<LvQSX2_GridMode_TrackPanel> (context, t);

    setComponentID ("gridmodemain");

    addAndMakeVisible (background);
    background.toBack();

    for (auto* shape : { &trackFill, &trackOutline, &upperFill, &lines })
        shape->setInterceptsMouseClicks (false, false);

    // Neither the background nor its shapes take clicks, so a click between the rows reaches the
    // panel itself.
    background.setInterceptsMouseClicks (false, false);

    for (auto& row : trackPanels)
        addAndMakeVisible (*row);

    addAndMakeVisible (upperPanel);
    upperPanel.attachParameters (context.parameters, context.getMainTree());
    linkStepSlidersToCells();
    setUpLatencyBox();

    // The first focus is applied 100 ms later. The panel may be gone by then, in which case the
    // SafePointer is null and nothing happens.
    juce::Timer::callAfterDelay (100, [safe = juce::Component::SafePointer<LvQSX2_GridMode_MainPanel> (this)]
    {
        if (safe != nullptr)
            safe->setFocusedTrack (safe->selectedTrack());
    });
}

LvQSX2_GridMode_MainPanel::~LvQSX2_GridMode_MainPanel()
{
    stopTimer (linkFocusTimer);
    stopTimer (resyncTimer);
    // A DrawableComposite deletes the children it still has when it is destroyed. The shapes are
    // members of this panel, so they are taken out first.
    background.removeAllChildren();
    latencyBox.setLookAndFeel (nullptr);
}

void LvQSX2_GridMode_MainPanel::setUpLatencyBox()
{
    const auto dark = palette->getColour (2);

    // No panel gives the box bounds: it stays unseen but bound to "lcsamp".
    addAndMakeVisible (latencyBox);
    latencyBox.setName ("Latency");
    latencyBox.setTooltip ({});
    GridNumberBox::setUp (latencyBox, numbBoxLook.getObject(), 0.68, dark, juce::Colour (0xffc0c0c0), knobDragOffset);
    latencyBox.setRange (0.0, 32.0, 1.0);
    latencyBox.setSkewFactor (1.0);
    // A double click, or a click with alt held, returns the box to 0.
    latencyBox.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
    latencyBox.textFromValueFunction = [] (double value) { return juce::String ((int) std::floor (value)) + " samp"; };

    auto root = context.getMainTree();

    // Gives the property a number before the box refers to it, and leaves a value that is already
    // there alone. The nullptr keeps the change out of any undo history.
    if (! root.hasProperty ("lcsamp"))
        root.setProperty ("lcsamp", 0.0, nullptr);

    // Works both ways: an edit in the box writes the tree, and a change in the tree moves the box.
    latencyBox.getValueObject().referTo (root.getPropertyAsValue ("lcsamp", nullptr));
}

// Points each bar's Value at the toggle value of its cell, so they read and write one source and
// nothing has to copy between them. For track t and block b, bar s of every page refers to cell s.
void LvQSX2_GridMode_MainPanel::linkStepSlidersToCells()
{
    // Each step's six bars share the on/off state of the step's cell in the grid.
    for (int t = 0; t < numTracks; ++t)
        for (int b = 0; b < LvQSX2_GridMode_Upper_StepSliderPanel::numUnits; ++b)
            for (int p = 0; p < GridStepPages::numPages; ++p)
                for (int s = 0; s < Mslider::numBars; ++s)
                    upperPanel.getStepSliderPanel (t).getUnit (b).getPageRow (p).getBar (s).getOnOffValue()
                        .referTo (getTrackPanel (t).getGridSection().getBlockPanel (b).getStepGrid().getCell (s).getToggleStateValue());
}

// Clamped, so callers can use the result as a track index without a check.
int LvQSX2_GridMode_MainPanel::selectedTrack()
{
    return juce::jlimit (0, numTracks - 1, (int) upperPanel.getTrackSelector().getRow().getValueSlider().getValue());
}

//==============================================================================
void LvQSX2_GridMode_MainPanel::setFocusedTrack (int track)
{
    // Applying the focus again would hand the upper panel the track's master chainer once more, so
    // a repeated request stops here.
    if (track == focusedTrack)
        return;

    forceFocusedTrack (track);
}

void LvQSX2_GridMode_MainPanel::forceFocusedTrack (int track)
{
    // Both focus methods pass through this check, so a request can't store -1 or any other invalid
    // track in focusedTrack.
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    applyFocus (track);
}

void LvQSX2_GridMode_MainPanel::applyFocus (int track)
{
    // Stored before the widgets are updated, so a setFocusedTrack call for the same track made
    // meanwhile returns at once.
    focusedTrack = track;

    // Turns one button on and the other seven off, without notification, so this doesn't count as
    // a new press.
    for (int t = 0; t < numTracks; ++t)
        getTrackPanel (t).getGridSection().getTrkSelPanel().getFocusButton().setToggleState (t == track, juce::dontSendNotification);

    upperPanel.showStepPageOfTrack (track);
    upperPanel.showTrack (track, getTrackPanel (track).getMasterChainerIndex());
}

void LvQSX2_GridMode_MainPanel::setBlockStep (bool on, int step, int block, int track)
{
    if (juce::isPositiveAndBelow (track, numTracks))
        getTrackPanel (track).setBlockStep (on, step, block);
}

void LvQSX2_GridMode_MainPanel::setBlockSize (int track, int block, int count)
{
    if (juce::isPositiveAndBelow (track, numTracks))
        getTrackPanel (track).setBlockSize (block, count);

    // The step sliders follow the row's cell count. The block is checked here because it picks the
    // unit directly, while the row is handed the block number as it came.
    if (juce::isPositiveAndBelow (track, numTracks) && juce::isPositiveAndBelow (block, LvQSX2_GridMode_Upper_StepSliderPanel::numUnits))
        upperPanel.getStepSliderPanel (track).getUnit (block).setStepCount (count);
}

void LvQSX2_GridMode_MainPanel::clearOtherSolos (int track)
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    for (int t = 0; t < numTracks; ++t)
    {
        auto& solo = getTrackPanel (t).getGridSection().getTrkSelPanel().getSoloButton();

        // Only solos that are on are touched, and with notification, so that whatever listens to
        // them follows. If tracks 0, 2 and 5 are soloed, a call with 2 switches off 0 and 5.
        if (t != track && solo.getToggleState())
            solo.setToggleState (false, juce::sendNotification);
    }
}

void LvQSX2_GridMode_MainPanel::refreshTrack (int track)
{
    if (juce::isPositiveAndBelow (track, numTracks))
        getTrackPanel (track).reloadFromGridData();
}

void LvQSX2_GridMode_MainPanel::setStepSliderSnapshot (int track, int snapshot)
{
    if (juce::isPositiveAndBelow (track, numTracks) && juce::isPositiveAndBelow (snapshot, 8))
        upperPanel.setStepSliderSnapshot (track, snapshot);
}

void LvQSX2_GridMode_MainPanel::refreshAll()
{
    for (auto& row : trackPanels)
        row->getGridSection().refreshFromSnapshot();

    // Each track's sliders show the snapshot its row shows: an edit there lands in it.
    for (int t = 0; t < numTracks; ++t)
        upperPanel.setStepSliderSnapshot (t, context.gridData.tracks[(size_t) t].snap);

    upperPanel.getChainerPanel().refreshAllChainerUnits();
    setFocusedTrack (0);
}

void LvQSX2_GridMode_MainPanel::resyncFocus()
{
    // -1 matches no track, so the delayed setFocusedTrack isn't skipped when the selected track is
    // the one that had the focus before.
    focusedTrack = -1;
    // Another call within 50 ms restarts the wait, so several in a row end in one focus update.
    startTimer (resyncTimer, 50);

    // A load replaced the track nodes, names included.
    for (auto& row : trackPanels)
        row->getCtrlPanel().getSettingPanel().loadInstName();

    upperPanel.getChainerPanel().startSelectionTimer (30);
}

void LvQSX2_GridMode_MainPanel::timerCallback (int timerId)
{
    // Timers repeat until stopped; stopping first makes each of them fire once per start.
    stopTimer (timerId);

    if (timerId == linkFocusTimer)
        setFocusedTrack (0);
    else if (timerId == resyncTimer)
        setFocusedTrack (selectedTrack());
}

void LvQSX2_GridMode_MainPanel::updateTrackColours()
{
    for (auto& row : trackPanels)
    {
        row->colourTag = colourTag;
        row->updateTrackColours();
    }

    upperPanel.colourTag = colourTag;
    upperPanel.updateTrackColours();
}

//==============================================================================
void LvQSX2_GridMode_MainPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto upper = juce::jmin (h, (int) ((float) h * 0.33f));
    upperPanel.setBounds (1, 2, juce::jmax (0, w - 2), juce::jmax (0, upper - 3));

    const auto rest = h - upper;
    // At a height of 600 the upper area takes 198. Of the remaining 402 each row gets 49, and the
    // 3 pixels left after eight rows and seven gaps are halved, so the first row starts at 199.
    const auto rowHeight = juce::jmax (0, (int) ((float) rest * 0.122f));
    const auto top = upper + (int) ((float) (rest - 8 * rowHeight - 7) * 0.5f);

    // k counts rows from the top while tracks count from the bottom: index 7 lands at 199 and
    // index 0 at 549.
    for (int k = 0; k < numTracks; ++k)
        getTrackPanel (numTracks - 1 - k).setBounds (2, top + k * (rowHeight + 1), juce::jmax (0, w - 4), rowHeight);

    rebuildBackground();
}

void LvQSX2_GridMode_MainPanel::rebuildBackground()
{
    const auto area = getLocalBounds().toFloat();

    // Taken out so that adding them again below restores their stacking order.
    for (auto* shape : { &trackFill, &trackOutline, &upperFill, &lines })
        background.removeChildComponent (shape);

    juce::Path linePath;
    linePath.addLineSegment ({ area.getX(), area.getY(), area.getRight(), area.getY() }, 0.5f);
    linePath.addLineSegment ({ area.getX(), area.getBottom(), area.getRight(), area.getBottom() }, 0.5f);

    auto lower = area;
    // The same 0.33 share as in resized; change both together, or the fills no longer meet the
    // upper panel's edge.
    const auto upperArea = lower.removeFromTop (juce::jmin (area.getHeight(), area.getHeight() * 0.33f));

    juce::Path upperPath, trackPath;
    upperPath.addRectangle (upperArea);
    trackPath.addRectangle (lower);

    const auto base = palette->getColour (1);
    // Shrinks a channel's distance to 255 to about 77%: 55 becomes 101, and 255 stays 255.
    const auto brightened = [] (juce::uint8 c) { return (juce::uint8) (int) (255.0f - (float) (255 - c) * 0.7692308f); };

    trackFill.setFill (base);
    // The outline is filled as its own shape: a stroked drawable fills its
    // path as well, which here would blend a clear colour into the whole area.
    juce::Path trackOutlinePath;
    juce::PathStrokeType (0.5f).createStrokedPath (trackOutlinePath, trackPath, {}, 4.0f);
    trackOutline.setFill (juce::Colour (brightened (base.getRed()), brightened (base.getGreen()),
                                        brightened (base.getBlue()), base.getAlpha()));
    upperFill.setFill (palette->getColour (2));
    lines.setFill (juce::Colour (0xff474747));

    // An empty path leaves its shape as it was.
    const std::pair<juce::DrawablePath*, const juce::Path*> shapes[] {
        { &trackFill, &trackPath }, { &trackOutline, &trackOutlinePath }, { &upperFill, &upperPath }, { &lines, &linePath }
    };

    // Later entries paint over earlier ones, so the lines end up on top.
    for (const auto& [shape, path] : shapes)
    {
        if (! path->isEmpty())
            shape->setPath (*path);

        background.addAndMakeVisible (shape);
    }
}
