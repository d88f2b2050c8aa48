/*
 * These tests measure popup menu items on screen and check that they grow in step with the
 * editor's size. A table pairs a name with a function that opens one menu. The test resizes the
 * editor, opens the menu, measures the tallest item of the modal window and closes the menu again
 * before the next round. The height at scale 1 is the reference for the other scales, so that
 * round has to run first.
 */
#include "editor/LvQSX2_MenuPanel.h"
#include "panels/euclid/ChordFixture.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1CustomPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_ScaleType1MainPanel.h"
#include "panels/euclid/ScaleType3Panel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerGridPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "panels/grid/LvQSX2_GridMode_TrackCtrlPanel.h"
#include "panels/grid/LvQSX2_GridMode_TrackPanel.h"
#include "panels/grid/LvQSX2_GridMode_UpperPanel.h"
#include "plugin/PluginSettingState.h"

#include <functional>

namespace
{
class MenuScaling : public ChordFixture
{
protected:
    /** Shows the mode's view: only the shown one is inside the editor. */
    void inView (int mode, juce::Component& view)
    {
        setMainMode (mode);
        // A failed assertion here leaves only this helper, so the caller still goes on to open its
        // menu.
        ASSERT_TRUE (MessagePump::until ([&] { return view.findParentComponentOfClass<Lvqsx2AudioProcessorEditor>() != nullptr; }));
    }

    /** The height of the tallest item of the menu that just opened, in screen pixels. */
    static float openMenuItemHeight()
    {
        auto* window = juce::ModalComponentManager::getInstance()->getModalComponent (0);

        // With no menu open the result is 0, which then fails the check that the base height is
        // above 10.
        if (window == nullptr)
            return 0.0f;

        auto tallest = 0;

        for (auto* item : window->getChildren())
            tallest = juce::jmax (tallest, item->getHeight());

        // Item heights are in the window's own units. Multiplying by the window's scale gives
        // screen size, and dividing by the global scale takes the desktop-wide factor out: 20
        // units in a window scaled by 1.5, with a global scale of 1, give 30.
        return (float) tallest * window->getDesktopScaleFactor() / juce::Desktop::getInstance().getGlobalScaleFactor();
    }
};
} // namespace

// The framework draws a menu at its target's zoom; the editor's sizes must not
// bring the zoom in a second time.
TEST_F (MenuScaling, ItemsAreTheirBaseHeightTimesTheEditorScaleOnScreen)
{
    // A preset for the browser to list.
    const juce::File presets (editor->getContext().settings.presetLocationValue.toString());
    ASSERT_TRUE (presets.createDirectory());
    ASSERT_TRUE (presets.getChildFile ("beat.zip").replaceWithText ("x"));

    auto& euclid = mainPanel().getEuclidPanel();
    auto& grid = mainPanel().getGridPanel();

    struct Case
    {
        const char* name;
        std::function<void()> open;
    };

    const Case cases[] {
        { "main menu", [&] { editor->showMainMenu (mainPanel().getPresetBar().getMenuButton()); } },
        { "preset browser", [&] { editor->showPresetBrowser (mainPanel().getPresetBar().getPresetButton()); } },
        { "custom scale menu", [&] { inView (1, euclid); euclid.getScalePanel().getTypePanel().getCustomPanel().showCommandMenu(); } },
        { "scale list menu", [&] { inView (1, euclid); euclid.getScalePanel().getTypePanel().getType1Panel().showUnitMenu(); } },
        { "chord preset menu", [&] { openWindow().showPresetActions(); } },
        { "track reset menu", [&] { inView (0, grid); grid.getTrackPanel (0).getCtrlPanel().showResetMenu(); } },
        { "chainer snapshot menu", [&] { inView (0, grid); grid.getUpperPanel().getChainerPanel().getChainer (0).getGridPanel().showStepSnapshotMenu (0); } },
    };

    for (const auto& c : cases)
    {
        float base = 0.0f;

        for (const auto scale : { 1.0f, 0.5f, 1.5f, 2.0f })
        {
            // The cast drops fractions, so at 0.5 the editor becomes 630 by 392 rather than 392.5.
            editor->setSize ((int) (1260.0f * scale), (int) (785.0f * scale));
            c.open();
            const auto shown = openMenuItemHeight();
            // The menu must be gone before the next one opens, because the height is read from
            // whichever modal component comes first.
            editor->getPopupKeeper().closeAll();
            MessagePump::drain();

            if (scale == 1.0f)
            {
                base = shown;
                EXPECT_GT (base, 10.0f) << c.name;
                continue;
            }

            // One menu unit of rounding either way.
            EXPECT_NEAR (shown, base * scale, scale) << c.name << " at " << scale;
        }
    }
}
