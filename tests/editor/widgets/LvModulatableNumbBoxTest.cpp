/*
 * Checks a number box with two modulation slots to its right, first its layout without an editor,
 * then its binding inside one, where a single parameter ID connects the number and both slots.
 */
#include "editor/widgets/LvModulatableNumbBox.h"
#include "editor/widgets/WidgetFixture.h"

using ModulatableNumbBox = WidgetFixture;

TEST (LvModulatableNumbBoxLayout, NumberAtTheLeftTwoNarrowSlotsAtTheRight)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> number, slot1, slot2;
    };

    // The slots take 1.9 × the height from the right: at 120 x 20 that is 38, which leaves 120 -
    // 38 = 82 for the number. At a width of 30 the remainder would be negative, so the number
    // stops at width 0 and the slots narrow from 16 to 12.
    const Case cases[] {
        { 120, 20, { 0, 0, 82, 20 }, { 84, 1, 16, 18 }, { 101, 1, 16, 18 } },
        // Narrower than 1.9 × the height: everything goes to the slots.
        { 30, 20, { 0, 0, 0, 20 }, { 2, 1, 12, 18 }, { 15, 1, 12, 18 } },
    };

    for (const auto& c : cases)
    {
        LvModulatableNumbBox box ("G-TP");
        box.setSize (c.width, c.height);
        EXPECT_EQ (box.numberBox.getBounds(), c.number) << c.width;
        EXPECT_EQ (box.slots[0].getBounds(), c.slot1) << c.width;
        EXPECT_EQ (box.slots[1].getBounds(), c.slot2) << c.width;
    }

    LvModulatableNumbBox box ("G-TP");
    EXPECT_EQ (box.numberBox.getName(), juce::String ("G-TP"));
    EXPECT_EQ (box.numberBox.findColour (0x1001b00), juce::Colour (0x50ffffff));
}

TEST_F (ModulatableNumbBox, BindsTheNumberAndBothSlots)
{
    LvModulatableNumbBox box ("G-TP");
    inEditor (box, { 10, 10, 120, 20 });
    box.attachParameter (processor->valueTreeState, "euclid_gtp");

    // Sources and depths differ between the slots, so a swapped binding would fail.
    automate ("euclid_gtp", 5.0f);
    automate ("euclid_gtp_modsrc1", 2.0f);
    automate ("euclid_gtp_moddep1", 0.25f);
    automate ("euclid_gtp_modsrc2", 11.0f);
    automate ("euclid_gtp_moddep2", -0.75f);

    EXPECT_EQ (box.numberBox.getValue(), 5.0);
    EXPECT_EQ (box.numberBox.getParamID(), juce::String ("euclid_gtp"));
    EXPECT_EQ (box.slots[0].getSource(), 2);
    EXPECT_NEAR (box.slots[0].depthSlider.getValue(), 0.25, 1.0e-6);
    EXPECT_EQ (box.slots[1].getSource(), 11);
    EXPECT_NEAR (box.slots[1].depthSlider.getValue(), -0.75, 1.0e-6);
}
