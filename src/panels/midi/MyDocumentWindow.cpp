/*
 * Shows the note map window without title bar buttons and turns Backspace or Escape into a request
 * to the editor above it.
 */
#include "panels/midi/MyDocumentWindow.h"

#include "editor/LvEditorServices.h"

MyDocumentWindow::MyDocumentWindow()
    : juce::DocumentWindow ("Midi Note Map", juce::Colour (0xff000000), 0, false)
{
    addKeyListener (this);
}

MyDocumentWindow::~MyDocumentWindow()
{
    removeKeyListener (this);
}

void MyDocumentWindow::closeButtonPressed()
{
    if (auto* editor = findParentComponentOfClass<LvEditorServices>())
        editor->closeMidiMapWindow();
}

bool MyDocumentWindow::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Escape closes it like every other window of the editor.
    if (key.getKeyCode() == juce::KeyPress::backspaceKey || key.getKeyCode() == juce::KeyPress::escapeKey)
        closeButtonPressed();

    // False for the closing keys too, so JUCE goes on offering the key to other components.
    return false;
}
