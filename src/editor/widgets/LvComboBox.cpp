/*
 * Opens a combo box's item menu asynchronously at the mouse and hands the choice back to the box.
 * Each opening ticks the box's own menu in place, copies it, gives the copy the box's look and
 * passes it to LvPopupKeeper. The result returns through a static function that copes with a box
 * deleted meanwhile. Both ways out that leave the box alive call hidePopup, since the framework
 * opens no second popup until then.
 */
#include "editor/widgets/LvComboBox.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "editor/widgets/LvMidiLearnTarget.h"

namespace
{
    int countTopLevelItems (const juce::PopupMenu& menu)
    {
        auto count = 0;

        // Without recursion, so a submenu counts as one item whatever it holds.
        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
            if (! it.getItem().isSeparator)
                ++count;

        return count;
    }
}

LvComboBox::LvComboBox (const juce::String& tooltip)
    : juce::ComboBox (juce::String())
{
    if (tooltip.isNotEmpty())
        setTooltip (tooltip);   // the framework passes it on to the label
}

LvComboBox::~LvComboBox() = default;

juce::PopupMenu LvComboBox::preparePopupMenu()
{
    auto& items = *getRootMenu();

    if (countTopLevelItems (items) == 0)
    {
        items.addItem (1, "----", false, false);
    }
    else
    {
        const auto selectedId = getSelectedId();

        for (juce::PopupMenu::MenuItemIterator it (items, true); it.next();)
        {
            auto& item = it.getItem();

            // Separators and plain submenu headers have id 0, and so does an empty selection:
            // without this test they would be ticked whenever nothing is selected.
            if (item.itemID != 0)
                item.isTicked = (item.itemID == selectedId);
        }
    }

    return items;
}

int LvComboBox::getMinimumPopupColumns() const
{
    const auto count = countTopLevelItems (*getRootMenu());
    return count < 9 ? 1 : (count < 17 ? 2 : 4);
}

juce::PopupMenu::Options LvComboBox::createPopupOptions (const juce::Component& editor)
{
    const auto width = LvMidiLearnTarget::getEditorWidthForMenu (editor, *this);
    const auto mouse = juce::Desktop::getMousePosition();

    // Setting the target component also sets the screen area to its bounds, so the mouse point
    // must come after it. The floors hold on small editors: a width of 300 gives 16 and 6, raised
    // to 20 and 12.
    return juce::PopupMenu::Options()
        .withTargetComponent (this)
        .withTargetScreenArea (juce::Rectangle<int> (mouse, mouse))
        .withItemThatMustBeVisible (getSelectedId())
        .withMinimumWidth (juce::jmax (20, (int) (width * 0.055f)))
        .withMaximumNumColumns (16)
        .withMinimumNumColumns (getMinimumPopupColumns())
        .withStandardItemHeight (juce::jmax (12, (int) (width * 0.023f)));
}

void LvComboBox::showPopup()
{
    auto menu = preparePopupMenu();
    auto* editor = findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
    {
        // Nothing opens; the box must not stay in its popup state.
        hidePopup();
        return;
    }

    menu.setLookAndFeel (&getLookAndFeel());
    LvPopupKeeper::showMenuAsync (*this, menu, createPopupOptions (editor->getEditorComponent()),
                                  [box = juce::Component::SafePointer<LvComboBox> (this)] (int result)
                                  {
                                      popupFinished (result, box.getComponent());
                                  });
}

void LvComboBox::popupFinished (int result, LvComboBox* box)
{
    if (box == nullptr)
        return;

    box->hidePopup();

    if (result != 0)
        box->setSelectedId (result, juce::sendNotificationAsync);
}
