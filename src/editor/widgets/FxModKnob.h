#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/LvQsx2_ModSourceNameList.h"
#include "lookandfeel/LvCLAF_FlatKnob.h"

#include <array>
#include <memory>

/** One modulation slot of a modulatable parameter: which of the 12 sources
    drives it (the "_modsrc" parameter, 0 for none) and how strongly (the
    "_moddep" parameter, −1..1).

    The visible knob sets the depth by dragging; a right press on it opens the
    source menu, and a source handle dropped on it ("mod1" .. "mod12") sets the
    source. The source parameter rides on a slider that is never shown.

    Under an editor the slot follows two of the processor's values: the source
    under the mouse, to blink while the user hovers over its own source, and
    the LFO refresh toggle, to show an LFO's changed polarity. It reports its
    depth, source colour and polarity to the LvModulatableKnob above it.

    Only the user's own "Clear" clears the depth: a source of 0 that arrives
    from the host or a preset leaves the depth parameter as it is, so opening
    the editor or automating the source never rewrites the stored state.
*/
class FxModKnob : public LvQsx2_GuiBase,
                  public juce::DragAndDropTarget
{
public:
    /** The depth knob: a right press opens the owner's source menu. */
    class PopupSlider : public juce::Slider
    {
    public:
        explicit PopupSlider (FxModKnob& owner);
        ~PopupSlider() override;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;

        /** Depths dragged into (0.495, 0.505) land on 0.5; the centre has no detent. */
        double snapValue (double attemptedValue, DragMode) override;

    private:
        FxModKnob& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupSlider)
    };

    FxModKnob();
    ~FxModKnob() override;

    enum TimerIds
    {
        spareTimer = 0,
        blinkTimer = 1
    };

    static constexpr int firstBlinkMs = 10;
    static constexpr int blinkMs = 350;
    static constexpr int connectDelayMs = 500;

    /** Menu ids are the source number + 1. */
    enum MenuIds
    {
        clearItem = 1
    };

    //==============================================================================
    /** Binds the depth knob and the hidden source slider, replacing older bindings. */
    void attachParameters (juce::AudioProcessorValueTreeState& state, const juce::String& sourceID,
                           const juce::String& depthID);

    void setTrackColour (juce::Colour colour);
    void setOutlineColour (juce::Colour colour);

    /** Shows the current source on the knob and reports it to the owner. */
    void updateSourceDisplay();

    /** The source, 0..12 (the hidden slider's value, truncated). */
    int getSource() const;

    void setSlotIndex (int index) noexcept                { slotIndex = index; }
    int getSlotIndex() const noexcept                     { return slotIndex; }

    /** Whether the slot follows the editor's hover and LFO refresh values yet. */
    bool isListening() const noexcept                     { return listening; }

    //==============================================================================
    /** The source menu: "Clear", then sub-menus of the LFO units, the macro knobs and the macro buttons. */
    static juce::PopupMenu createSourceMenu();

    /** int(0.06 × editor width) wide at least, items int(0.033 × editor height)
        high, up to 8 columns, at the depth knob. */
    juce::PopupMenu::Options createSourceMenuOptions (const juce::Component& editor);

    /** Opens the source menu; false, and nothing opens, while the slot or a
        parent is disabled or no editor is above it. */
    bool showSourceMenu();

    /** A chosen item: 1 clears the slot (source and depth 0), 2..13 set source id − 1. */
    void handleSourceMenuResult (int result);

    //==============================================================================
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override {}
    void timerCallback (int timerID) override;
    void valueChanged (juce::Value&) override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    bool shouldDrawDragImageWhenOver() override            { return true; }

    //==============================================================================
    juce::SharedResourcePointer<LvCLAF_ModKnob> knobLook, secondLook;
    juce::SharedResourcePointer<LvQsx2_ModSourceNameList> sourceNames;
    PopupSlider depthSlider;
    juce::Slider sourceSlider;
    juce::Colour backgroundColour { 0xff000000 };
    juce::Colour outlineColour { 0xff909090 };
    juce::Colour sourceBackgroundColour { 0xff000000 };
    std::array<juce::Colour, 6> indicatorColours;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> depthAttachment, sourceAttachment;
    juce::StringArray sourceTexts;
    juce::StringArray dropNames;
    juce::Value hoverValue;
    juce::Value lfoRefreshValue;

private:
    /** Follows the editor's values once an editor is above; true once listening. */
    bool connectToEditor();

    bool acceptsDescription (const SourceDetails&) const;

    int slotIndex = 0;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModKnob)
};

/** What the owners of a row of slots do to all of them. */
namespace FxModSlots
{
    /** Slot i (0-based) binds to id + "_modsrc" + (i + 1) and id + "_moddep" + (i + 1). */
    template <class SlotArray>
    void attachAll (SlotArray& slots, juce::AudioProcessorValueTreeState& state, const juce::String& id)
    {
        for (size_t i = 0; i < slots.size(); ++i)
        {
            const auto n = juce::String ((int) i + 1);
            slots[i].attachParameters (state, id + "_modsrc" + n, id + "_moddep" + n);
        }
    }

    template <class SlotArray>
    void setTrackColourAll (SlotArray& slots, juce::Colour colour)
    {
        for (auto& slot : slots)
            slot.setTrackColour (colour);
    }
}
