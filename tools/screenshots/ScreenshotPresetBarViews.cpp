// The preset bar in the editor's top bar, its Save prompt and the main menu.

#include "ScreenshotViews.h"

#include "editor/Lvqsx2AudioProcessorEditor.h"
#include "plugin/PluginSettingState.h"

namespace ScreenshotRender
{
namespace
{
void showPresetName (Lvqsx2AudioProcessorEditor& editor)
{
    editor.getContext().settings.setPresetName ("Deep Pulse*");
    // The bar hears of the name asynchronously.
    ScreenshotRender::waitUntilSettled (editor, [&editor]
                                        { return editor.getMainPanel().getPresetBar().getPresetButton().getButtonText() != "Deep Pulse*"; });
}
} // namespace

juce::Image renderPresetBarStrip (int scale)
{
    const auto full = renderEditor (scale, showPresetName);
    return full.getClippedImage ({ 0, 0, presetBarStripSize.x * scale, presetBarStripSize.y * scale });
}

juce::Image renderSavePrompt (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        showPresetName (editor);
        editor.getMainPanel().getPresetBar().showSavePrompt();
    });
}

juce::Image renderMainMenu (int scale)
{
    return renderEditor (scale, [] (Lvqsx2AudioProcessorEditor& editor)
    {
        showPresetName (editor);
        auto& anchor = editor.getMainPanel().getPresetBar().getMenuButton();

        // Drawn inside the editor rather than on the desktop, where the
        // snapshot would not see it.
        const auto options = LvMainMenuHandler::getMainMenuOptions (editor.getLocalBounds(), anchor)
                                 .withParentComponent (&editor)
                                 .withTargetScreenArea (editor.getLocalArea (&anchor, anchor.getLocalBounds()));
        editor.getPopupKeeper().showMenuAsync (editor.buildMainMenu (true), options, [] (int) {});
    });
}
} // namespace ScreenshotRender
