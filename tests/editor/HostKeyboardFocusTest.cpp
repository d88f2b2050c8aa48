/*
 * Sends real mouse and key events through the editor window's peer and checks where the keyboard
 * focus ends up. Clicks on ordinary controls must leave it outside the editor, both at once and
 * after any popup they opened has closed. A value box is the exception: it takes the focus for
 * typing and gives it up when it closes. The last test makes sure that Tab still works when no
 * component holds the focus.
 */
#include "panels/grid/GridFixture.h"

#include "editor/LvMidiLearnWndw3.h"
#include "editor/widgets/FxKnob.h"
#include "lookandfeel/HeadlessDisplay.h"
#include "panels/grid/LvQSX2_GridMode_Upper_StepSliderPanel.h"
#include "panels/grid/Mslider.h"
#include "support/PeerMouse.h"

#include <functional>

// The host's shortcuts (space, Ctrl+S) reach it only while no component of
// the editor holds the keyboard focus. Clicks on controls used to leave it
// with a button of the editor.

namespace
{
/** The first showing component of the type below root that accepts, or nullptr. */
template <class ComponentType>
ComponentType* firstShowing (juce::Component& root, const std::function<bool (ComponentType&)>& accepts)
{
    // Searches depth first and tests a child before its own children; root itself is not tested. A
    // child that is not showing is skipped with everything inside it, since nothing in it can be
    // showing either.
    for (auto* child : root.getChildren())
    {
        if (! child->isShowing())
            continue;

        if (auto* c = dynamic_cast<ComponentType*> (child); c != nullptr && accepts (*c))
            return c;

        if (auto* found = firstShowing<ComponentType> (*child, accepts))
            return found;
    }

    return nullptr;
}
} // namespace

class HostKeyboardFocus : public GridFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it provides the editor that the mouse is built on. When the
        // skip below is taken, TearDown still runs with a null mouse, which reset accepts.
        GridFixture::SetUp();

        if (! ensureWindowManagerAtoms())
            GTEST_SKIP() << "needs a display: run under xvfb-run";

        mouse = std::make_unique<PeerMouse> (*editor);
        ASSERT_NE (mouse->getPeer(), nullptr);
    }

    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        // The mouse was built on the editor, so it goes before the base class cleans up.
        mouse.reset();
        GridFixture::TearDown();
    }

    /** A left click at the control's centre, through the window's peer. */
    void click (juce::Component& control)
    {
        // Worked out once, so that the release lands where the press did even if the press moves
        // or hides the control.
        const auto at = mouse->centreOf (control);
        mouse->send (at, juce::ModifierKeys::leftButtonModifier);
        mouse->send (at, {});
    }

    /** The component of the editor that holds the keyboard focus, or nullptr. */
    juce::Component* focusInEditor() const
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        // Focus held outside the editor, such as by a menu in a window of its own, counts as none
        // here.
        return focused != nullptr && (focused == editor.get() || editor->isParentOf (focused)) ? focused : nullptr;
    }

    static juce::String describe (const juce::Component* c)
    {
        return c == nullptr ? juce::String ("nothing") : juce::String (typeid (*c).name()) + " '" + c->getName() + "'";
    }

    std::unique_ptr<PeerMouse> mouse;
};

TEST_F (HostKeyboardFocus, ClicksOnControlsLeaveNoComponentWithTheFocus)
{
    struct Case
    {
        const char* what;
        std::function<juce::Component*()> control;
    };

    // Found at each click: a click can change which panels show.
    const Case cases[] {
        { "button", [&] { return &mainPanel().getMuteButton(); } },
        { "combo box", [&] { return &mainPanel().getPortMenu(); } },
        { "knob", [&] { return firstShowing<juce::Slider> (grid(), [] (juce::Slider& s) { return s.isRotary(); }); } },
        { "step slider", [&] { return firstShowing<Mslider> (grid().getUpperPanel(), [] (Mslider&) { return true; }); } },
        { "grid cell", [&] { return &steps (0, 0).getCell (0); } },
        { "page button", [&] { return &section (0).getBlockPageButton(); } },
        { "editor background", [&] { return &mainPanel().getStatusBar(); } },
    };

    for (const auto& c : cases)
    {
        auto* control = c.control();
        ASSERT_NE (control, nullptr) << c.what;
        // The click goes to a position, not to the component, so on a hidden control it would hit
        // whatever lies there instead.
        ASSERT_TRUE (control->isShowing()) << c.what;

        click (*control);
        EXPECT_EQ (focusInEditor(), nullptr) << c.what << " left " << describe (focusInEditor()) << " with the focus";

        // Closing a popup can hand the focus back to the control that opened it, and that may take
        // a message to happen. Hence the popups are closed and the queue drained before the second
        // check.
        juce::PopupMenu::dismissAllActiveMenus();
        editor->getPopupKeeper().closeAll();
        MessagePump::drain();
        EXPECT_EQ (focusInEditor(), nullptr) << c.what << ", after the message loop";
    }
}

TEST_F (HostKeyboardFocus, AValueBoxHoldsTheFocusWhileOpenAndGivesItBackWhenDone)
{
    FxKnob knob;
    // The knob is a local, so it is destroyed and leaves the panel before TearDown runs.
    mainPanel().addAndMakeVisible (knob);
    knob.setBounds (100, 200, 40, 40);
    knob.setRange (0.0, 1.0);
    auto& keeper = editor->getPopupKeeper();

    const std::pair<const char*, std::function<void()>> endings[] {
        { "Return", [&] { mouse->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey)); } },
        { "a click elsewhere", [&] { click (mainPanel().getStatusBar()); } },
    };

    for (const auto& [ending, end] : endings)
    {
        // A new window for each ending, as the one before has closed. The pointer must not be used
        // after end(), which may delete the window.
        auto* window = knob.showMidiLearnWindow();
        ASSERT_NE (window, nullptr);
        auto& valueEditor = window->getValueEditor();
        // With false, focus on a child of the value editor would not count.
        EXPECT_TRUE (valueEditor.hasKeyboardFocus (false)) << "typing needs the keys";
        valueEditor.setText ("0.5");

        end();
        ASSERT_TRUE (MessagePump::until ([&] { return keeper.getNumOpen() == 0; })) << ending;
        EXPECT_EQ (focusInEditor(), nullptr) << ending << " left " << describe (focusInEditor()) << " with the focus";
    }
}

TEST_F (HostKeyboardFocus, TabStillFlipsTheBlockPagesAfterAClick)
{
    auto& pageButton = section (0).getBlockPageButton();
    // Puts the focus in the state a user's click leaves behind, so that Tab has to find its way
    // without a focused control.
    click (mainPanel().getMuteButton());
    const auto before = pageButton.getToggleState();

    mouse->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    // A key handled twice would flip the page and flip it back, and fail here.
    EXPECT_NE (pageButton.getToggleState(), before);

    mouse->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_EQ (pageButton.getToggleState(), before) << "handled once per key";
}
