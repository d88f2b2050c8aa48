/*
 * A press on the icon turns a recorder's finished take into a file and offers that file to the
 * operating system's drag. The item's name picks the recorder, and the editor found among the
 * parents leads to the processor, which holds both the take and the target folder. Two hooks
 * shared by all items can replace how the output stream is opened and how the drag starts, so a
 * hook has to be set before the press it should affect.
 */
#include "panels/midi/DdMidiFileItem.h"

#include "editor/LvEditorServices.h"
#include "engine/MidiRecFileWriter.h"
#include "lookandfeel/LvIconLib.h"
#include "plugin/PluginProcessor.h"

namespace
{
    // The function-local static is built on first use, so the hook can be set before any item
    // exists.
    DdMidiFileItem::FileDragStarter& fileDragStarter()
    {
        static DdMidiFileItem::FileDragStarter starter;
        return starter;
    }

    DdMidiFileItem::StreamOpener& streamOpener()
    {
        static DdMidiFileItem::StreamOpener opener;
        return opener;
    }

    void startFileDrag (const juce::StringArray& files, juce::Component& source)
    {
        // An empty std::function tests false, so setting an empty starter brings the framework's
        // drag back.
        if (auto& starter = fileDragStarter())
            starter (files, false, source);
        else
            juce::DragAndDropContainer::performExternalDragDropOfFiles (files, false, &source, nullptr);
    }
}

void DdMidiFileItem::setFileDragStarter (FileDragStarter starter)
{
    fileDragStarter() = std::move (starter);
}

void DdMidiFileItem::setStreamOpener (StreamOpener opener)
{
    streamOpener() = std::move (opener);
}

//==============================================================================
DdMidiFileItem::DdMidiFileItem (const juce::String& name, juce::Colour colour)
    : itemName (name),
      iconColour (colour)
{
    setName (name);
    recorderOfName["midifile"] = 0;

    for (int n = 1; n <= 8; ++n)
        recorderOfName["midifile" + juce::String (n)] = n;

    setTooltip ("Drag and drop this icon to\nyour host's midi/inst track");
}

DdMidiFileItem::~DdMidiFileItem() = default;

int DdMidiFileItem::getRecorderIndex() const
{
    // operator[] would insert a missing name and cannot be called in a const method, hence find.
    const auto found = recorderOfName.find (itemName);
    return found != recorderOfName.end() ? found->second : 0;
}

void DdMidiFileItem::setBackgroundColour (juce::Colour colour)
{
    backgroundColour = colour;
    repaint();
}

void DdMidiFileItem::resized()
{
    // A height of 40 gives an inset of 1 pixel on each side.
    const auto inset = (float) getHeight() * 0.025f;
    iconPath = LvIconLib::fitInto (LvIconLib::getIcon ("midi file"), getLocalBounds().toFloat().reduced (inset), true);
}

void DdMidiFileItem::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (iconColour.withAlpha ((juce::uint8) 0xe6));
    g.fillPath (iconPath);
}

void DdMidiFileItem::mouseDown (const juce::MouseEvent&)
{
    writeAndDragTake();
}

juce::File DdMidiFileItem::writeAndDragTake()
{
    // The take and the folder it is written to belong to the processor.
    auto* editor = findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
        return {};

    auto& processor = editor->getProcessor();
    const auto take = processor.engine.recorders[(size_t) getRecorderIndex()].copyFinishedTake();

    const auto& opener = streamOpener();
    const auto file = MidiRecFileWriter::writeTakeFile (take, processor.takeFolder.getFolder(),
                                                        opener != nullptr ? opener : MidiRecFileWriter::StreamOpener (MidiRecFileWriter::openFileStream));

    // A default File means there is nothing to offer, so the drag must not start.
    if (file == juce::File())
        return {};

    startFileDrag (juce::StringArray (file.getFullPathName()), *this);
    return file;
}
