#pragma once

#include "editor/widgets/LvMidiLearnTarget.h"

/** A text button bound to a host parameter that offers MIDI learn.

    A left press is the framework's button; a right press opens the learn menu
    and a right release only puts the button back to normal, so a right click
    never clicks or toggles it.
*/
class MappableButton : public juce::TextButton,
                       public LvMidiLearnTarget
{
public:
    MappableButton();
    ~MappableButton() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MappableButton)
};
