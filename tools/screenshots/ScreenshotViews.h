#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class GallerySheet;
class Lvqsx2AudioProcessorEditor;

/** One picture the screenshot tool renders: a processor's real editor in some
    state, or a panel alone at the size it will have in the editor.

    To add a view, add a row to the table in ScreenshotViews.cpp: a name (the
    file name's stem), the size at scale 1, and a function that renders the
    view at a scale. renderEditor and renderComponent do the common work.
*/
struct ScreenshotView
{
    juce::String name;
    juce::Point<int> baseSize;
    std::function<juce::Image (int scale)> render;
};

/** Every view, in the order the tool writes them. */
const std::vector<ScreenshotView>& getScreenshotViews();

/** Renders the view, then serves the messages its processor and editor left
    queued (thousands of label and value updates for objects now gone). The
    framework's message queue spends time in proportion to its length on
    every message it hands out, so views rendered one after another in one
    process would otherwise slow each other down more and more. */
juce::Image renderView (const ScreenshotView& view, int scale);

namespace ScreenshotRender
{
/** Runs the message loop until nothing in the view waits to follow its
    parameter (the selector rows' follow timers, the snapshot rows' reloads,
    an editor's preset mark) and busy, when given, is false, then until every
    message posted meanwhile is served. A loaded machine runs the timers late:
    a picture waits for the state it shows, never for a fixed time; the
    generous bound only catches a hang. */
void waitUntilSettled (juce::Component& view, const std::function<bool()>& busy = {});

/** A fresh processor's editor at scale × the base layout (the window size a
    user would give it), after setUp put it in the state to show. */
juce::Image renderEditor (int scale, const std::function<void (Lvqsx2AudioProcessorEditor&)>& setUp = {});

/** renderEditor with widgets of the view's own: setUp returns them, and they
    stay until the picture is taken, then go before the editor. */
juce::Image renderEditorWith (int scale, const std::function<std::unique_ptr<juce::Component> (Lvqsx2AudioProcessorEditor&)>& setUp);

/** A panel made by make, in the editor's main panel at its size, with the
    editor on the desktop (timers that poll only while showing run); the
    picture is of the panel alone on the dark panel background. beforePicture
    runs just before the snapshot. */
juce::Image renderStepPiece (int scale, juce::Point<int> size,
                             const std::function<std::unique_ptr<juce::Component> (Lvqsx2AudioProcessorEditor&)>& make,
                             const std::function<void (juce::Component&)>& beforePicture = {});

/** A component alone at size, drawn at the scale. */
juce::Image renderComponent (juce::Component& component, juce::Point<int> size, int scale);

/** A sheet of the size inside a fresh processor's editor at the base size,
    filled by build and drawn at the scale; the pop-ups the editor's keeper
    holds close before the editor goes. */
juce::Image renderSheetInEditor (const juce::String& title, juce::Point<int> size, int scale,
                                 const std::function<void (GallerySheet&, Lvqsx2AudioProcessorEditor&)>& build);

/** The shared widgets on a sheet of their own: the parameter buttons in
    their states, the selector rows in track colours and an open learn menu,
    all inside a real editor (ScreenshotWidgetSheet.cpp). */
juce::Image renderWidgetSheet (int scale);

/** The effect-unit base's overwrite window alone, and a unit in the editor
    with its preset menu open (ScreenshotUnitViews.cpp). */
juce::Image renderUnitOverwriteWindow (int scale);
juce::Image renderUnitPresetMenu (int scale);
inline const juce::Point<int> widgetSheetSize { 980, 760 };

/** The keyboard note menus' pop-ups alone, laid out at 226 × 157 times the
    scale as the editor sizes them (ScreenshotKeyboardMenus.cpp). */
juce::Image renderKeyboardPopup (int scale);
juce::Image renderKeyboardPopup2 (int scale);
inline const juce::Point<int> keyboardPopupSize { 226, 157 };

/** Both keyboard pop-ups in their call-out boxes and the chord-note item
    list open, inside a real editor. */
juce::Image renderKeyboardMenuSheet (int scale);
inline const juce::Point<int> keyboardMenuSheetSize { 900, 400 };

/** Modulatable knobs in both layouts, the modulatable number box and an
    open accent panel, inside a real editor (ScreenshotModulationViews.cpp). */
juce::Image renderModulationSheet (int scale);
inline const juce::Point<int> modulationSheetSize { 620, 330 };

/** The chord edit window holding a chord, alone at the size the editor
    gives it, and over the editor in its call-out box; a track's chord mode
    panel at the size the track unit gives it (ScreenshotChordViews.cpp). */
juce::Image renderChordEditWindow (int scale);
juce::Image renderEditorChordEditWindow (int scale);
juce::Image renderChordModePanel (int scale);
inline const juce::Point<int> chordEditWindowSize { 1222, 314 };
inline const juce::Point<int> chordModePanelSize { 51, 50 };

/** Chainer 1's unit alone at its editor size, one step playing
    (ScreenshotChainerViews.cpp). */
juce::Image renderChainerUnit (int scale);
inline const juce::Point<int> chainerUnitSize { 380, 168 };

/** The grid rows' control panels with linked tracks and chosen snapshots
    and chainers, and the reset menu open on track 4 (ScreenshotTrackCtrlViews.cpp). */
juce::Image renderTrackControls (int scale);
juce::Image renderTrackResetMenu (int scale);

/** The type-1 scale unit (D major with its preset, "Custom Scale", disabled)
    and the custom scale unit with a "-" entry, each at 300 × 120, inside a
    real editor (ScreenshotScaleViews.cpp). */
juce::Image renderScaleUnits (int scale);
inline const juce::Point<int> scaleUnitSheetSize { 680, 400 };

/** The grid blocks' control strips in several settings, with the block
    copy question open (ScreenshotBlockStripViews.cpp). */
juce::Image renderBlockStrips (int scale);

/** The top of the editor with the preset bar, the editor with the bar's
    Save prompt open and with the main menu open (ScreenshotPresetBarViews.cpp). */
juce::Image renderPresetBarStrip (int scale);
juce::Image renderSavePrompt (int scale);
juce::Image renderMainMenu (int scale);
inline const juce::Point<int> presetBarStripSize { 1260, 40 };

/** Track 1's step-slider panel alone at its editor size, on the velocity and
    the pitch page (ScreenshotStepSliderViews.cpp). */
juce::Image renderStepSlidersVelocity (int scale);
juce::Image renderStepSlidersPitch (int scale);
inline const juce::Point<int> stepSliderPanelSize { 864, 207 };

/** The Euclidean track unit's small panels alone, bound to track 3: the
    mute/solo panel stacked and side by side (solo on), the synced-speed
    panel (triplet), the probability selector ("Slur") and the step-mode
    panel of the Velo knob (ScreenshotEuclidTrackUnitViews.cpp). */
juce::Image renderEuclidMuteSoloStacked (int scale);
juce::Image renderEuclidMuteSoloSideBySide (int scale);
juce::Image renderEuclidSyncSpeedPanel (int scale);
juce::Image renderEuclidProbSelector (int scale);
juce::Image renderEuclidStepModePanel (int scale);
inline const juce::Point<int> muteSoloStackedSize { 26, 33 };
inline const juce::Point<int> muteSoloSideBySideSize { 55, 16 };
inline const juce::Point<int> syncSpeedPanelSize { 68, 39 };
inline const juce::Point<int> probSelectorSize { 68, 9 };
inline const juce::Point<int> stepModePanelSize { 68, 30 };

/** The modulation-source handles (normal and hovered), the drag image, LFO
    displays for every waveform and switch, and an S&H trace, at the sizes the
    unit panel gives them, inside a real editor (ScreenshotModSourceViews.cpp). */
juce::Image renderModSourceSheet (int scale);
inline const juce::Point<int> modSourceSheetSize { 790, 400 };

/** The scale panel with the octave and transpose panel below it, scale off
    with type 1 and scale on with type 2, inside a real editor
    (ScreenshotScalePanelViews.cpp). */
juce::Image renderScalePanelType1Off (int scale);
juce::Image renderScalePanelType2On (int scale);
inline const juce::Point<int> scalePanelSheetSize { 300, 300 };

/** Every grid row's track setting panel with a name, a note and a channel,
    and the same with track 5's note keyboard open (ScreenshotTrkSettingViews.cpp). */
juce::Image renderTrackSettings (int scale);
juce::Image renderTrackNotePopup (int scale);

/** The editor with track 3 chosen in the grid's upper panel, its velocity
    bars, set-all and range shown (ScreenshotUpperPanelViews.cpp). */
juce::Image renderGridUpper (int scale);

/** The step editing pieces alone until the step-mode editor shows them, for
    track 2: a velocity multi-slider, the step shift arrows, the step state
    dots of a pattern of 8 steps with pulses on 1, 4 and 7, and the light on
    step 4 (ScreenshotStepEditViews.cpp). */
juce::Image renderStepVelocityMultiSlider (int scale);
juce::Image renderStepArrows (int scale);
juce::Image renderStepStateDots (int scale);
juce::Image renderStepPositionLight (int scale);
inline const juce::Point<int> stepMultiSliderSize { 907, 238 };
inline const juce::Point<int> stepArrowsSize { 63, 36 };
inline const juce::Point<int> stepStripSize { 981, 7 };

/** The editor's chainer panel with chainer 3 shown: a pattern with rests and
    step snapshots, one step playing, swing and humanize set and a track
    switch of each off (ScreenshotChainerPanelViews.cpp). */
juce::Image renderChainerPanel (int scale);
inline const juce::Point<int> chainerPanelSize { 384, 232 };

/** Track 3's whole unit alone, in the row layout (views 0 and 1) or the
    column layout (view 2), in state 0 default, 1 step mode on for pitch and
    probability, 2 chord mode on, 3 sync on, 4 track off
    (ScreenshotEuclidTrackUnitViews.cpp). */
ScreenshotView euclidTrackUnitView (bool column, int state);
inline const juce::Point<int> trackUnitRowSize { 599, 60 };
inline const juce::Point<int> trackUnitColumnSize { 138, 307 };

/** The Euclidean circle display alone until the upper panel holds it: views
    1 and 2 at 539 × 539, view 3 at 1163 × 204, stopped and playing (a step
    lit in each track with its note names), track 6 muted, track 3 soloed
    while playing; and the track pitch key input with track 3 chosen
    (ScreenshotCircleDisplayViews.cpp). */
ScreenshotView circleDisplayView (int view, bool playing);
juce::Image renderTrackPitchKeyInput (int scale);
inline const juce::Point<int> circleDisplaySize { 539, 539 };
inline const juce::Point<int> circleDisplayWideSize { 1163, 204 };
inline const juce::Point<int> trackPitchKeyInputSize { 630, 157 };

/** The tracks the circle display views show: patterns in every track but
    track 7 (off), track 6 muted; playing adds track 3 soloed, a step lit in
    each track and its notes (ScreenshotCircleDisplayViews.cpp). */
void setUpEuclidTracks (Lvqsx2AudioProcessorEditor& editor, bool playing);

/** The Euclidean control panel alone at its size in the Euclidean view, with
    triplet clock, swing, humanize and a reset count set and a switch of each
    row off, until the Euclidean main panel holds it; the reset-count window
    opened from its knob with a count typed (ScreenshotEuclidCtrlPanelViews.cpp). */
juce::Image renderEuclidCtrlPanel (int scale);
juce::Image renderResetCountWindow (int scale);
inline const juce::Point<int> euclidCtrlPanelSize { 69, 537 };
inline const juce::Point<int> resetCountWindowSize { 157, 70 };

/** Step 5 of track 3's chord panel alone at the pitch bar's size, holding a
    chord and holding no note, and the note-input key panel alone at the size
    the editor gives it with the step's note lit (ScreenshotStepChordKeyViews.cpp). */
juce::Image renderStepChordPanelNotes (int scale);
juce::Image renderStepChordPanelEmpty (int scale);
juce::Image renderKeyPanel (int scale);
inline const juce::Point<int> stepChordPanelSize { 26, 247 };
inline const juce::Point<int> keyPanelSize { 1222, 157 };

/** The whole grid screen after it settled, a step playing in every track's
    first shown block and in the chainer shown: from the default state, and
    from a busy loaded state (tests/support/BusyGridState.h) with track 3
    focused and chainer 3 shown (ScreenshotGridScreenViews.cpp). */
juce::Image renderGridScreenDefault (int scale);
juce::Image renderGridScreenBusy (int scale);

/** Track 2's pitch multi-slider alone, in absolute and in relative mode, with
    two chord steps and one step armed for note entry (ScreenshotPitchMsliderViews.cpp). */
juce::Image renderPitchMsliderAbsolute (int scale);
juce::Image renderPitchMsliderRelative (int scale);
inline const juce::Point<int> pitchMsliderSize { 901, 287 };

/** The Euclidean upper panel alone, the circle display's tracks set up,
    in view 0..2, the track order reversed or not, until the Euclidean main
    panel holds it (ScreenshotEuclidUpperPanelViews.cpp). */
ScreenshotView euclidUpperPanelView (int view, bool reversed);
inline const juce::Point<int> euclidUpperPanelSize { 1167, 543 };

/** Track 3's step-mode editor in its container on page 0..3, its step mode
    on or off, until the Euclidean main panel shows it (ScreenshotStepModeEditorViews.cpp). */
ScreenshotView stepModeEditorView (int page, bool stepModeOn);
inline const juce::Point<int> stepModeEditorSize { 997, 213 };

/** The whole editor in the Euclidean view with the circle display's tracks
    playing: views 1 to 3; track 3's step editor on each page; and each of
    the view's pop-ups open (ScreenshotEuclidMainViews.cpp). */
ScreenshotView euclidMainView (int index);
inline constexpr int numEuclidMainViews = 11;
} // namespace ScreenshotRender
