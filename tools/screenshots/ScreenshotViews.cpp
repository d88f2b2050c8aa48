/*
 * Holds the shared rendering functions and the table of views the tool draws. A row pairs a name
 * and a base size with a function that takes a scale; editorView and widgetView build such rows
 * from a set-up function. Their path leads to renderEditorWith, which makes a new processor and
 * editor, runs the set-up, takes the snapshot and tears everything down in a fixed order.
 * renderView calls a row's function and then drains the message queue.
 */
#include "ScreenshotViews.h"
#include "ScreenshotModPanelViews.h"

#include "editor/LvMidiLearnWndw3.h"
#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "lookandfeel/LvCLAF_Base.h"
#include "panels/midi/LvRecLengCountWndw.h"
#include "panels/midi/RecLengKnob.h"
#include "editor/widgets/FxKnob.h"
#include "editor/widgets/SnapButtonBase.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_FlatKnob.h"
#include "lookandfeel/LvStyleProperties.h"
#include "plugin/PluginProcessor.h"
#include "support/MessagePump.h"

#include <memory>

namespace ScreenshotRender
{
// The set-up runs once, synchronously, between sizing and snapshot, so callers may capture their
// locals by reference. Whatever it changes must be visible by the time it returns, because no
// messages are served here before the picture is taken.
juce::Image renderEditorWith (int scale, const std::function<std::unique_ptr<juce::Component> (Lvqsx2AudioProcessorEditor&)>& setUp)
{
    // Declared before the editor so that it is destroyed after it on each way out.
    Lvqsx2AudioProcessor processor;
    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

    // Reached when the processor gives no editor or one of another type; the caller gets a null
    // image and the set-up is not run.
    if (editor == nullptr)
        return {};

    // The scale goes into the editor's own size, so it lays itself out larger and the snapshot
    // below uses a factor of 1. At scale 2 the editor is twice the base width and height, and so
    // is the image.
    editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth * scale, Lvqsx2AudioProcessorEditor::baseHeight * scale);

    // Runs after the resize, so the set-up sees the final bounds. The returned widgets must stay
    // in this local until the snapshot is done, or they would vanish from the picture.
    auto widgets = setUp (*editor);
    auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    // Teardown order matters: the widgets go while their parent still exists, then the processor
    // is told to forget its editor while that pointer is still valid, and then the editor itself
    // is deleted.
    widgets.reset();
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return image;
}

juce::Image renderEditor (int scale, const std::function<void (Lvqsx2AudioProcessorEditor&)>& setUp)
{
    // The return type is spelled out because it can't be deduced from the empty braces returned
    // below.
    return renderEditorWith (scale, [&setUp] (Lvqsx2AudioProcessorEditor& editor) -> std::unique_ptr<juce::Component>
    {
        // The default argument is an empty function, and calling one would throw; plain views such
        // as "editor" take this path and show the editor as it opens.
        if (setUp)
            setUp (editor);

        return {};
    });
}

// Unlike renderEditor, this leaves the layout at base size and enlarges the drawing: a 300 × 60
// window at scale 2 is still laid out at 300 × 60 but gives a 600 × 120 image. The component stays
// the caller's.
juce::Image renderComponent (juce::Component& component, juce::Point<int> size, int scale)
{
    component.setSize (size.x, size.y);
    return component.createComponentSnapshot (component.getLocalBounds(), true, (float) scale);
}
} // namespace ScreenshotRender

namespace
{
// Size at scale 1, built from the same constants that renderEditorWith multiplies by the scale, so
// table and image agree.
const juce::Point<int> editorSize { Lvqsx2AudioProcessorEditor::baseWidth, Lvqsx2AudioProcessorEditor::baseHeight };

// The set-up is captured by value because the row is kept in a static table and called long after
// this function has returned.
ScreenshotView editorView (const juce::String& name, std::function<void (Lvqsx2AudioProcessorEditor&)> setUp = {})
{
    return { name, editorSize, [setUp] (int scale) { return ScreenshotRender::renderEditor (scale, setUp); } };
}

/** The grid view in use: patterns in every track, steps playing, a longer
    block, a track on its second page, a muted, a soloed and a switched-off track. */
void setUpPlayingGrid (Lvqsx2AudioProcessorEditor& editor)
{
    auto& context = editor.getContext();
    auto& grid = editor.getMainPanel().getGridPanel();
    // Takes a value in the parameter's own range and converts it to the 0 to 1 form that
    // setValueNotifyingHost expects. The id must name an existing parameter, as the pointer is
    // used directly.
    const auto set = [&context] (const juce::String& id, float value)
    {
        auto* parameter = context.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    grid.setBlockSize (0, 1, 6);

    // A formula instead of random numbers gives the same picture on each run. In block 0 the
    // remainders for steps 0 to 7 are 0, 3, 1, 4, 2, 0, 3, 1, so steps 0, 2, 5 and 7 are set; in
    // block 1 they start at 2, and steps 1, 3 and 6 are set.
    for (int t = 0; t < 8; ++t)
        for (int b = 0; b < 8; ++b)
            for (int s = 0; s < 8; ++s)
                if ((s * 3 + t * 5 + b * 7) % 5 < 2)
                    grid.setBlockStep (true, s, b, t);

    // Parameter ids count tracks from 1 while the grid's calls count from 0: "trkonoff6" belongs
    // to panel 5 below, and the soloed track 3 is the one focused as index 2.
    set ("trk4_page", 1.0f);
    set ("trk5_mute", 1.0f);
    set ("trk3_solo", 1.0f);
    set ("trkonoff6", 0.0f);
    grid.getTrackPanel (5).getGridSection().getTrkSelPanel().applyTrackPower();
    grid.forceFocusedTrack (2);

    // The focused track's master chainer shows without waiting for the panel's timer.
    grid.getUpperPanel().getChainerPanel().timerCallback (LvQSX2_GridMode_ChainerPanel::showTimer);

    // Gives each track two play steps, one with a first argument in 0 to 3 and one in 4 to 7. For
    // t = 5 the calls receive (1, 3) and (5, 2).
    for (int t = 0; t < 8; ++t)
    {
        context.gridData.tracks[(size_t) t].setBlockPlayStep (t % 4, (t * 3) % 4);
        context.gridData.tracks[(size_t) t].setBlockPlayStep (4 + t % 4, (t + 1) % 4);
    }

    // Comes after the last play step is written and before the first LED is refreshed; keep this
    // order when adding state.
    context.gridData.publishDisplayValues();

    // Refreshed by hand, since the snapshot follows the set-up directly and leaves no time for a
    // timer to do it.
    for (int t = 0; t < 8; ++t)
        for (int b = 0; b < 8; ++b)
            grid.getTrackPanel (t).getGridSection().getBlockPanel (b).getLed().refreshMarker();
}

/** The recording strip as the recorders' flags leave it: takes 0, 1, 3 and 6
    ready; the host running or not; the record button on or off. */
void showRecorderState (Lvqsx2AudioProcessorEditor& editor, bool running, bool armed)
{
    // A reference, so the writes below change the editor's own recorder flags and not a copy.
    auto& flags = editor.getContext().midiRecData;
    auto& strip = editor.getMainPanel().getMidiRecPanel();

    for (const auto n : { 0, 1, 3, 6 })
        flags.takeReady[(size_t) n] = true;

    // Follows the loop above, so the items are updated with the ready flags already set.
    strip.updateTakeItems();
    // Sent synchronously, so the button's listeners have finished before the active flag is
    // written on the next line.
    strip.getRecordButton().setToggleState (armed, juce::sendNotificationSync);
    flags.takeActive[0] = running;
    // Called directly because a pending async update would wait for the message loop, which does
    // not run before the snapshot.
    strip.handleAsyncUpdate();
}
/** Widgets of the view's own on the grid view, kept until the picture is taken. */
struct ViewWidgets : public juce::Component
{
    // Members are destroyed in reverse order, so the shared looks are released before the owned
    // widgets are deleted. Clearing the pointers first keeps a widget from still using a look that
    // has gone. Just the direct children are covered: a widget nested deeper that is given one of
    // these looks needs its own clearing.
    ~ViewWidgets() override
    {
        for (auto* c : getChildren())
            c->setLookAndFeel (nullptr);
    }

    // Holds the ownership, since addAndMakeVisible merely links a child. Each widget made with new
    // in a set-up function has to be added here as well.
    juce::OwnedArray<juce::Component> owned;
    juce::SharedResourcePointer<LvCLAF_FlatKnob> knobLook;
    juce::SharedResourcePointer<LvCLAF_DirButton> buttonLook;
};

// Wraps a set-up function that needs extra widgets. The outer lambda copies it because the row
// outlives this call; the inner one may refer to that copy, as it is used up within a single
// render.
ScreenshotView widgetView (const juce::String& name, std::function<void (Lvqsx2AudioProcessorEditor&, ViewWidgets&)> setUp)
{
    return { name, editorSize, [setUp] (int scale)
    {
        return ScreenshotRender::renderEditorWith (scale, [&setUp] (Lvqsx2AudioProcessorEditor& editor)
        {
            auto widgets = std::make_unique<ViewWidgets>();
            auto& grid = editor.getMainPanel().getGridPanel();
            // The holder is added and sized to the whole grid panel before the set-up runs, so
            // positions given there are grid panel coordinates.
            grid.addAndMakeVisible (*widgets);
            widgets->setBounds (grid.getLocalBounds());
            setUp (editor, *widgets);
            // Handed on as a plain Component; its virtual destructor still runs the cleanup in
            // ViewWidgets when renderEditorWith resets it.
            return std::unique_ptr<juce::Component> (std::move (widgets));
        });
    } };
}

/** A knob bound to "humanize", shown 0 to 100, with CC 7 assigned and its value window open. */
void openKnobWindow (Lvqsx2AudioProcessorEditor& editor, ViewWidgets& widgets)
{
    // Assigned before the window opens, so the mapping is already in place when the window is
    // built.
    editor.getProcessor().gridCcMap[7] = "humanize";

    auto* knob = new FxKnob();
    widgets.owned.add (knob);
    widgets.addAndMakeVisible (knob);
    knob->setLookAndFeel (&widgets.knobLook.getObject());
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setRotaryParameters (LvCLAF_FlatKnob::trackStart, LvCLAF_FlatKnob::trackEnd, true);
    knob->setName ("Humanize");
    // The slider itself runs from 0 to 1, and the two display properties below carry the 0 to 100
    // scale. The value 0.35 therefore corresponds to 35, the text put in the window's editor;
    // change the two together.
    knob->setRange (0.0, 1.0);
    knob->setValue (0.35, juce::dontSendNotification);
    knob->getProperties().set ("displow", 0.0);
    knob->getProperties().set ("disphigh", 100.0);
    knob->setParamID ("humanize");
    knob->setBounds (300, 200, 60, 70);

    // A null window is accepted: the picture then shows the knob alone.
    if (auto* window = knob->showMidiLearnWindow())
        window->getValueEditor().setText ("35");
}

/** Track 1's eight snapshot buttons: A current, D lit by a drag passing over,
    and the question of A dropped on F open. */
void openSnapshotQuestion (Lvqsx2AudioProcessorEditor&, ViewWidgets& widgets)
{
    const auto colour = juce::Colour (0xffa1d8e6);
    // Multiplies red, green and blue by k, drops the fraction and keeps the alpha. The base colour
    // is 161, 216, 230; with k = 0.9090909 it becomes 146, 196, 209. Factors above 1 could exceed
    // the 8-bit range.
    const auto scaled = [colour] (float k)
    {
        return juce::Colour ((juce::uint8) ((float) colour.getRed() * k), (juce::uint8) ((float) colour.getGreen() * k),
                             (juce::uint8) ((float) colour.getBlue() * k), colour.getAlpha());
    };

    // Borrowed pointers for reaching a slot by index below; the holder's owned array deletes the
    // buttons.
    std::vector<SnapButtonBase*> row;

    for (int slot = 0; slot < SnapButtonBase::numSlots; ++slot)
    {
        auto* b = new SnapButtonBase (slot, 0);
        widgets.owned.add (b);
        widgets.addAndMakeVisible (b);
        b->setLookAndFeel (&widgets.buttonLook.getObject());
        b->setButtonText (b->getSlotLabel (slot));
        b->getProperties().set (LvStyleProp::fontsize, 0.83);
        b->getProperties().set ("istextdisp", 1);
        b->getProperties().set (LvStyleProp::bgcolor, "ff2e2e2e");
        b->setColour (juce::TextButton::buttonOnColourId, scaled (0.9090909f));
        // An alpha of 0x0d is 13 of 255, about 5 %, so an unselected button is barely tinted.
        b->setColour (juce::TextButton::buttonColourId, colour.withAlpha ((juce::uint8) 0x0d));
        b->setColour (juce::TextButton::textColourOffId, scaled (0.7692308f));
        b->setColour (juce::TextButton::textColourOnId, juce::Colours::black);
        // A pitch of 26 with a width of 24 leaves 2 pixels between buttons; slot 5 starts at 430.
        b->setBounds (300 + slot * 26, 300, 24, 22);
        row.push_back (b);
    }

    // Without notification, so marking A as current does not set off the button's click handling.
    row[0]->setToggleState (true, juce::dontSendNotification);

    // The drag is staged without a mouse: the source is prepared first, then both targets receive
    // the same details naming slot 0 as the source. Slot 5 is F and slot 3 is D. No drag exit is
    // sent to D afterwards, so it keeps its drag-over state for the picture.
    row[0]->setDragSourceProperties();
    const juce::DragAndDropTarget::SourceDetails drag (SnapButtonBase::dragDescription, row[0], {});
    row[5]->itemDropped (drag);
    row[3]->itemDragEnter (drag);
}

} // namespace

namespace ScreenshotRender
{
/** The main menu, the preset browser, the scale unit's menu and a track's
    reset menu opened through the editor's own code as a host shows them,
    each at 100 % and, in the "-half" views, at 50 % (ScreenshotHostMenuViews.cpp). */
std::vector<ScreenshotView> getHostMenuViews();
} // namespace ScreenshotRender

// Takes the rows by value, so the table's temporary can be extended and returned. The host menu
// views land after the rows written out in the table.
static std::vector<ScreenshotView> withHostMenus (std::vector<ScreenshotView> views)
{
    // Kept in a local so that begin and end come from the same vector.
    const auto menus = ScreenshotRender::getHostMenuViews();
    views.insert (views.end(), menus.begin(), menus.end());
    return views;
}

juce::Image renderView (const ScreenshotView& view, int scale)
{
    // The drain comes after the render function has returned, so it cannot alter the picture
    // already held here.
    auto image = view.render (scale);
    MessagePump::drain();
    return image;
}

const std::vector<ScreenshotView>& getScreenshotViews()
{
    // Built on the first call and reused afterwards. The order of the rows is the order of output,
    // and each name becomes a file name's stem, so a new row needs a name not yet taken.
    static const auto views = withHostMenus ({
        editorView ("editor"),
        editorView ("editor-grid-playing", setUpPlayingGrid),
        editorView ("editor-euclid", [] (auto& editor)
                    { editor.getContext().parameters.getParameter ("mainmode")->setValueNotifyingHost (1.0f); }),
        editorView ("editor-note-map", [] (auto& editor) { editor.getMainPanel().getMidiMapPanel().openMapWindow(); }),
        editorView ("editor-note-map-euclid", [] (auto& editor)
                    {
                        // This takes the normalised value, so 1.0 means the top of the parameter's
                        // range. The mode is switched before the window opens, so the window opens
                        // in the new mode.
                        editor.getContext().parameters.getParameter ("mainmode")->setValueNotifyingHost (1.0f);
                        editor.getMainPanel().getMidiMapPanel().openMapWindow();
                    }),
        editorView ("editor-track-colours", [] (auto& editor) { editor.showTrackColourWindow(); }),
        editorView ("editor-message", [] (auto& editor) { editor.showFolderPermissionDenied(); }),
        { "widgets", ScreenshotRender::widgetSheetSize, ScreenshotRender::renderWidgetSheet },
        { "keyboard-popup", ScreenshotRender::keyboardPopupSize, ScreenshotRender::renderKeyboardPopup },
        { "keyboard-popup2", ScreenshotRender::keyboardPopupSize, ScreenshotRender::renderKeyboardPopup2 },
        { "keyboard-menus", ScreenshotRender::keyboardMenuSheetSize, ScreenshotRender::renderKeyboardMenuSheet },
        editorView ("editor-rec-takes-ready", [] (auto& editor) { showRecorderState (editor, false, false); }),
        editorView ("editor-rec-running-armed", [] (auto& editor) { showRecorderState (editor, true, true); }),
        editorView ("editor-rec-running-not-armed", [] (auto& editor) { showRecorderState (editor, true, false); }),
        { "rec-length-window", { 188, 78 }, [] (int scale)
          {
              // Drawn with the editor's fonts, as inside the editor.
              juce::SharedResourcePointer<LvCLAF_Base> look;
              // Remembered so the default look can be put back; it is global, and views rendered
              // later in the same process would otherwise inherit this one.
              auto& previous = juce::LookAndFeel::getDefaultLookAndFeel();
              juce::LookAndFeel::setDefaultLookAndFeel (&look.getObject());

              // Declared before the window, which holds a pointer to it, so it is destroyed after
              // the window.
              RecLengKnob control;
              LvRecLengCountWndw window (RecLengKnob::prompt, juce::Colour (0xff000000), juce::Colour (0xffdddddd), &control);
              window.getTextEditor().setText ("16", false);
              auto image = ScreenshotRender::renderComponent (window, { 188, 78 }, scale);
              // Restored before the shared pointer above goes out of scope, so the look is not
              // released while it is still the default.
              juce::LookAndFeel::setDefaultLookAndFeel (&previous);
              return image;
          } },
        editorView ("editor-overwrite-question", [] (auto& editor)
        {
            // The path just supplies a file name for the question; no file is created here.
            editor.askBeforeOverwriting (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Deep House Groove.zip"));
        }),
        { "unit-overwrite-window", { 300, 60 }, ScreenshotRender::renderUnitOverwriteWindow },
        { "editor-unit-preset-menu", editorSize, ScreenshotRender::renderUnitPresetMenu },
        { "scale-units", ScreenshotRender::scaleUnitSheetSize, ScreenshotRender::renderScaleUnits },
        widgetView ("editor-knob-value-window", openKnobWindow),
        widgetView ("editor-snapshot-copy", openSnapshotQuestion),
        { "modulation-slots", ScreenshotRender::modulationSheetSize, ScreenshotRender::renderModulationSheet },
        { "chord-edit-window", ScreenshotRender::chordEditWindowSize, ScreenshotRender::renderChordEditWindow },
        { "editor-chord-edit-window", editorSize, ScreenshotRender::renderEditorChordEditWindow },
        { "chord-mode-panel", ScreenshotRender::chordModePanelSize, ScreenshotRender::renderChordModePanel },
        { "chainer-unit", ScreenshotRender::chainerUnitSize, ScreenshotRender::renderChainerUnit },
        { "editor-track-controls", editorSize, ScreenshotRender::renderTrackControls },
        { "editor-track-reset-menu", editorSize, ScreenshotRender::renderTrackResetMenu },
        { "editor-block-strips", editorSize, ScreenshotRender::renderBlockStrips },
        { "preset-bar", ScreenshotRender::presetBarStripSize, ScreenshotRender::renderPresetBarStrip },
        { "editor-save-prompt", editorSize, ScreenshotRender::renderSavePrompt },
        { "editor-main-menu", editorSize, ScreenshotRender::renderMainMenu },
        { "step-sliders-velo", ScreenshotRender::stepSliderPanelSize, ScreenshotRender::renderStepSlidersVelocity },
        { "step-sliders-pitch", ScreenshotRender::stepSliderPanelSize, ScreenshotRender::renderStepSlidersPitch },
        { "euclid-mute-solo-stacked", ScreenshotRender::muteSoloStackedSize, ScreenshotRender::renderEuclidMuteSoloStacked },
        { "euclid-mute-solo-side-by-side", ScreenshotRender::muteSoloSideBySideSize, ScreenshotRender::renderEuclidMuteSoloSideBySide },
        { "euclid-sync-speed-panel", ScreenshotRender::syncSpeedPanelSize, ScreenshotRender::renderEuclidSyncSpeedPanel },
        { "euclid-prob-selector", ScreenshotRender::probSelectorSize, ScreenshotRender::renderEuclidProbSelector },
        { "euclid-step-mode-panel", ScreenshotRender::stepModePanelSize, ScreenshotRender::renderEuclidStepModePanel },
        { "mod-sources", ScreenshotRender::modSourceSheetSize, ScreenshotRender::renderModSourceSheet },
        { "scale-panel-type1-off", ScreenshotRender::scalePanelSheetSize, ScreenshotRender::renderScalePanelType1Off },
        { "scale-panel-type2-on", ScreenshotRender::scalePanelSheetSize, ScreenshotRender::renderScalePanelType2On },
        { "editor-track-settings", editorSize, ScreenshotRender::renderTrackSettings },
        { "editor-track-note-popup", editorSize, ScreenshotRender::renderTrackNotePopup },
        { "editor-grid-upper", editorSize, ScreenshotRender::renderGridUpper },
        { "step-velocity-multislider", ScreenshotRender::stepMultiSliderSize, ScreenshotRender::renderStepVelocityMultiSlider },
        { "step-arrows", ScreenshotRender::stepArrowsSize, ScreenshotRender::renderStepArrows },
        { "step-state-dots", ScreenshotRender::stepStripSize, ScreenshotRender::renderStepStateDots },
        { "step-position-light", ScreenshotRender::stepStripSize, ScreenshotRender::renderStepPositionLight },
        { "chainer-panel", ScreenshotRender::chainerPanelSize, ScreenshotRender::renderChainerPanel },
        { "euclid-mod-panel", ScreenshotRender::modPanelSize, ScreenshotRender::renderModPanel },
        ScreenshotRender::euclidTrackUnitView (false, 0),
        ScreenshotRender::euclidTrackUnitView (false, 1),
        ScreenshotRender::euclidTrackUnitView (false, 2),
        ScreenshotRender::euclidTrackUnitView (false, 3),
        ScreenshotRender::euclidTrackUnitView (false, 4),
        ScreenshotRender::euclidTrackUnitView (true, 0),
        ScreenshotRender::euclidTrackUnitView (true, 1),
        ScreenshotRender::euclidTrackUnitView (true, 2),
        ScreenshotRender::euclidTrackUnitView (true, 3),
        ScreenshotRender::euclidTrackUnitView (true, 4),
        { "euclid-ctrl-panel", ScreenshotRender::euclidCtrlPanelSize, ScreenshotRender::renderEuclidCtrlPanel },
        { "reset-count-window", ScreenshotRender::resetCountWindowSize, ScreenshotRender::renderResetCountWindow },
        { "step-chord-panel", ScreenshotRender::stepChordPanelSize, ScreenshotRender::renderStepChordPanelNotes },
        { "step-chord-panel-empty", ScreenshotRender::stepChordPanelSize, ScreenshotRender::renderStepChordPanelEmpty },
        { "key-panel", ScreenshotRender::keyPanelSize, ScreenshotRender::renderKeyPanel },
        ScreenshotRender::circleDisplayView (0, false),
        ScreenshotRender::circleDisplayView (0, true),
        ScreenshotRender::circleDisplayView (1, false),
        ScreenshotRender::circleDisplayView (1, true),
        ScreenshotRender::circleDisplayView (2, false),
        ScreenshotRender::circleDisplayView (2, true),
        { "euclid-pitch-key-input", ScreenshotRender::trackPitchKeyInputSize, ScreenshotRender::renderTrackPitchKeyInput },
        { "editor-grid-default", editorSize, ScreenshotRender::renderGridScreenDefault },
        { "editor-grid-busy", editorSize, ScreenshotRender::renderGridScreenBusy },
        { "pitch-multislider", ScreenshotRender::pitchMsliderSize, ScreenshotRender::renderPitchMsliderAbsolute },
        { "pitch-multislider-relative", ScreenshotRender::pitchMsliderSize, ScreenshotRender::renderPitchMsliderRelative },
        ScreenshotRender::euclidUpperPanelView (0, false),
        ScreenshotRender::euclidUpperPanelView (1, false),
        ScreenshotRender::euclidUpperPanelView (2, false),
        ScreenshotRender::euclidUpperPanelView (0, true),
        ScreenshotRender::euclidUpperPanelView (2, true),
        ScreenshotRender::stepModeEditorView (0, true),
        ScreenshotRender::stepModeEditorView (1, true),
        ScreenshotRender::stepModeEditorView (2, true),
        ScreenshotRender::stepModeEditorView (3, true),
        ScreenshotRender::stepModeEditorView (0, false),
        ScreenshotRender::stepModeEditorView (2, false),
        ScreenshotRender::euclidMainView (0),
        ScreenshotRender::euclidMainView (1),
        ScreenshotRender::euclidMainView (2),
        ScreenshotRender::euclidMainView (3),
        ScreenshotRender::euclidMainView (4),
        ScreenshotRender::euclidMainView (5),
        ScreenshotRender::euclidMainView (6),
        ScreenshotRender::euclidMainView (7),
        ScreenshotRender::euclidMainView (8),
        ScreenshotRender::euclidMainView (9),
        ScreenshotRender::euclidMainView (10),
    });

    // Refers to the static table, so callers may keep references to its rows between renders.
    return views;
}
