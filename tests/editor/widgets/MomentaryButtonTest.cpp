/*
 * Exercises a button that either toggles or is on only while held, by handing it mouse events
 * directly and counting its onClick calls. The tests of the mode menu pass result ids straight to
 * the handler, or compare a text description of the menu, so they need no popup on screen.
 */
#include "editor/widgets/MomentaryButton.h"
#include "editor/widgets/WidgetFixture.h"

using MomentaryButtonTest = WidgetFixture;

namespace
{
/** A button with its notified changes counted. */
struct CountedButton
{
    // The callback captures this, so a CountedButton has to stay where it was built; each test
    // keeps it as a local.
    CountedButton()
    {
        button.onClick = [this] { ++notified; };
    }

    void press()   { button.mouseDown (WidgetFixture::mouseEvent (button, juce::ModifierKeys::leftButtonModifier)); }
    void release() { button.mouseUp (WidgetFixture::mouseEvent (button, juce::ModifierKeys::leftButtonModifier)); }

    MomentaryButton button;
    int notified = 0;
};
}

TEST_F (MomentaryButtonTest, AMomentaryButtonIsOnWhileHeld)
{
    CountedButton b;
    b.button.setMomentary (true);

    b.press();
    EXPECT_TRUE (b.button.getToggleState());
    // A momentary button notifies on both edges: the count is 1 after the press and 2 after the
    // release.
    EXPECT_EQ (b.notified, 1);

    b.release();
    EXPECT_FALSE (b.button.getToggleState());
    EXPECT_EQ (b.notified, 2);
    EXPECT_EQ (b.button.getState(), juce::Button::buttonNormal);
}

TEST_F (MomentaryButtonTest, AToggleButtonFlipsOnEachPress)
{
    CountedButton b;
    EXPECT_FALSE (b.button.isMomentary()) << "a new button toggles";

    b.press();
    b.release();
    EXPECT_TRUE (b.button.getToggleState());

    b.press();
    EXPECT_FALSE (b.button.getToggleState());
    b.release();
    EXPECT_FALSE (b.button.getToggleState());
    EXPECT_EQ (b.notified, 2);
}

TEST_F (MomentaryButtonTest, PickingAModeSetsItAndTellsTheOwner)
{
    struct Case
    {
        int result;
        bool momentary;
        bool stillOn;
        int notifications;
    };

    const Case cases[] {
        { MomentaryButton::momentaryItem, true, false, 1 },
        { MomentaryButton::toggleItem, false, true, 0 },
    };

    for (const auto& c : cases)
    {
        CountedButton b;
        b.button.setToggleState (true, juce::dontSendNotification);
        // Each case starts in the opposite mode, so the expected mode can only come from the menu
        // result.
        b.button.setMomentary (c.result == MomentaryButton::toggleItem);

        // The owner's value goes from 0 to 1 whichever mode is picked, so it reports that a choice
        // was made and not which one.
        juce::Value ownersValue { juce::var (0) };
        b.button.getModeValue().referTo (ownersValue);

        b.button.handleMidiLearnMenuResult (c.result);

        EXPECT_EQ (b.button.isMomentary(), c.momentary) << c.result;
        EXPECT_EQ (b.button.getToggleState(), c.stillOn) << c.result;
        EXPECT_EQ (b.notified, c.notifications) << c.result;
        EXPECT_EQ ((int) ownersValue.getValue(), 1) << c.result;
    }
}

TEST_F (MomentaryButtonTest, ModeItemsShowTheCurrentMode)
{
    MomentaryButton button;
    inEditor (button);
    button.setMomentary (true);
    // This entry puts the parameter on CC 5, which is where the menu's "Assigned CC:  5" line
    // comes from.
    processor->gridCcMap[5] = "mcrb_1";
    button.setParamID ("mcrb_1");

    const auto menu = button.createMidiLearnMenu();
    ASSERT_TRUE (menu.has_value());
    const std::vector<std::string> expected { "1 Midi Learn", "2 Midi UnLearn", "-", "[5 Assigned CC:  5]", "-",
                                              "3 Momentary *", "4 Toggle" };
    EXPECT_EQ (describe (*menu), expected);
}
