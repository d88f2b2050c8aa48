#include "editor/LvPresetFile.h"

#include "plugin/SafeXmlFile.h"

namespace
{
const juce::String stateTag { "LVQSX2" };
constexpr int compressionLevel = 6;
constexpr size_t archiveBufferSize = 16384;
} // namespace

namespace LvPresetFile
{
bool writeWholeFile (const juce::File& destination, const juce::MemoryBlock& bytes)
{
    juce::FileOutputStream out (destination, archiveBufferSize);

    if (! out.openedOk() || ! out.setPosition (0) || out.truncate().failed())
        return false;

    if (! out.write (bytes.getData(), bytes.getSize()))
        return false;

    out.flush();
    return out.getStatus().wasOk();
}

bool replaceWithBytes (const juce::File& target, const juce::MemoryBlock& bytes, const FileWriter& writeFile)
{
    // Hidden, so that a browser scan meanwhile does not list it.
    const juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    return writeFile (temp.getFile(), bytes) && temp.overwriteTargetFileWithTemporary();
}

bool write (const juce::String& stateText, const juce::File& entryFile, const juce::File& archive,
            const FileWriter& writeFile)
{
    // The entry is archived from memory: a file of the entry's name beside
    // the archive is the user's, and is neither written nor deleted.
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (stateText.toRawUTF8(), stateText.getNumBytesAsUTF8(), true),
                      compressionLevel, entryFile.getFileName(), juce::Time::getCurrentTime());

    juce::MemoryOutputStream zipped;

    return builder.writeToStream (zipped, nullptr)
           && replaceWithBytes (archive, zipped.getMemoryBlock(), writeFile);
}

std::unique_ptr<juce::XmlElement> readState (const juce::File& archive)
{
    auto state = SafeXmlFile::readFirstZipEntry (archive);

    if (state == nullptr || ! state->getTagName().equalsIgnoreCase (stateTag))
        return nullptr;

    return state;
}
} // namespace LvPresetFile
