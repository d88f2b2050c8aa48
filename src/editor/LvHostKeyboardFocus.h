#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Leaves the keyboard to the host while the editor is open.

    A host's shortcuts (space to play, Ctrl+S to save) reach it only while no
    component of the editor holds the keyboard focus, and the framework hands
    the focus to a button, a combo box or the first such control of the
    window on every click. So no control of the editor takes the focus on a
    click or as the window's default; only text entry (the text editors of
    the value boxes and name fields) and the editor's pop-up dialogs (call-out
    boxes, document windows) take it, while they are open, and when they close
    the focus goes to nobody rather than to a control.

    The keys the editor uses itself still reach it while its window has the
    keyboard: they are heard at the window's top-level component, which gets
    every key that no focused component has used.

    It lives as long as the editor it watches and deletes itself with it.
    Message thread only.
*/
class LvHostKeyboardFocus : private juce::ComponentListener,
                            private juce::FocusChangeListener,
                            private juce::KeyListener
{
public:
    using KeyHandler = std::function<bool (const juce::KeyPress&)>;

    /** Watches the editor from now on. controls: the part of it whose keys go
        to onKey (when it or nothing holds the focus). */
    static void attach (juce::Component& editor, juce::Component& controls, KeyHandler onKey);

    /** Makes every component below root (root included) neither want the
        keyboard focus nor take it on a click, except text editors and the
        insides of call-out boxes and windows. */
    static void releaseClickFocus (juce::Component& root);

private:
    LvHostKeyboardFocus (juce::Component& editor, juce::Component& controls, KeyHandler onKey);
    ~LvHostKeyboardFocus() override;

    void componentChildrenChanged (juce::Component&) override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void componentBeingDeleted (juce::Component&) override;
    void globalFocusChanged (juce::Component* focused) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    void listenAtTopLevel();

    /** True for a component of text entry or of a pop-up dialog below the
        editor, which may hold the focus. */
    bool mayHoldFocus (const juce::Component& component) const;

    juce::Component& editor;
    juce::Component& controls;
    KeyHandler onKey;
    juce::Component::SafePointer<juce::Component> topLevel;

    JUCE_DECLARE_NON_COPYABLE (LvHostKeyboardFocus)
};
