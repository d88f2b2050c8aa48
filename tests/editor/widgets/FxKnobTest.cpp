/*
 * Drives a knob with hand-made mouse and wheel events, then reads back its value, its wheel
 * remainder and the MIDI learn state it changes. The plain tests use a knob standing alone, while
 * the fixture tests mostly place it in an editor, because the learn window needs one to open in.
 * From that window, a button either arms learning for the knob's parameter or removes the
 * parameter from the processor's controller map. Clicks are handled through the message queue, so
 * the tests pump messages until the result shows.
 */
#include "editor/LvMidiLearnWndw3.h"
#include "editor/widgets/FxKnob.h"
#include "editor/widgets/WidgetFixture.h"

#include <vector>

using FxKnobBehaviour = WidgetFixture;

namespace
{
    juce::MouseEvent wheelEvent (FxKnob& knob)
    {
        return WidgetFixture::mouseEvent (knob, {});
    }

    juce::MouseWheelDetails notch (float deltaY)
    {
        // The braces zero the remaining fields, so the notch is purely vertical and is marked
        // neither reversed, smooth nor inertial.
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        return wheel;
    }
}

TEST (FxKnob, SnapsOnlyInsideTheCentreWindowWhenSwitchedOn)
{
    struct Case
    {
        double value;
        double snapped;
    };

    // The window includes its lower edge and excludes its upper one: 0.49 and 0.5099 land on 0.5,
    // while 0.51 and 0.4899 stay as they are. The 0.0 case shows that the end of the range is left
    // alone.
    const Case cases[] { { 0.49, 0.5 }, { 0.5099, 0.5 }, { 0.51, 0.51 }, { 0.4899, 0.4899 }, { 0.0, 0.0 } };

    FxKnob knob;
    knob.setRange (0.0, 1.0);

    for (const auto& c : cases)
        EXPECT_EQ (knob.snapValue (c.value, juce::Slider::absoluteDrag), c.value) << "snap off, " << c.value;

    knob.setSnapEnabled (true);

    for (const auto& c : cases)
        EXPECT_EQ (knob.snapValue (c.value, juce::Slider::absoluteDrag), c.snapped) << c.value;
}

TEST (FxKnob, StepWheelMovesByWholeNumbersAndKeepsTheRemainder)
{
    struct Case
    {
        const char* what;
        double start;
        std::vector<float> deltas;
        double end;
        float remainder;
    };

    // The figures fit a delta counted five times and added to the remainder, with whole steps
    // taken only once the sum goes beyond 1. A notch of 0.25 gives 1.25, so one step and 0.25
    // left; two of 0.1 give exactly 1.0, which is not yet a step, and a third gives 1.5. At the
    // ends of the range the steps are still used up: -0.5 at value 0 gives -2.5 and leaves -0.5. A
    // start of 10.7 is cut to 10 before the step, hence 11 and not 11.7.
    const Case cases[] {
        { "one notch of 0.25", 10.0, { 0.25f }, 11.0, 0.25f },
        { "two notches carry the remainder", 10.0, { 0.25f, 0.25f }, 12.0, 0.5f },
        { "down", 10.0, { -0.25f }, 9.0, -0.25f },
        { "127 does not rise", 127.0, { 0.25f }, 127.0, 0.25f },
        { "0 does not fall", 0.0, { -0.5f }, 0.0, -0.5f },
        { "0.1 twice is not yet a step", 10.0, { 0.1f, 0.1f }, 10.0, 1.0f },
        { "the third 0.1 passes 1", 10.0, { 0.1f, 0.1f, 0.1f }, 11.0, 0.5f },
        { "a fraction of a value is cut", 10.7, { 0.25f }, 11.0, 0.25f },
    };

    for (const auto& c : cases)
    {
        // The remainder lives in the knob and carries over between events, so each case needs a
        // new one.
        FxKnob knob;
        knob.setRange (0.0, 127.0);
        knob.enableMidiStepWheel();
        knob.setValue (c.start, juce::dontSendNotification);

        for (auto delta : c.deltas)
            knob.mouseWheelMove (wheelEvent (knob), notch (delta));

        EXPECT_EQ (knob.getValue(), c.end) << c.what;
        EXPECT_NEAR (knob.getWheelRemainder(), c.remainder, 1.0e-5f) << c.what;
    }

    // Without the step wheel, the framework's wheel: no whole steps, no remainder.
    FxKnob plain;
    plain.setRange (0.0, 127.0);
    plain.setValue (10.0, juce::dontSendNotification);
    plain.mouseWheelMove (wheelEvent (plain), notch (0.25f));
    EXPECT_EQ (plain.getWheelRemainder(), 0.0f);
}

TEST (FxKnob, RightDragsAndDisabledKnobsNeverMove)
{
    for (const auto enabled : { true, false })
    {
        FxKnob knob;
        // In a horizontal slider without a text box the value follows the mouse position. A drag
        // to x = 90 of 100 would land near 0.9 if it were obeyed, which makes a wrongly accepted
        // drag easy to see.
        knob.setSliderStyle (juce::Slider::LinearHorizontal);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setBounds (0, 0, 100, 20);
        knob.setRange (0.0, 1.0);
        knob.setValue (0.5, juce::dontSendNotification);
        knob.setEnabled (enabled);

        const auto far = WidgetFixture::rightMouse (knob).withNewPosition (juce::Point<float> (90.0f, 2.0f));
        knob.mouseDown (WidgetFixture::rightMouse (knob));
        knob.mouseDrag (far);
        knob.mouseUp (far);
        EXPECT_EQ (knob.getValue(), 0.5) << "right drag, enabled " << enabled;

        // No editor above: the right press opened nothing.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

        if (! enabled)
        {
            const auto leftFar = WidgetFixture::leftMouse (knob).withNewPosition (juce::Point<float> (90.0f, 2.0f));
            knob.mouseDrag (leftFar);
            EXPECT_EQ (knob.getValue(), 0.5) << "left drag, disabled";
        }
    }
}

TEST_F (FxKnobBehaviour, WithoutAnEditorThereIsNoWindowAndCommandsDoNothing)
{
    FxKnob knob;
    knob.setParamID ("swing");
    // The map holds this knob's parameter beforehand, so a remove command that took effect without
    // an editor would show as a changed entry.
    processor->gridCcMap[9] = "swing";

    EXPECT_EQ (knob.showMidiLearnWindow(), nullptr);
    knob.handleCommandMessage (FxKnob::startLearnCommand);
    knob.handleCommandMessage (FxKnob::removeAssignmentCommand);

    EXPECT_FALSE (processor->learnArmed.load());
    EXPECT_EQ (processor->gridCcMap[9], juce::String ("swing"));
}

TEST_F (FxKnobBehaviour, WindowShowsTheAssignedControllerAtTheKnob)
{
    FxKnob knob;
    inEditor (knob, { 100, 200, 40, 40 });
    knob.setParamID ("swing");

    struct Case
    {
        int controller;
        const char* shown;
    };

    // The unassigned case has to come first: the entry written for controller 7 stays in the map
    // for the rest of the test.
    for (const auto& c : { Case { -1, "--" }, Case { 7, "7" } })
    {
        if (c.controller >= 0)
            processor->gridCcMap[c.controller] = "swing";

        auto* window = knob.showMidiLearnWindow();
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getWidth(), 144);
        EXPECT_EQ (window->getHeight(), 176);
        EXPECT_EQ (window->getLabel (1).getText(), juce::String (c.shown));

        auto* box = window->findParentComponentOfClass<juce::CallOutBox>();
        ASSERT_NE (box, nullptr);
        // The box is a child of the editor and not a desktop window of its own.
        EXPECT_EQ (box->getParentComponent(), editor.get());
        EXPECT_TRUE (box->isAlwaysOnTop());
        EXPECT_EQ (box->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff000000u);
        EXPECT_EQ (box->findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xff707070u);

        editor->getPopupKeeper().closeAll();
    }
}

TEST_F (FxKnobBehaviour, WindowButtonsLearnOrUnlearnTheKnobAndClose)
{
    struct Case
    {
        int button;
        bool armed;
        bool assignmentKept;
    };

    // Button 0 arms learning and leaves the old assignment in place; button 1 removes the
    // assignment and arms nothing.
    for (const auto& c : { Case { 0, true, true }, Case { 1, false, false } })
    {
        // Both cases share one processor, so the state left by the first is reset before the
        // second.
        processor->learnArmed = false;
        processor->learnParamId.clear();
        processor->gridCcMap[7] = "humanize";

        FxKnob knob;
        inEditor (knob, { 100, 200, 40, 40 });
        knob.setParamID ("humanize");

        auto* window = knob.showMidiLearnWindow();
        ASSERT_NE (window, nullptr);
        window->getButton (c.button).triggerClick();

        auto& keeper = editor->getPopupKeeper();
        EXPECT_TRUE (MessagePump::until ([&] { return keeper.getNumOpen() == 0; })) << "button " << c.button;
        // One half of this condition already holds before the click in either case: the assignment
        // for button 0, the unarmed state for button 1. Waiting for both together means waiting
        // for the half that has to change.
        EXPECT_TRUE (MessagePump::until ([&] { return processor->learnArmed.load() == c.armed
                                                   && (processor->gridCcMap[7] == "humanize") == c.assignmentKept; }))
            << "button " << c.button;
        EXPECT_EQ (processor->learnParamId == "humanize", c.armed);
    }
}
