#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "lookandfeel/LvCLAF_Base.h"
#include "panels/midi/LvRecLengCountWndw.h"
#include "panels/midi/RecLengKnob.h"
#include "plugin/PluginProcessor.h"

#include <memory>

namespace ScreenshotRender
{
juce::Image renderEditor (int scale, const std::function<void (Lvqsx2AudioProcessorEditor&)>& setUp)
{
    Lvqsx2AudioProcessor processor;
    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

    if (editor == nullptr)
        return {};

    editor->setSize (Lvqsx2AudioProcessorEditor::baseWidth * scale, Lvqsx2AudioProcessorEditor::baseHeight * scale);

    if (setUp)
        setUp (*editor);

    auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return image;
}

juce::Image renderComponent (juce::Component& component, juce::Point<int> size, int scale)
{
    component.setSize (size.x, size.y);
    return component.createComponentSnapshot (component.getLocalBounds(), true, (float) scale);
}
} // namespace ScreenshotRender

namespace
{
const juce::Point<int> editorSize { Lvqsx2AudioProcessorEditor::baseWidth, Lvqsx2AudioProcessorEditor::baseHeight };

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
    const auto set = [&context] (const juce::String& id, float value)
    {
        auto* parameter = context.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    grid.setBlockSize (0, 1, 6);

    for (int t = 0; t < 8; ++t)
        for (int b = 0; b < 8; ++b)
            for (int s = 0; s < 8; ++s)
                if ((s * 3 + t * 5 + b * 7) % 5 < 2)
                    grid.setBlockStep (true, s, b, t);

    set ("trk4_page", 1.0f);
    set ("trk5_mute", 1.0f);
    set ("trk3_solo", 1.0f);
    set ("trkonoff6", 0.0f);
    grid.getTrackPanel (5).getGridSection().getTrkSelPanel().applyTrackPower();
    grid.forceFocusedTrack (2);

    for (int t = 0; t < 8; ++t)
    {
        context.gridData.tracks[(size_t) t].setBlockPlayStep (t % 4, (t * 3) % 4);
        context.gridData.tracks[(size_t) t].setBlockPlayStep (4 + t % 4, (t + 1) % 4);
    }

    context.gridData.publishDisplayValues();

    for (int t = 0; t < 8; ++t)
        for (int b = 0; b < 8; ++b)
            grid.getTrackPanel (t).getGridSection().getBlockPanel (b).getLed().refreshMarker();
}

/** The recording strip as the recorders' flags leave it: takes 0, 1, 3 and 6
    ready; the host running or not; the record button on or off. */
void showRecorderState (Lvqsx2AudioProcessorEditor& editor, bool running, bool armed)
{
    auto& flags = editor.getContext().midiRecData;
    auto& strip = editor.getMainPanel().getMidiRecPanel();

    for (const auto n : { 0, 1, 3, 6 })
        flags.takeReady[(size_t) n] = true;

    strip.updateTakeItems();
    strip.getRecordButton().setToggleState (armed, juce::sendNotificationSync);
    flags.takeActive[0] = running;
    strip.handleAsyncUpdate();
}
} // namespace

const std::vector<ScreenshotView>& getScreenshotViews()
{
    static const std::vector<ScreenshotView> views {
        editorView ("editor"),
        editorView ("editor-grid-playing", setUpPlayingGrid),
        editorView ("editor-euclid", [] (auto& editor)
                    { editor.getContext().parameters.getParameter ("mainmode")->setValueNotifyingHost (1.0f); }),
        editorView ("editor-note-map", [] (auto& editor) { editor.getMainPanel().getMidiMapPanel().openMapWindow(); }),
        editorView ("editor-note-map-euclid", [] (auto& editor)
                    {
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
              auto& previous = juce::LookAndFeel::getDefaultLookAndFeel();
              juce::LookAndFeel::setDefaultLookAndFeel (&look.getObject());

              RecLengKnob control;
              LvRecLengCountWndw window (RecLengKnob::prompt, juce::Colour (0xff000000), juce::Colour (0xffdddddd), &control);
              window.getTextEditor().setText ("16", false);
              auto image = ScreenshotRender::renderComponent (window, { 188, 78 }, scale);
              juce::LookAndFeel::setDefaultLookAndFeel (&previous);
              return image;
          } },
        editorView ("editor-overwrite-question", [] (auto& editor)
        {
            editor.askBeforeOverwriting (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Deep House Groove.zip"));
        }),
        { "unit-overwrite-window", { 300, 60 }, ScreenshotRender::renderUnitOverwriteWindow },
        { "editor-unit-preset-menu", editorSize, ScreenshotRender::renderUnitPresetMenu },
    };

    return views;
}
