#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_MidiLearnButton.h"

#include <array>
#include <optional>

class FxKnob;

/** The value window of an FxKnob, shown in a call-out box at the knob.

    The user types a value in the knob's display units ("displow" to
    "disphigh", or the 0.01..20 log scale when "logscale" is above 0) and
    presses return, or starts or deletes the knob's MIDI learn. Each of these
    closes the box; a click outside closes it without setting anything.

    It holds the knob and the knob's parent by safe pointer: the knob may go
    with its panel while the window is still open.
*/
class LvMidiLearnWndw3 : public LvQsx2_GuiBase
{
public:
    LvMidiLearnWndw3 (FxKnob* knob, juce::Component* knobParent,
                      juce::Colour background, juce::Colour editorText,
                      juce::Colour button, juce::Colour buttonOn,
                      juce::Colour buttonTextOff, juce::Colour buttonTextOn);
    ~LvMidiLearnWndw3() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override {}

    /** The assigned-controller label's text: "7" or "--". */
    void setAssignedControllerText (const juce::String& text);

    /** The knob value the text stands for; none for an empty text, a display
        range of zero width or a result that is not a finite number. */
    std::optional<double> valueForText (const juce::String& text) const;

    /** The return key: sets the knob to the typed value and closes the box;
        with nothing to set, the window stays open. */
    void applyTypedValue();

    /** "( 0.01 ~ 20 )": the display range in the shortest form, at most six significant digits. */
    juce::String getRangeText() const;

    /** 0 "Start Midi Learn", 1 "Delete Midi Assign". */
    juce::TextButton& getButton (int index)              { return buttons[(size_t) index]; }

    /** 0 "Assigned CC", 1 the assigned controller. */
    juce::Label& getLabel (int index)                    { return labels[(size_t) index]; }
    juce::TextEditor& getValueEditor() noexcept          { return valueEditor; }

    juce::Rectangle<int> getTitleArea() const noexcept   { return titleArea; }
    juce::Rectangle<int> getRangeArea() const noexcept   { return rangeArea; }
    const juce::Path& getSeparator() const noexcept      { return separator; }

    juce::Range<double> getDisplayRange() const noexcept { return displayRange; }
    bool isLogScale() const noexcept                     { return logScale; }

private:
    void buttonClicked (juce::Button*) override;
    void dismissBox();

    juce::SharedResourcePointer<LvCLAF_MidiLearnButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::Colour backgroundColour;
    juce::Colour editorTextColour;
    juce::Colour buttonColour;
    juce::Colour buttonOnColour;
    juce::Colour buttonTextOffColour;
    juce::Colour buttonTextOnColour;
    bool logScale = false;
    juce::Rectangle<int> titleArea, rangeArea;
    std::array<juce::TextButton, 2> buttons;
    std::array<juce::Label, 2> labels;
    juce::Range<double> displayRange { 0.0, 1.0 };
    juce::Range<double> valueRange { 0.0, 1.0 };
    juce::TextEditor valueEditor;
    juce::Path separator;
    juce::Component::SafePointer<FxKnob> knob;
    juce::Component::SafePointer<juce::Component> knobParent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvMidiLearnWndw3)
};
