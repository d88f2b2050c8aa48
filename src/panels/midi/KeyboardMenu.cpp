/*
 * Opens a keyboard pop-up in a call-out box where a combo box would show its list. showPopup finds
 * the editor, has the subclass create the pop-up for the selected index, sizes and launches it,
 * colours the call-out box and starts a timer that later ends the combo box's pop-up state. The
 * subclasses choose the pop-up, and one of them can also widen the area the call-out box points
 * at.
 */
#include "panels/midi/KeyboardMenu.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "panels/grid/TrkSettingPanel.h"
#include "panels/midi/KeyboardMenu_PopupWndw.h"

KeyboardMenuBase::KeyboardMenuBase()
    : juce::ComboBox (juce::String())
{
}

KeyboardMenuBase::~KeyboardMenuBase()
{
    // A late callback would call hidePopup on a box that is being destroyed.
    stopTimer();
}

juce::Rectangle<int> KeyboardMenuBase::getCallOutTarget (const juce::Component& editor) const
{
    return editor.getLocalArea (this, getLocalBounds());
}

void KeyboardMenuBase::styleCallOutBox (juce::CallOutBox& box) const
{
    styleCallOutBox (box, keyColour);
}

void KeyboardMenuBase::styleCallOutBox (juce::CallOutBox& box, juce::Colour trackColour)
{
    // Takes two thirds of a channel, so 255 becomes 170; the alpha below is passed on unscaled.
    const auto darker = [] (juce::uint8 v) { return (juce::uint8) ((float) v * 0.6666667f); };
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> colours;

    box.setColour (juce::BubbleComponent::backgroundColourId, colours->getColour (LvQsx2_ColorPalette::panelBackground));
    box.setColour (juce::BubbleComponent::outlineColourId,
                   juce::Colour (darker (trackColour.getRed()), darker (trackColour.getGreen()), darker (trackColour.getBlue()),
                                 trackColour.getAlpha()));
}

void KeyboardMenuBase::showPopup()
{
    auto* editor = findParentComponentOfClass<LvEditorServices>();

    if (editor == nullptr)
    {
        // Nothing opens, so nothing may keep the box in its pop-up state.
        hidePopup();
        return;
    }

    auto popup = createPopup (getSelectedItemIndex());
    // An editor of 1000 by 600 gives a pop-up of 180 by 120. The size is set before the launch
    // because a call-out box places itself around its content's size.
    popup->setSize ((int) (0.18 * editor->getEditorComponent().getWidth()), (int) (0.2 * editor->getEditorComponent().getHeight()));

    auto& box = LvPopupKeeper::launchCallOutBox (*this, std::move (popup), getCallOutTarget (editor->getEditorComponent()), &editor->getEditorComponent());
    styleCallOutBox (box);
    box.setAlwaysOnTop (true);

    startTimer (popupActiveMs);
}

void KeyboardMenuBase::timerCallback()
{
    // JUCE timers repeat until stopped, so this makes it a single shot per opening.
    stopTimer();
    hidePopup();
}

//==============================================================================
KeyboardMenu::KeyboardMenu() = default;

std::unique_ptr<juce::Component> KeyboardMenu::createPopup (int openingIndex)
{
    return std::make_unique<KeyboardMenu_PopupWndw> (*this, openingIndex, trackIndex, keyColour);
}

//==============================================================================
KeyboardMenu2::KeyboardMenu2() = default;

std::unique_ptr<juce::Component> KeyboardMenu2::createPopup (int openingIndex)
{
    return std::make_unique<KeyboardMenu_PopupWndw2> (*this, openingIndex, trackIndex, keyColour);
}

juce::Rectangle<int> KeyboardMenu2::getCallOutTarget (const juce::Component& editor) const
{
    auto area = KeyboardMenuBase::getCallOutTarget (editor);

    // The area keeps its left edge and grows to the right: a box 20 pixels wide gives a target of
    // 240.
    if (findParentComponentOfClass<TrkSettingPanel>() != nullptr)
        area.setWidth (juce::jmax (0, area.getWidth() * 12));

    return area;
}
