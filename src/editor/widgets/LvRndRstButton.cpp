/*
 * Turns mouse presses and menu choices into commands for the parent component. A left press posts
 * the randomise command at once; a right press opens the learn menu, whose added item posts the
 * initialise command, while other results go on to LvMidiLearnTarget.
 */
#include "editor/widgets/LvRndRstButton.h"

LvRndRstButton::LvRndRstButton()
    : LvMidiLearnTarget (static_cast<juce::Component&> (*this))
{
}

LvRndRstButton::~LvRndRstButton() = default;

juce::PopupMenu LvRndRstButton::buildMidiLearnMenu (const Lvqsx2AudioProcessor& processor) const
{
    auto menu = LvMidiLearnTarget::buildMidiLearnMenu (processor);
    menu.addSeparator();
    menu.addItem (initialiseItem, "Initialize", true, false);
    return menu;
}

void LvRndRstButton::handleMidiLearnMenuResult (int result)
{
    if (result == initialiseItem)
        postToParent (initialiseCommand);
    else
        LvMidiLearnTarget::handleMidiLearnMenuResult (result);
}

// The command is queued, so the parent handles it after the mouse or menu handler has returned.
// Without a parent nothing is posted.
void LvRndRstButton::postToParent (int command)
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage (command);
}

void LvRndRstButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMidiLearnMenu();
        setState (juce::Button::buttonNormal);
        return;
    }

    // The press randomises; the button itself is never pressed, so its
    // release clicks nothing (and drags are ignored for the same reason).
    postToParent (randomiseCommand);
}

// The modifiers of a release still name the released button, so a right release stops here.
void LvRndRstButton::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        setState (juce::Button::buttonNormal);
    else
        juce::TextButton::mouseUp (e);
}
