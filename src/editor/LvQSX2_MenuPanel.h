#pragma once

#include "editor/LvPlaceholderPanel.h"
#include "lookandfeel/LvCLAF_PresetButton.h"

/** Stand-in for the preset bar across the top of the main panel: it shows
    the preset name on its "Preset" button and knows where its "Save as"
    button is. The preset bar's own issue completes it. */
class LvQSX2_MenuPanel : public LvPlaceholderPanel
{
public:
    LvQSX2_MenuPanel();
    ~LvQSX2_MenuPanel() override;

    void resized() override;
    void valueChanged (juce::Value&) override;

    /** Follows the settings' preset name: a name that is not empty becomes the "Preset" button's text. */
    void connectPresetName (juce::Value& presetNameSource);

    /** The "Save as" button's bounds moved right by leftOffset, for the save-as question to point at. */
    juce::Rectangle<int> getSaveAsButtonArea() const;

    /** Where the bar begins in the main panel, minus one; the main panel's layout writes it. */
    int leftOffset = 0;

    juce::TextButton& getPresetButton() noexcept   { return presetButton; }

private:
    void showPresetName();

    juce::SharedResourcePointer<LvCLAF_PresetButton> buttonLook;
    juce::Value presetName;
    juce::TextButton presetButton { "Preset" };
    juce::TextButton saveAsButton { "Save as" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_MenuPanel)
};
