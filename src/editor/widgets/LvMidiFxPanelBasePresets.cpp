// The unit preset files of LvMidiFxPanelBase: finding the folder, scanning
// it, saving, loading and stepping.

#include "editor/widgets/LvMidiFxPanelBase.h"

#include "editor/LvEditorServices.h"
#include "plugin/FolderScan.h"
#include "plugin/LvPresetFolders.h"
#include "plugin/PluginSettingState.h"
#include "plugin/SafeXmlFile.h"

namespace
{
/** The settings' folder of a unit type, or nullptr for a type without one. */
juce::String* folderSettingOf (PluginSettingState& settings, int unitType)
{
    if (unitType == 0 || unitType == 1)
        return &settings.scalePresetFolder;

    if (unitType == 2)
        return &settings.chordPresetFolder;

    return nullptr;
}

/** The folder the settings start with for a unit type; none for other types. */
juce::File defaultFolderOf (int unitType)
{
    if (unitType == 0 || unitType == 1)
        return LvPresetFolders::getDefaultScaleFolder();

    if (unitType == 2)
        return LvPresetFolders::getDefaultChordFolder();

    return {};
}

/** A folder from the settings or a dialog as a file, when it is a full path. */
juce::File asFile (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}
} // namespace

bool LvMidiFxPanelBase::lookUpPresetFolder (juce::String& folder) const
{
    const auto* context = getContext();

    if (context == nullptr)
        return false;

    const auto* setting = folderSettingOf (context->settings, unitType);
    folder = setting != nullptr ? *setting : juce::String();

    // Every look-up is a scan or a save about to happen: the default folder is made now.
    LvPresetFolders::prepare (folder, defaultFolderOf (unitType));
    return true;
}

void LvMidiFxPanelBase::presetFolderChosen (const juce::File& chosen)
{
    const auto* context = getContext();

    if (chosen == juce::File() || context == nullptr)
        return;

    if (auto* setting = folderSettingOf (context->settings, unitType))
    {
        *setting = chosen.getFullPathName();
        context->settings.saveSettings();
    }
}

//==============================================================================
void LvMidiFxPanelBase::scanPresetFolder (juce::PopupMenu& menu, const juce::String& folder)
{
    presetPaths.clear();
    const auto root = asFile (folder);

    if (! root.isDirectory())
        return;

    const auto pattern = "*" + presetExtension;

    const auto addItem = [this] (juce::PopupMenu& target, const juce::File& file)
    {
        const auto name = file.getFileNameWithoutExtension();
        target.addItem (firstPresetId + presetPaths.size(), name, true, name == currentPresetName);
        presetPaths.add (file.getFullPathName());
    };

    // Every sub-folder, nested ones too, gets a sub-menu of its own at the
    // top; a link back up the tree is entered only once.
    FolderScan scan (root);

    for (const auto& subFolder : scan.enterAllSubFolders (root))
    {
        juce::PopupMenu subMenu;

        for (const auto& file : FolderScan::findFiles (subFolder, pattern, true))
            addItem (subMenu, file);

        menu.addSubMenu (subFolder.getFileName(), subMenu, true);
    }

    for (const auto& file : FolderScan::findFiles (root, pattern))
        addItem (menu, file);
}

//==============================================================================
std::unique_ptr<juce::FileChooser> LvMidiFxPanelBase::createSaveChooser (const juce::File& initialFile,
                                                                         const juce::String& pattern)
{
    return std::make_unique<juce::FileChooser> ("save preset as...", initialFile,
                                                pattern.isEmpty() ? juce::String ("*") : pattern, true);
}

void LvMidiFxPanelBase::saveUnitPreset (int mode)
{
    if (presetFolder.isEmpty())
        presetFolder = juce::File::getSpecialLocation (juce::File::userDesktopDirectory).getFullPathName();

    if (mode == saveId && currentPresetPath.isNotEmpty())
    {
        // The path exactly as the scan found it: legalising it would turn
        // "C#m" into "Cm" and write over another preset.
        const auto file = asFile (currentPresetPath);

        if (file == juce::File())
            return;

        if (mayWriteInto (file.getParentDirectory()))
            writePresetFile (file);

        return;
    }

    const auto folder = asFile (presetFolder);

    if (! folder.isDirectory())
    {
        if (auto* editor = getEditor())
            editor->showPresetFolderNotFound();

        return;
    }

    fileChooser = createSaveChooser (folder, "*" + presetExtension);
    fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [unit = juce::Component::SafePointer<LvMidiFxPanelBase> (this)] (const juce::FileChooser& chooser)
                              {
                                  if (unit != nullptr)
                                      unit->saveToChosenFile (chooser.getResult());
                              });
}

void LvMidiFxPanelBase::saveToChosenFile (const juce::File& chosen)
{
    // The dialog's answer is a real path already; it is taken as it is.
    if (chosen == juce::File())
        return;

    if (! mayWriteInto (chosen.getParentDirectory()))
        return;

    auto file = chosen;

    if (! file.getFileExtension().equalsIgnoreCase (presetExtension))
        file = juce::File (file.getFullPathName() + presetExtension);

    file.getParentDirectory().createDirectory();
    writePresetFile (file);
}

bool LvMidiFxPanelBase::mayWriteInto (const juce::File& folder) const
{
    if (folder.hasWriteAccess())
        return true;

    if (auto* editor = getEditor())
        editor->showFolderPermissionDenied();

    return false;
}

void LvMidiFxPanelBase::writePresetFile (const juce::File& file)
{
    // Nothing is deleted first: the writer replaces the old file only once
    // the new one is complete, so a failed write keeps the preset.
    const auto xml = createUnitPresetXml (file.getFileNameWithoutExtension());

    if (xml != nullptr && presetWriter (*xml, file))
        return;

    if (auto* editor = getEditor())
        editor->showPresetNotSaved();
}

//==============================================================================
void LvMidiFxPanelBase::loadPresetAt (int index)
{
    if (! juce::isPositiveAndBelow (index, presetPaths.size()))
        return;

    const auto file = asFile (presetPaths[index]);

    if (file == juce::File() || file.isDirectory() || ! file.exists())
        return;

    currentPresetPath = presetPaths[index];

    if (const auto xml = SafeXmlFile::read (file))
    {
        presetLabel.setText (file.getFileNameWithoutExtension(), juce::sendNotification);
        loadUnitPreset (juce::ValueTree::fromXml (*xml));
    }
}

void LvMidiFxPanelBase::stepPreset (bool forward, juce::String& currentPath, juce::String& folder, juce::String name)
{
    lookUpPresetFolder (folder);

    if (folder.isNotEmpty())
    {
        juce::PopupMenu discarded;
        scanPresetFolder (discarded, folder);
    }

    if (currentPath.isEmpty() && name.isNotEmpty())
    {
        for (const auto& path : presetPaths)
        {
            if (juce::File (path).getFileNameWithoutExtension() == name)
            {
                currentPath = path;
                break;
            }
        }
    }

    const auto n = presetPaths.size();

    if (n == 0)
        return;

    if (currentPath.isEmpty())
    {
        loadPresetAt (forward ? 0 : n - 1);
        return;
    }

    const auto i = presetPaths.indexOf (currentPath);

    if (i < 0)
        loadPresetAt (0);
    else if (forward)
        loadPresetAt (i == n - 1 ? 0 : i + 1);
    else
        loadPresetAt (i == 0 ? n - 1 : i - 1);
}
