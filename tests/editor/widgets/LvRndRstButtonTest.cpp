/*
 * Checks two buttons whose clicks carry more than a plain click. One passes its press and its
 * menu's extra item on to the parent component as command messages, which arrive only when the
 * message loop runs; the other tells its click callback which mouse button was used.
 */
#include "editor/widgets/LvRndRstButton.h"
#include "editor/widgets/RndButton.h"
#include "editor/widgets/WidgetFixture.h"

using LvRndRstButtonTest = WidgetFixture;

namespace
{
/** A parent panel that notes the commands its children post. */
struct CommandLog : public juce::Component
{
    // JUCE calls this from the message loop after a command was posted, so the list stays empty
    // until messages are pumped.
    void handleCommandMessage (int commandId) override   { commands.push_back (commandId); }
    std::vector<int> commands;
};
}

TEST_F (LvRndRstButtonTest, ALeftPressAsksTheParentToRandomise)
{
    CommandLog parent;
    LvRndRstButton button;
    parent.addAndMakeVisible (button);
    button.setBounds (0, 0, 20, 20);
    auto clicks = 0;
    button.onClick = [&clicks] { ++clicks; };

    button.mouseDown (leftMouse (button));
    button.mouseDrag (leftMouse (button));
    button.mouseUp (leftMouse (button));

    ASSERT_TRUE (MessagePump::until ([&] { return ! parent.commands.empty(); }));
    // Draining after the first command gives a second one time to arrive; the comparison then
    // proves that press, drag and release post just one.
    MessagePump::drain();
    EXPECT_EQ (parent.commands, std::vector<int> { LvRndRstButton::randomiseCommand });
    EXPECT_EQ (clicks, 0) << "the button itself is not clicked";
    EXPECT_FALSE (button.getToggleState());
}

TEST_F (LvRndRstButtonTest, InitializeAsksTheParentToInitialise)
{
    CommandLog parent;
    LvRndRstButton button;
    parent.addAndMakeVisible (button);

    button.handleMidiLearnMenuResult (LvRndRstButton::initialiseItem);

    ASSERT_TRUE (MessagePump::until ([&] { return ! parent.commands.empty(); }));
    EXPECT_EQ (parent.commands, std::vector<int> { LvRndRstButton::initialiseCommand });

    // Without a parent there is no one to ask.
    LvRndRstButton orphan;
    // These calls have no result to check; they must simply return when there is no parent.
    orphan.handleMidiLearnMenuResult (LvRndRstButton::initialiseItem);
    orphan.mouseDown (leftMouse (orphan));
}

TEST_F (LvRndRstButtonTest, RndButtonTellsWhichMouseButtonClicked)
{
    RndButton button;
    button.setBounds (0, 0, 20, 20);
    std::vector<bool> seen;
    // The mouse button is read inside the callback, so it must be recorded before the click is
    // sent.
    button.onClick = [&] { seen.push_back (button.wasRightClicked()); };

    // The right click comes first, so a flag left over from it would spoil the left click.
    for (const auto mods : { juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::leftButtonModifier })
    {
        // The press is made to land on the button, as a real click does.
        button.setState (juce::Button::buttonDown);
        // juce::Button declares its mouse handlers protected; they are reachable through the
        // Component base.
        static_cast<juce::Component&> (button).mouseUp (mouseEvent (button, mods));
    }

    EXPECT_EQ (seen, (std::vector<bool> { true, false }));
}
