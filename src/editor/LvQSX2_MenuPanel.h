#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_PresetButton.h"

#include <array>

/** The preset bar across the top of the main panel.

    Left to right: the product label, the version, "Menu" (the main menu),
    "Preset" (the current preset's name; opens the preset browser), the
    previous and next arrows, "Save", "Save as", and the maker label at the
    right end. Every action goes to the editor above the bar; without one a
    click does nothing.

    "Save" always asks first ("Overwrite existing file?"); the answer comes
    back through handleOverwriteChoice and becomes the editor's save (0) or
    save as (1). Message thread only.
*/
class LvQSX2_MenuPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_MenuPanel();
    ~LvQSX2_MenuPanel() override;

    void resized() override;
    void layoutChildren() override;
    void refreshView() override;
    void handleOverwriteChoice (int choice) override;
    void valueChanged (juce::Value&) override;

    /** Follows the settings' preset name: a name that is not empty becomes the "Preset" button's text. */
    void connectPresetName (juce::Value& presetNameSource);

    /** The "Save as" button's bounds moved right by leftOffset, for the save-as question to point at. */
    juce::Rectangle<int> getSaveAsButtonArea() const;

    /** Where the bar begins in the main panel, minus one; the main panel's layout writes it. */
    int leftOffset = 0;

    /** Opens the overwrite question of "Save" in a call-out box over the editor. */
    void showSavePrompt();

    static constexpr int numSlots = 8;

    juce::TextButton& getPresetButton() noexcept     { return presetButton; }
    juce::TextButton& getMenuButton() noexcept       { return menuButton; }
    juce::TextButton& getPreviousButton() noexcept   { return previousButton; }
    juce::TextButton& getNextButton() noexcept       { return nextButton; }
    juce::TextButton& getSaveButton() noexcept       { return saveButton; }
    juce::TextButton& getSaveAsButton() noexcept     { return saveAsButton; }
    juce::TextButton& getUndoButton() noexcept       { return undoButton; }
    juce::TextButton& getRedoButton() noexcept       { return redoButton; }
    juce::TextButton& getBrowserButton() noexcept    { return browserButton; }
    juce::TextButton& getVersionLabel() noexcept     { return versionLabel; }
    juce::TextButton& getProductLabel() noexcept     { return productLabel; }
    juce::TextButton& getMakerLabel() noexcept       { return makerLabel; }

    juce::Rectangle<int> getProductLabelArea() const noexcept               { return productLabelArea; }
    juce::Rectangle<int> getMakerLabelArea() const noexcept                 { return makerLabelArea; }
    const std::array<juce::Rectangle<int>, numSlots>& getSlotAreas() const  { return slotAreas; }

private:
    void setUpButton (juce::TextButton& button, const juce::String& id, const juce::String& tooltip);
    void showPresetName();

    juce::SharedResourcePointer<LvCLAF_PresetButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_MenuLabel> labelLook;
    juce::Rectangle<int> productLabelArea, makerLabelArea;
    std::array<juce::Rectangle<int>, numSlots> slotAreas;
    juce::Value presetName;

    juce::TextButton versionLabel;
    juce::TextButton menuButton { "Menu" };
    juce::TextButton presetButton { "Preset" };
    juce::TextButton previousButton { "<" };
    juce::TextButton nextButton { ">" };
    juce::TextButton saveButton { "Save" };
    juce::TextButton saveAsButton { "Save as" };
    juce::TextButton productLabel { "LV-QSX2" };
    juce::TextButton makerLabel { "Lumivane" };
    juce::TextButton undoButton { "Undo" };
    juce::TextButton redoButton { "Redo" };
    juce::TextButton browserButton { "Browser" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MenuPanel)
};
