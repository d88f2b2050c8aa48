#pragma once

#include "editor/LvEditorContext.h"
#include "editor/LvPlaceholderPanel.h"
#include "lookandfeel/LvCLAF_DispModeButton.h"
#include "panels/euclid/LvQSX2_EuclidMode_OctTpPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"

#include <array>

class LvQSX2_EuclidMode_TrackPanel;
class LvQSX2_EuclidMode_UpperPanel;

/* Stand-ins for the Euclidean view: the component IDs the main panel posts
   to and the operations it calls, each logged into the Euclidean main
   panel's log. The Euclidean view's own issues replace them, keeping names,
   IDs and calls. */

/** The whole Euclidean view, shown while "mainmode" is 1. */
class LvQSX2_EuclidMode_MainPanel : public LvPlaceholderPanel
{
public:
    explicit LvQSX2_EuclidMode_MainPanel (const LvEditorContext& context);
    ~LvQSX2_EuclidMode_MainPanel() override;

    void resized() override;
    void updateTrackColours() override;
    void timerCallback (int timerID) override;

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

    /** The track units and step cells redraw their note names after a scale change. */
    void repaintNoteDisplays();

    /** The circle display re-applies the current view mode after the delay (its timer 3). */
    void startCircleDisplayTimer (int intervalMs);

    static constexpr int numViewModes = 3;
    static constexpr int circleDisplayTimer = 3;

    /** The Euclidean view mode 0..2. */
    int getViewMode() const noexcept   { return viewMode; }

    /** The view-mode buttons "1", "2", "3": switching one on with notification selects its mode. */
    juce::TextButton& getViewModeButton (int mode) noexcept   { return viewModeButtons[(size_t) mode]; }

    /** The view the circle display and the view selector hand over: lights
        the stand-in's own view button without notification and logs
        "setDisplayMode <mode>". */
    void setDisplayMode (int mode);

    /** The unit of track 0..7 that the pitch key input sets the pitch of, or
        nullptr: the unit of an upper panel placed in the stand-in, else one
        lent by setTrackUnit. The view also goes on to that upper panel. */
    LvQSX2_EuclidMode_TrackPanel* trackUnit (int track) const;
    void setTrackUnit (int track, LvQSX2_EuclidMode_TrackPanel* unit);

    /** Hides the step-mode editor; the stand-in holds none and logs
        "closeStepModeEditPanel". */
    void closeStepModeEditPanel();

    LvQSX2_EuclidMode_ScalePanel& getScalePanel() noexcept    { return scalePanel; }
    LvQSX2_EuclidMode_OctTpPanel& getOctTpPanel() noexcept    { return octTpPanel; }

private:
    void setViewMode (int mode);

    /** The scale panel and the octave and transpose panel at the right of the bottom area. */
    void layOutScaleColumn();

    /** An upper panel among the children, or nullptr: the stand-in builds none itself. */
    LvQSX2_EuclidMode_UpperPanel* findUpperPanel() const;

    juce::SharedResourcePointer<LvCLAF_DispModeButton> viewModeLook;
    LvPlaceholderPanel basePanel;
    std::array<juce::TextButton, numViewModes> viewModeButtons;
    int viewMode = 0;
    LvQSX2_EuclidMode_OctTpPanel octTpPanel;
    LvQSX2_EuclidMode_ScalePanel scalePanel;
    std::array<juce::Component::SafePointer<juce::Component>, 8> trackUnits;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_MainPanel)
};
