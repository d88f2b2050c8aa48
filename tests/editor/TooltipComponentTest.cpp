/*
 * Checks the tooltip line in two ways. The first two tests build observations by hand and pass
 * them to tick(), so the component under the mouse, the click and wheel totals and the time are
 * chosen by the test and the text can be read straight after. The last test puts a window on the
 * desktop, sends mouse events to its peer and pumps messages until the line's own ticks have
 * picked them up; it skips itself where no display is available.
 */
#include "editor/TooltipComponent.h"

#include "lookandfeel/HeadlessDisplay.h"
#include "support/MessagePump.h"
#include "support/Settled.h"

#include <gtest/gtest.h>

namespace
{
    // Four buttons in a row with the line beneath. a and b share a tip, so a move between them
    // changes the component but not the text, and d has no tip, so a move onto it must blank the
    // line.
    struct Controls : juce::Component
    {
        Controls()
        {
            for (auto* c : { &a, &b, &c2, &d })
                addAndMakeVisible (c);

            a.setTooltip ("Tip A");
            b.setTooltip ("Tip A");
            c2.setTooltip ("Tip C");
            a.setBounds (0, 0, 40, 20);
            b.setBounds (50, 0, 40, 20);
            c2.setBounds (100, 0, 40, 20);
            d.setBounds (150, 0, 40, 20);
            addAndMakeVisible (line);
            line.setBounds (0, 30, 200, 20);
            setSize (200, 50);
        }

        juce::TextButton a, b, c2, d;
        TooltipComponent line;
    };

    // One observation and the text expected after it. clicks and wheelMoves are running totals,
    // not events: a click is a rise from the previous row, so the total stays at 1 in the rows
    // that follow.
    struct Step
    {
        const char* what;
        juce::Component* over;
        int clicks, wheelMoves;
        float x;
        const char* shown;
    };
}

TEST (TooltipComponent, ShowsTheTipUnderTheMouseAndClearsOnLeavingClickingAndWheeling)
{
    Controls controls;
    auto& line = controls.line;

    // The order of the rows matters, as each is judged against the one before. The click raises
    // the total from 0 to 1 over C and blanks the text; the next row keeps both C and the 1, and
    // the text stays blank until the mouse has gone to A.
    const Step steps[] {
        { "onto A", &controls.a, 0, 0, 10, "Tip A" },
        { "still on A", &controls.a, 0, 0, 11, "Tip A" },
        { "to B with the same tip", &controls.b, 0, 0, 60, "Tip A" },
        { "to a control without a tip", &controls.d, 0, 0, 160, "" },
        { "to C", &controls.c2, 0, 0, 110, "Tip C" },
        { "a click on C", &controls.c2, 1, 0, 110, "" },
        { "staying on C after the click", &controls.c2, 1, 0, 111, "" },
        { "away to A", &controls.a, 1, 0, 10, "Tip A" },
        { "back to C", &controls.c2, 1, 0, 110, "Tip C" },
        { "a wheel turn", &controls.c2, 1, 1, 110, "" },
        { "off every control", nullptr, 1, 1, 400, "" },
        { "onto A again", &controls.a, 1, 1, 10, "Tip A" },
    };

    juce::uint32 now = 1000;

    for (const auto& step : steps)
    {
        TooltipComponent::Observation seen;
        seen.componentUnderMouse = step.over;
        seen.tip = step.over != nullptr ? line.getTipFor (*step.over) : juce::String();
        seen.mouseClicks = step.clicks;
        seen.wheelMoves = step.wheelMoves;
        seen.mousePosition = { step.x, 5.0f };
        seen.now = (now += 123);

        line.tick (seen);
        EXPECT_EQ (line.getText(), juce::String (step.shown)) << step.what;
    }

    // A slow drift within a control is no change; a jump of more than 12 pixels is.
    const auto changedAt = line.getLastChangeTime();
    // From x = 10 in the last step to 18 is 8 pixels, within the limit, and the component, tip and
    // totals are unchanged.
    line.tick ({ &controls.a, "Tip A", 1, 1, { 18.0f, 5.0f }, now + 123 });
    EXPECT_EQ (line.getLastChangeTime(), changedAt);
    // From 18 to 31 is 13 pixels, just over the limit. Everything else is the same as before, so
    // the distance alone moves the change time.
    line.tick ({ &controls.a, "Tip A", 1, 1, { 31.0f, 5.0f }, now + 246 });
    EXPECT_EQ (line.getLastChangeTime(), now + 246);
}

TEST (TooltipComponent, TipSourceModalBlockAndHiddenLine)
{
    Controls controls;
    auto& line = controls.line;

    // Answers for the component named "asked" and gives an empty string for others. The empty
    // answer for a must let its own tooltip through.
    struct Source : TooltipComponent::TipSource
    {
        juce::String getTipFor (juce::Component& c) override   { return c.getName() == "asked" ? "From the source" : ""; }
    } source;

    controls.d.setName ("asked");
    line.setTipSource (&source);
    EXPECT_EQ (line.getTipFor (controls.d), juce::String ("From the source"));
    EXPECT_EQ (line.getTipFor (controls.a), juce::String ("Tip A"));
    // Detaching leaves d without a tip again. It also ends the line's use of source, which is
    // destroyed before controls.
    line.setTipSource (nullptr);
    EXPECT_EQ (line.getTipFor (controls.d), juce::String());

    {
        // An open call-out box is modal: the controls behind it have no tip.
        juce::Component callOut;
        callOut.enterModalState (false);
        EXPECT_EQ (line.getTipFor (controls.a), juce::String());
        callOut.exitModalState (0);
    }

    EXPECT_EQ (line.getTipFor (controls.a), juce::String ("Tip A"));

    // A hidden line takes no text even from an observation that carries a tip.
    line.setVisible (false);
    line.tick ({ &controls.a, "Tip A", 0, 0, { 10.0f, 5.0f }, 500 });
    EXPECT_EQ (line.getText(), juce::String());
}

namespace
{
    // Notes the text at each paint, so a test can tell a text that has been set from one that has
    // been drawn.
    struct CountingLine : TooltipComponent
    {
        void paint (juce::Graphics& g) override
        {
            ++paints;
            painted = getText();
            TooltipComponent::paint (g);
        }

        int paints = 0;
        juce::String painted;
    };

    struct Window : juce::Component
    {
        Window()
        {
            first.setTooltip ("First");
            second.setTooltip ("Second");
            addAndMakeVisible (first);
            addAndMakeVisible (second);
            addAndMakeVisible (line);
            first.setBounds (10, 10, 60, 30);
            second.setBounds (90, 10, 60, 30);
            line.setBounds (0, 60, 200, 20);
            setBounds (40, 40, 200, 80);
        }

        bool putOnDesktop()
        {
            if (! ensureWindowManagerAtoms() || juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
                return false;

            setVisible (true);
            addToDesktop (0);
            return getPeer() != nullptr;
        }

        // The target must be a direct child: its bounds are relative to this window, as is the
        // position the peer expects. For first that is (40, 25), for second (120, 25).
        void moveMouseTo (juce::Component& target)
        {
            if (auto* peer = getPeer())
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                        target.getBounds().getCentre().toFloat(), {},
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        }

        // The mouse source belongs to the desktop and outlives this window, so the mouse is moved
        // far outside while the peer still exists. The buttons are then no longer under it when
        // they are destroyed.
        ~Window() override
        {
            if (getPeer() != nullptr)
            {
                getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { -1000.0f, -1000.0f }, {},
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
                removeFromDesktop();
            }
        }

        juce::TextButton first, second;
        CountingLine line;
    };
}

TEST (TooltipComponent, FollowsTheRealMouseAndRepaintsOnlyOnANewText)
{
    Window window;

    if (! window.putOnDesktop())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& line = window.line;
    window.moveMouseTo (window.first);

    if (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() != &window.first)
        GTEST_SKIP() << "the display did not report the mouse over the button";

    // Two waits, because a tick sets the text and the paint follows later.
    ASSERT_TRUE (MessagePump::until ([&] { return line.getText() == "First"; }));
    ASSERT_TRUE (MessagePump::until ([&] { return line.painted == "First"; })) << "the window is shown";

    window.moveMouseTo (window.second);
    ASSERT_TRUE (MessagePump::until ([&] { return line.getText() == "Second"; }));

    // Ticks that change nothing draw nothing: counted once the new text is drawn.
    ASSERT_TRUE (MessagePump::until ([&] { return line.painted == "Second"; }));
    line.paints = 0;

    // Three ticks come round, and a fourth once the last one's repaint would
    // have been drawn.
    for (int tick = 0; tick < 4; ++tick)
        ASSERT_TRUE (Settled::delayedCallsRun (TooltipComponent::tickIntervalMs)) << tick;

    EXPECT_EQ (line.paints, 0);

    // The move itself can repaint the window over the line before a tick has
    // read the new tip (seen on a loaded machine), so the check is that the
    // new text gets drawn, not that the first paint after the move shows it.
    window.moveMouseTo (window.first);
    ASSERT_TRUE (MessagePump::until ([&] { return line.painted == "First"; }));
    // The count was zeroed before the idle ticks and was still zero after them, so these paints
    // came with the move back.
    EXPECT_GT (line.paints, 0);
    EXPECT_EQ (line.getText(), juce::String ("First"));
}
