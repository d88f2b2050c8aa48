/*
 * Builds the list of full-editor pictures taken in Euclidean mode. Each entry pairs a name with a
 * function that renders an editor, brings it into the wanted view through showEuclidView and then
 * applies an optional extra step, such as opening a window. euclidMainView hands the entries out
 * by index, so their order in makeEuclidMainViews is part of what callers rely on.
 */
#include "ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrkPitchKeyInputPanel.h"
#include "panels/euclid/LvResetCountWndw.h"
#include "panels/euclid/ResetKnob.h"
#include "plugin/PluginProcessor.h"

namespace
{
// Track 3, counted from 0; the step editor and the chord window are both opened on it.
constexpr int mainViewTrack = 2;

/** The editor in Euclidean mode, view 0..2, the circle display's tracks playing. */
LvQSX2_EuclidMode_MainPanel& showEuclidView (Lvqsx2AudioProcessorEditor& editor, int view)
{
    // Mode, view and track data are set before the display is touched, so its refresh below works
    // on the finished state.
    setParameter (editor, "mainmode", 1.0f);
    setParameter (editor, "euclid_dispmode", (float) view);
    ScreenshotRender::setUpEuclidTracks (editor, true);

    auto& euclid = editor.getMainPanel().getEuclidPanel();

    // As a click on the view selector: the display takes the view and hands it on.
    auto& display = euclid.getUpperPanel().getCircleDisplay();
    // The button is switched without a notification, so setDisplayMode has to be called by hand
    // after it.
    display.getDispModeButton().getModeButton (view).setToggleState (true, juce::dontSendNotification);
    display.setDisplayMode (view);
    display.refreshTick();
    return euclid;
}

// The lambdas copy view and then, since the entry is rendered after this function has returned.
// Leaving then out gives the plain view.
ScreenshotView euclidEditorView (const juce::String& name, int view,
                                 std::function<void (Lvqsx2AudioProcessorEditor&, LvQSX2_EuclidMode_MainPanel&)> then = {})
{
    return { name, { Lvqsx2AudioProcessorEditor::baseWidth, Lvqsx2AudioProcessorEditor::baseHeight }, [view, then] (int scale)
             {
                 return ScreenshotRender::renderEditor (scale, [view, then] (Lvqsx2AudioProcessorEditor& editor)
                 {
                     auto& euclid = showEuclidView (editor, view);

                     // Calling an empty std::function would throw.
                     if (then)
                         then (editor, euclid);
                 });
             } };
}

/** Track 3's step editor open on page 0..3, its step mode on. */
void openStepEditor (LvQSX2_EuclidMode_MainPanel& euclid, int page)
{
    // The unit is used without a null check, so the track has to exist by now.
    auto& unit = *euclid.trackUnit (mainViewTrack);
    unit.setStepModeToggle (page, true);
    unit.getStepModePanel (page).openEditor();
}
} // namespace

namespace
{
// Makes 3 plain views, 4 step editor pages and 4 windows or entry states, 11 in total. Adding one
// means raising numEuclidMainViews as well, and adding it anywhere but at the end shifts the
// indices after it.
std::vector<ScreenshotView> makeEuclidMainViews()
{
    // In page order: the loop below uses the same number for the name and for the page it opens.
    static const char* const pages[] { "pitch", "velo", "gate", "prob" };
    std::vector<ScreenshotView> views;

    for (int view = 0; view < 3; ++view)
        views.push_back (euclidEditorView ("editor-euclid-view" + juce::String (view + 1) + "-playing", view));

    for (int page = 0; page < 4; ++page)
        views.push_back (euclidEditorView (juce::String ("editor-euclid-step-") + pages[page], 0,
                                           [page] (auto&, auto& euclid) { openStepEditor (euclid, page); }));

    views.push_back (euclidEditorView ("editor-euclid-pitch-key-input", 0, [] (auto&, auto& euclid)
    {
        euclid.getUpperPanel().getCircleDisplay().openTrackPitchKeyInput();
    }));

    views.push_back (euclidEditorView ("editor-euclid-reset-count", 0, [] (auto&, auto& euclid)
    {
        if (auto* window = euclid.getCtrlPanel().getResetKnob().openResetCountWindow())
            window->getTextEditor().setText ("16", false);
    }));

    views.push_back (euclidEditorView ("editor-euclid-chord-edit-window", 0, [] (auto&, auto& euclid)
    {
        euclid.trackUnit (mainViewTrack)->getChordModePanel().openChordEditWindow();
    }));

    views.push_back (euclidEditorView ("editor-euclid-note-entry-keys", 0, [] (auto&, auto& euclid)
    {
        openStepEditor (euclid, 0);

        // Sent synchronously, so the button's listeners have run before the picture is taken.
        if (auto* trackEditor = euclid.getTrackEditor())
            trackEditor->getPitchUnit().getMultiSlider().getMidiInButton (4).setToggleState (true, juce::sendNotificationSync);
    }));

    return views;
}
} // namespace

namespace ScreenshotRender
{
ScreenshotView euclidMainView (int index)
{
    // Built on the first call and kept, so later calls just copy an entry.
    static const auto views = makeEuclidMainViews();
    // Checked in debug builds; index itself is not checked and has to be from 0 to 10.
    jassert (views.size() == (size_t) numEuclidMainViews);
    return views[(size_t) index];
}
} // namespace ScreenshotRender
