/*
 * Checks the octave selector and the transpose box: their first state, the text of the
 * transposition, the binding of the modulation slots and the layout. Values arrive through
 * automate() and are read from the controls straight afterwards.
 */
#include "panels/euclid/ScalePanelFixture.h"

using OctTpPanelTest = ScalePanelFixture;

TEST_F (OctTpPanelTest, ANewInstanceShowsOctaveZeroAndNoTransposition)
{
    auto& p = octTpPanel();
    EXPECT_EQ (litButtons (p.getOctSelector().getRow()), std::vector<int> { 2 });
    EXPECT_EQ (p.getOctSelector().getButton (2).getButtonText(), "0");
    EXPECT_EQ (p.getOctCaption().getText(), "Oct");
    EXPECT_EQ (p.getTpCaption().getText(), "TP");

    auto& number = p.getTransposeBox().numberBox;
    EXPECT_EQ (number.getTextFromValue (number.getValue()), "0 st");
    EXPECT_EQ (number.getName(), "PitchShift");
    EXPECT_EQ (number.getParamID(), "euclid_gtp");
}

TEST_F (OctTpPanelTest, TheTransposeBoxShowsSignedSemitones)
{
    auto& number = octTpPanel().getTransposeBox().numberBox;

    // A plus sign goes with positive values only; 0 stands without a sign.
    const struct
    {
        float value;
        const char* text;
    } cases[] { { 12.0f, "+12 st" }, { 3.0f, "+3 st" }, { 0.0f, "0 st" }, { -1.0f, "-1 st" }, { -12.0f, "-12 st" } };

    for (const auto& c : cases)
    {
        automate ("euclid_gtp", c.value);
        EXPECT_EQ (number.getTextFromValue (number.getValue()), c.text) << c.value;
    }
}

TEST_F (OctTpPanelTest, TheTransposeSlotsAreBound)
{
    auto& box = octTpPanel().getTransposeBox();
    automate ("euclid_gtp_modsrc2", 3.0f);
    // Parameter names count the slots from 1 and the array counts from 0, so modsrc2 belongs to
    // slots[1]. Slot 0 staying at 0 shows that the two are not crossed.
    EXPECT_EQ (box.slots[1].getSource(), 3);
    EXPECT_EQ (box.slots[0].getSource(), 0);
}

TEST_F (OctTpPanelTest, LayoutIsTheSameAtOneSizeWhateverCameBefore)
{
    auto& p = octTpPanel();
    p.setBounds (0, 0, 231, 30);

    EXPECT_EQ (p.getOctCaption().getBounds(), juce::Rectangle<int> (5, 1, 21, 28));
    EXPECT_EQ (p.getOctSelector().getBounds(), juce::Rectangle<int> (31, 4, 79, 22));
    EXPECT_EQ (p.getTpCaption().getBounds(), juce::Rectangle<int> (128, 1, 14, 28));
    EXPECT_EQ (p.getTransposeBox().getBounds(), juce::Rectangle<int> (148, 5, 77, 20));

    const auto first = p.getOctSelector().getBounds();
    // Doubles the height and goes back: a layout that built on its previous bounds would not
    // return to the first result.
    p.setBounds (0, 0, 231, 60);
    p.setBounds (0, 0, 231, 30);
    EXPECT_EQ (p.getOctSelector().getBounds(), first);
}
