/*
 * Lists folders and files for one walk and remembers the real path of each folder it has entered.
 * The constructor enters the root, and both sub-folder methods filter through enter, so they share
 * that memory; findFiles is independent of it.
 */
#include "plugin/FolderScan.h"

#if ! JUCE_WINDOWS
 #include <climits>
 #include <cstdlib>
#endif

namespace
{
/** Where the folder really is, every link along its path resolved. */
juce::String realPathOf (const juce::File& folder)
{
   #if ! JUCE_WINDOWS
    char resolved[PATH_MAX];

    // A path that cannot be resolved falls back to the path as given.
    if (::realpath (folder.getFullPathName().toRawUTF8(), resolved) != nullptr)
        return juce::String::fromUTF8 (resolved);
   #endif

    return folder.getFullPathName();
}

void sortByPath (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
}
} // namespace

FolderScan::FolderScan (const juce::File& root)
{
    enter (root);
}

bool FolderScan::enter (const juce::File& folder)
{
    return entered.insert (realPathOf (folder)).second;
}

juce::Array<juce::File> FolderScan::enterSubFolders (const juce::File& folder)
{
    auto folders = folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false, "*",
                                          juce::File::FollowSymlinks::no);
    sortByPath (folders);
    // enter tests and records in one step, so of two links to one place in the same folder only
    // one stays.
    folders.removeIf ([this] (const juce::File& f) { return ! enter (f); });
    return folders;
}

juce::Array<juce::File> FolderScan::enterAllSubFolders (const juce::File& folder)
{
    juce::Array<juce::File> all;

    for (auto pending = enterSubFolders (folder); ! pending.isEmpty();)
    {
        // Folders found below next join the end of the queue, so the walk goes level by level; the
        // final sort then puts the list in path order.
        const auto next = pending.removeAndReturn (0);
        all.add (next);
        pending.addArray (enterSubFolders (next));
    }

    sortByPath (all);
    return all;
}

juce::Array<juce::File> FolderScan::findFiles (const juce::File& folder, const juce::String& pattern, bool includeHidden)
{
    const auto what = juce::File::findFiles | (includeHidden ? 0 : juce::File::ignoreHiddenFiles);
    auto files = folder.findChildFiles (what, false, pattern, juce::File::FollowSymlinks::no);
    sortByPath (files);
    return files;
}
