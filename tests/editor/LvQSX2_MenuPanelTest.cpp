/*
 * Checks the preset bar as a component on its own, with no editor behind it. Sizing the bar makes
 * it work out a product label area, a row of slots and a maker label area and place its children
 * in them; the tests compare the areas with the children's bounds. Clicks are made by calling
 * onClick directly. Names come in through a bound juce::Value, whose changes travel through the
 * message loop, so that test pumps messages before it looks.
 */
#include "editor/LvQSX2_MenuPanel.h"
#include "lookandfeel/LvStyleProperties.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
juce::String describeSlot (juce::Rectangle<int> area)
{
    return juce::String (area.getX()) + "," + juce::String (area.getWidth());
}
} // namespace

TEST (PresetBar, LaysOutAThousandByFortyBarInSinglePrecision)
{
    LvQSX2_MenuPanel bar;
    bar.setSize (1000, 40);

    // The padding is 17 pixels at either end: the product label starts at 17 and the maker label
    // ends at 885 + 98 = 983 = 1000 - 17. The slots fill the space between without a hole, from 17
    // + 94 = 111 to 798 + 87 = 885.
    EXPECT_EQ (bar.getProductLabelArea(), juce::Rectangle<int> (17, 9, 94, 22));
    EXPECT_EQ (bar.getMakerLabelArea(), juce::Rectangle<int> (885, 9, 98, 22));

    const char* const expectedSlots[] { "111,92", "203,105", "308,73", "381,285", "666,34", "700,34", "734,64", "798,87" };

    for (size_t i = 0; i < LvQSX2_MenuPanel::numSlots; ++i)
    {
        EXPECT_EQ (describeSlot (bar.getSlotAreas()[i]), expectedSlots[i]) << "slot " << i;
        EXPECT_EQ (bar.getSlotAreas()[i].getY(), 9);
        EXPECT_EQ (bar.getSlotAreas()[i].getHeight(), 22);
    }

    struct Placed
    {
        juce::Component* child;
        juce::Rectangle<int> area;
    };

    // Slot 1, at x 203, belongs to no child in this table, so the Menu button sits in slot 2.
    // Undo, Redo and Browser are expected to have empty bounds.
    const auto& slots = bar.getSlotAreas();
    const Placed placed[] {
        { &bar.getProductLabel(), bar.getProductLabelArea() }, { &bar.getMakerLabel(), bar.getMakerLabelArea() },
        { &bar.getVersionLabel(), slots[0] }, { &bar.getMenuButton(), slots[2] }, { &bar.getPresetButton(), slots[3] },
        { &bar.getPreviousButton(), slots[4] }, { &bar.getNextButton(), slots[5] }, { &bar.getSaveButton(), slots[6] },
        { &bar.getSaveAsButton(), slots[7] }, { &bar.getUndoButton(), {} }, { &bar.getRedoButton(), {} },
        { &bar.getBrowserButton(), {} },
    };

    for (const auto& p : placed)
        EXPECT_EQ (p.child->getBounds(), p.area) << p.child->getName();
}

TEST (PresetBar, ANarrowBarGivesLateSlotsNothingAndNothingOverlaps)
{
    for (const auto width : { 120, 60, 30, 3, 0 })
    {
        LvQSX2_MenuPanel bar;
        bar.setSize (width, 10);

        // Carries the right edge of the last area along the row. A slot squeezed to zero width
        // must still start there, so the chain holds up to the maker label.
        auto right = bar.getProductLabelArea().getRight();

        for (const auto& slot : bar.getSlotAreas())
        {
            EXPECT_GE (slot.getWidth(), 0) << width;
            EXPECT_EQ (slot.getX(), right) << width << ": slots follow each other";
            right = slot.getRight();
        }

        EXPECT_LE (right, bar.getMakerLabelArea().getX()) << width;
        // The bound leaves room for two pixels of padding at both ends, so at widths 3 and 0 the
        // areas may reach x 4, past the bar's own width.
        EXPECT_LE (bar.getMakerLabelArea().getRight(), juce::jmax (width, 2 * 2)) << width;
    }

    LvQSX2_MenuPanel bar;
    bar.setSize (4, 10);

    for (const auto& slot : bar.getSlotAreas())
        EXPECT_EQ (slot.getWidth(), 0) << "the padding takes a 4-pixel bar";
}

TEST (PresetBar, ChildrenCarryTheirTextsIdsTooltipsStylesAndEdges)
{
    LvQSX2_MenuPanel bar;

    struct Expected
    {
        juce::TextButton& button;
        const char* text;
        const char* id;
        const char* tooltip;
        int edges;
        double fontSize;
        bool takesClicks;
    };

    // The edges are juce::Button flags, 1 for connected on the left and 2 for the right. The
    // product label opens the row and joins only on its right, the maker label closes it and joins
    // only on its left, and the others join on both sides, 1 + 2 = 3.
    const Expected expected[] {
        { bar.getVersionLabel(), "ver 1.2.6", "", "", 3, 0.55, false },
        { bar.getMenuButton(), "Menu", "menu", "Menu", 3, 0.55, true },
        { bar.getPresetButton(), "Preset", "preset", "Preset", 3, 0.55, true },
        { bar.getPreviousButton(), "<", "preset_left", "Previous preset", 3, 0.55, true },
        { bar.getNextButton(), ">", "preset_right", "Next preset", 3, 0.55, true },
        { bar.getSaveButton(), "Save", "save", "Overwrites the existing preset", 3, 0.55, true },
        { bar.getSaveAsButton(), "Save as", "saveas", "Saves as a new preset", 3, 0.55, true },
        { bar.getProductLabel(), "LV-QSX2", "", "", 2, 0.55, false },
        { bar.getMakerLabel(), "Lumivane", "", "", 1, 0.5, false },
        { bar.getUndoButton(), "Undo", "undo", "Undo", 3, 0.55, true },
        { bar.getRedoButton(), "Redo", "redo", "Redo", 3, 0.55, true },
        { bar.getBrowserButton(), "Browser", "", "Opens the preset browser", 3, 0.55, true },
    };

    for (const auto& e : expected)
    {
        auto& b = e.button;
        SCOPED_TRACE (e.text);
        EXPECT_EQ (b.getButtonText(), e.text);
        EXPECT_EQ (b.getComponentID(), e.id);
        EXPECT_EQ (b.getTooltip(), e.tooltip);
        EXPECT_EQ (b.getConnectedEdgeFlags(), e.edges);
        EXPECT_EQ (b.getProperties()[LvStyleProp::outlinecolor].toString(), "ff414141");
        EXPECT_EQ ((double) b.getProperties()[LvStyleProp::fontsize], e.fontSize);
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff000000));
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xffcccccc));
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId), juce::Colour (0xff858585));
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOnId), juce::Colour (0xff000000));
        EXPECT_TRUE (b.isVisible());
        bool clicksSelf = false, clicksChildren = false;
        b.getInterceptsMouseClicks (clicksSelf, clicksChildren);
        EXPECT_EQ (clicksSelf, e.takesClicks);
    }

    EXPECT_TRUE (bar.getBrowserButton().getClickingTogglesState());
}

TEST (PresetBar, ShowsEveryNameThatIsNotEmptyAsItIs)
{
    juce::Value presetName (juce::var ("Preset"));
    LvQSX2_MenuPanel bar;
    bar.connectPresetName (presetName);
    auto& button = bar.getPresetButton();
    EXPECT_EQ (button.getButtonText(), "Preset");

    // juce::Value tells its listeners asynchronously, so the button keeps the old text until
    // messages have run.
    presetName = "Deep Pulse*";
    MessagePump::until ([&] { return button.getButtonText() == "Deep Pulse*"; });
    EXPECT_EQ (button.getButtonText(), "Deep Pulse*");

    presetName = "";
    // No change is expected, so there is no condition to wait for; running the pending messages
    // gives a wrong update its chance to show.
    MessagePump::drain();
    EXPECT_EQ (button.getButtonText(), "Deep Pulse*") << "an empty name keeps the old text";

    bar.setSize (566, 34);
    bar.leftOffset = 211;
    EXPECT_EQ (bar.getSaveAsButtonArea(), bar.getSaveAsButton().getBounds().translated (211, 0));
}

TEST (PresetBar, WithoutAnEditorClicksDoNothingAndButtonsReturnToNormal)
{
    LvQSX2_MenuPanel bar;
    bar.setSize (1000, 40);

    for (auto* button : { &bar.getMenuButton(), &bar.getPresetButton(), &bar.getPreviousButton(), &bar.getNextButton(),
                          &bar.getSaveButton(), &bar.getSaveAsButton(), &bar.getUndoButton(), &bar.getRedoButton() })
    {
        // Calls the handler itself, since triggerClick() would only post a message and the state
        // would be read before the click ran.
        button->onClick();
        EXPECT_EQ (button->getState(), juce::Button::buttonNormal) << button->getButtonText();
    }

    bar.handleOverwriteChoice (0);
    bar.handleOverwriteChoice (1);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
