/*
 * Keeps a combo box and a parameter in step by position: the selected index divided by the last
 * index is the normalised value, in both directions. Parameter changes arrive in setValue, the
 * box's own changes in comboBoxChanged, and ignoreCallbacks stops the first from echoing into the
 * second. The box must hold its items before it is attached, because the item count scales the
 * index. The second class opens its menu through LvPopupKeeper and frees the box for the next
 * opening when the menu ends.
 */
#include "editor/widgets/LvComboBoxAttachment.h"

#include "editor/LvPopupKeeper.h"

LvComboBoxAttachment::LvComboBoxAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                            juce::ComboBox& box)
    : LvComboBoxAttachment (*state.getParameter (parameterID), box, state.undoManager)
{
}

LvComboBoxAttachment::LvComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& box,
                                            juce::UndoManager* undoManager)
    : comboBox (box),
      storedParameter (parameter),
      attachment (parameter, [this] (float f) { setValue (f); }, undoManager)
{
    // Sent before the listener is added, so taking over the parameter's value cannot write back to
    // it.
    attachment.sendInitialUpdate();
    comboBox.addListener (this);
}

LvComboBoxAttachment::~LvComboBoxAttachment()
{
    comboBox.removeListener (this);
}

void LvComboBoxAttachment::setValue (float newValue)
{
    const auto normalised = storedParameter.convertTo0to1 (newValue);
    // With 5 items, 0.5 times 4 selects index 2; rounding absorbs float error in the conversion.
    const auto index = juce::roundToInt (normalised * (float) (comboBox.getNumItems() - 1));

    if (index == comboBox.getSelectedItemIndex())
        return;

    const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);
    comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
}

void LvComboBoxAttachment::comboBoxChanged (juce::ComboBox*)
{
    const auto selected = comboBox.getSelectedItemIndex();

    if (ignoreCallbacks || selected < 0)
        return;

    const auto numItems = comboBox.getNumItems();
    // Index 3 of 5 items gives 0.75; a single item gives 0 instead of dividing by zero.
    const auto normalised = numItems > 1 ? (float) selected / (float) (numItems - 1) : 0.0f;
    attachment.setValueAsCompleteGesture (storedParameter.convertFrom0to1 (normalised));
}

//==============================================================================
void LvKeptComboBox::showPopup()
{
    // A copy: the ticks and the look set below leave the box's own menu as it was.
    auto menu = *getRootMenu();

    if (menu.getNumItems() == 0)
    {
        hidePopup();
        return;
    }

    const auto selectedId = getSelectedId();

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        auto& item = it.getItem();

        if (item.itemID != 0)
            item.isTicked = item.itemID == selectedId;
    }

    // The box's own text label, which the look sizes the items from.
    juce::Label* textLabel = nullptr;

    for (auto* child : getChildren())
        if ((textLabel = dynamic_cast<juce::Label*> (child)) != nullptr)
            break;

    // The look takes the label by reference, so without one there are no options to open with.
    if (textLabel == nullptr)
    {
        hidePopup();
        return;
    }

    auto& look = getLookAndFeel();
    menu.setLookAndFeel (&look);

    LvPopupKeeper::showMenuAsync (*this, menu, look.getOptionsForComboBoxPopupMenu (*this, *textLabel),
                                  [box = juce::Component::SafePointer<LvKeptComboBox> (this)] (int result)
                                  {
                                      if (box == nullptr)
                                          return;

                                      // The box opens no new pop-up until it hears this one ended.
                                      box->hidePopup();

                                      if (result != 0)
                                          box->setSelectedId (result);
                                  });
}
