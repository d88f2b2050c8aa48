#pragma once

#include "editor/widgets/FxKnob.h"
#include "editor/widgets/FxModKnob.h"
#include "lookandfeel/LvCLAF_Base.h"
#include "lookandfeel/LvCLAF_NumbBox.h"

#include <array>
#include <memory>
#include <vector>

/** A number box for a modulatable parameter: a draggable number at the left
    and its two modulation slots side by side at the right.

    Unlike LvModulatableKnob it writes nothing about the slots onto the
    number: a slot's source and depth show only in the slot itself.
*/
class LvModulatableNumbBox : public LvQsx2_GuiBase
{
public:
    explicit LvModulatableNumbBox (const juce::String& name);
    ~LvModulatableNumbBox() override;

    static constexpr int numSlots = 2;

    /** Binds the number to id and slot i to id + "_modsrc" + i and id + "_moddep" + i. */
    virtual void attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id);

    void setTrackColour (juce::Colour colour);
    void setOutlineColour (juce::Colour colour);

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;

    //==============================================================================
    juce::SharedResourcePointer<LvCLAF_Base> baseLook, secondBaseLook;
    juce::SharedResourcePointer<LvCLAF_NumbBoxSliderNoLabel> numberLook;
    juce::Rectangle<int> knobArea;
    std::vector<juce::Rectangle<int>> slotAreas;
    FxKnob numberBox;
    std::array<FxModKnob, numSlots> slots;
    juce::String name;
    int slotCount = numSlots;
    juce::Colour trackColour { 0xff202020 };
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvModulatableNumbBox)
};
