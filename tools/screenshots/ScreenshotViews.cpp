#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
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
        editorView ("editor-euclid", [] (auto& editor)
                    { editor.getContext().parameters.getParameter ("mainmode")->setValueNotifyingHost (1.0f); }),
        editorView ("editor-note-map", [] (auto& editor) { editor.getMainPanel().getMidiMapPanel().openNoteMapWindow(); }),
        editorView ("editor-track-colours", [] (auto& editor) { editor.showTrackColourWindow(); }),
        editorView ("editor-message", [] (auto& editor) { editor.showFolderPermissionDenied(); }),
        { "widgets", ScreenshotRender::widgetSheetSize, ScreenshotRender::renderWidgetSheet },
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
    };

    return views;
}
