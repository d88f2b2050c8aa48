/*
 * Checks the window that a knob opens for typing a value and for assigning a MIDI controller. The
 * knob's properties displow, disphigh and logscale describe the units the user sees; valueForText
 * turns typed text from those units into the knob's own range, or gives no value at all. The first
 * tests build knob and window by hand without an editor. The last one opens the window from a knob
 * inside an editor and follows a typed value to the knob and on to the closing of the window.
 */
#include "editor/LvMidiLearnWndw3.h"
#include "editor/widgets/FxKnob.h"
#include "editor/widgets/WidgetFixture.h"
#include "lookandfeel/LvStyleProperties.h"

#include <optional>

namespace
{
    // An unset optional means that the property is left off the knob altogether, which is a
    // different case from a property holding zero.
    struct KnobSetUp
    {
        std::optional<double> low, high;
        // A var, so that the flag can be given as a number or as text; the cases use both 1 and
        // "1".
        std::optional<juce::var> logScale;
        double minimum = 0.0, maximum = 1.0;
    };

    std::unique_ptr<FxKnob> makeKnob (const KnobSetUp& s)
    {
        auto knob = std::make_unique<FxKnob>();
        knob->setRange (s.minimum, s.maximum);

        if (s.low)
            knob->getProperties().set ("displow", *s.low);

        if (s.high)
            knob->getProperties().set ("disphigh", *s.high);

        if (s.logScale)
            knob->getProperties().set ("logscale", *s.logScale);

        return knob;
    }

    // The window is given a pointer to the knob, so the knob is created first and has to outlive
    // the window.
    std::unique_ptr<LvMidiLearnWndw3> makeWindow (FxKnob& knob)
    {
        const juce::Colour black (0xff000000), light (0xffdddddd);
        auto window = std::make_unique<LvMidiLearnWndw3> (&knob, nullptr, black, light, black, light, light, black);
        window->setSize (144, 176);
        return window;
    }
}

TEST (LvMidiLearnWndw3, TypedValuesMapFromTheDisplayUnitsOntoTheKnob)
{
    struct Case
    {
        const char* what;
        KnobSetUp knob;
        const char* text;
        std::optional<double> value;
    };

    // Linear rows go by the position in the display range: (10.005 - 0.01) / (20 - 0.01) = 9.995 /
    // 19.99 = 0.5. The log rows with a result take the two ends of the range, which map to 1 and
    // 0. Without properties the display range is 0 to 1, so 0.5 lies halfway and lands on 0 in a
    // knob range of -1 to 1. A display range from 5 to 5 has no width to divide by and gives no
    // value.
    const Case cases[] {
        { "linear 0.01..20", { 0.01, 20.0, {} }, "10.005", 0.5 },
        { "log 20", { 0.01, 20.0, juce::var (1) }, "20", 1.0 },
        { "log 0.01", { 0.01, 20.0, juce::var ("1") }, "0.01", 0.0 },
        { "logscale 0 is linear", { 0.01, 20.0, juce::var (0) }, "10.005", 0.5 },
        { "no properties: 0..1", {}, "0", 0.0 },
        { "no properties onto -1..1", { {}, {}, {}, -1.0, 1.0 }, "0.5", 0.0 },
        { "a word is no number", {}, "abc", std::nullopt },
        { "nor is nan", {}, "nan", std::nullopt },
        { "a leading number counts", {}, "0.25 units", 0.25 },
        { "empty text", {}, "", std::nullopt },
        { "zero-width range", { 5.0, 5.0, {} }, "5", std::nullopt },
        { "log of a value below -1/19", { 0.01, 20.0, juce::var (1) }, "-1", std::nullopt },
    };

    for (const auto& c : cases)
    {
        auto knob = makeKnob (c.knob);
        auto window = makeWindow (*knob);
        const auto value = window->valueForText (c.text);

        // Fatal on purpose: past this line both optionals are filled or both are empty, so testing
        // c.value alone is enough before reading the two.
        ASSERT_EQ (value.has_value(), c.value.has_value()) << c.what;

        if (c.value)
            EXPECT_NEAR (*value, *c.value, 1.0e-9) << c.what;
    }
}

TEST (LvMidiLearnWndw3, ShowsTheDisplayRangeInItsShortestForm)
{
    struct Case
    {
        KnobSetUp knob;
        const char* text;
    };

    // Numbers are shown with six significant digits, so 0.1234567 becomes 0.123457 and a million
    // switches to the exponent form 1e+06.
    const Case cases[] {
        { {}, "( 0 ~ 1 )" },
        { { 0.01, 20.0, {} }, "( 0.01 ~ 20 )" },
        { { 0.1234567, 1000000.0, {} }, "( 0.123457 ~ 1e+06 )" },
        { { 5.0, 2.0, {} }, "( 2 ~ 2 )" },   // a low above the high is lowered to it
    };

    for (const auto& c : cases)
    {
        auto knob = makeKnob (c.knob);
        EXPECT_EQ (makeWindow (*knob)->getRangeText(), juce::String (c.text));
    }
}

TEST (LvMidiLearnWndw3, BuildsItsButtonsLabelsAndValueEditor)
{
    FxKnob knob;
    auto window = makeWindow (knob);

    const char* texts[] { "Start Midi Learn", "Delete Midi Assign" };
    // The two buttons join into one block: the upper one is connected at its bottom edge and the
    // lower one at its top.
    const int edges[] { juce::Button::ConnectedOnBottom, juce::Button::ConnectedOnTop };

    for (int i = 0; i < 2; ++i)
    {
        auto& b = window->getButton (i);
        EXPECT_EQ (b.getButtonText(), juce::String (texts[i]));
        EXPECT_EQ (b.getProperties()[LvStyleProp::outlinecolor].toString(), "ff505050");
        EXPECT_EQ (b.getConnectedEdgeFlags(), edges[i]);
        EXPECT_TRUE (b.isVisible());
    }

    EXPECT_EQ (window->getLabel (0).getText(), "Assigned CC");
    EXPECT_EQ (window->getLabel (0).findColour (juce::Label::textColourId).getARGB(), 0xff777777u);
    EXPECT_EQ (window->getLabel (1).findColour (juce::Label::textColourId).getARGB(), 0xffccccccu);
    EXPECT_EQ (window->getValueEditor().findColour (juce::TextEditor::backgroundColourId).getARGB(), 0xff171717u);
    EXPECT_EQ (window->getValueEditor().findColour (juce::TextEditor::textColourId).getARGB(), 0xffddddddu);

    // Top to bottom, none overlapping: title, range, editor, separator, buttons, labels.
    const auto& editorBox = window->getValueEditor().getBounds();
    // Within a width of 144 the title leaves 10 pixels on both sides, and its bottom, 4 + 17 = 21,
    // is where the range line begins. The editor is centred too: 28 + 88 + 28 = 144.
    EXPECT_EQ (window->getTitleArea(), juce::Rectangle<int> (10, 4, 124, 17));
    EXPECT_EQ (window->getRangeArea(), juce::Rectangle<int> (10, 21, 124, 17));
    EXPECT_EQ (editorBox, juce::Rectangle<int> (28, 42, 88, 22));
    // The cast cuts off the fraction, so the separator has to start at least one whole pixel below
    // the editor's bottom at 64.
    EXPECT_LT (editorBox.getBottom(), (int) window->getSeparator().getBounds().getY());
    EXPECT_LT (window->getSeparator().getBounds().getBottom(), (float) window->getButton (0).getY());
    EXPECT_EQ (window->getButton (0).getBottom(), window->getButton (1).getY());
    EXPECT_LE (window->getButton (1).getBottom(), window->getLabel (0).getY());
    EXPECT_LE (window->getLabel (0).getBottom(), window->getLabel (1).getY());
    // The window is 176 high, so this keeps 4 pixels free at the bottom, as many as above the
    // title.
    EXPECT_LE (window->getLabel (1).getBottom(), 172);
}

using MidiLearnWindowInEditor = WidgetFixture;

TEST_F (MidiLearnWindowInEditor, ReturnSetsTheKnobAndClosesOnlyWithAValue)
{
    FxKnob knob;
    inEditor (knob, { 100, 200, 40, 40 });
    knob.setRange (0.0, 1.0);
    knob.getProperties().set ("displow", 0.01);
    knob.getProperties().set ("disphigh", 20.0);
    auto changes = 0;
    // Connected after the range and properties are set, so that the count covers what the typed
    // values do and not the preparation.
    knob.onValueChange = [&changes] { ++changes; };

    auto& keeper = editor->getPopupKeeper();
    auto* window = knob.showMidiLearnWindow();
    ASSERT_NE (window, nullptr);

    // Nothing to set: the window stays.
    window->getValueEditor().setText ("");
    // Called directly; no key press passes through the text editor in this test.
    window->applyTypedValue();
    // Closing happens through the message queue, so the queue is emptied first. Otherwise a window
    // about to close would still be counted as open.
    MessagePump::drain();
    EXPECT_EQ (keeper.getNumOpen(), 1);
    EXPECT_EQ (changes, 0);

    window->getValueEditor().setText ("10.005");
    window->applyTypedValue();
    // The knob has its value as soon as the call returns, while the window goes away later and has
    // to be waited for.
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (changes, 1);
    EXPECT_TRUE (MessagePump::until ([&] { return keeper.getNumOpen() == 0; }));
}
