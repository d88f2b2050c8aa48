#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "lookandfeel/LvCLAF_Base.h"

#include <functional>
#include <memory>

/** The base of the effect units: panels that keep a few settings of their own
    and save them to, and load them from, preset files of their own kind.

    The base owns the whole frame of those files: the folder (the settings'
    scale folder for unit types 0 and 1, the chord folder for type 2), the
    extension, the preset menu with its sub-folders, naming, writing and
    reading a file, the overwrite question, stepping through the folder, and
    choosing and opening the folder. What a file holds is the unit's business:
    the base asks createUnitPresetXml for an element when it saves and hands
    loadUnitPreset a tree when it loads.

    Preset files are outside input: they are read through the safe XML reader,
    and a folder scan never follows a link cycle. A save writes the whole file
    beside the old one and replaces it only when complete, so a failed write
    keeps the old preset and says so.

    It also makes a power, a minimise, a spare and a "Menu" button and a name
    label, without bounds: a unit that shows them places them itself.

    Everything that needs the settings goes through the editor above the unit;
    without one the menu lists no presets and folder actions do nothing.
*/
class LvMidiFxPanelBase : public LvQsx2_GuiBase,
                          public juce::DragAndDropContainer,
                          public juce::DragAndDropTarget
{
public:
    LvMidiFxPanelBase();
    ~LvMidiFxPanelBase() override;

    //==============================================================================
    /** The menu item "Initialize". */
    virtual void initialiseUnit() {}

    /** The minimise button's click. */
    virtual void minimiseClicked() {}

    /** Free for a unit's own use; the base never calls it. */
    virtual void unitHook() {}

    /** Receives the tree of a loaded preset file (its root element, whatever its tag). */
    virtual void loadUnitPreset (juce::ValueTree) {}

    /** The power button's click, with its new toggle state. */
    virtual void powerToggled (bool) {}

    /** What a save writes: by default an empty element tagged name. */
    virtual std::unique_ptr<juce::XmlElement> createUnitPresetXml (juce::String name);

    /** Free for a unit's own use; never called. */
    virtual void spareUnitHook() {}

    //==============================================================================
    enum MenuIds
    {
        saveId = 1000,
        saveAsId = 1001,
        openFolderId = 1002,
        setFolderId = 1003,
        initialiseId = 1004,
        firstPresetId = 1005
    };

    /** The list of the unit's presets (unless hideList), then the actions
        (unless hideActions), behind a separator when both are shown. */
    void createPresetMenu (juce::PopupMenu& menu, bool hideList, bool hideActions);

    /** The whole menu at the anchor, through the editor's pop-up keeper. */
    void showPresetMenu (juce::Button& anchorButton);

    /** The options showPresetMenu opens the menu with, for an editor of that width. */
    static juce::PopupMenu::Options getPresetMenuOptions (int editorWidth, juce::Component& anchor);

    void handlePresetMenuResult (int id);

    /** The options of a unit's own menu buttons: sized from the editor's
        width, at the mouse, attached to the target button. */
    static juce::PopupMenu::Options getUnitMenuOptions (int editorWidth, juce::Component& target);

    /** Shows a menu built by createPresetMenu through the editor's pop-up
        keeper; a choice goes to handlePresetMenuResult while the unit lives. */
    void showUnitPresetMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options);

    /** Lists the folder's presets into the menu and into presetPaths: one
        sub-menu per sub-folder at any depth, side by side, then the folder's
        own files; item id firstPresetId + the index in presetPaths. */
    void scanPresetFolder (juce::PopupMenu& menu, const juce::String& folder);

    /** 1000 writes over the current file, 1001 asks for a new one. */
    void saveUnitPreset (int mode);

    /** The save-as chooser's completion: the chosen file, juce::File() when cancelled. */
    void saveToChosenFile (const juce::File& chosen);

    /** The "Set Preset Folder" chooser's completion: the chosen folder,
        juce::File() when cancelled; the folder setting of the unit type,
        saved with the settings. */
    void presetFolderChosen (const juce::File& chosen);

    void loadPresetAt (int index);

    /** Loads the next (forward) or the previous preset of the unit's folder,
        wrapping around; with no current path the one named name is current. */
    void stepPreset (bool forward, juce::String& currentPath, juce::String& folder, juce::String name);

    /** 0 writes over the current file, 1 asks for a new one. */
    void handleOverwriteChoice (int choice) override;

    /** Asks "Overwrite existing file?" in a call-out box on the desktop at the unit. */
    void showOverwritePrompt();

    /** The settings' folder of the unit type into folder; false (folder
        untouched) without an editor above the unit. Other types get "". */
    bool lookUpPresetFolder (juce::String& folder) const;

    /** The unit preset save chooser: "save preset as..." at the initial file,
        the pattern "*" when none is given. */
    static std::unique_ptr<juce::FileChooser> createSaveChooser (const juce::File& initialFile, const juce::String& pattern);

    /** Puts an element into a file; false when it failed. Tests make it fail. */
    using PresetWriter = std::function<bool (const juce::XmlElement&, const juce::File&)>;
    PresetWriter presetWriter { [] (const juce::XmlElement& xml, const juce::File& file) { return xml.writeTo (file); } };

    juce::FileChooser* getFileChooser() const noexcept   { return fileChooser.get(); }

    //==============================================================================
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override   { return true; }

    //==============================================================================
    juce::SharedResourcePointer<LvCLAF_Base> powerLook, minimiseLook, labelLook, menuLook, spareLook;
    juce::Rectangle<float> dragArea;
    MappableButton powerButton;
    juce::TextButton minimiseButton;
    juce::TextButton spareButton;
    juce::TextButton menuButton;
    juce::Label presetLabel;
    juce::int32 unitType = 0;
    juce::StringArray unitNames;
    bool dragOver = false;
    juce::String currentPresetName;
    juce::StringArray presetPaths;
    juce::String presetFolder;
    juce::String presetExtension;
    juce::String currentPresetPath;
    std::unique_ptr<juce::FileChooser> fileChooser;

private:
    /** Whether the folder takes new files; if not, the editor says so. */
    bool mayWriteInto (const juce::File& folder) const;

    /** Writes the unit's element to the file, replacing it only once complete. */
    void writePresetFile (const juce::File& file);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvMidiFxPanelBase)
};
