/*
 * Fills the eight Euclidean tracks with fixed patterns and takes pictures of the circle display
 * and the pitch key input panel. setUpTracks writes parameters, which is where the stopped picture
 * ends; for the playing one it also fills the shared euclid data, staging the tracks one by one
 * before publishing them. renderCircleDisplay builds its display on that same data, so the tracks
 * are set up before the display is refreshed and drawn.
 */
#include "ScreenshotViews.h"

#include "ScreenshotParameters.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "engine/NoteNameTable.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/LvQSX2_EuclidMode_CircleDispPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrkPitchKeyInputPanel.h"
#include "plugin/PluginProcessor.h"

#include <memory>
#include <vector>

namespace
{
/** Patterns in every track but track 7 (off), track 6 muted; playing adds
    track 3 soloed, a step lit in each track and the notes of the step. */
void setUpTracks (Lvqsx2AudioProcessorEditor& editor, bool playing)
{
    struct Track
    {
        int steps, pulse, rotation;
        std::vector<int> notes;
    };

    const Track tracks[] {
        { 15, 4, 0, { 36 } },
        { 7, 2, 1, { 38, 50 } },
        { 11, 4, 2, { 60, 64, 67 } },
        { 12, 6, 0, { 62, 65, 69, 72 } },
        { 4, 1, 0, { 48, 55, 64, 67, 71 } },
        { 8, 4, 3, { 43 } },
        { 5, 2, 0, {} },
        { 31, 12, 0, { 47, 59 } },
    };

    auto& euclid = editor.getContext().euclidData;

    for (int t = 0; t < 8; ++t)
    {
        const auto prefix = "euclid_trk" + juce::String (t + 1);
        const auto& track = tracks[t];
        // t counts from 0 and the ids from 1, so t == 6 switches off track 7. It still gets a
        // pattern, and an empty note list further down.
        setParameter (editor, prefix + "_onoff", t == 6 ? 0.0f : 1.0f);
        setParameter (editor, prefix + "_steps", (float) track.steps);
        setParameter (editor, prefix + "_pulse", (float) track.pulse);
        setParameter (editor, prefix + "_rot", (float) track.rotation);
    }

    setParameter (editor, "euclid_mute6", 1.0f);

    // The stopped picture needs no more than the parameters: solo, steps and note texts belong to
    // the playing state.
    if (! playing)
        return;

    setParameter (editor, "euclid_solo3", 1.0f);
    euclid.transportRunning = true;

    // What the engine publishes while it plays: the patterns, a step and its notes.
    for (int t = 0; t < 8; ++t)
    {
        const auto& track = tracks[t];
        EuclidStepList pattern;
        pattern.setEuclidPattern (track.steps, track.pulse, track.rotation);
        euclid.stageStepPositions (t, pattern);

        euclid.stageNoteNumbers (t, track.notes.data(), (int) track.notes.size());
        // Spreads the lit steps over the tracks, and the modulo keeps each inside its pattern: for
        // t = 2 and a pattern of 11 steps it is 6, for t = 4 and 4 steps 12 wraps to 0.
        euclid.publishCurrentStep (t, (t * 3) % pattern.size());
    }

    // Comes after the loop, so the patterns and notes of the eight tracks are staged before any of
    // them is published from here.
    euclid.publishStaged();

    // Holds the shared table for the rest of the function; NameLookup below keeps a reference into
    // it.
    const juce::SharedResourcePointer<NoteNameTable> names;
    struct NameLookup
    {
        // Lets publishNoteTexts look names up with an index, which the table offers as getName.
        const NoteNameTable& table;
        const juce::String& operator[] (int note) const { return table.getName (note); }
    };

    euclid.publishNoteTexts (NameLookup { *names });
    // Raised last, once the patterns, notes and texts are in place.
    euclid.displayChanged = true;
}

juce::Image renderCircleDisplay (int scale, int view, bool playing)
{
    // View 2 is the wide one; circleDisplayView picks its size by the same test, and the two have
    // to agree.
    const auto size = view == 2 ? ScreenshotRender::circleDisplayWideSize : ScreenshotRender::circleDisplaySize;
    juce::Image image;

    ScreenshotRender::renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        auto& context = editor.getContext();
        setParameter (editor, "euclid_dispmode", (float) view);
        setUpTracks (editor, playing);

        auto display = std::make_unique<LvQSX2_EuclidMode_CircleDispPanel> (&context.globalData, &context.euclidData);

        // Inside the editor's scaled layout, so the picture is drawn at the scale.
        editor.getMainPanel().addAndMakeVisible (*display);
        display->setBounds (40, 40, size.x, size.y);
        display->attachParameters (context.parameters);
        display->updateTrackColours();
        display->refreshTick();

        // Taken here because the renderer's own picture shows the whole editor; that one is
        // discarded.
        image = display->createComponentSnapshot (display->getLocalBounds(), true, (float) scale);
        return display;
    });

    return image;
}
} // namespace

namespace ScreenshotRender
{
// view counts from 0 and the name from 1: view 2 while playing is "euclid-circle-view3-playing".
// The lambda copies its arguments, as it may run long after this call returns.
ScreenshotView circleDisplayView (int view, bool playing)
{
    return { "euclid-circle-view" + juce::String (view + 1) + (playing ? "-playing" : "-stopped"),
             view == 2 ? circleDisplayWideSize : circleDisplaySize,
             [view, playing] (int scale) { return renderCircleDisplay (scale, view, playing); } };
}

juce::Image renderTrackPitchKeyInput (int scale)
{
    juce::Image image;

    renderEditorWith (scale, [&] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        auto panel = std::make_unique<LvQSX2_EuclidMode_TrkPitchKeyInputPanel> (nullptr, &editor.getContext().euclidData);
        editor.getMainPanel().addAndMakeVisible (*panel);
        panel->setBounds (100, 100, trackPitchKeyInputSize.x, trackPitchKeyInputSize.y);
        // Shows track 3 as selected without running the button's listeners.
        panel->getTrackButton (2).setToggleState (true, juce::dontSendNotification);
        image = panel->createComponentSnapshot (panel->getLocalBounds(), true, (float) scale);
        return panel;
    });

    return image;
}
} // namespace ScreenshotRender

namespace ScreenshotRender
{
// Opens the file-local setUpTracks to the other screenshot files, so the full editor pictures show
// the same tracks.
void setUpEuclidTracks (Lvqsx2AudioProcessorEditor& editor, bool playing)
{
    setUpTracks (editor, playing);
}
} // namespace ScreenshotRender
