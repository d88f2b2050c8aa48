#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/widgets/MappableButton.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_Label.h"

#include <array>

/** The octave row of a keyboard note menu's pop-up: eleven buttons for the
    octave indexes 0 to 10 under the label "Octave". The buttons are labelled
    in the host's own octave numbering (-2 to 8 in most hosts).

    Exactly one button is lit once setOctave has run. A click on another
    button, or a step that lights one, has the pop-up above write its note
    with the new octave; the lit button writes nothing.
*/
class KeyboardMenu_OctButton : public LvQsx2_GuiBase
{
public:
    KeyboardMenu_OctButton();
    ~KeyboardMenu_OctButton() override;

    static constexpr int numOctaves = 11;

    /** Lights the octave (truncated and clamped to 0 to 10) without telling anyone. */
    void setOctave (double value);

    /** The lit colour of every octave button. */
    void setSelectedColour (juce::Colour colour);

    /** Lights the next octave up or down, which writes the note; at 10 going
        up or 0 going down nothing changes. */
    void stepOctave (bool up);

    juce::TextButton& getOctaveButton (int index)   { return octaveButtons[(size_t) index]; }
    juce::Label& getLabel() noexcept                { return label; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void layoutChildren() override;
    void timerCallback (int timerID) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    /** The lit octave index, 0 to 10; read by the pop-up when it writes. */
    int currentOctave = 0;

private:
    enum TimerIds
    {
        followSliderTimer = 0
    };

    juce::SharedResourcePointer<LvCLAF_DirButton> buttonLook;
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<NoteNameTable> noteNames;
    juce::Label label;

    // Holds the octave index as a value; never shown.
    juce::Slider valueSlider;
    std::array<MappableButton, numOctaves> octaveButtons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMenu_OctButton)
};
