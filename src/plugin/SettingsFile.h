#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

/** The settings file's keys and values, in the XML form the framework's
    properties file writes, read and written without that class.

    Every instance reads the file in its constructor, so nothing in it may
    hang, crash or feed a stored setting from somewhere else: the file is read
    as SafeXmlFile reads outside files (regular files only, a size limit, no
    document type, the XmlDepthCheck limits). A file that is there but is
    refused is renamed aside ("<name>.damaged", or a numbered sibling when
    one is there already), so that the next save neither reads it nor
    overwrites it, and the values start empty. */
class SettingsFile
{
public:
    /** Reads the file, as reload() does. */
    explicit SettingsFile (const juce::File& fileToUse);

    /** Reads the file again; its values replace the ones held under the same
        keys, and keys the file lacks keep theirs. False when the file was
        refused (and moved aside). */
    bool reload();

    bool containsKey (const juce::String& key) const;
    juce::String getValue (const juce::String& key, const juce::String& fallback = {}) const;
    void setValue (const juce::String& key, const juce::String& value);

    /** Writes the file through a temporary file renamed over it, if a value
        changed since the last read or save; true when nothing was left
        unwritten. */
    bool saveIfNeeded();

    const juce::File& getFile() const noexcept { return file; }

    /** Where a refused file is moved: a sibling that is not there yet. */
    static juce::File getDamagedCopyFor (const juce::File& file);

    /** The most the settings file may hold; a real one is about 20 KB. */
    static constexpr juce::int64 sizeLimit = 1024 * 1024;

private:
    bool read();
    int indexOf (const juce::String& key) const;
    void put (const juce::String& key, const juce::String& value);

    const juce::File file;

    // The keys in the order the file holds them (new ones last), their
    // values, and where each key is: the editor saves on every resize step,
    // and a search through some 500 keys for each of them cost more than
    // parsing the file.
    juce::StringArray keys, texts;
    std::unordered_map<juce::String, int> positions;
    bool needsWriting = false;

    JUCE_DECLARE_NON_COPYABLE (SettingsFile)
};
