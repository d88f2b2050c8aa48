#pragma once

#include <juce_core/juce_core.h>

/** The folder of one plug-in instance where the recorder's takes are written
    before they are dragged out.

    The temporary folder is shared with every other local user, and a fixed
    name there can be replaced by a link between our delete and our write,
    which would have us overwrite whatever file it points at. So each instance
    makes its own folder on first use, with a name nobody can guess or take
    first (mkdtemp) and access for the owner only, and removes it with
    everything in it when it goes. Message thread only.
*/
class MidiRecTakeFolder
{
public:
    MidiRecTakeFolder() = default;
    ~MidiRecTakeFolder();

    /** The folder, made now if needed; a default juce::File when it cannot be made. */
    juce::File getFolder();

    /** The folder if it has been made, without making it. */
    const juce::File& getFolderIfMade() const noexcept   { return folder; }

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiRecTakeFolder)
};
