#include "editor/LvHostKeyboardFocus.h"

namespace
{
/** Text entry and the pop-up dialogs keep the framework's focus handling:
    typing needs the keys, and a dialog closes on Escape or Return. */
bool isFocusOwner (const juce::Component& component)
{
    return dynamic_cast<const juce::TextEditor*> (&component) != nullptr
        || dynamic_cast<const juce::CallOutBox*> (&component) != nullptr
        || dynamic_cast<const juce::TopLevelWindow*> (&component) != nullptr;
}
} // namespace

LvHostKeyboardFocus::LvHostKeyboardFocus (juce::Component& editorToWatch, juce::Component& controlsForKeys, KeyHandler keyHandler)
    : editor (editorToWatch),
      controls (controlsForKeys),
      onKey (std::move (keyHandler))
{
    // The host's own traverser must not reach into the editor for a default
    // control either.
    editor.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    releaseClickFocus (editor);
    editor.addComponentListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    listenAtTopLevel();
}

LvHostKeyboardFocus::~LvHostKeyboardFocus()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor.removeComponentListener (this);

    if (topLevel != nullptr)
        topLevel->removeKeyListener (this);
}

void LvHostKeyboardFocus::releaseClickFocus (juce::Component& root)
{
    if (isFocusOwner (root))
        return;

    root.setWantsKeyboardFocus (false);
    root.setMouseClickGrabsKeyboardFocus (false);

    for (auto* child : root.getChildren())
        releaseClickFocus (*child);
}

void LvHostKeyboardFocus::attach (juce::Component& editor, juce::Component& controls, KeyHandler onKey)
{
    new LvHostKeyboardFocus (editor, controls, std::move (onKey));
}

bool LvHostKeyboardFocus::mayHoldFocus (const juce::Component& component) const
{
    for (auto* c = &component; c != nullptr && c != &editor; c = c->getParentComponent())
        if (isFocusOwner (*c))
            return true;

    return false;
}

//==============================================================================
void LvHostKeyboardFocus::componentChildrenChanged (juce::Component&)
{
    // Message windows, dialogs and windows come and go as children of the editor.
    releaseClickFocus (editor);
}

void LvHostKeyboardFocus::componentParentHierarchyChanged (juce::Component&)
{
    listenAtTopLevel();
}

void LvHostKeyboardFocus::componentBeingDeleted (juce::Component&)
{
    delete this;
}

void LvHostKeyboardFocus::globalFocusChanged (juce::Component* focused)
{
    // A control made after the editor opened that took the focus anyway:
    // it gives it up, and takes none from now on.
    if (focused == nullptr || ! editor.isParentOf (focused) || mayHoldFocus (*focused))
        return;

    releaseClickFocus (*focused);
    focused->giveAwayKeyboardFocus();
}

bool LvHostKeyboardFocus::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();

    const auto forControls = focused == nullptr || focused == &controls || focused == &editor
                          || focused == topLevel.getComponent() || controls.isParentOf (focused);

    if (! forControls)
        return false;

    return onKey != nullptr && onKey (key);
}

void LvHostKeyboardFocus::listenAtTopLevel()
{
    auto* top = editor.getTopLevelComponent();

    if (top == topLevel.getComponent())
        return;

    if (topLevel != nullptr)
        topLevel->removeKeyListener (this);

    topLevel = top;
    top->addKeyListener (this);
}
