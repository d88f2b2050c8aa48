#pragma once

#include "lookandfeel/LvCLAF_MidiLearnPopMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

class Lvqsx2AudioProcessor;
class LvEditorServices;

/** What every control bound to a host parameter (or to a random trigger)
    shares: the ID a MIDI controller is learned for, and the right-click menu
    that arms learning, removes the learned controller and shows which one is
    assigned.

    A widget derives from its framework class first and from this second, so
    the ID and the menu look go before the component. Opening the menu and
    acting on its result are separate: createMidiLearnMenu builds what a right
    press would show, handleMidiLearnMenuResult does what a chosen item does.

    The menu opens asynchronously, at the mouse, through the editor's pop-up
    keeper, so a closing editor takes it along; its callback does nothing once
    the widget is gone. Everything here needs an editor above the widget: with
    none, no menu opens and learning results do nothing.
*/
class LvMidiLearnTarget
{
public:
    virtual ~LvMidiLearnTarget();

    enum MenuItemIds
    {
        learnItem = 1,
        unlearnItem = 2,
        assignedItem = 3
    };

    /** The ID a controller learned on this widget binds to. */
    void setParamID (const juce::String& id)               { paramID = id; }
    const juce::String& getParamID() const noexcept        { return paramID; }

    /** The menu a right press would open now; nothing without an editor above. */
    std::optional<juce::PopupMenu> createMidiLearnMenu() const;

    /** Where and how large the menu opens: at the mouse, at least
        int(0.075 × editor width) wide, items int(0.026 × editor width) high
        (the width as getEditorWidthForMenu gives it). */
    juce::PopupMenu::Options createMidiLearnMenuOptions (const juce::Component& editor) const;

    /** 1 arms learning for the ID, 2 removes its controller; the widgets add
        their own results. Without an editor above, 1 and 2 do nothing. */
    virtual void handleMidiLearnMenuResult (int result);

    /** The first editor among the widget's parents, or nullptr. */
    LvEditorServices* findEditor() const;

    /** The editor's width in the units of a menu that opens at the target.
        The framework draws such a menu at the target's own scale (the
        editor's zoom), so sizes taken from this width grow with the editor
        once, not twice. */
    static float getEditorWidthForMenu (const juce::Component& editor, const juce::Component& target);

    /** The assigned controller in the current mode, as the menu writes it: "7" or "--". */
    static juce::String getAssignedCcDigits (const Lvqsx2AudioProcessor& processor, const juce::String& id);

protected:
    explicit LvMidiLearnTarget (juce::Component& widget);

    /** The items for the current assignment; by default "Midi Learn",
        "Midi UnLearn", a separator and the disabled "Assigned CC: " line. */
    virtual juce::PopupMenu buildMidiLearnMenu (const Lvqsx2AudioProcessor& processor) const;

    /** "Midi Learn" and "Midi UnLearn", then a separator. */
    static void addLearnItems (juce::PopupMenu& menu);

    /** Opens the menu; false, and nothing opens, without an editor above. */
    bool showMidiLearnMenu();

    juce::SharedResourcePointer<LvCLAF_MidiLearnPopMenu> menuLook;
    juce::String paramID;

private:
    juce::Component& widget;

    JUCE_DECLARE_NON_COPYABLE (LvMidiLearnTarget)
};
