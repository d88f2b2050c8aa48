/*
 * Tests the row of four arrow buttons that rotate or nudge the steps of the unit panel holding it.
 * One test builds bare rows and reads back geometry, texts and colours; another puts rows into a
 * parameter and a pitch unit and follows a click to the step sliders and on to the stored state;
 * the last holds a button down and times its repeats. The second test carries its slider values
 * from one action to the next, so its actions cannot be reordered.
 */
#include "panels/euclid/StepEditFixture.h"

#include "panels/euclid/LvQSX2_EuclidMode_ParamUnitPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_PitchUnitPanel.h"
#include "panels/euclid/StepMode_ArrowButton.h"
#include "support/PeerMouse.h"

#include <vector>

using StepArrows = StepEditFixture;

TEST_F (StepArrows, FourJoinedButtonsLaidOutAndColouredByTheTrack)
{
    struct Case { int w, h, b, x0, buttonHeight; };

    // The numbers fit a button width of (w - 2) / 4 rounded down, with the leftover pixels
    // centring the row: 63 gives 15 and (63 - 60) / 2 = 1, 100 gives 24 and (100 - 96) / 2 = 2.
    // Heights are h - 3, and the 2 by 2 row stops at 0 instead of going to -1.
    for (const auto& c : { Case { 63, 36, 15, 1, 33 }, Case { 100, 20, 24, 2, 17 }, Case { 2, 2, 0, 1, 0 } })
    {
        StepMode_ArrowButton row (0, false);
        row.setSize (c.w, c.h);

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (row.getButton (i).getBounds(), juce::Rectangle<int> (c.x0 + i * c.b, 1, c.b, c.buttonHeight)) << c.w << " " << i;
    }

    StepMode_ArrowButton row (1, false);
    const char* texts[] { "left", "right", "up", "down" };
    const int edges[] { juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                        juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft };

    for (int i = 0; i < 4; ++i)
    {
        auto& button = row.getButton (i);
        EXPECT_EQ (button.getButtonText(), texts[i]);
        EXPECT_EQ (button.getComponentID(), juce::String (i + 1));
        EXPECT_EQ ((int) button.getProperties()["index"], i);
        EXPECT_EQ (button.getConnectedEdgeFlags(), edges[i]);
        EXPECT_FALSE (button.getClickingTogglesState());
        EXPECT_EQ (button.getProperties()["bgcolor"].toString(), "ff181818");
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff000000));

        // Track 2's default 0xff00a1e9 at construction.
        EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff0092d3));
        // 0x1a is 26 of 255, about a tenth of full opacity, over the unchanged track colour. The
        // solid colours divide each channel by 1.1 instead: 0xe9 is 233 and becomes 211, or 0xd3.
        EXPECT_EQ (button.findColour (juce::TextButton::buttonColourId), juce::Colour (0x1a00a1e9));
        EXPECT_EQ (button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff0092d3));
    }

    row.setTrackColour (juce::Colour (0xffeb5d51));
    EXPECT_EQ (row.getButton (3).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffd55449));
    EXPECT_EQ (row.getButton (3).findColour (juce::TextButton::buttonColourId), juce::Colour (0x1aeb5d51));
    EXPECT_EQ (row.getButton (3).findColour (juce::TextButton::textColourOffId), juce::Colour (0xffd55449));
}

TEST_F (StepArrows, AClickShiftsTheEnclosingUnitsPage)
{
    LvQSX2_EuclidMode_ParamUnitPanel unit ("Gate", true, processor->mainTree, processor->euclidData, 0);
    inEditor (unit, { 100, 100, 907, 238 });
    unit.getMultiSlider().setStepTree (pageNode (0, 2));
    StepMode_ArrowButton arrows (0, false);
    unit.addAndMakeVisible (arrows);
    arrows.setBounds (0, 0, 63, 36);
    // The fraction is dropped: 3.9 means 3 steps, so bar 3 lies outside each shift below and keeps
    // its 40.
    unit.setStepCountValue (3.9);

    auto& slider = unit.getMultiSlider();
    const double values[] { 10, 20, 30, 40 };

    for (int i = 0; i < 4; ++i)
        slider.getBar (i).setValue (values[i], juce::dontSendNotification);

    // A right click shifts as a left one: both rotate the first 3 steps right.
    arrows.getButton (1).triggerClick();
    // triggerClick only posts the click, so messages must run before the bars move: 10, 20, 30
    // become 30, 10, 20.
    ASSERT_TRUE (MessagePump::until ([&] { return slider.getBar (0).getValue() == 30.0; }));
    // A juce::Button takes a mouse-up as a click only if it was down, hence the forced state. The
    // cast is needed because Button declares mouseUp protected while Component has it public.
    arrows.getButton (1).setState (juce::Button::buttonDown);
    static_cast<juce::Component&> (arrows.getButton (1)).mouseUp (rightMouse (arrows.getButton (1)));
    EXPECT_TRUE (arrows.getButton (1).wasRightClicked());
    EXPECT_EQ (slider.getBar (0).getValue(), 20.0);
    EXPECT_EQ (slider.getBar (1).getValue(), 30.0);
    EXPECT_EQ (slider.getBar (2).getValue(), 10.0);
    EXPECT_EQ (slider.getBar (3).getValue(), 40.0);

    arrows.arrowClicked (2);
    // The rise fits 1/128 of the gate range of 100: 20 + 0.78125.
    EXPECT_DOUBLE_EQ (slider.getBar (0).getValue(), 20.78125);
    EXPECT_EQ (slider.getBar (3).getValue(), 40.0);
    ASSERT_TRUE (MessagePump::until ([&] { return stored (0, 2, 0) == slider.getBar (0).getValue(); }));

    // The pitch row reaches the pitch unit with its step count.
    LvQSX2_EuclidMode_PitchUnitPanel pitchUnit ("Pitch", true, processor->mainTree, processor->euclidData,
                                                 processor->scaleData, 0);
    inEditor (pitchUnit, { 100, 400, 1000, 300 });
    StepMode_ArrowButton pitchArrows (0, true);
    pitchUnit.addAndMakeVisible (pitchArrows);
    pitchUnit.setStepCountValue (7.9);

    for (int i = 0; i < 32; ++i)
        pitchUnit.getMultiSlider().getAbsSlider (i).setValue (50.0, juce::dontSendNotification);

    // Index 3 is "down" and takes 1 off the first 7 sliders; 4 is past the last button and must
    // change nothing.
    pitchArrows.arrowClicked (3);
    pitchArrows.arrowClicked (4);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (pitchUnit.getMultiSlider().getAbsSlider (i).getValue(), i < 7 ? 49.0 : 50.0) << i;

    // A pitch row in a parameter unit, or a row outside any unit, changes nothing.
    unit.addAndMakeVisible (pitchArrows);
    StepMode_ArrowButton loose (0, false);
    inEditor (loose, { 10, 10, 63, 36 });
    const auto before = slider.getBar (0).getValue();

    for (int i = 0; i < 4; ++i)
    {
        pitchArrows.arrowClicked (i);
        loose.arrowClicked (i);
    }

    EXPECT_EQ (slider.getBar (0).getValue(), before);
}

TEST_F (StepArrows, HoldingAnArrowRepeatsFasterForUpAndDown)
{
    LVQSX2_REQUIRE_DISPLAY();

    StepMode_ArrowButton arrows (0, false);
    inEditor (arrows, { 10, 10, 200, 40 });
    auto mouse = std::make_unique<PeerMouse> (*editor);
    ASSERT_NE (mouse->getPeer(), nullptr);

    // Returns three gaps in milliseconds: press to first click, second to third, and third to
    // fourth. Fewer than four clicks give an empty list, which the size checks below catch before
    // a gap is indexed.
    const auto gapsWhileHeld = [&] (int index)
    {
        auto& button = arrows.getButton (index);
        std::vector<double> clicks;
        button.onClick = [&] { clicks.push_back (juce::Time::getMillisecondCounterHiRes()); };
        const auto pressed = mouse->holdUntil (button, [&] { clicks.clear(); }, [&] { return clicks.size() >= 4; });
        // The callback refers to the local clicks list, so it must be gone before this lambda
        // returns.
        button.onClick = nullptr;
        std::vector<double> gaps;

        if (clicks.size() >= 4)
            gaps = { clicks[0] - pressed, clicks[2] - clicks[1], clicks[3] - clicks[2] };

        return gaps;
    };

    const auto side = gapsWhileHeld (1);
    const auto upDown = gapsWhileHeld (2);
    mouse.reset();

    ASSERT_EQ (side.size(), 3u);
    ASSERT_EQ (upDown.size(), 3u);

    // The framework's timers fire early or late on a loaded machine: compare the holds.
    EXPECT_GE (side[0], 200.0);
    EXPECT_GE (upDown[0], 200.0);
    EXPECT_GT (side[0], side[1]);
    EXPECT_GT (side[1] + side[2], upDown[1] + upDown[2]);
    EXPECT_GE (upDown[1], 60.0);
}
