#pragma once

#include "editor/LvEditorContext.h"
#include "editor/LvQsx2_GuiBase.h"
#include "panels/euclid/LvQSX2_EuclidMode_BottomStepModeEditPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_CtrlPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ModPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_OctTpPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_UpperPanel.h"

#include <array>

/** The whole Euclidean view, shown while "mainmode" is 1: the upper panel
    (circle display and track units), the control column, and at the bottom
    the modulation panel, or the step-mode editor in its place while a
    track's steps are open, beside the scale and octave/transpose panels.

    It is also where the Euclidean widgets meet: each finds the first parent
    of this class and asks it to open or close the step-mode editor, change
    the view, mirror a step-mode switch, repaint the note names or hand out
    a track unit. Message thread only.
*/
class LvQSX2_EuclidMode_MainPanel : public LvQsx2_GuiBase
{
public:
    explicit LvQSX2_EuclidMode_MainPanel (const LvEditorContext& context);
    ~LvQSX2_EuclidMode_MainPanel() override;

    static constexpr int numViewModes = 3;
    static constexpr int numTracks = LvQSX2_EuclidMode_UpperPanel::numTracks;

    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;

    //==============================================================================
    /** Shows the step-mode editor of `track` 0..7 on `page` over the modulation
        panel. `stepModeFlags`: the unit's Pitch, Velo, Gate and T-Prob step-mode
        switches, used when the editor for this track is built. */
    void openStepModeEditPanel (std::array<juce::uint8, 4> stepModeFlags, int track, int page);

    /** Hides the step-mode editor and shows the modulation panel again. */
    void closeStepModeEditPanel();

    /** A unit's step-mode switch changed: the open editor of that track
        follows it on page 0..3, without notification. */
    void updateStepModeFlag (int track, int page, bool on);

    /** The view 0..2 the circle display or the view selector hands over: the
        upper panel lays its units out for it. */
    void setDisplayMode (int mode);

    /** The view the upper panel shows, 0..2. */
    int getViewMode() const noexcept;

    /** The selector's buttons "1", "2", "3": switching one on with notification selects its view. */
    juce::Button& getViewModeButton (int mode);

    /** The track units and the open editor's pitch cells redraw their note names. */
    void repaintNoteDisplays();

    /** How often the note names were redrawn: the scale panels' deferred redraws are checked against it. */
    int getNoteRepaintCount() const noexcept   { return noteRepaints; }

    /** The unit of track 0..7, or nullptr. */
    LvQSX2_EuclidMode_TrackPanel* trackUnit (int track) const;

    void updateTrackColours() override;

    //==============================================================================
    /** After a state or preset load: the circle display re-applies the view,
        the track units, macro buttons and scale presets reload, and an open
        step-mode editor closes. */
    void refreshAfterStateLoad();

    /** After "Initialize All Param Values": the step-mode editor and the scale units reload. */
    void reloadAfterInitialise();

    /** The type-1 scale unit rescans its presets and shows its preset name. */
    void refreshScalePresets();

    /** The type-1 scale unit redraws its keyboard. */
    void updateScaleKeyboardDisplay();

    /** The circle display re-applies the current view after the delay. */
    void startCircleDisplayTimer (int intervalMs);

    //==============================================================================
    LvQSX2_EuclidMode_UpperPanel& getUpperPanel() noexcept                      { return upperPanel; }
    LvQSX2_EuclidMode_CtrlPanel& getCtrlPanel() noexcept                        { return ctrlPanel; }
    LvQSX2_EuclidMode_ModPanel& getModPanel() noexcept                          { return modPanel; }
    LvQSX2_EuclidMode_OctTpPanel& getOctTpPanel() noexcept                      { return octTpPanel; }
    LvQSX2_EuclidMode_ScalePanel& getScalePanel() noexcept                      { return scalePanel; }
    LvQSX2_EuclidMode_BottomStepModeEditPanel& getStepModeEditor() noexcept     { return stepModeEditor; }
    juce::DrawableComposite& getBackground() noexcept                           { return backgroundComposite; }

    /** The open step-mode editor's page, or nullptr when it holds none. */
    LvQSX2_EuclidMode_StepModeEditPanel2* getTrackEditor() const noexcept       { return stepModeEditor.getEditor(); }

private:
    void rebuildBackground();
    void applyCloseRule();

    const LvEditorContext& context;

    LvQSX2_EuclidMode_UpperPanel upperPanel;
    LvQSX2_EuclidMode_CtrlPanel ctrlPanel;
    LvQSX2_EuclidMode_ModPanel modPanel;
    LvQSX2_EuclidMode_OctTpPanel octTpPanel;
    LvQSX2_EuclidMode_ScalePanel scalePanel;
    LvQSX2_EuclidMode_BottomStepModeEditPanel stepModeEditor;

    juce::Rectangle<float> localArea;
    juce::Rectangle<int> ctrlColumnArea, bottomArea, stepEditorArea, scaleArea, octTpArea;
    std::array<juce::DrawablePath, 4> backgroundPaths;
    juce::DrawableComposite backgroundComposite;
    juce::Path panelPath, sectionPath;
    int noteRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_MainPanel)
};
