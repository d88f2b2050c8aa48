/*
 * Switches on the press rather than on a completed click, so the framework's own press and drag
 * handling stays out of the way. The learn menu shares its item numbers between the method that
 * builds it and the one that takes the result, and a result that is no mode goes on to
 * LvMidiLearnTarget.
 */
#include "editor/widgets/MomentaryButton.h"

MomentaryButton::MomentaryButton()
    : LvMidiLearnTarget (static_cast<juce::Component&> (*this))
{
}

MomentaryButton::~MomentaryButton() = default;

juce::PopupMenu MomentaryButton::buildMidiLearnMenu (const Lvqsx2AudioProcessor& processor) const
{
    if (! modeMenuEnabled)
        return LvMidiLearnTarget::buildMidiLearnMenu (processor);

    juce::PopupMenu menu;
    addLearnItems (menu);
    menu.addItem (assignedLineItem, "Assigned CC:  " + getAssignedCcDigits (processor, paramID), false, false);
    menu.addSeparator();
    menu.addItem (momentaryItem, "Momentary", true, momentary);
    menu.addItem (toggleItem, "Toggle", true, ! momentary);
    return menu;
}

void MomentaryButton::handleMidiLearnMenuResult (int result)
{
    if (result != momentaryItem && result != toggleItem)
    {
        LvMidiLearnTarget::handleMidiLearnMenuResult (result);
        return;
    }

    // The mode is stored before modeValue changes, so whoever reacts to the value reads the new
    // mode.
    momentary = (result == momentaryItem);

    // No left release is due that would turn the button off, so a lit one goes off here.
    if (momentary && getToggleState())
        setToggleState (false, juce::sendNotification);

    modeValue = 1;
}

void MomentaryButton::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        showMidiLearnMenu();
        setState (juce::Button::buttonNormal);
        return;
    }

    // The framework's press handling would click on release; here the press
    // itself switches.
    if (momentary && ! getToggleState())
        setToggleState (true, juce::sendNotification);
    else
        setToggleState (! getToggleState(), juce::sendNotification);
}

void MomentaryButton::mouseUp (const juce::MouseEvent& e)
{
    // In toggle mode the release leaves the state alone.
    if (! e.mods.isRightButtonDown() && momentary && getToggleState())
        setToggleState (false, juce::sendNotification);

    setState (juce::Button::buttonNormal);
    repaint();
}
