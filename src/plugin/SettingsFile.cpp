#include "plugin/SettingsFile.h"

#include "plugin/SafeXmlFile.h"
#include "plugin/XmlDepthCheck.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace
{
const char* const fileTag = "PROPERTIES";
const char* const valueTag = "VALUE";
// Pooled once: a save names two attributes on each of some 500 values.
const juce::Identifier nameAttribute { "name" };
const juce::Identifier valueAttribute { "val" };

/** Whether anything is at the path, a dangling link or a pipe included. */
bool somethingIsAt (const juce::File& file)
{
   #if JUCE_WINDOWS
    return file.exists();
   #else
    struct stat info {};
    return ::lstat (file.getFullPathName().toRawUTF8(), &info) == 0;
   #endif
}
} // namespace

SettingsFile::SettingsFile (const juce::File& fileToUse) : file (fileToUse)
{
    reload();
}

juce::File SettingsFile::getDamagedCopyFor (const juce::File& target)
{
    const auto first = target.getSiblingFile (target.getFileName() + ".damaged");
    return somethingIsAt (first) ? first.getNonexistentSibling (true) : first;
}

bool SettingsFile::reload()
{
    if (! somethingIsAt (file) || read())
        return true;

    // Renamed, never opened: a pipe or a device is moved without waiting.
    file.moveFileTo (getDamagedCopyFor (file));
    return false;
}

bool SettingsFile::read()
{
    auto stream = SafeXmlFile::openRegularFile (file);

    if (stream == nullptr)
        return false;

    const auto data = SafeXmlFile::readAtMost (*stream, sizeLimit);

    if (! data.has_value())
        return false;

    const auto root = SafeXmlFile::parse (*data);

    if (root == nullptr || ! root->hasTagName (fileTag))
        return false;

    // As the framework's properties file reads it: a value that holds XML
    // is stored as the element's child.
    for (const auto* element : root->getChildWithTagNameIterator (valueTag))
    {
        const auto name = element->getStringAttribute (nameAttribute);

        if (name.isEmpty())
            continue;

        const auto* child = element->getFirstChildElement();
        put (name, child != nullptr ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                    : element->getStringAttribute (valueAttribute));
    }

    return true;
}

int SettingsFile::indexOf (const juce::String& key) const
{
    const auto found = positions.find (key);
    return found != positions.end() ? found->second : -1;
}

void SettingsFile::put (const juce::String& key, const juce::String& value)
{
    if (const auto index = indexOf (key); index >= 0)
    {
        texts.set (index, value);
        return;
    }

    positions.emplace (key, keys.size());
    keys.add (key);
    texts.add (value);
}

bool SettingsFile::containsKey (const juce::String& key) const
{
    return indexOf (key) >= 0;
}

juce::String SettingsFile::getValue (const juce::String& key, const juce::String& fallback) const
{
    const auto index = indexOf (key);
    return index >= 0 ? texts[index] : fallback;
}

void SettingsFile::setValue (const juce::String& key, const juce::String& value)
{
    if (const auto index = indexOf (key); index >= 0 && texts[index] == value)
        return;

    put (key, value);
    needsWriting = true;
}

bool SettingsFile::saveIfNeeded()
{
    if (! needsWriting)
        return true;

    if (file == juce::File() || file.isDirectory() || ! file.getParentDirectory().createDirectory())
        return false;

    juce::XmlElement doc (fileTag);

    for (int i = 0; i < keys.size(); ++i)
    {
        auto* element = doc.createNewChildElement (valueTag);
        element->setAttribute (nameAttribute, keys[i]);

        // A value that reads as XML is stored as such, as the framework's
        // properties file stores it; read with the check, so that no value
        // can make the save hang.
        if (auto child = XmlDepthCheck::parse (texts[i]))
            element->addChildElement (child.release());
        else
            element->setAttribute (valueAttribute, texts[i]);
    }

    if (! doc.writeTo (file, {}))
        return false;

    needsWriting = false;
    return true;
}
