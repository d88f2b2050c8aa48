/*
 * Puts together the right-click MIDI learn menu of a widget and carries the choice out on the
 * editor. The editor is never stored: each step finds it again by walking up from the widget, so a
 * widget outside an editor simply gets no menu. Showing the menu returns at once. The chosen id
 * comes back later through a callback, which ends in handleMidiLearnMenuResult and there uses the
 * paramID held at that moment.
 */
#include "editor/widgets/LvMidiLearnTarget.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "plugin/PluginProcessor.h"

LvMidiLearnTarget::LvMidiLearnTarget (juce::Component& w)
    : widget (w)
{
}

LvMidiLearnTarget::~LvMidiLearnTarget() = default;

LvEditorServices* LvMidiLearnTarget::findEditor() const
{
    return widget.findParentComponentOfClass<LvEditorServices>();
}

float LvMidiLearnTarget::getEditorWidthForMenu (const juce::Component& editor, const juce::Component& target)
{
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&target);
    const auto editorScale = juce::Component::getApproximateScaleFactorForComponent (&editor);
    // Example: an editor 1000 wide at scale 1 with a target at scale 1.25 gives 800, hence a menu
    // at least 60 wide with items 20 high. A scale of 0 or less counts as 1, which avoids dividing
    // by zero.
    return (float) editor.getWidth() * editorScale / (scale > 0.0f ? scale : 1.0f);
}

juce::String LvMidiLearnTarget::getAssignedCcDigits (const Lvqsx2AudioProcessor& processor, const juce::String& id)
{
    const auto controller = processor.getAssignedController (id);
    // Controller 0 is a valid assignment, so just negative numbers read as none.
    return controller >= 0 ? juce::String (controller) : juce::String ("--");
}

void LvMidiLearnTarget::addLearnItems (juce::PopupMenu& menu)
{
    menu.addItem (learnItem, "Midi Learn", true, false);
    menu.addItem (unlearnItem, "Midi UnLearn", true, false);
    menu.addSeparator();
}

juce::PopupMenu LvMidiLearnTarget::buildMidiLearnMenu (const Lvqsx2AudioProcessor& processor) const
{
    juce::PopupMenu menu;
    addLearnItems (menu);
    menu.addItem (assignedItem, processor.getAssignedControllerText (paramID), false, false);
    return menu;
}

std::optional<juce::PopupMenu> LvMidiLearnTarget::createMidiLearnMenu() const
{
    auto* editor = findEditor();

    if (editor == nullptr)
        return std::nullopt;

    auto menu = buildMidiLearnMenu (editor->getProcessor());
    menu.setLookAndFeel (&menuLook.getObject());
    return menu;
}

juce::PopupMenu::Options LvMidiLearnTarget::createMidiLearnMenuOptions (const juce::Component& editor) const
{
    const auto width = getEditorWidthForMenu (editor, widget);

    // The target component sets the target area too: the mouse position comes after it.
    return juce::PopupMenu::Options()
        .withMinimumWidth ((int) (width * 0.075f))
        .withStandardItemHeight ((int) (width * 0.026f))
        .withTargetComponent (&widget)
        .withTargetScreenArea (juce::Rectangle<int> (juce::Desktop::getMousePosition(), juce::Desktop::getMousePosition()));
}

bool LvMidiLearnTarget::showMidiLearnMenu()
{
    auto* editor = findEditor();
    auto menu = createMidiLearnMenu();

    if (editor == nullptr || ! menu.has_value())
        return false;

    // The callback keeps the look alive for as long as the menu can draw with it.
    LvPopupKeeper::showMenuAsync (widget, *menu, createMidiLearnMenuOptions (editor->getEditorComponent()),
                                  [self = juce::Component::SafePointer<juce::Component> (&widget), target = this,
                                   look = menuLook] (int result)
                                  {
                                      // target is a plain pointer into the same object as the
                                      // widget, so the widget's safe pointer has to be tested
                                      // before it is used.
                                      if (self != nullptr)
                                          target->handleMidiLearnMenuResult (result);
                                  });
    return true;
}

void LvMidiLearnTarget::handleMidiLearnMenuResult (int result)
{
    // A dismissed menu reports 0 and stops here too.
    if (result != learnItem && result != unlearnItem)
        return;

    // The menu was asynchronous, so the widget may have left its editor since it opened.
    auto* editor = findEditor();

    if (editor == nullptr)
        return;

    if (result == learnItem)
        editor->startMidiLearn (paramID);
    else
        editor->removeMidiAssignment (paramID);
}
