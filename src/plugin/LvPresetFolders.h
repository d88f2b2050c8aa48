#pragma once

#include <juce_core/juce_core.h>

/** The preset folders the settings start with, under the user's Documents,
    and getting a folder ready before a save dialog opens in it or a browser
    scans it.

    A default folder is made the first time it is needed, so a new user's
    first preset lands where the browser looks. A folder the user chose is
    never made again once it has gone: that is reported instead, since
    recreating it could put presets on a drive that is merely not mounted.
*/
namespace LvPresetFolders
{
    juce::File getDefaultMainFolder();
    juce::File getDefaultScaleFolder();
    juce::File getDefaultChordFolder();

    /** The folder at path, ready to use: when it is missing and is
        defaultFolder it is created. An empty File when the folder is not
        there and could not or must not be made. */
    juce::File prepare (const juce::String& path, const juce::File& defaultFolder);
} // namespace LvPresetFolders
