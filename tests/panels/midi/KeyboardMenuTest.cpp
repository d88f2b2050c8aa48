/*
 * Opens note menus inside the editor by a return key press and looks up the resulting call-out box
 * among the editor's children, then the pop-up among the box's children. The tests follow one
 * pop-up from opening to closing: its size and colours, the time during which further presses are
 * ignored, the area the box points at, and what remains when menu or editor goes first. Key
 * presses and button clicks travel by messages, so results are read after a drain or by polling.
 * The editor's popup keeper counts the open boxes and closes them.
 */
#include "panels/midi/KeyboardMenuFixture.h"

#include "panels/grid/TrkSettingPanel.h"

namespace
{
/** The call-out boxes on the editor, newest last. */
std::vector<juce::CallOutBox*> callOutBoxes (juce::Component& editor)
{
    std::vector<juce::CallOutBox*> boxes;

    for (auto* child : editor.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            boxes.push_back (box);

    return boxes;
}

// Searches direct children only and gives null when none has the wanted type, so a caller has to
// test the result before using it.
template <class PopupType>
PopupType* popupIn (juce::CallOutBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* popup = dynamic_cast<PopupType*> (child))
            return popup;

    return nullptr;
}

/** Opens the menu as a click or the return key does. */
void pressOpen (juce::ComboBox& menu)
{
    menu.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // The tests look for the box as soon as this returns, so whatever the key press posted has to
    // run first.
    MessagePump::drain();
}
}

using KeyboardMenuTest = KeyboardMenuFixture;

TEST_F (KeyboardMenuTest, OpensItsPopupInACallOutBoxSizedFromTheEditor)
{
    LVQSX2_REQUIRE_DISPLAY();

    for (const auto scale : { 1, 2 })
    {
        // At scale 2 the width is 453, not twice 226. The pop-up's size is therefore worked out
        // anew from the editor's size, and a fraction is lost at the end; doubling the rounded 226
        // would give 452.
        editor->setSize (1260 * scale, 785 * scale);
        // Index 0 is "-", so index 61 is note 60, which is key 0 (C) in octave 5.
        auto& menu = chordMenu (61);
        menu.trackIndex = 4;
        menu.setKeyColour (juce::Colour (0xffa1d8e6));

        pressOpen (menu);
        const auto boxes = callOutBoxes (*editor);
        ASSERT_EQ (boxes.size(), 1u) << scale;
        auto& box = *boxes.front();
        auto* popup = popupIn<KeyboardMenu_PopupWndw> (box);
        ASSERT_NE (popup, nullptr) << scale;

        EXPECT_EQ (popup->getWidth(), scale == 1 ? 226 : 453);
        EXPECT_EQ (popup->getHeight(), scale == 1 ? 157 : 314);
        EXPECT_EQ (popup->getOpeningIndex(), 61);
        EXPECT_EQ (popup->getKeyPanel().getTrackIndex(), 4);
        EXPECT_EQ (popup->getKeyPanel().getKey (0).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffa1d8e6));
        EXPECT_EQ (popup->getOctaveStepper().getOctaveButton (0).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffa1d8e6));
        EXPECT_EQ (box.findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff121212));
        EXPECT_EQ (box.findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff6b9099));
        EXPECT_TRUE (box.isAlwaysOnTop());

        // The popup writes straight into the menu.
        popup->getKeyPanel().getKey (2).triggerClick();
        // Key 2 in the opening octave gives 5 * 12 + 2 + 1 = 63. triggerClick only posts the
        // click, hence the polling.
        EXPECT_TRUE (MessagePump::until ([&] { return menu.getSelectedItemIndex() == 63; }));

        // The next round expects exactly one box on the editor, so this one has to be gone before
        // it starts.
        editor->getPopupKeeper().closeAll();
    }
}

TEST_F (KeyboardMenuTest, ClicksWithinASecondOfOpeningOpenNothing)
{
    LVQSX2_REQUIRE_DISPLAY();

    auto& menu = outputNoteMenu (64);
    auto& keeper = editor->getPopupKeeper();

    pressOpen (menu);
    ASSERT_EQ (keeper.getNumOpen(), 1);
    EXPECT_TRUE (menu.isPopupActive());
    EXPECT_TRUE (menu.isTimerRunning());
    ASSERT_EQ (callOutBoxes (*editor).size(), 1u);
    EXPECT_NE (popupIn<KeyboardMenu_PopupWndw2> (*callOutBoxes (*editor).front()), nullptr);

    // The second press comes while the menu still counts as active, so the number of open boxes
    // stays at one.
    pressOpen (menu);
    EXPECT_EQ (keeper.getNumOpen(), 1);

    // Even with the call-out box closed.
    keeper.closeAll();
    pressOpen (menu);
    EXPECT_EQ (keeper.getNumOpen(), 0);

    // Being active ends with the timer and not with the box, so the test waits for the menu
    // itself. After that the same press opens a box again.
    ASSERT_TRUE (MessagePump::until ([&] { return ! menu.isPopupActive(); }));
    EXPECT_FALSE (menu.isTimerRunning());
    pressOpen (menu);
    EXPECT_EQ (keeper.getNumOpen(), 1);
    keeper.closeAll();
}

// The menu is never given a parent, so there is no editor to put a box on. If the timer started
// all the same, the menu would count as active although nothing had opened.
TEST_F (KeyboardMenuTest, ABoxWithoutAnEditorOpensNothingAndStartsNoTimer)
{
    KeyboardMenu menu;
    ChordNoteItems::fill (menu);

    menu.showPopup();
    EXPECT_FALSE (menu.isTimerRunning());
    EXPECT_FALSE (menu.isPopupActive());
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 0);
}

TEST_F (KeyboardMenuTest, InsideATrackSettingPanelTheBoxPointsAtAStripTwelveTimesAsWide)
{
    // Declared before the menus placed in it, so they are destroyed first and leave the panel
    // while it still exists.
    TrkSettingPanel panel;
    inEditor (panel, { 100, 200, 400, 40 });
    KeyboardMenu2 inPanel;
    panel.addAndMakeVisible (inPanel);
    inPanel.setBounds (10, 5, 30, 20);

    auto& elsewhere = outputNoteMenu (0);
    elsewhere.setBounds (10, 5, 30, 20);

    const auto scale = editor->getScaleFactor();
    const auto target = inPanel.getCallOutTarget (*editor);
    // The plain area of the menu in editor coordinates is the reference: position and height have
    // to match it, and only the width grows. At a scale of 1, a width of 30 becomes 360.
    const auto own = editor->getLocalArea (&inPanel, inPanel.getLocalBounds());
    EXPECT_EQ (target.getPosition(), own.getPosition());
    EXPECT_EQ (target.getHeight(), own.getHeight());
    EXPECT_EQ (target.getWidth(), own.getWidth() * 12);
    // Converting to editor coordinates gives whole pixels, so the scaled width may be off by up to
    // one.
    EXPECT_NEAR (own.getWidth(), 30 * scale, 1.0f);

    // The same class with the same bounds, but not inside a track setting panel, keeps its own
    // width. The widening thus depends on the parent and not on the menu alone.
    EXPECT_EQ (elsewhere.getCallOutTarget (*editor), editor->getLocalArea (&elsewhere, elsewhere.getLocalBounds()));

    KeyboardMenu chord;
    panel.addAndMakeVisible (chord);
    chord.setBounds (10, 5, 30, 20);
    EXPECT_EQ (chord.getCallOutTarget (*editor).getWidth(), own.getWidth()) << "only the output-note menu widens";
}

TEST_F (KeyboardMenuTest, AnOpenPopupOutlivesItsMenuSafely)
{
    LVQSX2_REQUIRE_DISPLAY();

    auto& menu = chordMenu (61);
    pressOpen (menu);
    ASSERT_EQ (callOutBoxes (*editor).size(), 1u);
    // Closing the editor deletes the pop-up, and a plain pointer could not show that. The safe
    // pointer turns null at that moment.
    juce::Component::SafePointer<KeyboardMenu_PopupWndw> popup (popupIn<KeyboardMenu_PopupWndw> (*callOutBoxes (*editor).front()));
    ASSERT_NE (popup, nullptr);

    // The array owns its menus, so this deletes the menu while the pop-up stays open. The two
    // clicks below then find no owner to write to.
    chordMenus.removeObject (&menu);
    popup->getKeyPanel().getKey (5).triggerClick();
    popup->getRowButton (KeyboardMenuPopupBase::clearButton).triggerClick();
    MessagePump::drain();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getOwner(), nullptr);

    // Closing the editor takes the pop-up along.
    closeEditor();
    EXPECT_EQ (popup, nullptr);
}

TEST_F (KeyboardMenuTest, CloseDismissesTheCallOutBox)
{
    LVQSX2_REQUIRE_DISPLAY();

    auto& menu = chordMenu (0);
    pressOpen (menu);
    ASSERT_EQ (callOutBoxes (*editor).size(), 1u);
    auto* popup = popupIn<KeyboardMenu_PopupWndw> (*callOutBoxes (*editor).front());
    ASSERT_NE (popup, nullptr);

    popup->getCloseButton().triggerClick();
    // Both the click and the closing of the box run through the message loop, so the count is
    // polled.
    EXPECT_TRUE (MessagePump::until ([&] { return editor->getPopupKeeper().getNumOpen() == 0; }));
    EXPECT_EQ (menu.getSelectedItemIndex(), 0) << "closing writes nothing";
}
