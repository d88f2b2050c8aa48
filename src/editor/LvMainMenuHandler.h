#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FolderScan;

/** The editor's base for the main menu and the preset browser.

    The browser lists the "*.zip" presets of the preset folder and, nested as
    on disk, of its sub-folders: each level its sub-folders first, then its
    own presets, each sorted by path. Items are numbered from 1 in menu order;
    presetPaths keeps the paths of the last scan, so that a chosen number, or
    the step to the previous or next preset, turns back into a file. Every
    chosen item goes to handleMenuCommand.
*/
class LvMainMenuHandler
{
public:
    LvMainMenuHandler();
    virtual ~LvMainMenuHandler();

    /** A main-menu id (100000001 and up) or a preset-browser item number. */
    virtual void handleMenuCommand (int) {}

    /** Scans the folder into a nested menu and into presetPaths; the preset
        at currentPath (exact comparison) is ticked. */
    juce::PopupMenu buildPresetBrowser (const juce::String& folder, const juce::String& currentPath);

    /** Shows the browser at the anchor when there is an editor and a folder;
        an item chosen while the editor still exists goes to handleMenuCommand. */
    void showPresetBrowser (juce::Rectangle<int> editorBounds, juce::Component& anchor, const juce::String& folder,
                            const juce::String& currentPath, juce::Component* editor);

    /** The existing file of browser item id, which then becomes currentPath;
        an empty file when the id names none. */
    juce::File fileForMenuId (int id, juce::String& currentPath, const juce::String& folder);

    /** Rescans the folder and gives the item of the preset after (forward) or
        before the current one, wrapping at both ends: 1 forward and the last
        backward when there is no current preset or it is not in the folder;
        0 or less when there is none. */
    int stepPresetId (bool forward, const juce::String& currentPath, const juce::String& folder);

    /** Full paths of the last scan; entry i is item i + 1. */
    juce::StringArray presetPaths;
    const juce::String presetPattern { "*.zip" };
    const juce::String zipExtension { ".zip" };
    const juce::String nativeExtension { ".lvqsx2" };

    /** The scan has ticked the current preset already. */
    bool currentMarked = false;

private:
    void addFolder (juce::PopupMenu& menu, FolderScan& scan, const juce::File& folder, const juce::String& currentPath);
    void addFiles (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPath);

    static constexpr int initialPresetSlots = 1000;

    JUCE_DECLARE_NON_COPYABLE (LvMainMenuHandler)
};
