// The editor's main-menu commands and the preset bar's save commands.

#include "editor/Lvqsx2AudioProcessorEditor.h"

#include "editor/LvFolderOpener.h"
#include "editor/LvMenuScale.h"
#include "editor/LvProductInfo.h"
#include "model/Qsx2GlobalData.h"
#include "plugin/LvParamBase.h"
#include "plugin/LvPresetFolders.h"
#include "plugin/PluginSettingState.h"

void Lvqsx2AudioProcessorEditor::handleMenuCommand (int id)
{
    if (id < 0)
        return;

    if (id >= firstResizeId && id <= lastResizeId)
    {
        resizeFromMenu (id);
        return;
    }

    if (id >= firstLinkId && id <= lastLinkId)
    {
        openLink (id - firstLinkId);
        return;
    }

    switch (id)
    {
        case saveId:              savePreset (0); break;
        case saveAsId:            savePreset (1); break;
        case initialiseId:        initialiseAll(); break;
        case setPresetFolderId:   context.settings.choosePresetFolder(); break;
        case openPresetFolderId:  openPresetFolder(); break;
        case aboutId:             showAboutText(); break;
        case resetWindowSizeId:   resetWindowSize(); break;
        case trackColoursId:      showTrackColourWindow(); break;
        case triggerCancelId:     toggleTriggerCancel(); break;

        default:
            // Anything below the main menu's ids is a preset-browser item.
            if (id < saveId)
            {
                loadPresetFromMenu (id);
                startTimer (stateLoadRefreshTimer, presetLoadRefreshDelayMs);
            }
            break;
    }
}

void Lvqsx2AudioProcessorEditor::showMainMenu (juce::Component& target)
{
    showMainMenu (LvMenuScale::editorBoundsIn (*this, target), target, context.settings.trigCancel, this);
}

//==============================================================================
void Lvqsx2AudioProcessorEditor::initialiseAll()
{
    auto& paramBase = context.paramBase;
    paramBase.initialiseAll();

    // initialiseAll waits while a host thread holds stateLock (a state call in
    // progress); queued behind it, the name and the refresh come after the
    // reset, and a load applied in between cannot leave its name on the
    // initialised state.
    paramBase.runUnderStateLock ([&settings = context.settings,
                                  editor = juce::Component::SafePointer<Lvqsx2AudioProcessorEditor> (this)]
    {
        settings.resetPresetInfo();
        settings.setPresetName ("init*");
        settings.setCurrentPresetFile ({});

        if (editor != nullptr)
            editor->startTimer (initialiseRefreshTimer, initialiseRefreshDelayMs);
    });
}

void Lvqsx2AudioProcessorEditor::openPresetFolder()
{
    const auto folder = LvPresetFolders::prepare (context.settings.presetLocationValue.toString(),
                                                  LvPresetFolders::getDefaultMainFolder());

    if (folder == juce::File())
    {
        showPresetFolderNotFound();
        return;
    }

    LvFolderOpener::openInFileManager (folder);
}

void Lvqsx2AudioProcessorEditor::resizeFromMenu (int id)
{
    // In float throughout: widened to double, 70 % would come out 881 wide.
    const auto scale = (float) (id - firstResizeId) * 0.1f + 0.5f;
    setBounds (getX(), getY(), (int) ((float) baseWidth * scale), (int) ((float) baseHeight * scale));

    // resized stored width / 1260; the menu's own step is what the next session starts from.
    context.settings.setScaleFactor (scale);
}

void Lvqsx2AudioProcessorEditor::resetWindowSize()
{
    setBounds (getX(), getY(), baseWidth, baseHeight);
}

void Lvqsx2AudioProcessorEditor::toggleTriggerCancel()
{
    auto& settings = context.settings;
    settings.trigCancel = ! settings.trigCancel;
    context.globalData.trigCancel = settings.trigCancel;
}

juce::String Lvqsx2AudioProcessorEditor::getAboutText()
{
    return juce::String (LvProductInfo::aboutFirstLine)
         + "\n "
         + "\nVST is a trademark of Steinberg Media Technologies GmbH"
         + "\nAudio Units is a trademark of Apple Inc";
}

void Lvqsx2AudioProcessorEditor::showAboutText()
{
    showMessageWindow (getAboutText(), {}, 0.15f);
}
