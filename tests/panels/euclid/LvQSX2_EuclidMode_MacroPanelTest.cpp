/*
 * Checks the macro panel and how the panel around it arranges five columns. A macro button is
 * either momentary or a toggle, and this mode is not a parameter but a property of the main state
 * tree, 1 for momentary and 0 for toggle. Picking a mode changes the button at once and the tree
 * after a delay, while loadButtonModes goes the other way, from tree to buttons. Tests that edit
 * the tree or restore a state therefore call it before they look at the buttons.
 */
#include "panels/euclid/ModPanelFixture.h"

using MacroPanelTest = ModPanelFixture;
using ModPanelTest = ModPanelFixture;

namespace
{
// Property names count from 1, so button 1 is stored under mcrb_mode2.
juce::String modeName (int button)   { return "mcrb_mode" + juce::String (button + 1); }
}

TEST_F (MacroPanelTest, KnobTexts)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] { { 0.0, "-100" }, { 0.25, "-50" }, { 0.5, "0" }, { 0.504, "+0" }, { 0.75, "+50" }, { 1.0, "+100" } };

    for (int k = 0; k < 4; ++k)
        for (const auto& c : cases)
            EXPECT_EQ (macros().getKnob (k).getTextFromValue (c.value), c.text) << k << " " << c.value;

    EXPECT_EQ (macros().getKnob (0).getName(), "M5");
    EXPECT_EQ (macros().getKnob (3).getParamID(), "macro_knob4");
    EXPECT_EQ (macros().getButton (3).getButtonText(), "M12");
    EXPECT_EQ (macros().getHandle (7).getSourceName(), "mod12");
    EXPECT_EQ (macros().getTitle().getText(), "Macros");
}

TEST_F (MacroPanelTest, PickingToggleStoresTheModeAfterTheDelayAndInTheState)
{
    ASSERT_TRUE (macros().getButton (1).isMomentary());

    macros().getButton (1).handleMidiLearnMenuResult (MomentaryButton::toggleItem);
    EXPECT_FALSE (macros().getButton (1).isMomentary());

    // The button has already changed here; the wait is for the delayed write to reach the tree.
    ASSERT_TRUE (MessagePump::until ([&] { return (int) mainTree()[modeName (1)] == 0; }));

    for (int b : { 0, 2, 3 })
        EXPECT_EQ ((int) mainTree()[modeName (b)], 1) << b;

    EXPECT_EQ ((int) macros().getModeChangeValue().getValue(), 0);
    // A timer left running would fire again after the mode had been stored.
    EXPECT_FALSE (macros().isTimerRunning (LvQSX2_EuclidMode_MacroPanel::modeWriteTimer));

    // Goes through the binary state that a host saves. The tree's properties are XML attributes
    // there, so the modes come back as text.
    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);
    const auto* stored = xml->getChildByName ("maintree");
    ASSERT_NE (stored, nullptr);
    EXPECT_EQ (stored->getStringAttribute (modeName (1)), "0");
    EXPECT_EQ (stored->getStringAttribute (modeName (0)), "1");
}

// A momentary button is on only while it is held. Turning a lit toggle into one must clear it, or
// its parameter would stay at 1 with no release to end it.
TEST_F (MacroPanelTest, PickingMomentaryOnALitButtonTurnsItsParameterOff)
{
    auto& button = macros().getButton (2);
    button.setMomentary (false);
    automate ("macro_button3", 1.0f);
    ASSERT_TRUE (button.getToggleState());

    button.handleMidiLearnMenuResult (MomentaryButton::momentaryItem);
    EXPECT_TRUE (button.isMomentary());
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (plainValue ("macro_button3"), 0.0f);
}

// A missing property and a 1, as number or text, load as momentary; 0, 2 and "x" load as toggle.
// The text form matters because modes restored from XML are strings.
TEST_F (MacroPanelTest, StoredModesLoadMissingAsMomentaryAndNonIntegersAsToggle)
{
    const struct
    {
        juce::var stored;  // void: no property
        bool momentary;
    } cases[] { { juce::var(), true }, { 1, true }, { "1", true }, { 0, false }, { "x", false }, { 2, false } };

    for (const auto& c : cases)
    {
        for (int b = 0; b < 4; ++b)
        {
            // Starts from the opposite mode, so that a load without effect would fail.
            macros().getButton (b).setMomentary (! c.momentary);

            if (c.stored.isVoid())
                mainTree().removeProperty (modeName (b), nullptr);
            else
                mainTree().setProperty (modeName (b), c.stored, nullptr);
        }

        macros().loadButtonModes();

        for (int b = 0; b < 4; ++b)
            EXPECT_EQ (macros().getButton (b).isMomentary(), c.momentary) << c.stored.toString() << " button " << b;
    }
}

TEST_F (MacroPanelTest, AStateWithoutModesLoadsFourMomentaryButtons)
{
    // Starts with four toggles, because momentary is also the default and would hide a load that
    // changed nothing.
    for (int b = 0; b < 4; ++b)
        mainTree().setProperty (modeName (b), 0, nullptr);

    juce::MemoryBlock chunk;
    processor->getStateInformation (chunk);
    auto xml = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
    ASSERT_NE (xml, nullptr);

    for (int b = 0; b < 4; ++b)
        xml->getChildByName ("maintree")->removeAttribute (modeName (b));

    juce::MemoryBlock stripped;
    juce::AudioProcessor::copyXmlToBinary (*xml, stripped);

    macros().loadButtonModes();
    ASSERT_FALSE (macros().getButton (0).isMomentary());

    // The restored state has to replace the zeros written above; if they survived, the reload
    // would give toggles again.
    processor->setStateInformation (stripped.getData(), (int) stripped.getSize());
    macros().loadButtonModes();

    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE (macros().getButton (b).isMomentary()) << b;
}

TEST_F (MacroPanelTest, MomentaryPressesHoldAndTogglePressesFlip)
{
    auto& button = macros().getButton (0);
    ASSERT_TRUE (button.isMomentary());

    button.mouseDown (leftMouse (button));
    EXPECT_EQ (plainValue ("macro_button1"), 1.0f);
    button.mouseUp (leftMouse (button));
    EXPECT_EQ (plainValue ("macro_button1"), 0.0f);

    button.setMomentary (false);
    // Values after down, up, down, up: a toggle flips on the press, and the release leaves it
    // alone.
    const float expected[] { 1.0f, 1.0f, 0.0f, 0.0f };
    int step = 0;

    for (int press = 0; press < 2; ++press)
    {
        button.mouseDown (leftMouse (button));
        EXPECT_EQ (plainValue ("macro_button1"), expected[step++]) << press;
        button.mouseUp (leftMouse (button));
        EXPECT_EQ (plainValue ("macro_button1"), expected[step++]) << press;
    }
}

// The column step is 38 + 7 = 45, so the knobs start at 10, 55, 100 and 145. Handles 0 to 3 belong
// to the knobs and 4 to 7 to the buttons. The loop checks how the parts relate, and the exact
// rectangles at the end fix where the first column lies.
TEST_F (MacroPanelTest, LayoutAtTheEditorSize)
{
    auto& m = macros();
    ASSERT_EQ (m.getBounds(), juce::Rectangle<int> (796, 5, 193, 203));

    // Four columns of the same width, each handle centred under its control.
    for (int i = 0; i < 4; ++i)
    {
        const auto knob = m.getKnob (i).getBounds();
        const auto button = m.getButton (i).getBounds();
        EXPECT_EQ (knob.getX(), m.getKnob (0).getX() + i * (knob.getWidth() + 7)) << i;
        EXPECT_EQ (button.getX(), knob.getX()) << i;
        EXPECT_EQ (button.getWidth(), knob.getWidth()) << i;
        EXPECT_EQ (m.getHandle (i).getX(), knob.getX() + 1) << i;
        EXPECT_EQ (m.getHandle (i).getY(), knob.getBottom() + 2) << i;
        EXPECT_EQ (m.getHandle (4 + i).getX(), knob.getX() + 1) << i;
        EXPECT_GT (m.getHandle (4 + i).getY(), button.getBottom()) << i;
        EXPECT_GT (m.getHandle (4 + i).getHeight(), 0) << i;
    }

    EXPECT_LE (m.getHandle (7).getBottom(), m.getHeight());
    EXPECT_EQ (m.getKnob (0).getBounds(), juce::Rectangle<int> (10, 45, 38, 70));
    EXPECT_EQ (m.getButton (0).getBounds(), juce::Rectangle<int> (10, 148, 38, 23));
    EXPECT_EQ (m.getTitle().getBounds(), juce::Rectangle<int> (25, 12, 143, 17));
}

TEST_F (ModPanelTest, FiveEqualColumnsWithTheUnitsInsetByOne)
{
    const int columnWidth = macros().getWidth();
    EXPECT_EQ (columnWidth, 193);

    for (int i = 0; i < 4; ++i)
    {
        const auto u = unit (i).getBounds();
        // A column is one pixel larger than its unit on each side, so the columns start at 8, 205,
        // 402 and 599, and the macro panel continues the 197 pixel step at 796.
        EXPECT_EQ (u, juce::Rectangle<int> (9 + i * (columnWidth + 4), 6, 191, 201)) << i;
        EXPECT_EQ (u.expanded (1).getWidth(), columnWidth);
        EXPECT_EQ (u.expanded (1).getHeight(), macros().getHeight());
    }

    // Centred: as much room on the left of the first column as on the right of the last.
    EXPECT_NEAR (unit (0).getX() - 1, modPanel->getWidth() - macros().getRight(), 1);
}
