/*
 * Lays out the Euclidean view and switches its lower strip between the modulation panel and the
 * step editor, which share the same bounds and swap visibility and enablement together. resized()
 * cuts the area into rectangles kept as members, and rebuildBackground() turns those into the
 * drawables behind the child panels, so it has to run after the cuts. Most other calls are handed
 * on to the child that does the work, and the step editor's track page is tested for null wherever
 * it is used.
 */
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

namespace
{
    // Truncates and never returns a negative length: 1190 * 0.06 = 71.4 gives 71.
    int mainProportion (int length, double factor)
    {
        return juce::jmax (0, (int) ((double) length * factor));
    }

    /** Fills `fill` with the shape and `outline` with its 0.5 px edge; an empty shape leaves both as they were. */
    void setShape (juce::DrawablePath& fill, juce::DrawablePath& outline, const juce::Path& shape, juce::Colour fillColour)
    {
        if (shape.isEmpty())
            return;

        fill.setPath (shape);
        fill.setFill (fillColour);

        // The stroke is converted into a shape of its own, which is why the outline gets its
        // colour through setFill().
        juce::Path edge;
        juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (edge, shape);
        outline.setPath (edge);
        outline.setFill (juce::Colour (0xff606060));
    }

    // Pulls the section in by 1 px on each side; the clamps keep an area only 1 px wide or high
    // from getting a negative size.
    void addSection (juce::Path& path, juce::Rectangle<int> area)
    {
        const auto inner = juce::Rectangle<int> (area.getX() + 1, area.getY() + 1, juce::jmax (0, area.getWidth() - 2),
                                                 juce::jmax (0, area.getHeight() - 2));
        path.addRoundedRectangle (inner.toFloat(), 4.0f);
    }
}

LvQSX2_EuclidMode_MainPanel::LvQSX2_EuclidMode_MainPanel (const LvEditorContext& c)
    : context (c),
      upperPanel (c.parameters, c.getMainTree(), &c.globalData, &c.euclidData, &c.scaleData),
      modPanel (&c.lfoSahData),
      octTpPanel (c.parameters, c.getMainTree()),
      scalePanel (c.parameters, &c.undoManager, c.getMainTree(), c.getScaleTree(), &c.scaleData),
      stepModeEditor (c.getMainTree(), c.euclidData, c.scaleData)
{
    addAndMakeVisible (backgroundComposite);
    backgroundComposite.toBack();
    backgroundComposite.setInterceptsMouseClicks (false, false);

    for (auto* child : std::initializer_list<juce::Component*> { &upperPanel, &ctrlPanel, &modPanel, &scalePanel, &octTpPanel })
        addAndMakeVisible (child);

    modPanel.attachParameters (c.parameters, c.getMainTree());
    ctrlPanel.attachParameters (c.parameters, c.getMainTree());

    // Added last, so it lies above the modulation panel whose bounds it shares, and hidden until a
    // track's steps are opened.
    addAndMakeVisible (stepModeEditor);
    stepModeEditor.setVisible (false);
}

LvQSX2_EuclidMode_MainPanel::~LvQSX2_EuclidMode_MainPanel()
{
    // The drawables are members: the composite must not delete them.
    backgroundComposite.removeAllChildren();
}

//==============================================================================
void LvQSX2_EuclidMode_MainPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();
    localArea = juce::Rectangle<int> (0, 0, W, H).toFloat();

    // The margins follow the size within limits: a 1200 x 800 view gets mx = 5 (5.16 truncated)
    // and my = 8, which leaves IW = 1190, IH = 784 and upperH = 557.
    const auto mx = juce::jlimit (4, 12, mainProportion (W, 0.0043));
    const auto my = juce::jlimit (4, 20, mainProportion (H, 0.01));
    const auto IW = juce::jmax (0, W - 2 * mx);
    const auto IH = juce::jmax (0, H - 2 * my);
    const auto upperH = mainProportion (IH, 0.711);

    auto top = juce::Rectangle<int> (mx, my, IW, upperH);
    bottomArea = juce::Rectangle<int> (mx, my + upperH, IW, IH - upperH);
    top.removeFromBottom (juce::jmin (mainProportion (mx, 0.6), upperH));

    const auto cw = mainProportion (IW, 0.06);
    const auto gapH = mainProportion (cw, 0.09);
    // Each removeFrom call shrinks the rectangle it cuts, so the order matters: column, gap, then
    // the rest for the upper panel. An IW of 1190 splits into 71, 6 and 1113 px.
    auto ctrlColumn = top.removeFromRight (cw);
    top.removeFromRight (juce::jmin (gapH, top.getWidth()));

    upperPanel.setBounds (top.reduced (1));
    // The column takes its top and height from the upper panel after that panel's 1 px inset, so
    // the two line up.
    ctrlColumnArea = ctrlColumn.withY (upperPanel.getY()).withHeight (upperPanel.getHeight());
    ctrlPanel.setBounds (ctrlColumnArea.reduced (3));

    // Of 1190 px the side column takes 226, the gap 6, and bottomArea keeps 958. From here on the
    // member means only this left part, which is also what the background draws.
    auto right = bottomArea.removeFromRight (mainProportion (bottomArea.getWidth(), 0.19));
    bottomArea.removeFromRight (juce::jmin (gapH, bottomArea.getWidth()));

    octTpArea = right.removeFromBottom (mainProportion (right.getHeight(), 0.165));
    right.removeFromBottom (mainProportion (octTpArea.getHeight(), 0.1));
    scaleArea = right;

    const auto pad = juce::jlimit (3, 10, mainProportion (bottomArea.getHeight(), 0.023));
    stepEditorArea = bottomArea.reduced (pad);
    modPanel.setBounds (stepEditorArea);
    octTpPanel.setBounds (octTpArea.reduced (3));
    scalePanel.setBounds (scaleArea.reduced (3));
    stepModeEditor.setBounds (modPanel.getBounds());

    rebuildBackground();
}

void LvQSX2_EuclidMode_MainPanel::rebuildBackground()
{
    // Both the children and the paths carry over between calls; without clearing, each rebuild
    // would add its rectangles to the old ones.
    backgroundComposite.removeAllChildren();
    panelPath.clear();
    sectionPath.clear();

    panelPath.addRoundedRectangle (localArea, 2.0f);

    for (auto area : { ctrlColumnArea, bottomArea, scaleArea, octTpArea })
        addSection (sectionPath, area);

    setShape (backgroundPaths[0], backgroundPaths[1], panelPath, palette->getColour (1));
    setShape (backgroundPaths[2], backgroundPaths[3], sectionPath, juce::Colour (0xff161616));

    // Index order is paint order: panel fill, panel edge, section fill, section edge. A different
    // order would cover the sections.
    for (auto& drawable : backgroundPaths)
        backgroundComposite.addAndMakeVisible (drawable);
}

//==============================================================================
void LvQSX2_EuclidMode_MainPanel::visibilityChanged()       { applyCloseRule(); }
void LvQSX2_EuclidMode_MainPanel::parentHierarchyChanged()  { applyCloseRule(); }
void LvQSX2_EuclidMode_MainPanel::enablementChanged()       { applyCloseRule(); }

// isShowing() is also false while a parent is hidden or no window holds the view. Testing the step
// editor's visibility keeps repeated triggers from closing it and rebuilding the background again.
void LvQSX2_EuclidMode_MainPanel::applyCloseRule()
{
    // Leaving the Euclidean view (the mode switch hides and disables it)
    // closes the step editor, so the view comes back with its modulation panel.
    if (! (isShowing() && isEnabled()) && stepModeEditor.isVisible())
        closeStepModeEditPanel();
}

// A track outside 0..7 is dropped before anything changes, so the panel already on show stays;
// page goes to showTrackPage() as given.
void LvQSX2_EuclidMode_MainPanel::openStepModeEditPanel (std::array<juce::uint8, 4> stepModeFlags, int track, int page)
{
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    stepModeEditor.setVisible (true);
    stepModeEditor.setEnabled (true);
    stepModeEditor.showTrackPage (stepModeFlags, track, page);

    modPanel.setVisible (false);
    modPanel.setEnabled (false);

    // Without the editor above there is neither the user's colour nor a
    // host to bind to: the step editor keeps what it had.
    if (getEditor() != nullptr)
    {
        // This is the track page inside the step editor, fetched after showTrackPage() so that the
        // page for this track is the one bound and coloured.
        if (auto* trackEditor = stepModeEditor.getEditor())
        {
            const auto colour = getTrackColour (track);
            trackEditor->getPitchUnit().attachRelativeModeParameter (context.parameters, track);
            stepModeEditor.trackColour = colour;
            trackEditor->applyTrackColour (colour);
        }
    }

    rebuildBackground();
}

void LvQSX2_EuclidMode_MainPanel::closeStepModeEditPanel()
{
    stepModeEditor.setVisible (false);
    stepModeEditor.setEnabled (false);
    modPanel.setVisible (true);
    modPanel.setEnabled (true);
    rebuildBackground();
    repaint();
}

// Goes by the track the page holds, not by whether the step editor is visible. Page 0 is the pitch
// unit, pages 1 to 3 serve directly as the parameter unit's index, and other pages change nothing.
void LvQSX2_EuclidMode_MainPanel::updateStepModeFlag (int track, int page, bool on)
{
    auto* trackEditor = stepModeEditor.getEditor();

    if (trackEditor == nullptr || trackEditor->getTrackIndex() != track)
        return;

    if (page == 0)
        trackEditor->getPitchUnit().setStepMode (on);
    else if (juce::isPositiveAndBelow (page, 4))
        trackEditor->getParamUnit (page).setStepMode (on);
}

//==============================================================================
void LvQSX2_EuclidMode_MainPanel::setDisplayMode (int mode)
{
    upperPanel.setDisplayMode (mode);
}

int LvQSX2_EuclidMode_MainPanel::getViewMode() const noexcept
{
    return upperPanel.getDisplayMode();
}

juce::Button& LvQSX2_EuclidMode_MainPanel::getViewModeButton (int mode)
{
    return upperPanel.getCircleDisplay().getDispModeButton().getModeButton (mode);
}

void LvQSX2_EuclidMode_MainPanel::repaintNoteDisplays()
{
    ++noteRepaints;
    upperPanel.repaintTrackUnits();

    if (auto* trackEditor = stepModeEditor.getEditor())
        trackEditor->getPitchUnit().repaintStepCells();
}

LvQSX2_EuclidMode_TrackPanel* LvQSX2_EuclidMode_MainPanel::trackUnit (int track) const
{
    return upperPanel.trackUnit (track);
}

// The tag is stored in a panel before its update call, so the update can work from the new value;
// the control column takes it as an argument instead.
void LvQSX2_EuclidMode_MainPanel::updateTrackColours()
{
    upperPanel.colourTag = colourTag;
    upperPanel.updateTrackColours();
    ctrlPanel.updateTrackColours (colourTag);

    for (auto* panel : std::initializer_list<LvQsx2_GuiBase*> { &scalePanel, &octTpPanel, &stepModeEditor })
    {
        panel->colourTag = colourTag;
        panel->updateTrackColours();
    }
}

//==============================================================================
void LvQSX2_EuclidMode_MainPanel::refreshAfterStateLoad()
{
    upperPanel.refreshAfterStateLoad();
    modPanel.getMacroPanel().loadButtonModes();

    auto& typePanel = scalePanel.getTypePanel();
    typePanel.getType1Panel().refreshPresetName();
    typePanel.getCustomPanel().refreshPresetName();
    typePanel.getType1Panel().attachStateTree (typePanel.getScaleTree());

    // Comes after the reloads and only if the step editor is open, so the loaded state is first
    // seen with the modulation panel.
    if (stepModeEditor.isVisible())
        closeStepModeEditPanel();
}

// Unlike refreshAfterStateLoad(), this leaves an open step editor open and reloads its page in
// place.
void LvQSX2_EuclidMode_MainPanel::reloadAfterInitialise()
{
    if (auto* trackEditor = stepModeEditor.getEditor())
        trackEditor->reloadFromState();

    auto& typePanel = scalePanel.getTypePanel();
    typePanel.getType1Panel().initialiseUnit();
    typePanel.getCustomPanel().initialiseUnit();
}

void LvQSX2_EuclidMode_MainPanel::refreshScalePresets()
{
    auto& type1 = scalePanel.getTypePanel().getType1Panel();
    type1.scanPresets();
    type1.refreshPresetName();
}

void LvQSX2_EuclidMode_MainPanel::updateScaleKeyboardDisplay()
{
    scalePanel.getTypePanel().getType1Panel().updateKeyboardDisplay();
}

// Starts a timer of the circle display under its state-load ID, so the work happens later in that
// panel's callback and not in this call.
void LvQSX2_EuclidMode_MainPanel::startCircleDisplayTimer (int intervalMs)
{
    upperPanel.getCircleDisplay().startTimer (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer, intervalMs);
}
