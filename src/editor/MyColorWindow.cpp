#include "editor/MyColorWindow.h"

#include "editor/LvEditorServices.h"

// Built off the desktop: it is only ever shown inside the editor.
MyColorWindow::MyColorWindow (const juce::String& title, juce::Colour background)
    : juce::DocumentWindow (title, background, 0, false)
{
    addKeyListener (this);
}

MyColorWindow::~MyColorWindow()
{
    removeKeyListener (this);
}

void MyColorWindow::closeButtonPressed()
{
    if (auto* editor = findParentComponentOfClass<LvEditorServices>())
        editor->closeTrackColourWindow();
}

bool MyColorWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Escape closes it like every other window of the editor.
    if (key.getKeyCode() == juce::KeyPress::backspaceKey || key.getKeyCode() == juce::KeyPress::escapeKey)
        closeButtonPressed();

    return false;
}
