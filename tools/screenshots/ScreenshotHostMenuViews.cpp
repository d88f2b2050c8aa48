// Menus as a host shows them: opened through the editor's own code, as
// windows of their own on the desktop, at the editor's zoom.

#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1CustomPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_TrackCtrlPanel.h"
#include "panels/grid/LvQSX2_GridMode_TrackPanel.h"
#include "panels/midi/LvQSX2_MidiMapPanel.h"
#include "plugin/PluginProcessor.h"
#include "plugin/PluginSettingState.h"
#include "support/Settled.h"

namespace ScreenshotRender
{
namespace
{
/** The editor at the zoom with the menu that open shows, painted at its size
    on screen just below the component open returns, where a host shows it.
    The snapshot of the editor alone would not see a desktop window. */
juce::Image renderHostMenu (float zoom, const std::function<juce::Component& (Lvqsx2AudioProcessorEditor&)>& open)
{
    const auto presets = juce::File::createTempFile ("lvqsx2-screenshot-presets");
    presets.createDirectory();

    for (const auto* name : { "Deep Pulse", "Broken Steps", "Night Drive", "Polymeter 5-7" })
        presets.getChildFile (juce::String (name) + ".zip").replaceWithText ("x");

    Lvqsx2AudioProcessor processor;
    std::unique_ptr<Lvqsx2AudioProcessorEditor> editor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (processor.createEditorIfNeeded()));

    juce::Image image;

    if (editor != nullptr)
    {
        auto& settings = editor->getContext().settings;
        const auto savedLocation = settings.presetLocationValue.toString();
        settings.presetLocationValue = presets.getFullPathName();

        editor->setSize ((int) ((float) Lvqsx2AudioProcessorEditor::baseWidth * zoom),
                         (int) ((float) Lvqsx2AudioProcessorEditor::baseHeight * zoom));

        auto& anchor = open (*editor);
        image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

        if (auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0))
        {
            const auto onScreen = menu->createComponentSnapshot (menu->getLocalBounds(), true, menu->getDesktopScaleFactor());
            const auto area = editor->getLocalArea (&anchor, anchor.getLocalBounds());

            juce::Graphics g (image);
            g.drawImageAt (onScreen, area.getX(), area.getBottom());
        }

        editor->getPopupKeeper().closeAll();
        settings.presetLocationValue = savedLocation;
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    presets.deleteRecursively();
    return image;
}

juce::Component& openMainMenu (Lvqsx2AudioProcessorEditor& editor)
{
    auto& anchor = editor.getMainPanel().getPresetBar().getMenuButton();
    editor.showMainMenu (anchor);
    return anchor;
}

juce::Component& openPresetBrowser (Lvqsx2AudioProcessorEditor& editor)
{
    auto& anchor = editor.getMainPanel().getPresetBar().getPresetButton();
    editor.showPresetBrowser (anchor);
    return anchor;
}

juce::Component& openScaleUnitMenu (Lvqsx2AudioProcessorEditor& editor)
{
    // The unit shows in the Euclidean view; the view changes on the message thread.
    editor.getContext().parameters.getParameter ("mainmode")->setValueNotifyingHost (1.0f);
    ScreenshotRender::waitUntilSettled (editor, [&editor] { return ! editor.getMainPanel().getEuclidPanel().isVisible(); });
    // The scale panel names the preset its keys match once its scan, 400 ms after it was built, has run.
    Settled::delayedCallsRun (400);

    auto& unit = editor.getMainPanel().getEuclidPanel().getScalePanel().getTypePanel().getCustomPanel();
    unit.showCommandMenu();
    return unit.getCommandMenuButton();
}

juce::Component& openTrackResetMenu (Lvqsx2AudioProcessorEditor& editor)
{
    auto& ctrl = editor.getMainPanel().getGridPanel().getTrackPanel (3).getCtrlPanel();
    ctrl.showResetMenu();
    return ctrl.getInitialiseButton();
}

juce::Component& openNoteMap (Lvqsx2AudioProcessorEditor& editor)
{
    // The note map is a window inside the editor: the editor's picture holds it.
    auto& panel = editor.getMainPanel().getMidiMapPanel();
    panel.openMapWindow();
    return panel.getEditButton();
}

ScreenshotView hostMenuView (const juce::String& name, float zoomAtOne,
                             juce::Component& (*open) (Lvqsx2AudioProcessorEditor&))
{
    const juce::Point<int> size { (int) ((float) Lvqsx2AudioProcessorEditor::baseWidth * zoomAtOne),
                                  (int) ((float) Lvqsx2AudioProcessorEditor::baseHeight * zoomAtOne) };
    // The editor's size is rounded down at each zoom: the picture keeps to the view's size times the scale.
    return { name, size, [size, zoomAtOne, open] (int scale)
    {
        return renderHostMenu (zoomAtOne * (float) scale, open).getClippedImage ({ 0, 0, size.x * scale, size.y * scale });
    } };
}
} // namespace

std::vector<ScreenshotView> getHostMenuViews()
{
    // "-half" views show 50 % as their @1x and 100 % as their @2x picture.
    std::vector<ScreenshotView> views;

    const std::pair<const char*, juce::Component& (*) (Lvqsx2AudioProcessorEditor&)> menus[] {
        { "host-main-menu", openMainMenu },
        { "host-preset-browser", openPresetBrowser },
        { "host-scale-unit-menu", openScaleUnitMenu },
        { "host-track-reset-menu", openTrackResetMenu },
        { "host-note-map", openNoteMap },
    };

    for (const auto& [name, open] : menus)
    {
        views.push_back (hostMenuView (name, 1.0f, open));
        views.push_back (hostMenuView (juce::String (name) + "-half", 0.5f, open));
    }

    return views;
}
} // namespace ScreenshotRender
