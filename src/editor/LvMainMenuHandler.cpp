/*
 * Builds the main menu and the preset browser, shows them asynchronously and passes the chosen id
 * to handleMenuCommand. Each browser scan refills presetPaths while it numbers the menu items, so
 * item id stands for entry id - 1. fileForMenuId and stepPresetId rely on that pairing, and a
 * number is good only until the next scan. Web links go through hidden buttons, whose addresses
 * also decide whether their menu items are enabled.
 */
#include "editor/LvMainMenuHandler.h"

#include "editor/LvPopupKeeper.h"
#include "editor/LvProductInfo.h"
#include "plugin/FolderScan.h"

LvMainMenuHandler::LvMainMenuHandler()
{
    // Empty entries name no file: before the first scan no item loads anything.
    for (int i = 0; i < initialPresetSlots; ++i)
        presetPaths.add ({});

    for (size_t i = 0; i < linkButtons.size(); ++i)
    {
        // The button must exist before setLinkAddress, which dereferences it.
        linkButtons[i] = std::make_unique<LinkButton> (*this);
        setLinkAddress ((int) i, LvProductInfo::webAddresses[i]);
    }
}

LvMainMenuHandler::~LvMainMenuHandler() = default;

//==============================================================================
juce::PopupMenu LvMainMenuHandler::buildMainMenu (bool triggerCancelOn) const
{
    juce::PopupMenu menu;
    menu.addItem (initialiseId, "Initialize All Param Values");
    menu.addSeparator();
    menu.addItem (setPresetFolderId, "Set Preset Folder Location");
    menu.addItem (openPresetFolderId, "Open Preset Folder");
    menu.addSeparator();

    juce::PopupMenu sizes;

    // The 16 ids run from 50% to 200% in steps of 10: 100000024 is five past the first and reads
    // 100%.
    for (int id = firstResizeId; id <= lastResizeId; ++id)
        sizes.addItem (id, juce::String (50 + (id - firstResizeId) * 10) + "%");

    menu.addSubMenu ("Resize", sizes);
    menu.addSeparator();
    menu.addItem (resetWindowSizeId, "Reset Window Size");
    menu.addSeparator();
    menu.addItem (trackColoursId, "Change Track Colors");
    menu.addSeparator();

    juce::PopupMenu advanced;
    advanced.addItem (triggerCancelId, "Euclid: Cancel note trigger if the same note is playing", true, triggerCancelOn);
    menu.addSubMenu ("Advanced settings", advanced);
    menu.addSeparator();

    const char* const linkTexts[numLinks] { "Visit Lumivane", "Go to Manual Page", "Bug Report" };

    // The position in linkTexts is also the link index and the offset from firstLinkId, so texts,
    // addresses and ids must keep the same order.
    for (int i = 0; i < numLinks; ++i)
        menu.addItem (firstLinkId + i, linkTexts[i], getLinkAddress (i).isNotEmpty());

    menu.addSeparator();
    menu.addItem (aboutId, "About");
    return menu;
}

void LvMainMenuHandler::showMainMenu (juce::Rectangle<int> editorBounds, juce::Component& anchor,
                                      bool triggerCancelOn, juce::Component* editor)
{
    if (editor == nullptr)
        return;

    auto menu = buildMainMenu (triggerCancelOn);

    // Called before the menu is moved away below, while it can still be read.
    if (onMainMenuShown != nullptr)
        onMainMenuShown (menu);

    // The choice arrives later, when the editor may be gone, so owner is tested before anything
    // touches this. An id of 0 is a menu dismissed without a choice.
    LvPopupKeeper::showMenuAsync (*editor, std::move (menu), getMainMenuOptions (editorBounds, anchor),
                                  [this, owner = juce::Component::SafePointer<juce::Component> (editor)] (int id)
                                  {
                                      if (owner != nullptr && id > 0)
                                          handleMenuCommand (id);
                                  });
}

juce::PopupMenu::Options LvMainMenuHandler::getMainMenuOptions (juce::Rectangle<int> editorBounds, juce::Component& anchor)
{
    // The casts drop fractions: an editor 1010 wide and 650 high gives a minimum width of 151 and
    // items 19 high.
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (0.15f * (float) editorBounds.getWidth()))
        .withStandardItemHeight ((int) (0.03f * (float) editorBounds.getHeight()))
        .withMaximumNumColumns (16)
        .withTargetComponent (&anchor)
        .withTargetScreenArea (anchor.getScreenBounds());
}

// The later calls replace the width and column limit from getMainMenuOptions; item height and
// target stay as set there.
juce::PopupMenu::Options LvMainMenuHandler::getPresetBrowserOptions (juce::Rectangle<int> editorBounds, juce::Component& anchor)
{
    // Narrower than the main menu and never more than 8 columns, however many presets the folder holds.
    return getMainMenuOptions (editorBounds, anchor)
        .withMinimumWidth ((int) (0.11f * (float) editorBounds.getWidth()))
        .withMaximumNumColumns (8);
}

//==============================================================================
LvMainMenuHandler::LinkButton::LinkButton (LvMainMenuHandler& o)
    : owner (o)
{
}

void LvMainMenuHandler::LinkButton::clicked()
{
    const auto& url = getURL();

    if (url.isEmpty())
        return;

    // Without an opener the base class launches the address in the browser.
    if (owner.linkOpener != nullptr)
        owner.linkOpener (url);
    else
        juce::HyperlinkButton::clicked();
}

void LvMainMenuHandler::setLinkAddress (int index, const juce::String& address)
{
    if (index >= 0 && index < numLinks)
        linkButtons[(size_t) index]->setURL (address.isNotEmpty() ? juce::URL (address) : juce::URL());
}

juce::String LvMainMenuHandler::getLinkAddress (int index) const
{
    if (index < 0 || index >= numLinks)
        return {};

    // Passing true keeps the query parameters in the returned text.
    return linkButtons[(size_t) index]->getURL().toString (true);
}

void LvMainMenuHandler::openLink (int index)
{
    // triggerClick posts a message, so clicked() runs after this method has returned.
    if (index >= 0 && index < numLinks)
        linkButtons[(size_t) index]->triggerClick();
}

//==============================================================================
juce::PopupMenu LvMainMenuHandler::buildPresetBrowser (const juce::String& folder, const juce::String& currentPath)
{
    // Both are reset together: left-over paths would shift the new item numbers, and a left-over
    // mark would keep the current preset from being ticked.
    presetPaths.clear();
    currentMarked = false;

    juce::PopupMenu menu;

    // An empty or relative folder gives an empty menu and leaves presetPaths empty.
    if (juce::File::isAbsolutePath (folder))
    {
        const juce::File root (folder);
        FolderScan scan (root);
        addFolder (menu, scan, root, currentPath);
    }

    return menu;
}

// Recurses depth first, so presets in sub-folders get lower numbers than those beside them: with
// Bass/b.zip and a.zip in the root, b is item 1 and a is item 2.
void LvMainMenuHandler::addFolder (juce::PopupMenu& menu, FolderScan& scan, const juce::File& folder,
                                   const juce::String& currentPath)
{
    for (const auto& subFolder : scan.enterSubFolders (folder))
    {
        juce::PopupMenu subMenu;
        addFolder (subMenu, scan, subFolder, currentPath);

        // The framework shows an empty sub-menu as a disabled entry.
        menu.addSubMenu (subFolder.getFileName(), subMenu, true);
    }

    addFiles (menu, folder, currentPath);
}

void LvMainMenuHandler::addFiles (juce::PopupMenu& menu, const juce::File& folder, const juce::String& currentPath)
{
    for (const auto& file : FolderScan::findFiles (folder, presetPattern))
    {
        // Taken before the path is added, so the first preset gets 1 and 0 stays free to mean no
        // choice. Each item must add exactly one path, or later numbers name the wrong file.
        const auto id = presetPaths.size() + 1;
        const auto path = file.getFullPathName();
        const auto ticked = ! currentMarked && path == currentPath;
        currentMarked = currentMarked || ticked;

        menu.addItem (id, file.getFileNameWithoutExtension(), true, ticked);
        presetPaths.add (path);
    }
}

//==============================================================================
void LvMainMenuHandler::showPresetBrowser (juce::Rectangle<int> editorBounds, juce::Component& anchor,
                                           const juce::String& folder, const juce::String& currentPath,
                                           juce::Component* editor)
{
    if (editor == nullptr || folder.isEmpty())
        return;

    // Scans anew at each opening, so the numbers match the folder as it is now.
    auto menu = buildPresetBrowser (folder, currentPath);

    LvPopupKeeper::showMenuAsync (*editor, std::move (menu), getPresetBrowserOptions (editorBounds, anchor),
                                  [this, owner = juce::Component::SafePointer<juce::Component> (editor)] (int id)
                                  {
                                      if (owner != nullptr && id > 0)
                                          handleMenuCommand (id);
                                  });
}

juce::File LvMainMenuHandler::fileForMenuId (int id, juce::String& currentPath, const juce::String& folder)
{
    // The constructor's blank entries count as content, so this scan runs only after an earlier
    // one that found no presets.
    if (presetPaths.isEmpty())
        buildPresetBrowser (folder, currentPath);

    if (id < 1 || id > presetPaths.size())
        return {};

    const auto& path = presetPaths[id - 1];

    // Stops the blank entries from before the first scan.
    if (! juce::File::isAbsolutePath (path))
        return {};

    const juce::File file (path);

    // A preset deleted since the scan ends here, with currentPath unchanged.
    if (! file.existsAsFile())
        return {};

    currentPath = path;
    return file;
}

int LvMainMenuHandler::stepPresetId (bool forward, const juce::String& currentPath, const juce::String& folder)
{
    // The returned number refers to this fresh list, which fileForMenuId then reads.
    buildPresetBrowser (folder, currentPath);
    const auto n = presetPaths.size();

    if (currentPath.isEmpty())
        return forward ? 1 : n;

    if (n == 0)
        return 0;

    // A path that is not listed counts as lying after the last entry.
    auto i = presetPaths.indexOf (currentPath);

    // With 3 presets an unlisted path gets index 3, so forward gives item 1 and backward item 3.
    if (i < 0)
        i = n;

    // The index counts from 0 and items from 1, hence + 2 for the next: of 3 presets, index 0
    // leads to item 2 and index 2 wraps to item 1.
    if (forward)
        return i + 1 < n ? i + 2 : 1;

    // Index i is already the item number of the preset before: index 2 gives item 2, and index 0
    // wraps to the last.
    return i > 0 ? i : n;
}
