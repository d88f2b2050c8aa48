/*
 * Resolves three default preset folders under the user's documents folder and checks a configured
 * path before use. The getters only build paths, while prepare alone touches the disk.
 */
#include "plugin/LvPresetFolders.h"

namespace
{
juce::File documentsChild (const char* relativePath)
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (relativePath);
}
} // namespace

juce::File LvPresetFolders::getDefaultMainFolder()    { return documentsChild ("Lumivane/LV-QSX2/QSX2 Preset"); }
juce::File LvPresetFolders::getDefaultScaleFolder()   { return documentsChild ("Lumivane/LV-QSX2/Scale"); }
juce::File LvPresetFolders::getDefaultChordFolder()   { return documentsChild ("Lumivane/LV-QSX2/Chord"); }

juce::File LvPresetFolders::prepare (const juce::String& path, const juce::File& defaultFolder)
{
    // An empty or relative path ends here, because juce::File expects an absolute one.
    if (! juce::File::isAbsolutePath (path))
        return {};

    const juce::File folder (path);

    if (folder.isDirectory())
        return folder;

    // A plain file occupying the default path also ends here.
    if (folder != defaultFolder || folder.exists())
        return {};

    return folder.createDirectory().wasOk() && folder.isDirectory() ? folder : juce::File();
}
