/*
 * Checks the column of global controls: its layout, value texts, tooltips and parameter bindings,
 * the two momentary buttons, and the count window of the reset knob. Host changes are simulated
 * with automate and read back from the controls, while presses and commits are read back as
 * parameter values. A left press on the reset knob opens a call-out holding an LvResetCountWndw,
 * whose commit turns the typed text into euclid_global_reset and closes the box. That closing,
 * like the clock type row's update, arrives through the message queue, so tests pump messages
 * before checking it.
 */
#include "editor/widgets/WidgetFixture.h"
#include "panels/euclid/LvQSX2_EuclidMode_CtrlPanel.h"
#include "panels/euclid/LvResetCountWndw.h"

#include <cmath>
#include <limits>

/** The control panel at the size the Euclidean view gives it, inside a real
    editor (1260 × 785) and bound to its processor. */
class CtrlPanel : public WidgetFixture
{
protected:
    // The base class has to run first, since the editor it leaves behind supplies both the parent
    // and the parameters. The panel gets its place in the editor before it is bound.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        panel = std::make_unique<LvQSX2_EuclidMode_CtrlPanel>();
        inEditor (*panel, { 1180, 20, 69, 537 });
        panel->attachParameters (editor->getContext().parameters, editor->getContext().getMainTree());
    }

    // The panel is bound to parameters reached through the editor, so it goes before the base
    // class takes the editor and processor down.
    void TearDown() override
    {
        panel.reset();
        WidgetFixture::TearDown();
    }

    ResetKnob& resetKnob()   { return panel->getResetKnob(); }

    // Asks the slider's own formatter for the text, so a test sees what the bound control would
    // show for its current value.
    static juce::String shownText (juce::Slider& s)   { return s.getTextFromValue (s.getValue()); }

    /** A press, drag or release at a point of the reset knob. */
    static juce::MouseEvent pressAt (juce::Component& target, juce::Point<float> at, juce::ModifierKeys mods)
    {
        return mouseEvent (target, mods, at);
    }

    std::unique_ptr<LvQSX2_EuclidMode_CtrlPanel> panel;
};

TEST_F (CtrlPanel, LaysOutItsColumn)
{
    struct Case
    {
        const char* name;
        juce::Component* control;
        juce::Rectangle<int> bounds;
    };

    const Case cases[] {
        { "Clock", &panel->getClockSlider(), { 5, 11, 59, 23 } },
        { "clock type", &panel->getClockTypeButton(), { 5, 39, 59, 19 } },
        { "Re-Start", &panel->getRestartButton(), { 5, 63, 59, 17 } },
        { "Re-Sync", &panel->getResyncButton(), { 5, 86, 59, 17 } },
        { "Velo", &panel->getVeloKnob(), { 5, 117, 59, 62 } },
        { "Gate", &panel->getGateKnob(), { 5, 188, 59, 62 } },
        { "Swing", &panel->getSwingKnob(), { 5, 259, 59, 62 } },
        { "swing switches", &panel->getSwingOnOffRow(), { 3, 323, 63, 29 } },
        { "Humanize", &panel->getHumanizeKnob(), { 5, 361, 59, 62 } },
        { "humanize switches", &panel->getHumanizeOnOffRow(), { 3, 425, 63, 29 } },
        { "Reset", &resetKnob(), { 5, 463, 59, 62 } },
    };

    // The column is built from fixed gaps: knobs are 62 high and 9 apart, so Velo at 117 puts Gate
    // at 188. A switch row starts 2 below its knob (259 + 62 + 2 = 323), and the next knob 9 below
    // the row (323 + 29 + 9 = 361).
    for (const auto& c : cases)
        EXPECT_EQ (c.control->getBounds(), c.bounds) << c.name;
}

// However small the panel, no control gets a negative size or reaches past its bottom.
TEST_F (CtrlPanel, ATinyPanelGivesNoNegativeSizes)
{
    // The sizes cover an empty panel, one small both ways, one of full width but little height,
    // and one of full height but little width.
    for (auto size : { juce::Point<int> { 0, 0 }, { 4, 10 }, { 69, 20 }, { 10, 537 } })
    {
        panel->setSize (size.x, size.y);

        for (auto* c : panel->getChildren())
        {
            EXPECT_GE (c->getWidth(), 0) << size.toString() << " " << c->getName();
            EXPECT_GE (c->getHeight(), 0) << size.toString() << " " << c->getName();
            // At height 0 a bottom edge of 1 is still accepted.
            EXPECT_LE (c->getBottom(), juce::jmax (size.y, 1)) << size.toString() << " " << c->getName();
        }
    }
}

TEST_F (CtrlPanel, ShowsItsValueTexts)
{
    struct Case
    {
        juce::String (*text) (double);
        double value;
        const char* expected;
    };

    // Converting NaN, infinity or a huge double to int is undefined in C++, so the clock text has
    // to settle its range first. Values past the end, infinity included, give the last text;
    // negative values and NaN give the first.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    // Percentages are rounded, not cut: 0.29999995 must read 30, not 29. The plus sign follows the
    // value before rounding, so 0.004 reads "+0%", while -0.004 rounds to a plain "0%". Clock
    // values drop their fraction, so 9.9 still reads as entry 9.
    const Case cases[] {
        { LvQSX2_EuclidMode_CtrlPanel::clockText, 7.0, "1/16" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, 0.0, "8/1" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, 9.0, "1/64" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, 9.9, "1/64" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, 10.0, "1/64" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, 1.0e12, "1/64" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, inf, "1/64" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, -0.5, "8/1" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, -3.0, "8/1" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, -inf, "8/1" },
        { LvQSX2_EuclidMode_CtrlPanel::clockText, nan, "8/1" },
        { LvQSX2_EuclidMode_CtrlPanel::swingText, 0.25, "+25%" },
        { LvQSX2_EuclidMode_CtrlPanel::swingText, -0.25, "-25%" },
        { LvQSX2_EuclidMode_CtrlPanel::swingText, 0.0, "0%" },
        { LvQSX2_EuclidMode_CtrlPanel::swingText, 0.004, "+0%" },
        { LvQSX2_EuclidMode_CtrlPanel::swingText, -0.004, "0%" },
        { LvQSX2_EuclidMode_CtrlPanel::percentText, 0.5, "50%" },
        { LvQSX2_EuclidMode_CtrlPanel::velocityText, 1.0, "127" },
        // The byte the engine sends: 0.745 × 127 = 94.6 plays as 95.
        { LvQSX2_EuclidMode_CtrlPanel::velocityText, 0.745, "95" },
        { LvQSX2_EuclidMode_CtrlPanel::velocityText, 0.74, "94" },
        { LvQSX2_EuclidMode_CtrlPanel::swingText, 0.29999995, "+30%" },
        { LvQSX2_EuclidMode_CtrlPanel::percentText, 0.499, "50%" },
        { LvQSX2_EuclidMode_CtrlPanel::resetText, 0.0, "-" },
        { LvQSX2_EuclidMode_CtrlPanel::resetText, 13.0, "13" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.value), juce::String (c.expected)) << c.value;

    // Bound, at the parameters' defaults.
    EXPECT_EQ (shownText (panel->getClockSlider()), "1/16");
    EXPECT_EQ (shownText (panel->getVeloKnob().mainKnob), "100");
    EXPECT_EQ (shownText (panel->getGateKnob().mainKnob), "50%");
    EXPECT_EQ (shownText (panel->getSwingKnob().mainKnob), "0%");
    EXPECT_EQ (shownText (panel->getHumanizeKnob().mainKnob), "0%");
    EXPECT_EQ (shownText (resetKnob().mainKnob), "-");

    automate ("swing", -0.25f);
    EXPECT_EQ (shownText (panel->getSwingKnob().mainKnob), "-25%") << "the host moves the knob";
}

TEST_F (CtrlPanel, NamesAndExplainsItsControls)
{
    struct Case
    {
        // Knobs and buttons share this base class, so one table can hold both; the name is reached
        // later by casting to the actual kind.
        juce::SettableTooltipClient& control;
        // An empty name means only the tooltip is checked, as for the reset knob's outer
        // component.
        juce::String name;
        juce::String tooltip;
    };

    auto& p = *panel;
    const Case cases[] {
        { p.getVeloKnob().mainKnob, "Velo", "Sets the global velocity value" },
        { p.getGateKnob().mainKnob, "Gate", "Sets the global gate factor" },
        { p.getSwingKnob().mainKnob, "Swing", "Sets the swing depth" },
        { p.getHumanizeKnob().mainKnob, "Humanize", "Sets the humanize depth" },
        { resetKnob().mainKnob, "Reset", "Sets the reset trigger. After this count, the sequencer will re-start from the first step." },
        { resetKnob(), {}, "Sets the reset count. After this count, the sequencer will re-start from the start step" },
        { p.getRestartButton(), "Re-Start", "Forces the master cloick to reset" },
        { p.getResyncButton(), "Re-Sync", "Forces the master cloick to re-sync to a host song position" },
        { p.getSwingOnOffRow().getButton (0), "1", "Swing on/off for eack track" },
        { p.getSwingOnOffRow().getButton (7), "8", "Swing on/off for eack track" },
        { p.getHumanizeOnOffRow().getButton (3), "4", "Huminize on/off for eack track" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (c.control.getTooltip(), c.tooltip);

        // A button carries its name as button text and other controls as component name. The
        // reference cast in the other branch throws if the control is no component.
        if (auto* button = dynamic_cast<juce::Button*> (&c.control))
            EXPECT_EQ (button->getButtonText(), c.name);
        else if (c.name.isNotEmpty())
            EXPECT_EQ (dynamic_cast<juce::Component&> (c.control).getName(), c.name);
    }

    EXPECT_EQ (p.getClockSlider().getName(), "Clock");
    EXPECT_EQ (p.getHumanizeKnob().mainKnob.getProperties()["fontsize2"], juce::var (0.9));
    EXPECT_EQ (p.getVeloKnob().mainKnob.getProperties()["fontsize2"], juce::var (1.0));
    EXPECT_EQ (p.getSwingKnob().mainKnob.getProperties()["bipolar"], juce::var (1));
    EXPECT_EQ (p.getClockSlider().findColour (juce::Slider::textBoxOutlineColourId), juce::Colour (0xff555555));
}

TEST_F (CtrlPanel, BindsEveryControlToItsParameter)
{
    automate ("euclid_clock", 2.0f);
    automate ("euclid_clocktype", 2.0f);
    // Track numbers in parameter names start at 1 and buttons at 0, so trk3 is button 2 and trk6
    // is button 5.
    automate ("trk3_swgonoff", 0.0f);
    automate ("trk6_humonoff", 0.0f);
    automate ("euclid_global_gate", 0.25f);
    automate ("euclid_global_reset", 16.0f);

    EXPECT_EQ (shownText (panel->getClockSlider()), "2/1");
    auto& clockTypes = panel->getClockTypeButton().getRow();
    // The clock type row follows its parameter later, on the message thread, so its lit button is
    // read only once nothing is pending.
    ASSERT_TRUE (MessagePump::until ([&] { return ! clockTypes.isFollowPending(); }));
    EXPECT_EQ (litButtons (clockTypes), std::vector<int> { 2 });
    EXPECT_FALSE (panel->getSwingOnOffRow().getButton (2).getToggleState());
    // Only track 6's humanize switch was turned off; its swing switch staying on shows that the
    // two rows are not bound to each other's parameters.
    EXPECT_TRUE (panel->getSwingOnOffRow().getButton (5).getToggleState());
    EXPECT_FALSE (panel->getHumanizeOnOffRow().getButton (5).getToggleState());
    EXPECT_EQ (shownText (panel->getGateKnob().mainKnob), "25%");
    EXPECT_EQ (shownText (resetKnob().mainKnob), "16");

    // The modulation slots follow their own pairs.
    automate ("humanize_moddep2", -0.5f);
    // Slots count from 0 and parameter names from 1, so humanize_moddep2 drives slot 1.
    EXPECT_FLOAT_EQ ((float) panel->getHumanizeKnob().slots[1].depthSlider.getValue(), -0.5f);

    EXPECT_EQ (panel->getClockSlider().getParamID(), "euclid_clock");
    EXPECT_EQ (panel->getRestartButton().getParamID(), "euclid_restart");
    EXPECT_EQ (panel->getResyncButton().getParamID(), "euclid_resync");
    EXPECT_EQ (resetKnob().mainKnob.getParamID(), "euclid_global_reset");
}

TEST_F (CtrlPanel, ReStartAndReSyncAreOnOnlyWhileHeld)
{
    for (auto [button, id] : { std::pair<MomentaryButton*, const char*> { &panel->getRestartButton(), "euclid_restart" },
                               std::pair<MomentaryButton*, const char*> { &panel->getResyncButton(), "euclid_resync" } })
    {
        // The value is read between press and release, because a toggle would also show 1 here and
        // would differ only after mouseUp.
        button->mouseDown (leftMouse (*button));
        EXPECT_EQ (plainValue (id), 1.0f) << id;

        button->mouseUp (leftMouse (*button));
        EXPECT_EQ (plainValue (id), 0.0f) << id;

        const auto menu = button->createMidiLearnMenu();
        // The menu is optional, so its presence is asserted before it is dereferenced below.
        ASSERT_TRUE (menu.has_value());

        for (const auto& line : describe (*menu))
            EXPECT_EQ (line.find ("Momentary"), std::string::npos) << id << ": no mode choice";
    }
}

//==============================================================================
TEST_F (CtrlPanel, ALeftPressOnTheResetKnobOpensTheCountWindowInsideTheEditor)
{
    auto& knob = resetKnob();
    // Both start as true, so the assertion passes only if the call really reports false for each.
    bool knobTakesClicks = true, childrenTakeClicks = true;
    knob.mainKnob.getInterceptsMouseClicks (knobTakesClicks, childrenTakeClicks);
    ASSERT_FALSE (knobTakesClicks || childrenTakeClicks) << "every press reaches the reset knob";

    knob.mouseDown (pressAt (knob, { 20.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier));
    // The popup keeper counts the open boxes, so exactly one press must have led to exactly one
    // box.
    ASSERT_EQ (editor->getPopupKeeper().getNumOpen(), 1);

    auto* callOut = box();
    ASSERT_NE (callOut, nullptr) << "the box is the editor's child, not a desktop window";
    EXPECT_FALSE (callOut->isOnDesktop());
    EXPECT_TRUE (callOut->isAlwaysOnTop());
    EXPECT_EQ (callOut->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff121212));

    auto* window = openCallOutContent<LvResetCountWndw>();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getKnob(), &knob);
    // The width is a fifth of the editor's height, 785 / 5 = 157. The prompt (4 + 149 + 4) and the
    // text field (33 + 91 + 33) are both centred in it.
    EXPECT_EQ (window->getLocalBounds(), juce::Rectangle<int> (0, 0, 157, 70)) << "sized from the editor's height";
    EXPECT_EQ (window->getPrompt(), "Enter the reset count (0~1024)");
    EXPECT_EQ (window->getPromptArea(), juce::Rectangle<int> (4, 7, 149, 17));
    EXPECT_EQ (window->getTextEditor().getBounds(), juce::Rectangle<int> (33, 36, 91, 25));
    EXPECT_EQ (window->getTextEditor().findColour (juce::TextEditor::textColourId), juce::Colour (0xffdddddd));
    EXPECT_EQ (window->getTextEditor().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff272727));
    EXPECT_EQ (window->getTextEditor().findColour (juce::TextEditor::outlineColourId), juce::Colour (0xff303030));

    // Return with a count closes the box and the count reaches the parameter.
    window->commit ("12");
    // The parameter holds the count as soon as commit returns, whereas the box may need queued
    // messages to close.
    EXPECT_EQ (plainValue ("euclid_global_reset"), 12.0f);
    EXPECT_TRUE (MessagePump::until ([this] { return editor->getPopupKeeper().getNumOpen() == 0; }));
}

TEST_F (CtrlPanel, TheCountWindowClampsAndRoundsWhatIsTyped)
{
    struct Case
    {
        const char* typed;
        float expected;
    };

    // Fractions round to the nearest count, and the result is held within 0 to 1024. Text after a
    // leading number is ignored, so "7 bars" gives 7. Infinity counts as a number and is clamped,
    // but "nan" is treated like a word and changes nothing.
    const Case cases[] {
        { "12", 12.0f },
        { "12.7", 13.0f },
        { "2000", 1024.0f },
        { "-5", 0.0f },
        { "word", 500.0f },   // no number: the count stays
        { "nan", 500.0f },
        { "NaN", 500.0f },
        { "inf", 1024.0f },
        { "-inf", 0.0f },
        { "7 bars", 7.0f },
    };

    for (const auto& c : cases)
    {
        // Starting each pass from 500 tells an untouched count apart from one clamped to 0 or
        // 1024.
        automate ("euclid_global_reset", 500.0f);
        auto* window = resetKnob().openResetCountWindow();
        ASSERT_NE (window, nullptr);

        window->commit (c.typed);
        const auto value = plainValue ("euclid_global_reset");
        EXPECT_FALSE (std::isnan (value)) << c.typed;
        EXPECT_EQ (value, c.expected) << c.typed;
        // Waiting for the box to close lets the next pass open its window with none left over.
        EXPECT_TRUE (MessagePump::until ([this] { return editor->getPopupKeeper().getNumOpen() == 0; })) << c.typed;
    }

    // An empty field only closes.
    automate ("euclid_global_reset", 500.0f);
    // Created after the automation above, so that only changes made by the commit are counted.
    // Even writing the same 500 again is not wanted.
    ChangeCounter counter (parameter ("euclid_global_reset"));
    resetKnob().openResetCountWindow()->commit ({});
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (plainValue ("euclid_global_reset"), 500.0f);
    EXPECT_TRUE (MessagePump::until ([this] { return editor->getPopupKeeper().getNumOpen() == 0; }));
}

TEST_F (CtrlPanel, RightPressesAndDragsOnTheResetKnobDoNothing)
{
    auto& knob = resetKnob();
    automate ("euclid_global_reset", 8.0f);
    // Counting changes as well as comparing the value would reveal a drag that moved the count and
    // then brought it back to 8.
    ChangeCounter counter (parameter ("euclid_global_reset"));

    knob.mouseDown (pressAt (knob, { 20.0f, 20.0f }, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 0) << "a right press";

    // A left drag as the framework delivers it: to the reset knob, never the main knob.
    for (auto y : { 18.0f, 0.0f, -40.0f, -200.0f })
        knob.mouseDrag (pressAt (knob, { 20.0f, y }, juce::ModifierKeys::leftButtonModifier));

    // The release comes far above the knob and with no button held, as at the end of a real drag.
    knob.mouseUp (pressAt (knob, { 20.0f, -200.0f }, juce::ModifierKeys()));

    for (auto y : { 80.0f, 300.0f })
        knob.mouseDrag (pressAt (knob, { 20.0f, y }, juce::ModifierKeys::rightButtonModifier));

    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (plainValue ("euclid_global_reset"), 8.0f);
    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 0);
}

TEST_F (CtrlPanel, AResetKnobWithoutAnEditorOpensNothing)
{
    // This knob has no parent component, so it cannot find an editor by looking upwards; opening
    // must return null and the press must have no effect.
    ResetKnob knob;
    knob.setBounds (0, 0, 59, 62);
    EXPECT_EQ (knob.openResetCountWindow(), nullptr);
    knob.mouseDown (pressAt (knob, { 20.0f, 20.0f }, juce::ModifierKeys::leftButtonModifier));
    // The fixture's own editor is open at this point, and the knob must not have put a box there
    // either.
    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 0);
}

// The window that outlives its knob (the editor closed while it was open)
// writes nothing on Return.
TEST_F (CtrlPanel, ACountWindowWhoseKnobIsGoneWritesNothing)
{
    // A SafePointer turns null when its component is deleted, which makes the fate of the opened
    // window observable.
    juce::Component::SafePointer<LvResetCountWndw> opened (resetKnob().openResetCountWindow());
    ASSERT_NE (opened.getComponent(), nullptr);

    // Closing the editor takes the open box along.
    LvResetCountWndw held (ResetKnob::windowTitle, juce::Colour (0xff121212), juce::Colour (0xffdddddd), &resetKnob());
    // The panel goes first and takes the knob along, then the editor takes the open box. The
    // second window is a local object owned by neither, so it survives to be committed without a
    // knob.
    panel.reset();
    closeEditor();
    EXPECT_EQ (opened.getComponent(), nullptr);

    EXPECT_EQ (held.getKnob(), nullptr);
    held.commit ("12");
    // Runs queued messages first, so that a delayed write would show up in the check below.
    MessagePump::drain();

    // The parameter is read from the processor, which is still alive after the editor has closed.
    // Its stored value is normalised, so it is converted back to a count; a write would have left
    // 12.
    auto* p = processor->valueTreeState.getParameter ("euclid_global_reset");
    EXPECT_EQ (p->convertFrom0to1 (p->getValue()), 0.0f);
}
