/*
 * Turns a folder of preset files into a popup menu and its item numbers back into files. Building
 * the menu fills handler.presetPaths in menu order, so item id n stands for entry n - 1, and
 * fileForMenuId relies on that earlier scan. stepPresetId is given the folder path itself and
 * needs no menu built first. The fixture gives each test its own scratch folder and handler, and
 * the test of the menu options works without either.
 */
#include "editor/LvMainMenuHandler.h"
#include "support/PopupMenuText.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

namespace
{
class PresetBrowser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // invalid scratch folder.
        ASSERT_TRUE (scratch.isValid());
        presets().createDirectory();
    }

    juce::File presets() const   { return scratch.folder().getChildFile ("presets"); }

    // Creates the file with its parent folders and leaves it empty: these tests depend on names
    // and places, not on contents.
    juce::File preset (const char* relativePath) const
    {
        const auto file = presets().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.create();
        return file;
    }

    /** A/B/x.zip, A/y.zip and z.zip. */
    void makeTree()
    {
        x = preset ("A/B/x.zip");
        y = preset ("A/y.zip");
        z = preset ("z.zip");
    }

    juce::String folderPath() const   { return presets().getFullPathName(); }

    ScopedTestFolder scratch { "lvqsx2-browser" };
    LvMainMenuHandler handler;
    juce::File x, y, z;
};
} // namespace

TEST_F (PresetBrowser, NestsAsOnDiskAndNumbersItemsInMenuOrder)
{
    makeTree();
    // In this notation brackets enclose a sub-menu and the number after a colon is the item id.
    // Folders come before the files beside them, so x, the deepest file, gets id 1.
    EXPECT_EQ (describeMenu (handler.buildPresetBrowser (folderPath(), {})), "A[B[x:1] y:2] z:3");
    EXPECT_EQ (handler.presetPaths, juce::StringArray (x.getFullPathName(), y.getFullPathName(), z.getFullPathName()));
}

TEST_F (PresetBrowser, ListsNoHiddenItemsAndNoOtherExtensions)
{
    makeTree();
    preset (".hidden.zip");
    // The file's own name is not hidden, so it stays out only if hidden folders are passed over
    // too.
    preset (".secret/w.zip");
    preset ("notes.txt");
    // The extension begins with .zip but is longer, so matching a prefix of it would wrongly list
    // this file.
    preset ("A/readme.zipx");

    EXPECT_EQ (describeMenu (handler.buildPresetBrowser (folderPath(), {})), "A[B[x:1] y:2] z:3");
}

TEST_F (PresetBrowser, AnEmptyFolderGivesNothingAndAnEmptySubFolderOneDisabledEntry)
{
    EXPECT_EQ (describeMenu (handler.buildPresetBrowser (folderPath(), {})), "");

    presets().getChildFile ("Empty").createDirectory();
    EXPECT_EQ (describeMenu (handler.buildPresetBrowser (folderPath(), {})), "Empty[]-");
}

TEST_F (PresetBrowser, TicksTheCurrentPresetOnlyWhenItIsInTheFolder)
{
    makeTree();
    EXPECT_EQ (describeMenu (handler.buildPresetBrowser (folderPath(), y.getFullPathName())), "A[B[x:1] y:2*] z:3");

    // The same file name in another folder: a tick for y here would mean that names were compared
    // instead of full paths.
    const auto outside = scratch.folder().getChildFile ("elsewhere/y.zip");
    EXPECT_EQ (describeMenu (handler.buildPresetBrowser (folderPath(), outside.getFullPathName())), "A[B[x:1] y:2] z:3");
}

TEST_F (PresetBrowser, FollowsLinksButEndsAtALinkCycle)
{
    makeTree();
    const auto outside = scratch.folder().getChildFile ("outside");
    // create() makes the folder along with the file, so the link below has a target.
    outside.getChildFile ("o.zip").create();
    ASSERT_TRUE (outside.createSymbolicLink (presets().getChildFile ("Linked"), true));
    // Loop points back at A, its own grandparent. Followed blindly it would lead through
    // A/B/Loop/B/Loop without end; the expected menu has no entry for it.
    ASSERT_TRUE (presets().getChildFile ("A").createSymbolicLink (presets().getChildFile ("A/B/Loop"), true));

    // The linked folder's o.zip takes id 3 and moves z from 3 to 4.
    EXPECT_EQ (describeMenu (handler.buildPresetBrowser (folderPath(), {})), "A[B[x:1] y:2] Linked[o:3] z:4");
    EXPECT_EQ (handler.presetPaths.size(), 4);
}

TEST_F (PresetBrowser, StepsWrapAroundAtBothEnds)
{
    makeTree();
    const auto outside = scratch.folder().getChildFile ("elsewhere.zip").getFullPathName();

    struct Case
    {
        juce::String current;
        bool forward;
        int expected;
    };

    // With ids 1 to 3, forward from z (3) wraps to 1 and backward from x (1) wraps to 3. Without a
    // current preset, or with one outside the folder, forward starts at the first item and
    // backward at the last.
    const Case cases[] {
        { z.getFullPathName(), true, 1 },
        { x.getFullPathName(), false, 3 },
        { x.getFullPathName(), true, 2 },
        { z.getFullPathName(), false, 2 },
        { {}, true, 1 },
        { {}, false, 3 },
        { outside, true, 1 },
        { outside, false, 3 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (handler.stepPresetId (c.forward, c.current, folderPath()), c.expected)
            << c.current << (c.forward ? " forward" : " backward");
}

TEST_F (PresetBrowser, AnItemTurnsBackIntoItsFileWhileItExists)
{
    makeTree();
    handler.buildPresetBrowser (folderPath(), {});

    juce::String current ("unchanged");
    EXPECT_EQ (handler.fileForMenuId (2, current, folderPath()), y);
    EXPECT_EQ (current, y.getFullPathName());

    // Valid ids are 1 to 3, and 0 is what a JUCE popup menu returns when it is dismissed. A
    // rejected id must also leave the current path as it was.
    for (const auto id : { 0, -1, 4 })
    {
        current = "unchanged";
        EXPECT_EQ (handler.fileForMenuId (id, current, folderPath()), juce::File()) << id;
        EXPECT_EQ (current, "unchanged") << id;
    }

    // Deleted or turned into a folder since the scan.
    x.deleteFile();
    z.deleteFile();
    z.createDirectory();
    // A fresh scan would now give id 1 to y, which still exists. The empty result shows that ids
    // keep their meaning from the last menu built.
    EXPECT_EQ (handler.fileForMenuId (1, current, folderPath()), juce::File());
    EXPECT_EQ (handler.fileForMenuId (3, current, folderPath()), juce::File());
}

TEST (MenuOptions, TheBrowserIsNarrowerThanTheMainMenuAndHasHalfItsColumns)
{
    juce::Component anchor;
    const juce::Rectangle<int> editor (0, 0, 1260, 785);

    const auto mainMenu = LvMainMenuHandler::getMainMenuOptions (editor, anchor);
    const auto browser = LvMainMenuHandler::getPresetBrowserOptions (editor, anchor);

    EXPECT_EQ (mainMenu.getMinimumWidth(), 189);
    EXPECT_EQ (mainMenu.getMaximumNumColumns(), 16);
    EXPECT_EQ (browser.getMinimumWidth(), 138);
    EXPECT_EQ (browser.getMaximumNumColumns(), 8);

    for (const auto& options : { mainMenu, browser })
    {
        EXPECT_EQ (options.getStandardItemHeight(), 23);
        EXPECT_EQ (options.getTargetComponent(), &anchor);
    }
}
