#pragma once

#include <juce_core/juce_core.h>

#include <set>

/** Walks a folder tree level by level for the preset browsers.

    Linked folders are followed and listed where their link is, but no folder
    is entered twice: a sub-folder whose real location the scan has already
    entered (a link back to a folder above it, or a second link to the same
    place) is left out, so a link cycle cannot make the walk endless and no
    file is listed twice.
*/
class FolderScan
{
public:
    /** Starts a walk at root, which counts as entered. */
    explicit FolderScan (const juce::File& root);

    /** The sub-folders of folder that are not hidden and not yet entered,
        sorted by full path ignoring case; each of them counts as entered. */
    juce::Array<juce::File> enterSubFolders (const juce::File& folder);

    /** Every folder below folder at any depth that is not hidden and not yet
        entered, in one list sorted by full path ignoring case; each of them
        counts as entered. */
    juce::Array<juce::File> enterAllSubFolders (const juce::File& folder);

    /** The files of folder (not its sub-folders) that match the pattern and
        are not hidden (unless asked for), sorted by full path ignoring case. */
    static juce::Array<juce::File> findFiles (const juce::File& folder, const juce::String& pattern,
                                              bool includeHidden = false);

private:
    /** Whether the folder's real location is new to this walk; it is entered from now on. */
    bool enter (const juce::File& folder);

    std::set<juce::String> entered;

    JUCE_DECLARE_NON_COPYABLE (FolderScan)
};
