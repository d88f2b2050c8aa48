#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The "Track Color Editor" window. The editor keeps it for its whole life
    and shows it as one of its own children; the close button and Backspace
    take it out of the editor again. */
class MyColorWindow : public juce::DocumentWindow,
                      public juce::KeyListener
{
public:
    MyColorWindow (const juce::String& title, juce::Colour background);
    ~MyColorWindow() override;

    void closeButtonPressed() override;

    using juce::DocumentWindow::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyColorWindow)
};
