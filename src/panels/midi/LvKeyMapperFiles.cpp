/*
 * Saves both maps to a key-map file and reads them back, with the choosers and alert boxes this
 * takes. Each direction starts with an asynchronous chooser whose result goes to saveKeyMapFile or
 * loadKeyMapFile. A save may first ask about replacing a file, then writes it and records its path
 * in the settings, where the next chooser starts. A load puts every entry into the live tree and
 * onto its button.
 */
#include "panels/midi/LvKeyMapper.h"

#include "editor/LvEditorServices.h"
#include "model/StateTreeNames.h"
#include "plugin/PluginSettingState.h"
#include "plugin/SafeXmlFile.h"

namespace
{
const juce::String keyMapPattern { "*.qsx2kmap" };

/** The editor a chooser belongs to, or null (the chooser then has no parent). */
juce::Component* editorComponentAbove (const juce::Component& component)
{
    auto* editor = component.findParentComponentOfClass<LvEditorServices>();
    return editor != nullptr ? &editor->getEditorComponent() : nullptr;
}
} // namespace

//==============================================================================
juce::String LvKeyMapper::withKeyMapExtension (const juce::String& path)
{
    // Only a dot in the file name starts an extension, and only this exact one counts.
    const auto dot = path.lastIndexOfChar ('.');
    // A dot in a folder name does not count: "a.b/map" has no extension here. The comparison is
    // case-sensitive, so "map.QSX2KMAP" becomes "map.QSX2KMAP.qsx2kmap".
    const auto extension = dot > path.lastIndexOfChar (juce::File::getSeparatorChar()) ? path.substring (dot)
                                                                                       : juce::String();

    return extension == keyMapExtension ? path : path + keyMapExtension;
}

juce::File LvKeyMapper::getChooserStart() const
{
    // An empty or relative location is passed over, since juce::File expects an absolute path. The
    // chooser then gets an empty file as its start.
    if (auto* editor = findParentComponentOfClass<LvEditorServices>())
        if (const auto& location = editor->getContext().settings.keyMapLocation; juce::File::isAbsolutePath (location))
            return juce::File (location);

    return {};
}

void LvKeyMapper::openSaveChooser()
{
    // The chooser must outlive this call, as its dialog runs asynchronously, so it is a member.
    // Assigning a new one deletes the one before, and Save and Load thus share a single chooser.
    chooser = std::make_unique<juce::FileChooser> ("save preset as...", getChooserStart(), keyMapPattern, false, false,
                                                   editorComponentAbove (*this));

    chooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting,
                          [mapper = juce::Component::SafePointer<LvKeyMapper> (this)] (const juce::FileChooser& c)
                          {
                              if (mapper != nullptr)
                                  mapper->saveKeyMapFile (c.getResult());
                          });
}

void LvKeyMapper::openLoadChooser()
{
    chooser = std::make_unique<juce::FileChooser> (juce::String(), getChooserStart(), keyMapPattern, false, false,
                                                   editorComponentAbove (*this));

    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [mapper = juce::Component::SafePointer<LvKeyMapper> (this)] (const juce::FileChooser& c)
                          {
                              if (mapper != nullptr)
                                  mapper->loadKeyMapFile (c.getResult());
                          });
}

//==============================================================================
void LvKeyMapper::saveKeyMapFile (const juce::File& result)
{
    // A cancelled chooser hands over an empty file, which ends the save without a message.
    const auto chosen = result == juce::File() ? juce::String() : result.getFullPathName();

    if (chosen.isEmpty())
        return;

    // The chooser's overwrite warning was about the name without the extension.
    const auto path = withKeyMapExtension (chosen);
    const juce::File file (path);

    // Choosing "map" when "map.qsx2kmap" exists needs this question, because the chooser looked
    // for "map". If the extension was already there, the chooser has asked about the right name.
    if (path != chosen && file.exists())
        askBeforeReplacing (file);
    else
        writeKeyMapFile (file);
}

void LvKeyMapper::askBeforeReplacing (const juce::File& file)
{
    // The callback may use a plain this, because showBox runs it only while the mapper still
    // exists.
    showBox (juce::MessageBoxOptions()
                 .withIconType (juce::MessageBoxIconType::NoIcon)
                 .withTitle ({})
                 .withMessage ("\"" + file.getFileName() + "\" already exists. Do you want to replace it?")
                 .withButton ("OK")
                 .withButton ("Cancel"),
             [this, file] (int result)
             {
                 if (result == 1)
                     writeKeyMapFile (file);
             });
}

void LvKeyMapper::writeKeyMapFile (const juce::File& file)
{
    auto* editor = findParentComponentOfClass<LvEditorServices>();
    const auto xml = keymapTree.createXml();
    // The folder is created if needed before the write; one that already exists counts as success.
    // Either a missing XML element or a failed folder skips the write and ends in the same
    // message.
    auto written = xml != nullptr && file.getParentDirectory().createDirectory().wasOk();

    if (written)
    {
        const auto text = xml->toString();
        // The byte count leaves out the terminating null, so the file holds just the XML text.
        written = LvPresetFile::replaceWithBytes (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()),
                                                  fileWriter);
    }

    // Without an editor above, the file has still been written; only the message and the settings
    // update are left out.
    if (editor == nullptr)
        return;

    // A file that is not there must not become the place the choosers open at.
    if (! written)
    {
        editor->showPresetNotSaved();
        return;
    }

    auto& settings = editor->getContext().settings;
    settings.keyMapLocation = file.getFullPathName();
    settings.saveSettings();
}

//==============================================================================
void LvKeyMapper::loadKeyMapFile (const juce::File& result)
{
    if (result == juce::File())
        return;

    // Outside input: a size cap, regular files only, no document types.
    const auto root = SafeXmlFile::read (result);

    // Neither map has been touched at this point, so an unreadable file changes nothing.
    if (root == nullptr)
    {
        showInvalidFile();
        return;
    }

    // All 256 entries are written, not just those in the file. An attribute the file lacks reads
    // as "0" and so clears what the note had before.
    for (int n = 0; n < numNotes; ++n)
    {
        for (const auto euclidean : { false, true })
        {
            const auto key = (euclidean ? "ekey" : "key") + juce::String (n);
            // A code that names no command is none, as the menu offers none.
            const auto code = StateTreeValues::readInteger (root->getStringAttribute (key, "0"));
            // The table holds ids 0 to 176 without a gap, so 176 is kept and 177 becomes 0.
            const auto id = commandNames.count (code) != 0 ? code : 0;
            showNote (euclidean, n, id);
            keymapTree.setProperty (key, id, nullptr);
        }
    }
}

void LvKeyMapper::showInvalidFile()
{
    showBox (juce::MessageBoxOptions()
                 .withIconType (juce::MessageBoxIconType::NoIcon)
                 .withTitle ({})
                 .withMessage ("Invalid file")
                 .withButton ("OK"),
             [] (int) {});
}

void LvKeyMapper::showBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult)
{
    // Closed boxes have turned into null pointers; dropping them here keeps the list from growing
    // with each message.
    openBoxes.erase (std::remove_if (openBoxes.begin(), openBoxes.end(), [] (auto& box) { return box == nullptr; }),
                     openBoxes.end());

    auto& modal = *juce::ModalComponentManager::getInstance();
    // Counted before the box opens, to tell whether one was really added. If the alert is shown
    // natively, no component appears, and the front modal one would belong to someone else; the
    // destructor must not delete that.
    const auto before = modal.getNumModalComponents();

    juce::AlertWindow::showAsync (options.withAssociatedComponent (this),
                                  [mapper = juce::Component::SafePointer<LvKeyMapper> (this),
                                   onResult = std::move (onResult)] (int result)
                                  {
                                      // Once the mapper is gone the answer is dropped, since
                                      // onResult may hold a plain pointer to it.
                                      if (mapper != nullptr)
                                          onResult (result);
                                  });

    // The box enters the modal state as it opens: it is the front one now.
    if (modal.getNumModalComponents() > before)
        if (auto* box = modal.getModalComponent (0))
            openBoxes.emplace_back (box);
}
