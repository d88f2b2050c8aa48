#pragma once

#include <juce_core/juce_core.h>

/** Shows a folder in the desktop's file manager.

    On Linux the framework would run the folder's path through a shell, where
    a folder named with a quote, a backtick, "$(...)" or "$VAR" runs as a
    command. Here xdg-open (found on PATH) is started directly with the path
    as its one argument, no shell in between; it runs detached and is reaped,
    so the editor neither waits for the file manager nor leaves a zombie.
*/
namespace LvFolderOpener
{
    /** False when the folder does not exist or the file manager could not be started. */
    bool openInFileManager (const juce::File& folder);
} // namespace LvFolderOpener
