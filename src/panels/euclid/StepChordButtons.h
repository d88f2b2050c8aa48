#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The two small toggles under each pitch bar of the Euclidean step editor:
    the step's chord mode and its note entry from a MIDI keyboard. Both open
    the step menu "Cut", "Copy", "Paste" on a right-click, which never
    toggles them; the pitch multi-slider above them acts on the choice. */
class StepButtonBase : public juce::TextButton
{
public:
    enum MenuItem
    {
        cutItem = 1,
        copyItem = 2,
        pasteItem = 3
    };

    StepButtonBase();

    /** The step 0..31 of the column, set by the multi-slider. */
    int stepIndex = 0;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    /** What the step menu does with its result: hands a chosen item, with
        this button's step, to the pitch multi-slider above the button. The
        menu is asynchronous, so the button is held by safe pointer: when the
        button, its multi-slider or the editor has gone by then, nothing
        happens. */
    std::function<void (int)> makeMenuCallback();

private:
    void showStepMenu();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepButtonBase)
};

/** Switches the step's chord mode. */
class StepChordButton : public StepButtonBase
{
};

/** Arms the step for note entry. */
class StepMidiInButton : public StepButtonBase
{
};
