#include "plugin/MidiRecTakeFolder.h"

#include <stdlib.h>
#include <string>

MidiRecTakeFolder::~MidiRecTakeFolder()
{
    if (folder != juce::File())
        folder.deleteRecursively (false);
}

juce::File MidiRecTakeFolder::getFolder()
{
    // A folder removed behind our back is made afresh rather than recreated
    // under the old name, which someone else may have taken meanwhile.
    if (folder != juce::File() && folder.isDirectory() && ! folder.isSymbolicLink())
        return folder;

    folder = juce::File();

    auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                       .getChildFile ("lvqsx2-takes-XXXXXX")
                       .getFullPathName()
                       .toStdString();

    // mkdtemp picks the name and creates the folder in one step, mode 0700.
    if (::mkdtemp (pattern.data()) != nullptr)
        folder = juce::File (juce::String (pattern));

    return folder;
}
