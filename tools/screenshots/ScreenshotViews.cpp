#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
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
} // namespace

const std::vector<ScreenshotView>& getScreenshotViews()
{
    static const std::vector<ScreenshotView> views {
        editorView ("editor"),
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
        editorView ("editor-overwrite-question", [] (auto& editor)
        {
            editor.askBeforeOverwriting (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Deep House Groove.zip"));
        }),
    };

    return views;
}
