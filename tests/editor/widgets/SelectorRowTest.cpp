/*
 * Exercises rows of radio buttons bound to a parameter, through the two widgets that wrap such a
 * row. Control runs both ways: a click sets the parameter, while a change from outside lights its
 * button only after a follow timer has run. The tests therefore pump messages until the row has
 * caught up, and wait for the follow to finish before they check that nothing further happened.
 * The remaining tests cover layout, button setup and the track colours.
 */
#include "editor/widgets/ClockTypeButton.h"
#include "editor/widgets/EuclidTrkDirButton.h"
#include "editor/widgets/MappableButton.h"
#include "editor/widgets/WidgetFixture.h"
#include "lookandfeel/LvCLAF_DirButton.h"
#include "support/Settled.h"

using SelectorRowTest = WidgetFixture;

namespace
{
void clickButton (juce::Button& button)
{
    // triggerClick only posts the click, so the queue is drained before returning and callers can
    // check the result at once.
    button.triggerClick();
    MessagePump::drain();
}
}

TEST_F (SelectorRowTest, AutomationLightsTheButtonWithoutSettingTheParameterAgain)
{
    EuclidTrkDirButton selector;
    inEditor (selector, { 10, 10, 30, 100 });
    selector.attachParameter (processor->valueTreeState, "euclid_trk1_dir");
    ASSERT_EQ (litButtons (selector.getRow()), std::vector<int> { 0 });

    // Created after the attachment, so the counter sees only what happens from here on.
    ChangeCounter counter (parameter ("euclid_trk1_dir"));
    automate ("euclid_trk1_dir", 3.0f);

    EXPECT_TRUE (selector.getRow().isFollowPending());
    EXPECT_EQ (litButtons (selector.getRow()), std::vector<int> { 0 }) << "the buttons follow after the timer";
    ASSERT_TRUE (MessagePump::until ([&] { return litButtons (selector.getRow()) == std::vector<int> { 3 }; }));
    EXPECT_EQ (selector.getSelectedIndex(), 3);

    // The count is read only once the follow is over. A row that wrote the value back while
    // lighting button 3 would do so during the follow, and an earlier check could miss it.
    ASSERT_TRUE (Settled::rowFollowed (selector.getRow()));
    EXPECT_EQ (counter.changes, 1) << "only the automation itself changed the parameter";
    EXPECT_EQ (plainValue ("euclid_trk1_dir"), 3.0f);
}

TEST_F (SelectorRowTest, AClickSetsTheParameterAndTheLitButtonSetsNothing)
{
    ClockTypeButton selector (false);
    inEditor (selector, { 10, 10, 100, 30 });
    selector.attachParameter (processor->valueTreeState, "euclid_clocktype");
    ChangeCounter counter (parameter ("euclid_clocktype"));

    clickButton (selector.getRow().getButton (2));
    EXPECT_EQ (plainValue ("euclid_clocktype"), 2.0f);
    EXPECT_EQ (litButtons (selector.getRow()), std::vector<int> { 2 });
    EXPECT_EQ (counter.changes, 1);

    // The second click hits the button that is already lit: it must neither go dark nor set the
    // parameter again, so the count stays at 1.
    clickButton (selector.getRow().getButton (2));
    EXPECT_EQ (litButtons (selector.getRow()), std::vector<int> { 2 }) << "a radio button stays on";
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (plainValue ("euclid_clocktype"), 2.0f);
}

TEST_F (SelectorRowTest, AValueOutsideTheButtonsLightsNothingAndIsClampedOnAttach)
{
    // Three clock-type buttons on a parameter that reaches 3.
    automate ("euclid_trk2_dir", 3.0f);
    ClockTypeButton selector (true);
    inEditor (selector, { 10, 10, 30, 90 });
    selector.attachParameter (processor->valueTreeState, "euclid_trk2_dir");
    // The last of three buttons has index 2, so the parameter's 3 is shown as 2 on attach.
    EXPECT_EQ (selector.getSelectedIndex(), 2);
    EXPECT_EQ (litButtons (selector.getRow()), std::vector<int> { 2 });

    // Moving to 1 first makes the next step telling: if a followed 3 were clamped as on attach,
    // the row would go to 2, whereas a row that ignores it stays at 1.
    automate ("euclid_trk2_dir", 1.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return selector.getSelectedIndex() == 1; }));

    automate ("euclid_trk2_dir", 3.0f);
    // The index is expected not to change, so there is nothing visible to wait for; the end of the
    // pending follow is the signal instead.
    ASSERT_TRUE (MessagePump::until ([&] { return ! selector.getRow().isFollowPending(); }));
    EXPECT_EQ (selector.getSelectedIndex(), 1);
    EXPECT_EQ (litButtons (selector.getRow()), std::vector<int> { 1 });
}

TEST_F (SelectorRowTest, EveryButtonLearnsTheAttachedParameter)
{
    EuclidTrkDirButton selector;
    selector.attachParameter (processor->valueTreeState, "euclid_trk1_dir");
    selector.attachParameter (processor->valueTreeState, "euclid_trk4_dir");

    // The cast is to a reference, so a button of another type throws and fails the test instead of
    // yielding a null pointer.
    for (int k = 0; k < EuclidTrkDirButton::numButtons; ++k)
        EXPECT_EQ (dynamic_cast<MappableButton&> (selector.getRow().getButton (k)).getParamID(),
                   juce::String ("euclid_trk4_dir"));

    // Only the newer binding follows the parameter: the older one would
    // have started the follow timer.
    automate ("euclid_trk1_dir", 2.0f);
    ASSERT_TRUE (Settled::rowFollowed (selector.getRow()));
    // Index 0 belongs to the newer parameter; had the row followed the older one, it would show 2.
    EXPECT_EQ (selector.getSelectedIndex(), 0);
}

TEST_F (SelectorRowTest, ButtonsAreLaidOutInEqualCells)
{
    struct Case
    {
        const char* what;
        // A factory for each case lets one table hold both widget types and gives each case a
        // fresh widget.
        std::function<std::unique_ptr<juce::Component>()> make;
        juce::Rectangle<int> area;
        std::vector<juce::Rectangle<int>> expected;
    };

    // The expected cells leave 2 pixels at each end along the row and 1 on each side across it. A
    // length of 100 leaves 96, so three buttons get 32 each, starting at 2, 34 and 66, and four
    // get 24 each. An area of 1 by 1 has nothing left after the margins, and the sizes stop at 0
    // instead of going negative.
    const Case cases[] {
        { "clock type in a row", [] { return std::make_unique<ClockTypeButton> (false); }, { 0, 0, 100, 30 },
          { { 2, 1, 32, 28 }, { 34, 1, 32, 28 }, { 66, 1, 32, 28 } } },
        { "clock type in a column", [] { return std::make_unique<ClockTypeButton> (true); }, { 0, 0, 30, 100 },
          { { 1, 2, 28, 32 }, { 1, 34, 28, 32 }, { 1, 66, 28, 32 } } },
        { "direction column", [] { return std::make_unique<EuclidTrkDirButton>(); }, { 0, 0, 30, 100 },
          { { 1, 2, 28, 24 }, { 1, 26, 28, 24 }, { 1, 50, 28, 24 }, { 1, 74, 28, 24 } } },
        { "too small to hold anything", [] { return std::make_unique<ClockTypeButton> (false); }, { 0, 0, 1, 1 },
          { { 1, 1, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 0, 0 } } },
    };

    for (const auto& c : cases)
    {
        auto widget = c.make();
        widget->setBounds (c.area);

        std::vector<juce::Rectangle<int>> bounds;

        // The comparison takes in every direct child in order, so an additional child component in
        // the widget would add a rectangle and fail the case.
        for (auto* child : widget->getChildren())
            bounds.push_back (child->getBounds());

        EXPECT_EQ (bounds, c.expected) << c.what;
    }
}

TEST_F (SelectorRowTest, ButtonsAreSetUpAsTheRowDescribes)
{
    EuclidTrkDirButton direction;
    ClockTypeButton clock (false);
    using Edge = juce::Button::ConnectedEdgeFlags;

    auto& first = direction.getRow().getButton (3);
    EXPECT_EQ (first.getButtonText(), juce::String ("??"));
    EXPECT_EQ (first.getTooltip(), juce::String ("Random direction without repetition of the same position"));
    EXPECT_EQ (first.getRadioGroupId(), 1000);
    EXPECT_TRUE (first.getClickingTogglesState());
    EXPECT_NE (dynamic_cast<LvCLAF_DirButton*> (&first.getLookAndFeel()), nullptr);
    EXPECT_EQ ((int) first.getProperties()["index"], 3);
    EXPECT_EQ (first.getProperties()["bgcolor"].toString(), juce::String ("ff121212"));
    EXPECT_EQ (first.getProperties()["outlinecolor"].toString(), juce::String ("ff454545"));
    // Button 3 ends the column yet is connected on both sides: the end buttons are not given an
    // open outer edge.
    EXPECT_EQ (first.getConnectedEdgeFlags(), Edge::ConnectedOnTop | Edge::ConnectedOnBottom);
    EXPECT_EQ (first.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xffbbbbbbu);

    auto& middle = clock.getRow().getButton (1);
    EXPECT_EQ (middle.getButtonText(), juce::String ("T"));
    EXPECT_EQ (middle.getConnectedEdgeFlags(), Edge::ConnectedOnLeft | Edge::ConnectedOnRight);
    // The direction button checked above carries its background as a property, while this clock
    // button has none, so code that reads "bgcolor" has to cope with its absence.
    EXPECT_FALSE (middle.getProperties().contains ("bgcolor"));
    EXPECT_EQ (middle.findColour (juce::TextButton::textColourOnId).getARGB(), 0xff121212u);
}

TEST_F (SelectorRowTest, TheLitButtonWearsTheTrackColour)
{
    EuclidTrkDirButton direction;
    ClockTypeButton clock (true);
    const auto onColour = [] (LvSelectorRow& row) { return row.getButton (0).findColour (juce::TextButton::buttonOnColourId).getARGB(); };

    // Without an editor: the palette's colour of the track.
    direction.setTrackIndex (2);
    clock.setTrackIndex (2);
    // Only the direction widget is updated here. The clock widget must already show the colour
    // from setTrackIndex alone.
    direction.updateTrackColours();
    EXPECT_EQ (onColour (direction.getRow()), 0xff89c997u);
    EXPECT_EQ (onColour (clock.getRow()), 0xff89c997u);
    // This is the track colour with alpha 05. The hex text drops the leading zero, so 0x0589c997
    // reads "589c997".
    EXPECT_EQ (direction.getRow().getButton (3).getProperties()["bglayercolor"].toString(), juce::String ("589c997"));

    // In the editor: the user's colour from the settings.
    inEditor (direction);
    inEditor (clock);
    editor->getContext().settings.trackColours[2] = 0xff123456;
    direction.updateTrackColours();
    clock.updateTrackColours();
    EXPECT_EQ (onColour (direction.getRow()), 0xff123456u);
    EXPECT_EQ (onColour (clock.getRow()), 0xff123456u);
    EXPECT_EQ (direction.getRow().getButton (0).getProperties()["bglayercolor"].toString(), juce::String ("5123456"));

    // The wash behind the column is that colour, faintly.
    direction.setBounds (0, 0, 30, 100);
    const auto pixel = render (direction).getPixelAt (0, 0);
    // The wash has alpha 5 of 255, so blue rises only from 18 to about 19, and red does not move
    // because 0x12 is in both colours. A tolerance of 1 would also accept the bare background,
    // which is why the last check asks for more than 0x12.
    const auto washed = juce::Colour (0xff121212).overlaidWith (juce::Colour (0x05123456));
    EXPECT_NEAR (pixel.getRed(), washed.getRed(), 1);
    EXPECT_NEAR (pixel.getBlue(), washed.getBlue(), 1);
    EXPECT_GT (pixel.getBlue(), 0x12) << "the blue of the track colour shows through";
}

TEST_F (SelectorRowTest, SelectPressesAButtonAsAClickWould)
{
    ClockTypeButton selector (false);
    selector.attachParameter (processor->valueTreeState, "euclid_clocktype");
    std::vector<std::pair<LvSelectorRow::Change, int>> changes;
    selector.getRow().onChange = [&changes] (LvSelectorRow::Change change, int index) { changes.emplace_back (change, index); };

    // Index 9 is beyond the three buttons and is clamped to the last one, 2.
    selector.getRow().select (9, juce::sendNotification);
    EXPECT_EQ (plainValue ("euclid_clocktype"), 2.0f);

    // One notifying select is reported twice: as clicked, and then as followed when the row
    // catches up with the parameter it has just set. The second report arrives through the message
    // loop, hence the wait.
    ASSERT_TRUE (MessagePump::until ([&] { return changes.size() == 2; }));
    EXPECT_EQ (changes[0], std::make_pair (LvSelectorRow::Change::clicked, 2));
    EXPECT_EQ (changes[1], std::make_pair (LvSelectorRow::Change::followed, 2));

    selector.getRow().select (0, juce::dontSendNotification);
    EXPECT_EQ (litButtons (selector.getRow()), std::vector<int> { 0 });
    EXPECT_EQ (plainValue ("euclid_clocktype"), 2.0f) << "a silent select only shows";
}

TEST_F (SelectorRowTest, SelectingTheStillLitButtonRightAfterAutomationSetsTheParameterBack)
{
    ClockTypeButton selector (false);
    selector.attachParameter (processor->valueTreeState, "euclid_clocktype");
    ASSERT_EQ (litButtons (selector.getRow()), std::vector<int> { 0 });

    // Button 0 stays lit until the follow timer shows the new value.
    automate ("euclid_clocktype", 2.0f);
    ASSERT_TRUE (selector.getRow().isFollowPending());

    // The row still shows 0 while the parameter is already 2. A select that compared only with the
    // lit button would see no change and leave the parameter at 2.
    selector.getRow().select (0, juce::sendNotificationSync);
    EXPECT_EQ (plainValue ("euclid_clocktype"), 0.0f);

    // Whatever the follow timer does, it has done it before the checks.
    ASSERT_TRUE (Settled::rowFollowed (selector.getRow()));
    EXPECT_EQ (litButtons (selector.getRow()), std::vector<int> { 0 });
    EXPECT_EQ (selector.getSelectedIndex(), 0);
}
