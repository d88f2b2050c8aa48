#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/FxKnob.h"
#include "editor/widgets/MomentaryButton.h"
#include "lookandfeel/LvCLAF_FlatKnob.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_MacroButton.h"
#include "panels/euclid/DraggableItemBase2.h"
#include "panels/euclid/ModPanelStyle.h"

#include <array>

/** The four macro knobs ("M5".."M8", modulation sources 5..8) and the four
    macro buttons ("M9".."M12", sources 9..12) of the Euclidean sequencer,
    each with its drag handle below it.

    A button is momentary or a toggle as the user picks in its right-click
    menu; the four modes live in the "maintree" root ("mcrb_mode1".."4",
    1 momentary, 0 toggle) and are written 100 ms after a pick, in place
    and without undo. Paints nothing itself. Message thread only.
*/
class LvQSX2_EuclidMode_MacroPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_EuclidMode_MacroPanel();
    ~LvQSX2_EuclidMode_MacroPanel() override;

    static constexpr int numMacros = 4;
    static constexpr int modeWriteTimer = 0;
    static constexpr int modeWriteMs = 100;

    /** Binds the knobs and buttons and reads the button modes from the tree. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree);

    /** Makes each button momentary or a toggle as the kept tree says: a
        missing mode is momentary, one that is not the integer 1 a toggle.
        The buttons' states are left as they are. */
    void loadButtonModes();

    /** A knob's text: -100 .. +100, "+" above the middle. */
    static juce::String knobText (double value);

    void resized() override;
    void timerCallback (int timerID) override;
    void valueChanged (juce::Value& value) override;

    juce::Label& getTitle() noexcept                   { return title; }
    FxKnob& getKnob (int index)                        { return knobs[(size_t) index]; }
    MomentaryButton& getButton (int index)             { return buttons[(size_t) index]; }
    DraggableItemBase2& getHandle (int index)          { return handles[(size_t) index]; }
    juce::Value& getModeChangeValue() noexcept         { return modeChangeValue; }
    const ModPanelStyle::RoundedFrame& getFrame() const noexcept { return frame; }

private:
    void writeButtonModes();

    juce::SharedResourcePointer<LvCLAF_FlatKnob> knobLook;
    juce::SharedResourcePointer<LvCLAF_Label2> labelLook;
    juce::SharedResourcePointer<LvCLAF_MacroButton> buttonLook;
    juce::Label title;
    std::array<FxKnob, numMacros> knobs;
    std::array<MomentaryButton, numMacros> buttons;
    std::array<DraggableItemBase2, 2 * numMacros> handles {
        DraggableItemBase2 { "mod5", juce::Colour (0xff000000) },  DraggableItemBase2 { "mod6", juce::Colour (0xff000000) },
        DraggableItemBase2 { "mod7", juce::Colour (0xff000000) },  DraggableItemBase2 { "mod8", juce::Colour (0xff000000) },
        DraggableItemBase2 { "mod9", juce::Colour (0xff000000) },  DraggableItemBase2 { "mod10", juce::Colour (0xff000000) },
        DraggableItemBase2 { "mod11", juce::Colour (0xff000000) }, DraggableItemBase2 { "mod12", juce::Colour (0xff000000) }
    };
    ModPanelStyle::RoundedFrame frame;
    juce::ValueTree mainTree;
    juce::Value modeChangeValue;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> knobAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_EuclidMode_MacroPanel)
};
