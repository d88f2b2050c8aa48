#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** The preset file: a ZIP archive "<name>.zip" holding one deflated entry
    "<name>.lvqsx2", the whole state as XML text.

    Writing never leaves a half-written preset behind: the archive is built
    beside the target under a hidden temporary name and moved over the target
    only once it is complete, so a failed write keeps the old preset as it was.
*/
namespace LvPresetFile
{
    /** Puts bytes into a file, replacing what it held; false when any of it failed. */
    using FileWriter = std::function<bool (const juce::File& destination, const juce::MemoryBlock& bytes)>;

    /** The writer that goes to the disk. */
    bool writeWholeFile (const juce::File& destination, const juce::MemoryBlock& bytes);

    /** Puts bytes in place of target: they go into a hidden temporary file
        beside it, which replaces the target only once it is complete. False
        when any of it failed; the target is then as it was. */
    bool replaceWithBytes (const juce::File& target, const juce::MemoryBlock& bytes,
                           const FileWriter& writeFile = writeWholeFile);

    /** Archives the state text as the only entry (deflate level 6, named
        after entryFile, the current time) and puts the archive in place of
        `archive`. No file but the archive is touched: entryFile only names
        the entry. False when any step failed; `archive` is then unchanged. */
    bool write (const juce::String& stateText, const juce::File& entryFile, const juce::File& archive,
                const FileWriter& writeFile = writeWholeFile);

    /** The state element of a preset file, or nullptr when the file holds none:
        no ZIP, no entry, a first entry that the safe reader refuses or that is
        no XML, or a root other than "LVQSX2" in any letter case. */
    std::unique_ptr<juce::XmlElement> readState (const juce::File& archive);
} // namespace LvPresetFile
