#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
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
} // namespace

const std::vector<ScreenshotView>& getScreenshotViews()
{
    static const std::vector<ScreenshotView> views {
        editorView ("editor"),
        editorView ("editor-grid-playing", setUpPlayingGrid),
        editorView ("editor-euclid", [] (auto& editor)
                    { editor.getContext().parameters.getParameter ("mainmode")->setValueNotifyingHost (1.0f); }),
        editorView ("editor-note-map", [] (auto& editor) { editor.getMainPanel().getMidiMapPanel().openNoteMapWindow(); }),
        editorView ("editor-track-colours", [] (auto& editor) { editor.showTrackColourWindow(); }),
        editorView ("editor-message", [] (auto& editor) { editor.showFolderPermissionDenied(); }),
        { "widgets", ScreenshotRender::widgetSheetSize, ScreenshotRender::renderWidgetSheet },
        { "keyboard-popup", ScreenshotRender::keyboardPopupSize, ScreenshotRender::renderKeyboardPopup },
        { "keyboard-popup2", ScreenshotRender::keyboardPopupSize, ScreenshotRender::renderKeyboardPopup2 },
        { "keyboard-menus", ScreenshotRender::keyboardMenuSheetSize, ScreenshotRender::renderKeyboardMenuSheet },
        editorView ("editor-overwrite-question", [] (auto& editor)
        {
            editor.askBeforeOverwriting (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Deep House Groove.zip"));
        }),
        { "unit-overwrite-window", { 300, 60 }, ScreenshotRender::renderUnitOverwriteWindow },
        { "editor-unit-preset-menu", editorSize, ScreenshotRender::renderUnitPresetMenu },
    };

    return views;
}
