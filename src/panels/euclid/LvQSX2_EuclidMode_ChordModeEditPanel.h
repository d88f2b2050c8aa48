#pragma once

#include "editor/widgets/LvComboBox.h"
#include "editor/widgets/LvMidiFxPanelBase.h"
#include "lookandfeel/LvCLAF_CloseButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_ScaleKeyButton.h"
#include "panels/midi/KeyboardMenu.h"

#include <array>

class ChordModePanelBase;
class Lvqsx2AudioProcessor;
class Qsx2EuclidModeData;

/** The chord edit window: a 128-note keyboard on which the chord lights up,
    the chord's five note slots, and the tools that build a chord: Generate
    from root, octave and chord type, Root Inv, shifts by -12, -1, +1 and +12,
    Sort, Eraser, capture from a MIDI keyboard ("Key") and ".chord" presets.

    The window edits nothing of its own: its five note menus share their
    selected-id values with the five menus of the panel that opened it, so
    every change lands in that panel, and from there in its parameters, at
    once. A slot's value is its menu's item index: 0 no note, n + 1 MIDI note n.

    A call-out box owns the window. It holds its opener by safe pointer, and
    a capture it armed ends when it goes, however it goes: the processor it
    armed stops diverting notes, so nothing keeps the sequencer deaf after
    the window has closed.
*/
class LvQSX2_EuclidMode_ChordModeEditPanel : public LvMidiFxPanelBase
{
public:
    static constexpr int numSlots = 5;
    static constexpr int numWhiteKeys = 75;
    static constexpr int numBlackKeys = 53;
    static constexpr int numOctaveLabels = 11;
    static constexpr int numChordTypes = 15;

    /** Timer 0 lights the keys 100 ms after a slot change; timer 1 polls the capture while Key is on. */
    enum TimerIds
    {
        keyboardTimer = 0,
        captureTimer = 1
    };

    static constexpr int keyboardDelayMs = 100;
    static constexpr int capturePollMs = 100;

    /** slotValues are the opener's selected-id values of its note menus 1 to 5. */
    LvQSX2_EuclidMode_ChordModeEditPanel (ChordModePanelBase* owner, Qsx2EuclidModeData* euclidData,
                                          const std::array<juce::Value, numSlots>& slotValues,
                                          int trackIndex, juce::Colour trackColour);
    ~LvQSX2_EuclidMode_ChordModeEditPanel() override;

    /** Opens a window for the owner in a call-out box over the editor, 0.97 ×
        0.4 of the editor's size, pointing at target (in the editor's space),
        its menus showing the owner's five note menus and outlined in the track
        colour, darker. */
    static juce::CallOutBox& open (ChordModePanelBase& owner, juce::Component& editor,
                                   Qsx2EuclidModeData* euclidData, std::array<KeyboardMenu, numSlots>& ownerMenus,
                                   int trackIndex, juce::Colour trackColour, juce::Rectangle<int> target);

    //==============================================================================
    /** A slot's item index (0 no note, n + 1 note n); -1 when its menu selects nothing. */
    int readSlot (int slot) const;

    /** Selects item index value in slot 0..4; an index outside 0..128 selects nothing. */
    void writeSlot (int slot, int value, juce::NotificationType notification);

    void generateChord();
    void invertRoot();
    void shiftNotes (int amount);
    void sortNotes();
    void clearNotes();
    void takeCapturedNotes();
    void refreshKeyboard();

    /** The Key button's click: arms or ends the MIDI-keyboard capture for the track. */
    void setKeyInput();
    void closeWindow();
    void showPresetList();
    void showPresetActions();

    void initialiseUnit() override;
    void loadUnitPreset (juce::ValueTree preset) override;
    std::unique_ptr<juce::XmlElement> createUnitPresetXml (juce::String name) override;

    /** A preset attribute as a slot value: the leading decimal integer, 0 when there is none. */
    static int parseSlotValue (const juce::String& text);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback (int timerId) override;

    //==============================================================================
    juce::TextButton& getWhiteKey (int i)           { return whiteKeys[(size_t) i]; }
    juce::TextButton& getBlackKey (int i)           { return blackKeys[(size_t) i]; }
    KeyboardMenu& getNoteMenu (int slot)            { return noteMenus[(size_t) slot]; }
    juce::Label& getNoteLabel (int slot)            { return noteLabels[(size_t) slot]; }
    juce::TextButton& getShiftButton (int i)        { return shiftButtons[(size_t) i]; }
    LvComboBox& getRootMenu() noexcept              { return rootMenu; }
    LvComboBox& getOctaveMenu() noexcept            { return octaveMenu; }
    LvComboBox& getChordTypeMenu() noexcept         { return chordTypeMenu; }
    juce::TextButton& getCloseButton() noexcept     { return closeButton; }
    juce::TextButton& getSortButton() noexcept      { return sortButton; }
    juce::TextButton& getGenerateButton() noexcept  { return generateButton; }
    juce::TextButton& getEraserButton() noexcept    { return eraserButton; }
    juce::TextButton& getKeyButton() noexcept       { return keyButton; }
    juce::TextButton& getRootInvButton() noexcept   { return rootInvButton; }
    juce::TextButton& getPresetButton() noexcept    { return presetButton; }
    juce::TextButton& getPrevButton() noexcept      { return prevButton; }
    juce::TextButton& getNextButton() noexcept      { return nextButton; }
    const juce::String& getOctaveLabel (int i) const       { return octaveLabels[(size_t) i]; }
    juce::Rectangle<int> getOctaveLabelArea (int i) const  { return octaveLabelAreas[(size_t) i]; }

    /** The chord types in selector order: name and intervals in semitones. */
    struct ChordType
    {
        const char* name;
        juce::Array<int> intervals;
    };

    static const std::array<ChordType, numChordTypes>& getChordTypes();

    static constexpr std::array<int, 4> shiftAmounts { -12, -1, 1, 12 };

private:
    void setUpKeys (juce::Colour trackColour);
    void setUpNoteMenus (const std::array<juce::Value, numSlots>& slotValues);
    void setUpButtons();
    void setUpSelectors();
    void styleToolButton (juce::TextButton& b, const juce::String& text, const juce::String& tooltip,
                          int connectedEdges, float fontSize, int svgFlag);
    void styleCloseButton (juce::TextButton& b, const juce::String& text, const juce::String& tooltip);

    /** The preset list (actions false) or the actions at the anchor, at least that share of the editor's width wide. */
    void showUnitMenu (juce::Button& anchor, bool actions, float minimumWidth);

    /** Disarms the capture this window armed, if it is still this window's. */
    void endOwnCapture();

    juce::SharedResourcePointer<LvCLAF_ScaleKeyButton> keyLook;
    juce::SharedResourcePointer<LvCLAF_SeqStepMenu> noteMenuLook;
    juce::SharedResourcePointer<LvCLAF_Label2> noteLabelLook;
    juce::SharedResourcePointer<LvCLAF_DirButton> dirLook;
    juce::SharedResourcePointer<LvCLAF_CloseButton> closeLook;
    juce::SharedResourcePointer<LvCLAF_CornerFlatMenu> selectorLook;

    std::array<juce::TextButton, numWhiteKeys> whiteKeys;
    std::array<juce::TextButton, numBlackKeys> blackKeys;
    std::array<KeyboardMenu, numSlots> noteMenus;
    LvComboBox rootMenu, octaveMenu, chordTypeMenu;
    std::array<juce::Label, numSlots> noteLabels;
    std::array<juce::TextButton, 4> shiftButtons;
    juce::TextButton presetButton, prevButton, nextButton;
    juce::TextButton closeButton, sortButton, generateButton, eraserButton, keyButton, rootInvButton;

    std::array<juce::String, numOctaveLabels> octaveLabels;
    std::array<juce::Rectangle<int>, numOctaveLabels> octaveLabelAreas;
    float labelFontHeight = 1.0f;
    juce::Path separatorPath;

    juce::int32 trackIndex = 0;
    juce::CriticalSection captureLock;
    Qsx2EuclidModeData* euclidData = nullptr;
    juce::Component::SafePointer<ChordModePanelBase> owner;

    // The processor whose capture this window armed; it outlives every editor window.
    Lvqsx2AudioProcessor* armedProcessor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ChordModeEditPanel)
};
