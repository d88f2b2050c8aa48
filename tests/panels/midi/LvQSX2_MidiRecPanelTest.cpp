/*
 * Drives the recording strip of a real processor and editor and checks what the strip shows and
 * which recorder flags it changes. The tests write the atomic flags a running recorder would set,
 * then call the strip's timer callbacks by hand, the state watcher before the arm watcher, so
 * these steps need no real timer tick. A second group opens the length window from the length
 * control, commits text and reads the result from the parameter and from the recorders' shared
 * data. The window closes through the message loop, so those tests pump messages until the popup
 * keeper counts none open.
 */
#include "panels/midi/LvRecLengCountWndw.h"
#include "panels/midi/MidiRecFixture.h"

using MidiRecPanel = MidiRecFixture;

namespace
{
// Clears the whole array before setting the listed entries, so the list is the complete new state
// and not an addition: { 0, 2 } followed by { 0, 1, 3 } leaves entry 2 false. The numbers index
// the array unchecked and must lie below numRecorders.
void setFlags (std::array<std::atomic<bool>, MidiRecData::numRecorders>& flags, std::initializer_list<int> on)
{
    for (auto& f : flags)
        f = false;

    for (auto n : on)
        flags[(size_t) n] = true;
}
}

TEST_F (MidiRecPanel, LaysOutTheBaseStrip)
{
    auto& s = strip();
    // Only this rectangle is in the parent's coordinates; the ones below are relative to the
    // strip.
    ASSERT_EQ (s.getBounds(), juce::Rectangle<int> (882, 0, 377, 36));

    EXPECT_EQ (s.getTitleLabel().getBounds(), juce::Rectangle<int> (3, 3, 37, 13));
    EXPECT_EQ (s.getRecordButton().getBounds(), juce::Rectangle<int> (53, 5, 38, 26));
    EXPECT_EQ (s.getLengthCaption().getBounds(), juce::Rectangle<int> (102, 1, 37, 15));
    EXPECT_EQ (s.getLengthControl().getBounds(), juce::Rectangle<int> (102, 18, 37, 15));

    for (int n = 0; n < LvQSX2_MidiRecPanel::numTakes; ++n)
    {
        // Columns are 25 apart and 23 wide, which leaves a gap of 2. Take 8 starts at 147 + 200 =
        // 347 and ends at 370, inside the strip's width of 377.
        EXPECT_EQ (s.getTakeLabel (n).getBounds(), juce::Rectangle<int> (147 + 25 * n, 1, 23, 10)) << n;
        EXPECT_EQ (s.getTakeIcon (n).getBounds(), juce::Rectangle<int> (147 + 25 * n, 16, 23, 19)) << n;
    }

    EXPECT_EQ (s.getTitleLabel().getText() + "|" + s.getLengthCaption().getText(), juce::String ("Midi Rec|Rec Leng"));
    EXPECT_EQ (s.getTakeLabel (0).getText() + s.getTakeLabel (3).getText() + s.getTakeLabel (8).getText(), juce::String ("All38"));
    EXPECT_EQ (s.getTakeIcon (0).getName() + " " + s.getTakeIcon (8).getName(), juce::String ("midifile midifile8"));
    EXPECT_EQ (s.getTakeIcon (8).getRecorderIndex(), 8);
    EXPECT_EQ (s.getRecordButton().getParamID(), juce::String ("recbutton"));
    EXPECT_TRUE (shownIcons().empty()) << "no take is ready in a fresh processor";
}

// The table of what the strip shows, driven by the recorders' flags and the two watchers.
TEST_F (MidiRecPanel, FollowsTheRecordersThroughATake)
{
    auto& s = strip();
    auto& button = s.getRecordButton();

    // The click notifies synchronously, so the arm flags, the timer and the parameter can be
    // checked at once without pumping messages.
    clickRecord (true);
    EXPECT_TRUE (allArmed (true)) << "a record click arms all nine";
    EXPECT_TRUE (s.isTimerRunning (LvQSX2_MidiRecPanel::armWatcherTimer));
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("recbutton")->load(), 1.0f);

    // The host starts: every armed recorder opens a take.
    flags().takeActive[0] = true;
    flags().takeStateChanged = true;
    setFlags (flags().takeReady, { 0, 2 });
    // The same steps as runWatchers(), written out so that the wake-up flag can be checked between
    // the state watcher and the update it leaves pending.
    s.timerCallback (LvQSX2_MidiRecPanel::stateWatcherTimer);
    EXPECT_FALSE (flags().takeStateChanged) << "the watcher takes the wake-up";
    s.handleUpdateNowIfNeeded();
    s.timerCallback (LvQSX2_MidiRecPanel::armWatcherTimer);
    EXPECT_TRUE (button.isVisible() && button.getToggleState());
    // Takes 0 and 2 are flagged ready at this point, so the empty list comes from the running,
    // armed state and not from a lack of takes.
    EXPECT_TRUE (shownIcons().empty()) << "running and armed hides every icon";

    // Take 0 ends: recorder 0 disarms itself and the others publish.
    flags().recordArmed[0] = false;
    flags().takeActive[0] = false;
    flags().takeStateChanged = true;
    // Replaces the earlier { 0, 2 }, so the icon check below also shows that take 2 disappears
    // again.
    setFlags (flags().takeReady, { 0, 1, 3 });
    runWatchers();
    EXPECT_TRUE (button.isVisible());
    EXPECT_FALSE (button.getToggleState()) << "the arm watcher switches the button off";
    // The test disarmed only recorder 0. The other eight are disarmed because the button going off
    // acts like a click, which also returns the parameter to 0.
    EXPECT_TRUE (allArmed (false));
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("recbutton")->load(), 0.0f);
    EXPECT_EQ (shownIcons(), (std::vector<int> { 0, 1, 3 }));
    EXPECT_TRUE (s.isTimerRunning (LvQSX2_MidiRecPanel::armWatcherTimer)) << "once more, after its own click";
    // The pass that switched the button off leaves the timer running; it takes this further pass
    // to stop it.
    s.timerCallback (LvQSX2_MidiRecPanel::armWatcherTimer);
    EXPECT_FALSE (s.isTimerRunning (LvQSX2_MidiRecPanel::armWatcherTimer));

    // The host starts again without recording: the button cannot be switched on.
    flags().takeActive[0] = true;
    flags().takeStateChanged = true;
    runWatchers();
    // Here a take is active while nothing is armed. That hides the button but keeps the icons, the
    // reverse of the armed run above.
    EXPECT_FALSE (button.isVisible());
    EXPECT_EQ (shownIcons(), (std::vector<int> { 0, 1, 3 })) << "the ready takes stay";

    flags().takeActive[0] = false;
    flags().takeStateChanged = true;
    runWatchers();
    EXPECT_TRUE (button.isVisible());
}

TEST_F (MidiRecPanel, AutomationOfTheRecordParameterActsAsAClick)
{
    // Nothing pumps messages between the parameter change and the checks, so the path from
    // parameter to button to arm flags has to complete inside this call.
    processor->valueTreeState.getParameter ("recbutton")->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (strip().getRecordButton().getToggleState());
    EXPECT_TRUE (allArmed (true));

    processor->valueTreeState.getParameter ("recbutton")->setValueNotifyingHost (0.0f);
    EXPECT_TRUE (allArmed (false));
}

TEST_F (MidiRecPanel, AStoredRecordButtonArmsAsTheEditorOpensAndNotBefore)
{
    closeEditor();
    processor->valueTreeState.getParameter ("recbutton")->setValueNotifyingHost (1.0f);
    // Arming hangs on the strip's button and not on the parameter itself. The stored 1 takes
    // effect when the new editor's button picks it up.
    EXPECT_TRUE (allArmed (false)) << "with the editor closed nothing arms";

    openEditor();
    EXPECT_TRUE (strip().getRecordButton().getToggleState());
    EXPECT_TRUE (allArmed (true));
}

//==============================================================================
// The length control opens its window and the window sets the length.

namespace
{
// The value in bars, not the normalised 0 to 1 value that setValueNotifyingHost takes.
float recLength (Lvqsx2AudioProcessor& p) { return p.valueTreeState.getRawParameterValue ("recleng")->load(); }
}

TEST_F (MidiRecPanel, TheLengthWindowSetsTheClampedNumberOfBars)
{
    struct Case
    {
        const char* text;
        float expected;
    };

    // Each row starts from 5 bars, so an expected 5 means the text was ignored, as for "abc" and
    // "nan". Numbers outside 0 to 128 clamp, infinities included, and "12.6 bars" is read up to
    // the unit and rounded to 13.
    const Case cases[] = {
        { "128", 128.0f }, { "200", 128.0f }, { "-5", 0.0f }, { "abc", 5.0f }, { "7", 7.0f },
        { "12.6 bars", 13.0f }, { "nan", 5.0f }, { "inf", 128.0f }, { "-inf", 0.0f },
    };

    auto& keeper = editor->getPopupKeeper();

    for (const auto& c : cases)
    {
        // The parameter takes a normalised value, and 5 / 128 stands for 5 bars on a range of 0 to
        // 128.
        processor->valueTreeState.getParameter ("recleng")->setValueNotifyingHost (5.0f / 128.0f);
        auto* window = strip().getLengthControl().openLengthWindow();
        ASSERT_NE (window, nullptr);
        ASSERT_EQ (keeper.getNumOpen(), 1);

        window->commit (c.text);
        EXPECT_EQ (recLength (*processor), c.expected) << c.text;
        // The recorders read their own integer copy of the length, so it must change along with
        // the parameter.
        EXPECT_EQ (flags().recordLength.load(), (int) c.expected) << c.text;
        // Closing is asynchronous. Without this wait the next case could still count the old
        // window and fail its check for exactly one.
        EXPECT_TRUE (MessagePump::until ([&] { return keeper.getNumOpen() == 0; })) << c.text << ": the window closes";
    }

    processor->valueTreeState.getParameter ("recleng")->setValueNotifyingHost (5.0f / 128.0f);
    strip().getLengthControl().openLengthWindow()->commit ({});
    EXPECT_EQ (recLength (*processor), 5.0f) << "an empty entry changes nothing";
    EXPECT_TRUE (MessagePump::until ([&] { return keeper.getNumOpen() == 0; })) << "and closes";
}

TEST_F (MidiRecPanel, TheLengthWindowOpensInsideTheEditorAtItsSize)
{
    auto& control = strip().getLengthControl();

    control.mouseDown (WidgetFixture::rightMouse (control));
    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 0) << "the right button does nothing";

    control.mouseDown (WidgetFixture::leftMouse (control));
    ASSERT_EQ (editor->getPopupKeeper().getNumOpen(), 1);
    EXPECT_TRUE (control.isHoverTimerRunning());

    juce::CallOutBox* callOut = nullptr;

    // Searching the editor's own children is what proves the parentage: a box placed on the
    // desktop would not be found here.
    for (auto* child : editor->getChildren())
        if (auto* c = dynamic_cast<juce::CallOutBox*> (child))
            callOut = c;

    ASSERT_NE (callOut, nullptr) << "the box is the editor's child, not a desktop window";
    EXPECT_FALSE (callOut->isOnDesktop());
    EXPECT_TRUE (callOut->isAlwaysOnTop());
    EXPECT_EQ (callOut->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff000000));
    EXPECT_EQ (callOut->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff909090));

    // The call-out box holds its content component as its first child.
    auto* window = dynamic_cast<LvRecLengCountWndw*> (callOut->getChildComponent (0));
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getLocalBounds(), juce::Rectangle<int> (0, 0, 188, 78));
    EXPECT_EQ (window->getPrompt(), juce::String ("Sets the record lenght in bars (0 ~ 128)"));
    // Both rectangles are centred in the width of 188: the prompt leaves 5 on either side (5 + 178
    // = 183) and the text field leaves 40 (40 + 108 = 148).
    EXPECT_EQ (window->getPromptArea(), juce::Rectangle<int> (5, 8, 178, 19));
    EXPECT_EQ (window->getTextEditor().getBounds(), juce::Rectangle<int> (40, 40, 108, 28));
    EXPECT_EQ (window->getTextEditor().findColour (juce::TextEditor::backgroundColourId), juce::Colour (0xff171717));
    EXPECT_EQ (window->getTextEditor().findColour (juce::TextEditor::outlineColourId), juce::Colour (0xff212121));
}

// Closing the editor takes the window along: its Return key can no longer
// reach the length control, which went with the editor.
TEST_F (MidiRecPanel, ClosingTheEditorDeletesAnOpenLengthWindow)
{
    // The safe pointer turns null when the window is deleted, so it can be tested afterwards
    // without touching freed memory.
    juce::Component::SafePointer<LvRecLengCountWndw> window (strip().getLengthControl().openLengthWindow());
    ASSERT_NE (window.getComponent(), nullptr);

    closeEditor();
    // Tested before the queue is drained, so the window has to be gone by the time closeEditor()
    // returns.
    EXPECT_EQ (window.getComponent(), nullptr);
    // Runs whatever the closed window left queued, so that a late commit would show up in the
    // length below.
    MessagePump::drain();
    EXPECT_EQ (recLength (*processor), 0.0f);
}

TEST_F (MidiRecPanel, WithoutAnEditorTheLengthControlOpensNothing)
{
    // A knob without a parent has no editor to open a window in, so callers must expect a null
    // result.
    RecLengKnob knob;
    EXPECT_EQ (knob.openLengthWindow(), nullptr);
}
