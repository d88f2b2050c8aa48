#pragma once

#include "editor/widgets/LvComboBoxAttachment.h"
#include "editor/widgets/LvMidiFxPanelBase.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_ScaleNoteButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

class ScaleData;

/** The type-1 scale unit ("scalenormal"): a one-octave keyboard that picks
    the intervals of the scale above the root, the root menu, Root Shift and
    the ".scaletype1" presets.

    The panel keeps nothing of the scale itself. The twelve interval flags
    live in the "scale" tree ("scale_type1_wkey1".."7", "scale_type1_bkey1"..
    "5", by interval above the root), the root and Root Shift are parameters,
    and the keys show the note map that the scale model rebuilt from the
    flags, so they always show what the sequencer plays.

    Presets are matched by their interval set whatever the root: the preset
    button names the first preset, from the current one on, whose set equals
    the flags', or says "Custom Scale". Files are read only through the safe
    XML reader: one that it refuses stays listed with an empty set.

    Message thread only. The scale tree is the live one (written in place);
    a flag change the panel did not make (Undo, a state load) redraws the
    keys once the model has rebuilt its map.
*/
class ScaleType3Panel : public LvMidiFxPanelBase,
                        private juce::ValueTree::Listener
{
public:
    ScaleType3Panel (juce::AudioProcessorValueTreeState& state, juce::UndoManager* undoManager,
                     juce::ValueTree mainTree, juce::ValueTree scaleTree, ScaleData* scaleModel);
    ~ScaleType3Panel() override;

    //==============================================================================
    void enablementChanged() override;
    void resized() override;
    void initialiseUnit() override;
    void loadUnitPreset (juce::ValueTree preset) override;
    std::unique_ptr<juce::XmlElement> createUnitPresetXml (juce::String name) override;
    void timerCallback (int timerId) override;

    //==============================================================================
    /** Binds the root menu to "scale_root" and Root Shift to "scale_rootshft". */
    void attachParameters (juce::AudioProcessorValueTreeState& state);

    /** After a state load: forgets the current file, rescans, redraws soon. */
    void refreshPresetName();

    /** Follows the given "scale" tree from now on and redraws the keyboard. */
    void attachStateTree (juce::ValueTree tree);

    /** Redraws the frame and places and sets the keys from the model's note map. */
    void updateKeyboardDisplay();

    /** Re-reads the preset folder, sub-folders first (depth first), then
        its own files, each level sorted ignoring case. */
    void scanPresets();

    /** Names the matching preset on the preset button, or "Custom Scale". */
    void showMatchingPresetName();

    /** Writes the preset's interval set into the flags (no undo); an index
        outside the list writes nothing. Either way the keys redraw soon. */
    void selectPreset (int index);

    /** The next (forward) or previous preset, wrapping at both ends. */
    void cyclePreset (bool forward);

    /** Turns the key buttons (absolute pitch classes) into interval flags. */
    void applyKeyButtons();

    /** Writes twelve interval flags, leaving equal ones alone; no undo. */
    void writeKeyFlags (const std::array<int, 12>& keyFlags);

    /** Asks the Euclidean view, when the panel is in one, to redraw its note names. */
    void repaintNoteDisplays();

    /** The bodies of timers 0, 2 and 4, for callers that must not wait. */
    void refreshKeys();
    void afterKeyClick();
    void rescanAndShowPresets();

    /** A key's click, after the click toggled it: the flags follow the keys. */
    void keyClicked();

    /** The preset list and the unit preset menu as the buttons show them. */
    juce::PopupMenu createPresetListMenu() const;
    void showPresetList();
    void showUnitMenu();

    static constexpr int numKeys = 12;
    static constexpr int refreshTimer = 0;
    static constexpr int keyClickTimer = 2;
    static constexpr int presetScanTimer = 4;

    //==============================================================================
    juce::TextButton& getKey (int pitchClass) noexcept   { return keyButtons[(size_t) pitchClass]; }
    juce::ComboBox& getRootMenu() noexcept               { return rootMenu; }
    juce::TextButton& getRootShiftButton() noexcept      { return rootShiftButton; }
    juce::TextButton& getUnitMenuButton() noexcept       { return unitMenuButton; }
    juce::TextButton& getPresetButton() noexcept         { return presetButton; }
    juce::TextButton& getPrevButton() noexcept           { return prevButton; }
    juce::TextButton& getNextButton() noexcept           { return nextButton; }
    juce::Rectangle<float> getKeyArea() const noexcept   { return keyArea; }
    juce::DrawableComposite& getDisplayLayer() noexcept  { return displayLayer; }

    const juce::StringArray& getPresetNames() const noexcept           { return presetNames; }
    const std::vector<juce::Array<int>>& getPresetSets() const noexcept { return presetSets; }
    const juce::StringArray& getScalePresetPaths() const noexcept       { return scalePresetPaths; }
    int getCurrentPresetIndex() const noexcept                          { return currentPresetIndex; }
    juce::ValueTree getScaleTree() const                                { return scaleTree; }

    /** Interval above the root of each flag property, by flag order (white keys, then black). */
    static constexpr std::array<int, numKeys> keyOrder { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;

    /** Starts a timer whose callback waits out the whole delay even when the
        framework fires a restarted timer early. */
    void startTimerFor (int timerId, int delayMs);

    /** The root: the root menu's selected index, 0 when none. */
    int getRoot() const;

    /** The ascending intervals whose flag in the scale tree is 1. */
    juce::Array<int> readScaleSet() const;

    static juce::Array<int> readPresetSet (const juce::File& file);

    void setUpTextButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip, int edges);

    juce::SharedResourcePointer<LvCLAF_CornerFlatMenu> menuLook;
    juce::SharedResourcePointer<LvCLAF_DirButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_ScaleNoteButton> keyLook;

    int currentPresetIndex = 0;
    juce::Rectangle<float> outlineArea, keyArea;
    juce::DrawableComposite displayLayer;
    std::array<juce::DrawablePath, 5> displayPaths;

    juce::TextButton unitMenuButton;
    LvKeptComboBox rootMenu;
    juce::TextButton rootShiftButton;
    juce::TextButton presetButton;
    juce::TextButton prevButton, nextButton;
    const juce::Colour panelColour;
    std::array<juce::TextButton, numKeys> keyButtons;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> rootShiftAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rootAttachment;

    // Flag property of each interval above the root, 0 to 11.
    std::array<juce::Identifier, numKeys> flagIds;

    juce::StringArray presetNames;
    std::vector<juce::Array<int>> presetSets;
    juce::StringArray scalePresetPaths;
    const juce::String filePattern { "*.scaletype1" };

    juce::ValueTree scaleTree;
    ScaleData* scaleModel = nullptr;
    juce::UndoManager* undoManager = nullptr;

    // Set while the panel writes flags itself, so only others' writes start timer 0.
    bool writingFlags = false;

    // When each timer falls due, on the millisecond counter.
    std::array<double, presetScanTimer + 1> timerDueMs {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScaleType3Panel)
};
