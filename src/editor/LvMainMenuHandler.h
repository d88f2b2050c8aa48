#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class FolderScan;

/** The editor's base for the main menu and the preset browser.

    The main menu's items carry the ids below; the editor's handleMenuCommand
    acts on them. Three web-link buttons, never shown, hold the addresses that
    "Visit Lumivane", "Go to Manual Page" and "Bug Report" open; an item whose
    address is empty is disabled.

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

    enum MenuIds
    {
        saveId = 100000001,
        saveAsId = 100000002,
        initialiseId = 100000003,
        setPresetFolderId = 100000006,
        openPresetFolderId = 100000007,
        firstLinkId = 100000008,
        lastLinkId = 100000010,
        aboutId = 100000013,
        resetWindowSizeId = 100000014,
        firstResizeId = 100000019,
        lastResizeId = 100000034,
        trackColoursId = 100000047,
        triggerCancelId = 100000048
    };

    /** A main-menu id (100000001 and up) or a preset-browser item number. */
    virtual void handleMenuCommand (int) {}

    /** The main menu; triggerCancelOn ticks the cancel-trigger item. */
    juce::PopupMenu buildMainMenu (bool triggerCancelOn) const;

    /** Shows the main menu at the anchor when there is an editor; an item
        chosen while the editor still exists goes to handleMenuCommand. */
    void showMainMenu (juce::Rectangle<int> editorBounds, juce::Component& anchor, bool triggerCancelOn,
                       juce::Component* editor);

    /** Where and how large the main menu opens: at the anchor, at least 0.15 of
        the editor wide, items 0.03 of its height high, up to 16 columns. */
    static juce::PopupMenu::Options getMainMenuOptions (juce::Rectangle<int> editorBounds, juce::Component& anchor);
    /** The preset browser opens like the main menu, but at least 0.11 of the
        editor wide and in up to 8 columns. */
    static juce::PopupMenu::Options getPresetBrowserOptions (juce::Rectangle<int> editorBounds, juce::Component& anchor);

    /** Told of each main menu as it opens, for tests that read what it showed. */
    std::function<void (const juce::PopupMenu&)> onMainMenuShown;

    //==============================================================================
    static constexpr int numLinks = 3;

    /** Gives link 0..2 (maker's site, manual page, contact page) its address;
        an empty one disables its menu item. */
    void setLinkAddress (int index, const juce::String& address);
    juce::String getLinkAddress (int index) const;

    /** Clicks link button 0..2: its address opens in the default web browser
        (through linkOpener when set), shortly after, on the message thread. */
    void openLink (int index);

    /** Where a clicked link goes instead of the web browser; tests record it here. */
    std::function<void (const juce::URL&)> linkOpener;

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
    /** A web-link button that hands its address to the handler's linkOpener when one is set. */
    class LinkButton : public juce::HyperlinkButton
    {
    public:
        explicit LinkButton (LvMainMenuHandler& owner);

    protected:
        void clicked() override;

    private:
        LvMainMenuHandler& owner;
    };

    std::array<std::unique_ptr<LinkButton>, numLinks> linkButtons;

    void addFolder (juce::PopupMenu& menu, FolderScan& scan, const juce::File& folder, const juce::String& currentPath);
    void addFiles (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPath);

    static constexpr int initialPresetSlots = 1000;

    JUCE_DECLARE_NON_COPYABLE (LvMainMenuHandler)
};
