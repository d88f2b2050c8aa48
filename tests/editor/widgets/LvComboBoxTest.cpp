/*
 * Checks how a combo box builds and answers its popup menu: column count, sizes, placeholder,
 * ticks and the result of a choice. Most tests stop at createPopupOptions and preparePopupMenu,
 * which can be inspected without a window on screen, and popupFinished is called directly with the
 * result a menu would give. Only the test that really opens the popup asks for a display. The
 * popup opens through the editor's popup keeper, so a box without an editor opens none.
 */
#include "editor/widgets/LvComboBox.h"
#include "editor/widgets/WidgetFixture.h"

using LvComboBoxTest = WidgetFixture;

namespace
{
void addItems (juce::ComboBox& box, int count)
{
    // Ids start at 1 because JUCE keeps 0 for "nothing selected".
    for (int i = 1; i <= count; ++i)
        box.addItem ("item " + juce::String (i), i);
}

juce::Label* findLabel (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;

    return nullptr;
}
}

TEST_F (LvComboBoxTest, ColumnsFollowTheItemCount)
{
    struct Case
    {
        int items;
        int separators;
        int columns;
    };

    // Up to 8 items give one column, 9 to 16 give two, and from 17 on there are four. Separators
    // do not count: 8 items with 3 separators make 11 entries but still one column.
    const Case cases[] { { 8, 0, 1 }, { 8, 3, 1 }, { 9, 0, 2 }, { 16, 0, 2 }, { 17, 0, 4 }, { 40, 0, 4 } };

    for (const auto& c : cases)
    {
        LvComboBox box;
        inEditor (box);
        addItems (box, c.items);

        for (int s = 0; s < c.separators; ++s)
            box.addSeparator();

        const auto options = box.createPopupOptions (*editor);
        EXPECT_EQ (options.getMinimumNumColumns(), c.columns) << c.items << " items";
        EXPECT_EQ (options.getMaximumNumColumns(), 16);
    }
}

TEST_F (LvComboBoxTest, PopupSizesFollowTheEditorWidth)
{
    LvComboBox box;
    inEditor (box);
    addItems (box, 3);
    box.setSelectedId (2, juce::dontSendNotification);

    auto options = box.createPopupOptions (*editor);
    EXPECT_EQ (options.getMinimumWidth(), 69);
    EXPECT_EQ (options.getStandardItemHeight(), 28);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 2);
    EXPECT_TRUE (options.getTargetScreenArea().isEmpty()) << "the popup opens at the mouse";

    // Shown at the box's scale, the popup keeps its share of the editor.
    editor->setSize (630, 392);
    options = box.createPopupOptions (*editor);
    EXPECT_EQ (options.getMinimumWidth(), 69);
    EXPECT_EQ (options.getStandardItemHeight(), 28);

    // Outside any zoom, a narrow editor still gets a usable popup.
    LvComboBox direct;
    // Added straight to the editor, this box has no scale of its own, so its sizes come from the
    // editor's 300 pixels alone.
    editor->addAndMakeVisible (direct);
    editor->setSize (300, 187);
    options = direct.createPopupOptions (*editor);
    EXPECT_EQ (options.getMinimumWidth(), 20);
    EXPECT_EQ (options.getStandardItemHeight(), 12);
}

TEST_F (LvComboBoxTest, AnEmptyBoxGetsOneDisabledPlaceholderOnce)
{
    LvComboBox box;
    inEditor (box);

    // The placeholder goes into the box's own root menu and stays there, so the second call has to
    // recognise it and not add another.
    box.preparePopupMenu();
    const auto menu = box.preparePopupMenu();

    EXPECT_EQ (describe (menu), std::vector<std::string> { "[1 ----]" });
    EXPECT_EQ (describe (*box.getRootMenu()), std::vector<std::string> { "[1 ----]" });
}

TEST_F (LvComboBoxTest, TheSelectedItemIsTickedInSubmenusToo)
{
    LvComboBox box;
    inEditor (box);
    addItems (box, 2);

    juce::PopupMenu sub;
    sub.addItem (7, "seven");
    sub.addItem (8, "eight");
    box.getRootMenu()->addSubMenu ("more", sub);
    box.setSelectedId (8, juce::dontSendNotification);

    // The tick has to be found by walking the sub-menus too: id 8 exists only inside "more", and
    // neither its neighbour 7 nor the top-level items may be ticked.
    const auto menu = box.preparePopupMenu();
    std::vector<int> ticked;

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().isTicked)
            ticked.push_back (it.getItem().itemID);

    EXPECT_EQ (ticked, std::vector<int> { 8 });
}

TEST_F (LvComboBoxTest, AChoiceIsAppliedOnlyWhileTheBoxExists)
{
    LvComboBox box;
    addItems (box, 4);
    box.setSelectedId (2, juce::dontSendNotification);
    auto changes = 0;
    box.onChange = [&changes] { ++changes; };

    // A result of 0 is a dismissed menu. The queue is drained before counting, since a change
    // notice would be posted and could otherwise still be on its way.
    LvComboBox::popupFinished (0, &box);
    MessagePump::drain();
    EXPECT_EQ (box.getSelectedId(), 2) << "dismissing keeps the selection";
    EXPECT_EQ (changes, 0);

    LvComboBox::popupFinished (3, &box);
    EXPECT_EQ (box.getSelectedId(), 3);
    EXPECT_TRUE (MessagePump::until ([&] { return changes == 1; })) << "the change is announced asynchronously";

    // A null box stands for one deleted while its menu was open; the call must return without
    // touching it.
    LvComboBox::popupFinished (1, nullptr);
}

TEST_F (LvComboBoxTest, WithoutAnEditorNoPopupOpens)
{
    LvComboBox box;
    addItems (box, 4);

    box.showPopup();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (LvComboBoxTest, ThePopupOpensThroughTheEditor)
{
    LVQSX2_REQUIRE_DISPLAY();

    LvComboBox box;
    inEditor (box);
    addItems (box, 4);

    box.showPopup();
    EXPECT_EQ (editor->getPopupKeeper().getNumOpen(), 1);
    editor->getPopupKeeper().closeAll();
    // Closing the popup from outside counts as a dismissal, so the box still has no selection.
    EXPECT_EQ (box.getSelectedId(), 0);
}

TEST_F (LvComboBoxTest, ATooltipGoesOnTheBoxAndItsLabel)
{
    LvComboBox plain;
    LvComboBox described ("Selects the port");

    ASSERT_NE (findLabel (plain), nullptr);
    EXPECT_TRUE (plain.getTooltip().isEmpty());
    EXPECT_TRUE (findLabel (plain)->getTooltip().isEmpty());
    EXPECT_EQ (described.getTooltip(), juce::String ("Selects the port"));
    // The label covers the box's text and JUCE asks the component under the mouse for its tooltip,
    // so the label needs the text as well.
    EXPECT_EQ (findLabel (described)->getTooltip(), juce::String ("Selects the port"));
}
