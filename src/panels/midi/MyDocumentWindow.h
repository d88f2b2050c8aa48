#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The MIDI note map window. It lives inside the editor, not on the desktop,
    and only while shown: every way of closing it (the Backspace key while the
    focus is anywhere inside it, a close request) asks the editor above it to
    take it out of its children, so the window and its content stay as they
    were for the next opening.
*/
class MyDocumentWindow : public juce::DocumentWindow,
                         public juce::KeyListener
{
public:
    MyDocumentWindow();
    ~MyDocumentWindow() override;

    void closeButtonPressed() override;

    /** Backspace closes the window; the key is never consumed, so the focused control still sees it. */
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    using juce::DocumentWindow::keyPressed;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MyDocumentWindow)
};
