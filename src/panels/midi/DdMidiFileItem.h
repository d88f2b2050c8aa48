#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

/** One take icon of the recording strip. A press (any button) writes the
    take of its recorder as "file.mid" into the processor's take folder and
    hands that one file to the operating system's drag at once, as a copy:
    the icon is pressed, never dragged.

    The recorder comes from the name: "midifile" is recorder 0 (all tracks),
    "midifile1" to "midifile8" the recorder of that track. Without an editor
    above it, or when the file cannot be written completely, nothing is
    dragged and no file is left behind. Message thread only.
*/
class DdMidiFileItem : public juce::Component,
                       public juce::DragAndDropContainer,
                       public juce::SettableTooltipClient
{
public:
    DdMidiFileItem (const juce::String& name, juce::Colour iconColour);
    ~DdMidiFileItem() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}

    /** Writes the take and starts its drag; returns the file offered, or a
        default juce::File when nothing was dragged. */
    juce::File writeAndDragTake();

    /** The recorder of the item's name; 0 for a name it does not know. */
    int getRecorderIndex() const;

    juce::Colour getIconColour() const noexcept         { return iconColour; }
    juce::Colour getBackgroundColour() const noexcept   { return backgroundColour; }
    void setBackgroundColour (juce::Colour colour);
    const juce::Path& getIconPath() const noexcept      { return iconPath; }

    //==============================================================================
    /** How the drag of the written file starts. By default the framework's
        external file drag; tests put a recorder in its place. */
    using FileDragStarter = std::function<void (const juce::StringArray& files, bool canMoveFiles, juce::Component& source)>;
    static void setFileDragStarter (FileDragStarter starter);

    /** How the file is opened for writing (MidiRecFileWriter's opener by
        default); tests make the write fail. */
    using StreamOpener = std::function<std::unique_ptr<juce::OutputStream> (const juce::File&)>;
    static void setStreamOpener (StreamOpener opener);

private:
    juce::String itemName;
    juce::Colour iconColour;
    juce::Colour backgroundColour { 0xff202020 };
    juce::Path iconPath;
    std::map<juce::String, int> recorderOfName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdMidiFileItem)
};
