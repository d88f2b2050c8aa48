/*
 * Checks the parts of the pop-up on their own, without a menu or an editor: the panel of twelve
 * keys and the octave stepper. The two key panels differ in their numbering: in the first family
 * values start at 1 and 0 means no note, in the second they start at 0. From the value a panel
 * derives which one key, if any, is lit. The stepper holds a single octave from 0 to 10 and shows
 * it by its lit button.
 */
#include "panels/midi/KeyboardMenuFixture.h"
#include "panels/midi/KeyboardMenu_OctButton.h"
#include "panels/midi/KeyboardMenu_PopupWndw_KeyPanel.h"

#include "lookandfeel/LvStyleProperties.h"

namespace
{
// Counts the lit keys so that a test can tell one lit key from a second one left on by an earlier
// value.
int countLitKeys (KeyboardMenuKeyPanelBase& panel)
{
    auto lit = 0;

    for (int pc = 0; pc < 12; ++pc)
        lit += panel.getKey (pc).getToggleState() ? 1 : 0;

    return lit;
}
}

TEST (KeyboardMenuKeyPanel, EachPanelLightsTheKeyOfItsOwnNumbering)
{
    struct Case
    {
        bool secondFamily;
        int value;
        int key;
    };

    // The key is the value less the family's first value, modulo 12. For the first family 13 gives
    // 12 % 12 = 0 and 129 gives 128 % 12 = 8, so values past the last note still light a key.
    // Anything below the first value lights none.
    const Case cases[] {
        { false, 13, 0 }, { false, 12, 11 }, { false, 1, 0 }, { false, 129, 8 }, { false, 0, -1 }, { false, -1, -1 },
        { true, 0, 0 }, { true, 127, 7 }, { true, 11, 11 }, { true, -1, -1 },
    };

    for (const auto& c : cases)
    {
        std::unique_ptr<KeyboardMenuKeyPanelBase> panel;

        if (c.secondFamily)
            panel = std::make_unique<KeyboardMenu_PopupWndw_KeyPanel2> (0, juce::Colours::red);
        else
            panel = std::make_unique<KeyboardMenu_PopupWndw_KeyPanel> (0, juce::Colours::red);

        // Light another key first: the value must turn it off.
        panel->setSelectedKey (panel->getFirstNoteValue() + 4, juce::dontSendNotification);
        // No case expects key 4, so a key left on from the line above would show up as a wrong
        // count.
        panel->setSelectedKey (c.value, juce::dontSendNotification);

        const auto where = juce::String (c.secondFamily ? "KeyPanel2 " : "KeyPanel ") + juce::String (c.value);
        EXPECT_EQ (panel->getSelectedKey(), c.key) << where;
        EXPECT_EQ (countLitKeys (*panel), c.key < 0 ? 0 : 1) << where;
        // The value is kept as it was given, even when it is negative or too high.
        EXPECT_EQ (panel->getLastValue(), c.value) << where;

        if (c.key >= 0)
        {
            EXPECT_TRUE (panel->getKey (c.key).getToggleState()) << where;
        }
    }
}

TEST (KeyboardMenuKeyPanel, KeysShowTheirNamesOnceAKeyIsSet)
{
    KeyboardMenu_PopupWndw_KeyPanel panel (3, juce::Colours::red);
    EXPECT_FALSE (panel.getKey (1).getProperties().contains (LvStyleProp::dispnote)) << "the pop-up names them";

    // 0 is no note in this family, so no key lights up, yet the call still names all twelve keys.
    panel.setSelectedKey (0, juce::dontSendNotification);

    const char* names[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    for (int pc = 0; pc < 12; ++pc)
    {
        auto& key = panel.getKey (pc);
        EXPECT_EQ (key.getProperties()[LvStyleProp::dispnote].toString(), juce::String (names[pc]));
        // The name is kept in a property only; the button's own text stays empty.
        EXPECT_TRUE (key.getButtonText().isEmpty());
        // Names of one letter are the white keys and carry the flag 1, sharps carry 0.
        EXPECT_EQ ((int) key.getProperties()["wkeyflag"], juce::String (names[pc]).length() == 1 ? 1 : 0) << names[pc];
        EXPECT_EQ (key.findColour (juce::TextButton::buttonOnColourId), juce::Colours::red);
    }

    EXPECT_EQ (panel.getTrackIndex(), 3);
}

TEST (KeyboardMenuKeyPanel, LaysSevenWhiteKeysUnderFiveBlackOnes)
{
    KeyboardMenu_PopupWndw_KeyPanel2 panel (0, juce::Colours::red);
    panel.setSize (168, 64);

    const int whiteNotes[] { 0, 2, 4, 5, 7, 9, 11 };
    // White keys are 21 wide at a step of 23. The black keys follow the same step, but skip one
    // place between 39 and 85, where E and F have no black key between them.
    const int whiteX[] { 4, 27, 50, 73, 96, 119, 142 };
    const int blackNotes[] { 1, 3, 6, 8, 10 };
    const int blackX[] { 16, 39, 85, 108, 131 };

    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (panel.getKey (whiteNotes[i]).getBounds(), juce::Rectangle<int> (whiteX[i], 2, 21, 60)) << whiteNotes[i];

    for (int i = 0; i < 5; ++i)
    {
        auto& key = panel.getKey (blackNotes[i]);
        EXPECT_EQ (key.getBounds(), juce::Rectangle<int> (blackX[i], 2, 19, 36)) << blackNotes[i];
        // Later children are drawn in front and get clicks first. As black keys overlap their
        // white neighbours, they must come after them.
        EXPECT_GT (panel.getIndexOfChildComponent (&key), panel.getIndexOfChildComponent (&panel.getKey (11)))
            << "black keys lie above the white ones";
    }

    // Too small for the gaps around the keys: the widths have to end at zero.
    panel.setSize (3, 3);
    EXPECT_EQ (panel.getKey (0).getWidth(), 0);
    EXPECT_EQ (panel.getKey (1).getWidth(), 0);
}

TEST (KeyboardMenuOctButton, LaysTheLabelOverElevenButtons)
{
    KeyboardMenu_OctButton stepper;
    stepper.setSize (208, 34);

    EXPECT_EQ (stepper.getLabel().getBounds(), juce::Rectangle<int> (1, 1, 206, 12));
    EXPECT_EQ (stepper.getLabel().getText(), juce::String ("Octave"));

    // Eleven buttons of 18 start at 5, so the last one runs from 185 to 203 and stays inside the
    // 208.
    for (int i = 0; i < KeyboardMenu_OctButton::numOctaves; ++i)
        EXPECT_EQ (stepper.getOctaveButton (i).getBounds(), juce::Rectangle<int> (5 + 18 * i, 15, 18, 18)) << i;
}

TEST (KeyboardMenuOctButton, SetOctaveClampsAndStepsStopAtTheEnds)
{
    KeyboardMenu_OctButton stepper;

    // The octave comes in as a double. Its fraction is cut and not rounded, so 4.9 gives 4, and
    // the result is held between 0 and 10.
    const std::pair<double, int> settings[] { { -3.0, 0 }, { 4.9, 4 }, { 10.0, 10 }, { 42.0, 10 } };

    for (const auto& [value, expected] : settings)
    {
        stepper.setOctave (value);
        EXPECT_EQ (stepper.currentOctave, expected) << value;
        EXPECT_TRUE (stepper.getOctaveButton (expected).getToggleState()) << value;
    }

    // Outside a pop-up a step moves the octave and writes nowhere.
    stepper.stepOctave (true);
    EXPECT_EQ (stepper.currentOctave, 10);
    stepper.setOctave (0);
    stepper.stepOctave (false);
    EXPECT_EQ (stepper.currentOctave, 0);
    stepper.stepOctave (true);
    EXPECT_EQ (stepper.currentOctave, 1);
    // A step has to turn the old button off as well as light the new one.
    EXPECT_FALSE (stepper.getOctaveButton (0).getToggleState());
}
