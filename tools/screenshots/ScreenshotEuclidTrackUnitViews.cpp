/*
 * Takes pictures of single Euclidean track controls and of the whole track unit, bound to track 3
 * in a real editor. For the small panels, renderPanelInEditor does the shared work: a callback
 * makes and binds the panel, then it is placed, sized and drawn. renderTrackUnit does the same for
 * the full unit, but binds it first, sets default values, applies one of five states on top and
 * waits for delayed updates before drawing. In both, the picture comes from the component's own
 * snapshot and not from the renderer's result.
 */
#include "ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/EuclidMuteSoloPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_StepModePanel.h"
#include "panels/euclid/ProbSelButton.h"
#include "panels/euclid/SyncSpdKnobPanel.h"
#include "plugin/PluginProcessor.h"
#include "support/Settled.h"

#include <memory>

namespace
{
// Track 3: a colour that shows on the dark background.
constexpr int shownTrack = 2;

/** A panel made by make, in the editor's main panel at its size, bound to
    track 3; the picture is of the panel alone. */
juce::Image renderPanelInEditor (int scale, juce::Point<int> size,
                                 const std::function<std::unique_ptr<juce::Component> (Lvqsx2AudioProcessorEditor&)>& make)
{
    // Filled inside the callback, while the panel still sits in the editor.
    juce::Image image;

    ScreenshotRender::renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        // make runs before the panel has a parent or a size, so whatever it sets is in place when
        // setBounds lays the panel out.
        auto panel = make (editor);
        editor.getMainPanel().addAndMakeVisible (*panel);
        panel->setBounds (700, 200, size.x, size.y);
        image = panel->createComponentSnapshot (panel->getLocalBounds(), true, (float) scale);
        // Ownership passes to the renderer, so the panel is not destroyed when the callback ends.
        return panel;
    });

    return image;
}

juce::Image renderMuteSolo (int scale, bool stacked)
{
    // The size has to fit the layout chosen by the same flag below.
    const auto size = stacked ? ScreenshotRender::muteSoloStackedSize : ScreenshotRender::muteSoloSideBySideSize;

    return renderPanelInEditor (scale, size, [stacked] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto panel = std::make_unique<EuclidMuteSoloPanel>();
        // Set while the panel has no size yet, so the first layout already uses the right
        // arrangement.
        panel->stacked = stacked;
        panel->attachToTrack (editor.getContext().parameters, shownTrack);
        panel->updateTrackColours (0);
        // Changed after binding, so the panel gets the solo state as a parameter change. The id
        // counts from 1: shownTrack 2 gives "euclid_solo3".
        setParameter (editor, "euclid_solo" + juce::String (shownTrack + 1), 1.0f);
        return panel;
    });
}
} // namespace

namespace ScreenshotRender
{
juce::Image renderEuclidMuteSoloStacked (int scale)      { return renderMuteSolo (scale, true); }
juce::Image renderEuclidMuteSoloSideBySide (int scale)   { return renderMuteSolo (scale, false); }

juce::Image renderEuclidSyncSpeedPanel (int scale)
{
    return renderPanelInEditor (scale, syncSpeedPanelSize, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        // Set before binding: the clock type lights its value at once then.
        setParameter (editor, "euclid_trk3_syncspdclktype", 1.0f);
        auto panel = std::make_unique<SyncSpdKnobPanel>();
        panel->attachToTrack (editor.getContext().parameters, shownTrack);
        panel->updateTrackColours();
        return panel;
    });
}

juce::Image renderEuclidProbSelector (int scale)
{
    return renderPanelInEditor (scale, probSelectorSize, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        // Set first, so the selector finds this value when it is bound.
        setParameter (editor, "euclid_trk3_prbsel", 1.0f);
        auto panel = std::make_unique<ProbSelButton>();
        panel->attachParameter (editor.getContext().parameters, "euclid_trk3_prbsel");
        return panel;
    });
}

juce::Image renderEuclidStepModePanel (int scale)
{
    return renderPanelInEditor (scale, stepModePanelSize, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        auto panel = std::make_unique<LvQSX2_EuclidMode_StepModePanel> ("Velo");
        // Bound through the state tree and not through the parameters as the other panels here
        // are; the track number is passed as well, next to an id that already names track 3.
        panel->attachToTrack (editor.getContext().getMainTree(), "euclid_trk3_stepmode2", shownTrack);
        return panel;
    });
}
} // namespace ScreenshotRender

//==============================================================================
// The whole track unit in its row and its column layout.

#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

namespace
{
/** Track 3's unit in the editor at the size of its layout, switched on and
    then put in the state; the picture is of the unit alone. */
juce::Image renderTrackUnit (int scale, bool column, const std::function<void (Lvqsx2AudioProcessorEditor&)>& setState)
{
    // Rows and columns have sizes of their own, chosen by the same flag as the display mode below.
    const auto size = column ? ScreenshotRender::trackUnitColumnSize : ScreenshotRender::trackUnitRowSize;
    juce::Image image;

    ScreenshotRender::renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        auto& context = editor.getContext();
        auto unit = std::make_unique<LvQSX2_EuclidMode_TrackPanel> (&context.euclidData, &context.scaleData);
        editor.getMainPanel().addAndMakeVisible (*unit);
        // The mode is set before the bounds, so the unit is laid out once, in the right
        // arrangement: 2 is the column, 0 the row.
        unit->setDisplayMode (column ? 2 : 0);
        unit->setBounds (100, 100, size.x, size.y);
        // Binding comes before the values are set, so the controls receive them as changes.
        unit->attachToTrack (context.parameters, context.getMainTree(), shownTrack);
        unit->updateTrackColours (0);

        // Every control shows something: a pulse pattern, a note, a level.
        setParameter (editor, "euclid_trk3_onoff", 1.0f);
        setParameter (editor, "euclid_trk3_steps", 11.0f);
        setParameter (editor, "euclid_trk3_pulse", 4.0f);
        setParameter (editor, "euclid_trk3_velo", 0.8f);
        setParameter (editor, "euclid_trk3_gate", 0.5f);
        setParameter (editor, "euclid_trk3_ptch_moddep1", 0.4f);

        // Runs after the defaults so that it can override them: the "off" state sets
        // euclid_trk3_onoff back to 0 after it was set to 1 above. The default state is an empty
        // function and is skipped.
        if (setState)
            setState (editor);

        // The probability rule and the selector follow 100 ms after binding.
        Settled::delayedCallsRun (100);
        // Follows the delayed calls, so that updates they set off are also finished before the
        // snapshot.
        ScreenshotRender::waitUntilSettled (*unit);
        image = unit->createComponentSnapshot (unit->getLocalBounds(), true, (float) scale);
        return unit;
    });

    return image;
}

// Gives the function that puts the editor in a state from 0 to 4. The table is static because a
// reference into it is returned. Its order has to match the names in euclidTrackUnitView, or
// pictures would be saved under the wrong name.
const std::function<void (Lvqsx2AudioProcessorEditor&)>& trackUnitState (int state)
{
    static const std::function<void (Lvqsx2AudioProcessorEditor&)> states[] {
        {},
        [] (auto& editor)
        {
            // Two of the four step modes, the first and the last, so the picture shows switched-on
            // and switched-off ones side by side.
            setParameter (editor, "euclid_trk3_stepmode1", 1.0f);
            setParameter (editor, "euclid_trk3_stepmode4", 1.0f);
        },
        [] (auto& editor) { setParameter (editor, "euclid_trk3_chordmode", 1.0f); },
        [] (auto& editor) { setParameter (editor, "euclid_trk3_syncspdonoff", 1.0f); },
        [] (auto& editor) { setParameter (editor, "euclid_trk3_onoff", 0.0f); },
    };

    // Out-of-range states go to the nearest end: -1 gives the default, 7 gives "off".
    return states[juce::jlimit (0, 4, state)];
}
} // namespace

namespace ScreenshotRender
{
ScreenshotView euclidTrackUnitView (bool column, int state)
{
    static const char* const names[] { "default", "step-mode", "chord", "sync", "off" };
    // Clamped here too, because the names are indexed with it before trackUnitState is called.
    state = juce::jlimit (0, 4, state);

    // Column layout with state 2 is named "euclid-track-unit-column-chord". The lambda copies the
    // clamped state, so name and picture belong together whenever it runs.
    return { juce::String ("euclid-track-unit-") + (column ? "column-" : "row-") + names[state],
             column ? trackUnitColumnSize : trackUnitRowSize,
             [column, state] (int scale) { return renderTrackUnit (scale, column, trackUnitState (state)); } };
}
} // namespace ScreenshotRender
