// The ".scaletype1" presets of ScaleType3Panel: scanning the folder,
// matching the flags to a preset, choosing, cycling, and the unit preset
// operations the base calls.

#include "panels/euclid/ScaleType3Panel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvMenuScale.h"
#include "editor/LvPopupKeeper.h"
#include "model/ScaleData.h"
#include "model/StateTreeNames.h"
#include "plugin/FolderScan.h"
#include "plugin/SafeXmlFile.h"

namespace
{
const juce::String customScaleText ("Custom Scale");

/** Every preset of the folder: sub-folders first, each completely (depth
    first), then the folder's own files. No folder is entered twice. */
void collectPresets (FolderScan& scan, const juce::File& folder, const juce::String& pattern,
                     juce::StringArray& names, juce::StringArray& paths)
{
    // Recursing before reading this folder's own files is what puts sub-folders first in the list.
    for (const auto& subFolder : scan.enterSubFolders (folder))
        collectPresets (scan, subFolder, pattern, names, paths);

    for (const auto& file : FolderScan::findFiles (folder, pattern))
    {
        // Name and path are added as a pair, so one index fits both lists. Equal names may occur
        // in different folders; the path tells them apart.
        names.add (file.getFileNameWithoutExtension());
        paths.add (file.getFullPathName());
    }
}

/** A flag as the scale reads it: 1 in the scale, 0 out of it, whatever
    other number a file holds. */
int flagValue (const juce::var& flag)
{
    return ScaleData::isInScale (flag) ? 1 : 0;
}
} // namespace

//==============================================================================
juce::Array<int> ScaleType3Panel::readPresetSet (const juce::File& file)
{
    juce::Array<int> set;

    // Outside input: a file the safe reader refuses stays listed with an empty set.
    const auto xml = file.isDirectory() ? nullptr : SafeXmlFile::read (file);

    if (xml == nullptr)
        return set;

    std::array<bool, numKeys> inScale {};

    for (int i = 0; i < numKeys; ++i)
    {
        const auto interval = keyOrder[(size_t) i];
        const auto name = (i < 7 ? "scale_type1_wkey" : "scale_type1_bkey") + juce::String (i < 7 ? i + 1 : i - 6);
        // A missing attribute counts as in the scale, so a readable file without any flags yields
        // all twelve intervals.
        inScale[(size_t) interval] = ! xml->hasAttribute (name) || ScaleData::isInScale (xml->getStringAttribute (name));
    }

    // The file order runs 0, 2, 4 ... 1, 3, while sets are compared element by element. Collecting
    // in ascending order makes equal scales compare equal.
    for (int interval = 0; interval < numKeys; ++interval)
        if (inScale[(size_t) interval])
            set.add (interval);

    return set;
}

juce::Array<int> ScaleType3Panel::readScaleSet() const
{
    juce::Array<int> set;

    for (int interval = 0; interval < numKeys; ++interval)
    {
        const auto* flag = scaleTree.getPropertyPointer (flagIds[(size_t) interval]);

        // Missing flags count as in the scale, the same rule as in readPresetSet; the two must
        // agree or matching would fail.
        if (flag == nullptr || ScaleData::isInScale (*flag))
            set.add (interval);
    }

    return set;
}

void ScaleType3Panel::scanPresets()
{
    // The three lists share one index, so they are emptied together. The early returns below then
    // leave no presets instead of stale ones.
    presetNames.clear();
    presetSets.clear();
    scalePresetPaths.clear();

    juce::String folder;

    // If the lookup fails, the folder already known stays in use.
    if (lookUpPresetFolder (folder))
        presetFolder = folder;

    // juce::File expects an absolute path, so an empty or relative one ends the scan here.
    if (! juce::File::isAbsolutePath (presetFolder))
        return;

    const juce::File root (presetFolder);

    if (! root.isDirectory())
        return;

    FolderScan scan (root);
    collectPresets (scan, root, filePattern, presetNames, scalePresetPaths);

    // Adds one set per path, even an empty one for an unreadable file, because skipping one would
    // shift the later indexes.
    for (const auto& path : scalePresetPaths)
        presetSets.push_back (readPresetSet (juce::File (path)));
}

void ScaleType3Panel::showMatchingPresetName()
{
    const auto set = readScaleSet();

    // Unreadable files are listed with an empty set, so without this exit an empty scale would
    // take the name of such a file.
    if (set.isEmpty())
    {
        presetButton.setButtonText (customScaleText);
        return;
    }

    const auto count = (int) presetSets.size();

    // From the current preset on first, so among equal sets the chosen one stays.
    const auto findFrom = [this, &set, count] (int start)
    {
        for (int j = start; j < count; ++j)
            if (presetSets[(size_t) j] == set)
                return j;

        return -1;
    };

    // With equal sets at 2, 5 and 7, a current index of 5 stays at 5, 6 moves on to 7, and 8 finds
    // nothing and starts over to reach 2.
    auto hit = juce::isPositiveAndBelow (currentPresetIndex, count) ? findFrom (currentPresetIndex) : -1;

    if (hit < 0)
        hit = findFrom (0);

    if (hit < 0)
    {
        // currentPresetIndex stays where it was, so cycling from a custom scale goes on from the
        // last preset that matched.
        presetButton.setButtonText (customScaleText);
        return;
    }

    presetButton.setButtonText (presetNames[hit]);
    currentPresetIndex = hit;
}

void ScaleType3Panel::selectPreset (int index)
{
    if (juce::isPositiveAndBelow (index, (int) presetSets.size()))
    {
        // Starts as all zeros, so intervals missing from the preset are switched off: the set {0,
        // 4, 7} leaves exactly three flags at 1.
        std::array<int, numKeys> keyFlags {};

        for (const auto interval : presetSets[(size_t) index])
            if (juce::isPositiveAndBelow (interval, numKeys))
                keyFlags[(size_t) interval] = 1;

        writeKeyFlags (keyFlags);
        // rescanAndShowPresets looks for this stored name to find the current preset again.
        scaleTree.setProperty (StateTreeNames::get().scalePresetName, presetNames[index], nullptr);
        currentPresetIndex = index;
    }

    // Runs for an index out of range too, and the redraw then shows the unchanged flags.
    if (scaleModel != nullptr)
        scaleModel->requestRebuild();

    startTimerFor (refreshTimer, 200);
}

void ScaleType3Panel::cyclePreset (bool forward)
{
    const auto count = scalePresetPaths.size();
    const auto current = juce::isPositiveAndBelow (currentPresetIndex, count) ? scalePresetPaths[currentPresetIndex]
                                                                              : juce::String();
    int index = 0;

    if (current.isEmpty())
    {
        // As if the first preset were current.
        index = count == 0 ? -1 : (forward ? juce::jmin (1, count - 1) : count - 1);
    }
    else
    {
        // Goes by path because names may repeat. With five presets, forward from 4 wraps to 0 and
        // backward from 0 wraps to 4.
        const auto i = scalePresetPaths.indexOf (current);

        if (i < 0)
            index = 0;
        else if (forward)
            index = i + 1 < count ? i + 1 : 0;
        else
            index = i > 0 ? i - 1 : count - 1;
    }

    selectPreset (index);
}

void ScaleType3Panel::rescanAndShowPresets()
{
    const auto stored = scaleTree[StateTreeNames::get().scalePresetName].toString();

    if (stored.isNotEmpty())
    {
        const auto index = presetNames.indexOf (stored);

        if (index >= 0)
            currentPresetIndex = index;
    }

    // The name can be matched only against fresh lists, so the scan comes before
    // showMatchingPresetName.
    scanPresets();
    updateKeyboardDisplay();
    showMatchingPresetName();
}

//==============================================================================
juce::PopupMenu ScaleType3Panel::createPresetListMenu() const
{
    juce::PopupMenu menu;

    for (int i = 0; i < presetNames.size(); ++i)
        menu.addItem (i + 1, presetNames[i], true, i == currentPresetIndex);

    return menu;
}

void ScaleType3Panel::showPresetList()
{
    const auto* editor = getEditor();

    // The menu is scaled by the editor's width, so nothing opens without an editor that has a
    // size.
    if (editor == nullptr || editor->getEditorComponent().getWidth() <= 0 || editor->getEditorComponent().getHeight() <= 0)
        return;

    currentPresetName = presetButton.getButtonText();

    LvPopupKeeper::showMenuAsync (*this, createPresetListMenu(),
                                  getUnitMenuOptions (LvMenuScale::editorWidthIn (editor->getEditorComponent(), unitMenuButton), unitMenuButton).withMinimumNumColumns (2),
                                  [panel = juce::Component::SafePointer<ScaleType3Panel> (this)] (int result)
                                  {
                                      // The menu answers later, when the panel may be gone; the
                                      // SafePointer is null in that case.
                                      if (panel != nullptr && result > 0)
                                          panel->selectPreset (result - 1);
                                  });

    unitMenuButton.setState (juce::Button::buttonNormal);
}

void ScaleType3Panel::showUnitMenu()
{
    const auto* editor = getEditor();

    if (editor == nullptr || editor->getEditorComponent().getWidth() <= 0 || editor->getEditorComponent().getHeight() <= 0)
        return;

    juce::PopupMenu menu;
    createPresetMenu (menu, false, false);
    showUnitPresetMenu (menu, getUnitMenuOptions (LvMenuScale::editorWidthIn (editor->getEditorComponent(), unitMenuButton), unitMenuButton));
    unitMenuButton.setState (juce::Button::buttonNormal);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> ScaleType3Panel::createUnitPresetXml (juce::String name)
{
    auto xml = std::make_unique<juce::XmlElement> ("Preset");
    xml->setAttribute ("sc_presetname", name);
    xml->setAttribute ("root", getRoot());
    xml->setAttribute ("rootshift", rootShiftButton.getToggleState() ? 1 : 0);

    // Uses the same property names as the tree, so loadUnitPreset can look them up by the same
    // ids.
    for (const auto interval : keyOrder)
    {
        const auto& id = flagIds[(size_t) interval];
        xml->setAttribute (id, flagValue (scaleTree[id]));
    }

    // The new file joins the lists once it is written.
    startTimerFor (presetScanTimer, 100);
    return xml;
}

// Unlike selectPreset, this writes through the undo manager. The flags and the preset name share
// one transaction.
void ScaleType3Panel::loadUnitPreset (juce::ValueTree preset)
{
    // One Undo step takes back the whole preset.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    {
        // Keeps the listener quiet during the load, as the redraw is started below. A later Undo
        // runs outside this guard and does reach the listener.
        const juce::ScopedValueSetter<bool> own (writingFlags, true);

        for (const auto interval : keyOrder)
        {
            const auto& id = flagIds[(size_t) interval];
            const auto* value = preset.getPropertyPointer (id);
            // A flag the preset lacks is set to 1, which matches how readPresetSet reads such a
            // file.
            scaleTree.setProperty (id, value != nullptr ? flagValue (*value) : 1, undoManager);
        }
    }

    scaleTree.setProperty (StateTreeNames::get().scalePresetName, presetLabel.getText(), undoManager);

    // Closes the transaction, so the next edit is not undone together with the preset.
    if (undoManager != nullptr)
        undoManager->beginNewTransaction();

    if (scaleModel != nullptr)
        scaleModel->requestRebuild();

    presetButton.setState (juce::Button::buttonNormal);
    startTimerFor (refreshTimer, 200);
}

// Goes back to the chromatic scale on C with Root Shift off. The flags are written without undo.
void ScaleType3Panel::initialiseUnit()
{
    std::array<int, numKeys> chromatic;
    chromatic.fill (1);
    writeKeyFlags (chromatic);
    scaleTree.setProperty (StateTreeNames::get().scalePresetName, presetButton.getButtonText(), nullptr);

    if (scaleModel != nullptr)
        scaleModel->requestRebuild();

    // The synchronous notification is what carries the new values through the attachments to the
    // parameters.
    rootMenu.setSelectedItemIndex (0, juce::sendNotificationSync);
    rootShiftButton.setToggleState (false, juce::sendNotificationSync);
    startTimerFor (refreshTimer, 200);
}
