#pragma once

#include "editor/LvPresetFile.h"
#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_MainModeButton.h"
#include "lookandfeel/LvCLAF_PlainTextButton.h"
#include "panels/midi/CustomKeyboardComp.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

/** The MIDI note map editor: gives each of the 128 MIDI notes one command of
    the grid map or of the Euclidean map, and saves and loads both maps as a
    key-map file ("*.qsx2kmap").

    The maps are the properties "key0" … "key127" and "ekey0" … "ekey127" of
    the settings' "keymap" tree, held here as a handle to the live tree: every
    change goes straight into it, and the processor's listener copies it into
    the engine's maps at once. The settings file gets the maps at the next
    settings save (a key-map Save saves at once).

    A command id is 0 for none, 1..80 track by track (snapshots 1..8, mute,
    solo of track 1, then of track 2, …), 81..88 every grid track's snapshot,
    89..152 chainer by chainer, 153..168 the Euclidean tracks' mute and solo,
    169..176 every chainer's snapshot.

    Message thread only.
*/
class LvKeyMapper : public juce::Component,
                    public juce::Button::Listener
{
public:
    explicit LvKeyMapper (juce::ValueTree keymapTree);
    ~LvKeyMapper() override;

    static constexpr int numNotes = 128;
    static constexpr int numCommands = 177;
    static constexpr int notesPerColumn = 36;
    static constexpr int numRows = 4 * notesPerColumn;
    static constexpr const char* keyMapExtension = ".qsx2kmap";

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;

    /** Works out every rectangle of the layout from the mapper's size. */
    void layoutMapper();

    /** The editor's scale: the button strip at the bottom is 25 pixels at 100 %
        and grows with it, so the buttons' texts keep their share of the window. */
    void setStripScale (float newScale);

    void buttonClicked (juce::Button*) override;

    /** The grid (euclidean false) or the Euclidean command menu; an item's id is its command id + 1. */
    juce::PopupMenu createCommandMenu (bool euclidean) const;

    /** Opens the command menu of the current mode for the clicked note button. */
    void showCommandMenu (juce::Button& noteButton);

    /** A command menu's result (item id = command id + 1, 0 when dismissed)
        for the current note, in the map the menu was shown for. */
    void assignCommand (int menuResult, bool euclidean);

    /** Sets every entry of the shown map to 0; the other map keeps its entries. */
    void clearAll();

    /** Shows and enables the note buttons of the selector's map, hides and disables the others. */
    void showModeButtons();

    /** Shows both maps as the tree holds them. */
    void loadFromTree();

    //==============================================================================
    // Key-map files. The chooser results come here; tests call them directly.

    /** Writes both maps to the chosen file (its extension added when missing)
        and remembers it as "keymaplocation". A write that fails keeps the old
        file and the setting, and says so. */
    void saveKeyMapFile (const juce::File& result);

    /** Reads both maps from the chosen file; every entry the file lacks becomes 0.
        A file that cannot be read leaves the maps as they were and shows "Invalid file". */
    void loadKeyMapFile (const juce::File& result);

    /** The chosen save path with the key-map extension appended unless it ends in it exactly. */
    static juce::String withKeyMapExtension (const juce::String& path);

    /** How a save puts the file's bytes on disk; tests make it fail. */
    LvPresetFile::FileWriter fileWriter { LvPresetFile::writeWholeFile };

    //==============================================================================
    /** The name of a command id: empty for an id no command has. */
    juce::String getCommandName (int id) const;

    juce::TextButton& getNoteButton (bool euclidean, int note)  { return (euclidean ? euclidNoteButtons : gridNoteButtons)[(size_t) note]; }
    juce::TextButton& getModeButton() noexcept                 { return modeButton; }
    juce::TextButton& getSaveButton() noexcept                 { return saveButton; }
    juce::TextButton& getLoadButton() noexcept                 { return loadButton; }
    juce::TextButton& getClearAllButton() noexcept             { return clearAllButton; }
    juce::TextButton& getCloseButton() noexcept                { return closeButton; }
    CustomKeyboardComp& getKeyboard (int index)                { return *keyboards[(size_t) index]; }
    juce::ResizableCornerComponent& getCornerResizer() noexcept { return cornerResizer; }
    juce::Rectangle<int> getNoteRow (int row) const            { return noteRows[(size_t) row]; }
    const juce::Path& getFramePath() const noexcept            { return framePath; }
    juce::FileChooser* getChooser() const noexcept             { return chooser.get(); }
    int getCurrentNote() const noexcept                        { return currentNote; }

    /** Whether the shown map is the Euclidean one. */
    bool isEuclideanShown() const                              { return modeButton.getToggleState(); }

private:
    using NoteButtons = std::array<juce::TextButton, numNotes>;

    void setUpNoteButton (juce::TextButton& button, int note);
    void setUpTextButton (juce::TextButton& button, const juce::String& text, const juce::String& id);
    juce::PopupMenu createGridMenu() const;
    juce::PopupMenu createEuclidMenu() const;
    void showNote (bool euclidean, int note, int id);

    void openSaveChooser();
    void openLoadChooser();
    juce::File getChooserStart() const;
    void writeKeyMapFile (const juce::File& file);
    void askBeforeReplacing (const juce::File& file);
    void showInvalidFile();

    /** Shows an alert box over the mapper; the mapper deletes it if it goes first. */
    void showBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult);

    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    juce::SharedResourcePointer<LvCLAF_MainModeButton> modeLook;
    juce::SharedResourcePointer<LvCLAF_DirButton> noteButtonLook;
    juce::SharedResourcePointer<LvCLAF_PlainTextButton> textButtonLook;

    juce::ValueTree keymapTree;
    std::unordered_map<int, juce::String> commandNames;
    int currentNote = -1;

    juce::TextButton modeButton;
    juce::MidiKeyboardState keyboardState;
    std::array<std::unique_ptr<CustomKeyboardComp>, 4> keyboards;
    NoteButtons gridNoteButtons;
    NoteButtons euclidNoteButtons;
    juce::TextButton saveButton, loadButton, clearAllButton, closeButton;

    juce::ComponentBoundsConstrainer constrainer;
    juce::ResizableCornerComponent cornerResizer { this, &constrainer };

    std::array<juce::Rectangle<int>, numRows> noteRows;
    std::array<juce::Rectangle<int>, 4> keyboardAreas;
    std::array<juce::Rectangle<int>, 5> bottomAreas;
    juce::Path framePath;
    int noteAreaHeight = 0;
    float stripScale = 1.0f;

    std::unique_ptr<juce::FileChooser> chooser;
    std::vector<juce::Component::SafePointer<juce::Component>> openBoxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvKeyMapper)
};
