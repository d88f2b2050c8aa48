/*
 * Left presses go to the ordinary text button, while a right press opens a Cut/Copy/Paste menu and
 * leaves the toggle state alone. The menu answers later through a callback, which looks up the
 * enclosing pitch multi-slider at that moment and passes it this button's step and the chosen
 * item. Without an enclosing editor no menu opens and no choice is delivered.
 */
#include "panels/euclid/StepChordButtons.h"

#include "editor/LvEditorServices.h"
#include "editor/LvMenuScale.h"
#include "editor/LvPopupKeeper.h"
#include "panels/euclid/PitchMslider.h"

StepButtonBase::StepButtonBase()
{
    setToggleState (false, juce::dontSendNotification);
}

void StepButtonBase::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
    {
        juce::TextButton::mouseDown (e);
        return;
    }

    if (findParentComponentOfClass<LvEditorServices>() != nullptr)
        showStepMenu();

    setState (buttonNormal);
}

void StepButtonBase::mouseUp (const juce::MouseEvent& e)
{
    // The right button only opened the menu: no toggle on its release.
    if (e.mods.isRightButtonDown())
    {
        // The event still names the button being released, so a right release is caught here and
        // the base class never sees it as a click.
        setState (buttonNormal);
        return;
    }

    juce::TextButton::mouseUp (e);
}

std::function<void (int)> StepButtonBase::makeMenuCallback()
{
    return [safe = juce::Component::SafePointer<StepButtonBase> (this)] (int result)
    {
        // A menu dismissed without a choice gives 0, which the range test drops along with a
        // button that has been deleted.
        if (safe == nullptr || result < cutItem || result > pasteItem)
            return;

        if (safe->findParentComponentOfClass<LvEditorServices>() == nullptr)
            return;

        if (auto* owner = safe->findParentComponentOfClass<PitchMslider>())
            owner->handleStepMenuResult (safe->stepIndex, result);
    };
}

void StepButtonBase::showStepMenu()
{
    auto* editor = findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
        return;

    juce::PopupMenu menu;
    menu.addItem (cutItem, "Cut");
    menu.addItem (copyItem, "Copy");
    menu.addItem (pasteItem, "Paste");

    const auto width = LvMenuScale::editorWidthIn (editor->getEditorComponent(), *this);
    // The sizes follow the editor's width and truncate: a width of 1010 gives a minimum menu width
    // of 75 and items 26 high.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withMinimumWidth ((int) (0.075 * width))
                             .withStandardItemHeight ((int) (0.026 * width));

    LvPopupKeeper::showMenuAsync (*this, menu, options, makeMenuCallback());
}
