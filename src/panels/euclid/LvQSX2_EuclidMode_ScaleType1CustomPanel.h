#pragma once

#include "editor/widgets/LvComboBoxAttachment.h"
#include "editor/widgets/LvMidiFxPanelBase.h"
#include "lookandfeel/LvCLAF_ArrowButton.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_FlatMenu.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_SvgButton.h"

#include <array>
#include <vector>

/** The custom scale unit ("scalecustom"): twelve boxes that send each input
    pitch class to an output pitch class of the same octave, or to no note
    ("-"), and the ".scaletype2" presets.

    The map lives in the parameters "scale_type1_cmap1".."12" (white keys
    C..B, then black keys C#..A#), so host states and automation carry it;
    a box without a selection leaves its parameter alone. The name of the
    last preset saved here is kept in the "scale" tree's
    "scale_type2_presetname" and travels with the state.

    The preset-name button mirrors the base's name label: the stored name
    (or "---------") after construction and a state load, the file name
    after a load, the saved name after a save, "--------" after Initialize.
*/
class LvQSX2_EuclidMode_ScaleType1CustomPanel : public LvMidiFxPanelBase
{
public:
    LvQSX2_EuclidMode_ScaleType1CustomPanel (juce::ValueTree mainTree, juce::ValueTree scaleTree);
    ~LvQSX2_EuclidMode_ScaleType1CustomPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void handleCommandMessage (int commandId) override;
    void initialiseUnit() override;
    void loadUnitPreset (juce::ValueTree preset) override;
    std::unique_ptr<juce::XmlElement> createUnitPresetXml (juce::String name) override;
    void timerCallback (int timerId) override;

    /** Binds the boxes to "scale_type1_cmap1".."12" in entry order. */
    void attachParameters (juce::AudioProcessorValueTreeState& state);

    /** After a state load: shows the stored preset name again. */
    void refreshPresetName();

    /** The list of ".scaletype2" files, and the command menu, at the Menu button. */
    void showPresetList();
    void showCommandMenu();

    /** Asks the Euclidean view, when the panel is in one, to redraw its note names. */
    void repaintNoteDisplays();

    static constexpr int numEntries = 12;
    static constexpr int reloadCommand = 2000;
    static constexpr int refreshTimer = 0;
    static constexpr int refreshDelayMs = 150;

    /** Input pitch class of each map entry: white keys, then black keys. */
    static constexpr std::array<int, numEntries> entryOrder { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };

    /** The box of map entry 0..11 (entry order). */
    juce::ComboBox& getBox (int entry) noexcept          { return boxes[(size_t) entry]; }
    juce::TextButton& getPresetNameButton() noexcept     { return presetNameButton; }
    juce::TextButton& getCommandMenuButton() noexcept    { return commandMenuButton; }
    juce::TextButton& getPrevButton() noexcept           { return prevButton; }
    juce::TextButton& getNextButton() noexcept           { return nextButton; }

private:
    void setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& tooltip, int edges);

    /** The stored name, or nine dashes when it is empty. */
    juce::String storedPresetName() const;

    juce::SharedResourcePointer<LvCLAF_Label2> labelLook;
    juce::SharedResourcePointer<LvCLAF_CustomScaleMenu> boxLook;
    juce::SharedResourcePointer<LvCLAF_DirButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_SvgButton> svgLook;
    juce::SharedResourcePointer<LvCLAF_ArrowButton> arrowLook;

    std::array<LvKeptComboBox, numEntries> boxes;
    juce::TextButton commandMenuButton, presetNameButton, prevButton, nextButton;
    juce::ValueTree scaleTree;
    std::vector<std::unique_ptr<LvComboBoxAttachment>> attachments;
    const juce::Colour background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_ScaleType1CustomPanel)
};
