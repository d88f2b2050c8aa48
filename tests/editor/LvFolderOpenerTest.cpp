/*
 * Opens a folder through LvFolderOpener while a FakeFileManager set up in a scratch bin directory
 * reports the arguments it was started with. The path has to arrive as a single unchanged
 * argument, and a folder that does not exist has to start nothing.
 */
#include "editor/LvFolderOpener.h"
#include "support/FakeFileManager.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

// A folder name that a shell would run as commands reaches the file manager
// as one plain argument, and nothing runs.
TEST (LvFolderOpener, HandsAShellLikeFolderNameOverAsOneArgument)
{
    const ScopedTestFolder folder ("lvqsx2-open");
    ASSERT_TRUE (folder.isValid());
    const FakeFileManager fileManager (folder.folder().getChildFile ("bin"));

    const auto nasty = folder.folder().getChildFile ("a\"b$(touch pwned)`touch pwned2` $HOME");
    ASSERT_TRUE (nasty.createDirectory());
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    // A file left here by something else would make the checks at the end fail for the wrong
    // reason.
    ASSERT_FALSE (cwd.getChildFile ("pwned").exists());

    EXPECT_TRUE (LvFolderOpener::openInFileManager (nasty));

    EXPECT_EQ (fileManager.waitForArguments(), juce::StringArray (nasty.getFullPathName()));
    // The touch commands name relative paths, so their files would land wherever a shell happened
    // to run.
    for (const auto& dir : { cwd, folder.folder(), nasty.getParentDirectory() })
    {
        EXPECT_FALSE (dir.getChildFile ("pwned").exists()) << dir.getFullPathName();
        EXPECT_FALSE (dir.getChildFile ("pwned2").exists()) << dir.getFullPathName();
    }
}

TEST (LvFolderOpener, StartsNothingForAMissingFolder)
{
    const ScopedTestFolder folder ("lvqsx2-open");
    ASSERT_TRUE (folder.isValid());
    const FakeFileManager fileManager (folder.folder().getChildFile ("bin"));

    EXPECT_FALSE (LvFolderOpener::openInFileManager (folder.folder().getChildFile ("missing")));
    // A start that does not happen gives no signal, so this can only wait for a while and find no
    // arguments.
    EXPECT_TRUE (fileManager.waitForArguments (300).isEmpty());
}
