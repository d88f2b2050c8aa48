/*
 * Checks how the upper panel places and binds its circle display and eight track units. The tests
 * build an extra panel inside the live main panel, on the editor's own parameters and data, beside
 * the one the main panel already holds. Views 0 and 1 stack the units in rows beside a large
 * display, while view 2 stands them in columns under a wide one, and the track order parameter
 * reverses either arrangement. Host changes arrive through automate() and are checked at once,
 * whereas clicks and the view selector's hand-over are posted, so those checks pump messages
 * first.
 */
#include "editor/widgets/WidgetFixture.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_UpperPanel.h"

#include <memory>

namespace
{
using Bounds = juce::Rectangle<int>;
}

/** An upper panel inside the Euclidean main panel of an open editor, as the
    main panel will hold it, at 1167 × 543. */
class EuclidUpperPanel : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        setMainMode (1);
    }

    // The panel is a child of the main panel and was given pointers into the editor's context, so
    // it goes before the base class takes the editor down.
    void TearDown() override
    {
        upper.reset();
        WidgetFixture::TearDown();
    }

    LvQSX2_EuclidMode_MainPanel& euclidPanel()   { return mainPanel().getEuclidPanel(); }

    LvQSX2_EuclidMode_UpperPanel& makeUpper (int width = 1167, int height = 543)
    {
        auto& context = editor->getContext();
        // On a repeated call the new panel is constructed before the assignment destroys the old
        // one, so two of them briefly share the same context.
        upper = std::make_unique<LvQSX2_EuclidMode_UpperPanel> (context.parameters, context.getMainTree(), &context.globalData,
                                                                &context.euclidData, &context.scaleData);
        euclidPanel().addAndMakeVisible (*upper);
        upper->setBounds (0, 0, width, height);
        return *upper;
    }

    Bounds unitBounds (int track)   { return upper->trackUnit (track)->getBounds(); }

    /** Waits for the view selector's delayed call to hand its view over. */
    void waitForView (int view)
    {
        ASSERT_TRUE (MessagePump::until ([&] { return upper->getDisplayMode() == view; }));
    }

    // Rows are 60 high with gaps of 4, so row 7 starts at 17 + 64 * 7 = 465 and ends at 525,
    // inside the 543 of height. Reversed, the top row holds track 7.
    void expectRows (bool reversed)
    {
        EXPECT_EQ (upper->getCircleDisplay().getBounds(), Bounds (4, 2, 539, 539));

        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (unitBounds (reversed ? 7 - k : k), Bounds (559, 17 + 64 * k, 599, 60)) << "row " << k;
    }

    // Columns follow the display's unit cells: each 138-wide unit starts 69 left of its cell's
    // middle, halved in integers. A cell at x 100 and 145 wide has its middle at 172, which puts
    // the unit at 103.
    void expectColumns (bool reversed)
    {
        auto& display = upper->getCircleDisplay();
        EXPECT_EQ (display.getBounds(), Bounds (2, 2, 1163, 204));
        const auto& cells = display.getUnitCells();
        ASSERT_EQ (cells.getNumRectangles(), 8);

        for (int i = 0; i < 8; ++i)
        {
            const auto cell = cells.getRectangle (i);
            const auto unit = unitBounds (reversed ? 7 - i : i);
            EXPECT_EQ (unit.getWidth(), 138) << "column " << i;
            EXPECT_EQ (unit.getHeight(), 307);
            EXPECT_EQ (unit.getY(), 220);
            EXPECT_EQ (unit.getX(), cell.getX() + cell.getWidth() / 2 - 70 + 1) << "column " << i;
        }

        // The columns go left to right without overlapping.
        for (int i = 1; i < 8; ++i)
            EXPECT_GT (unitBounds (reversed ? 7 - i : i).getX(), unitBounds (reversed ? 8 - i : i - 1).getRight());
    }

    std::unique_ptr<LvQSX2_EuclidMode_UpperPanel> upper;
};

//==============================================================================
TEST_F (EuclidUpperPanel, BuildingBindsTheUnitsAndTheDisplay)
{
    // Set before the panel exists, so the steps knob has to pick the value up when it is bound,
    // not from a later change.
    automate ("euclid_trk4_steps", 11.0f);
    // Cleared so that the true seen after construction can only come from building the panel.
    editor->getContext().euclidData.displayChanged = false;

    auto& panel = makeUpper();

    EXPECT_TRUE (editor->getContext().euclidData.displayChanged.load());
    EXPECT_EQ (panel.getCircleDisplay().getParentComponent(), &panel);

    for (int t = 0; t < 8; ++t)
    {
        ASSERT_NE (panel.trackUnit (t), nullptr);
        EXPECT_EQ (panel.trackUnit (t)->getTrackIndex(), t);
        EXPECT_EQ (panel.trackUnit (t)->getParentComponent(), &panel);
    }

    // Indices just outside 0 to 7 give null instead of a unit, so a caller with an unchecked index
    // must test the result.
    EXPECT_EQ (panel.trackUnit (-1), nullptr);
    EXPECT_EQ (panel.trackUnit (8), nullptr);
    EXPECT_EQ (panel.trackUnit (3)->getKnob (LvQSX2_EuclidMode_TrackPanel::stepsKnob).mainKnob.getValue(), 11.0);

    // The main panel reaches the units through the upper panel it holds.
    EXPECT_EQ (euclidPanel().trackUnit (5), euclidPanel().getUpperPanel().trackUnit (5));

    // The display's order toggle is bound: a click writes the parameter.
    panel.getCircleDisplay().getTrackOrderButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_trkorder") == 1.0f; }));
}

TEST_F (EuclidUpperPanel, LaysOutRowsAndColumnsAtTheEditorsSize)
{
    makeUpper();
    waitForView (0);
    expectRows (false);

    // A view change lays out again within the call, so the new bounds can be read with no resize
    // and no message pumping.
    upper->setDisplayMode (2);
    expectColumns (false);
    EXPECT_EQ (upper->trackUnit (0)->getDisplayMode(), 2);

    upper->setDisplayMode (1);
    expectRows (false);
    EXPECT_EQ (upper->trackUnit (7)->getDisplayMode(), 1);
}

TEST_F (EuclidUpperPanel, TrackOrderFromAnySourceReversesTheUnits)
{
    makeUpper();
    waitForView (0);

    // From the host: the panel lays out again at once.
    automate ("euclid_trkorder", 1.0f);
    EXPECT_TRUE (upper->getTrackOrderMirror().getToggleState());
    expectRows (true);

    // The order outlasts a change of view: the reversal set while in rows must show in the columns
    // too.
    upper->setDisplayMode (2);
    expectColumns (true);

    // From the display's own toggle.
    upper->getCircleDisplay().getTrackOrderButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_trkorder") == 0.0f; }));
    expectColumns (false);
}

TEST_F (EuclidUpperPanel, UnitsUseViewZeroUntilTheSelectorHandsItsViewOver)
{
    // Chosen before the panel is built, so that the selector starts with a view to hand over while
    // the units still stand at view 0.
    automate ("euclid_dispmode", 2.0f);
    makeUpper();

    // The display takes the selector's view at once; the units wait.
    EXPECT_EQ (upper->getCircleDisplay().getDispModeButton().getMode(), 2);
    EXPECT_EQ (upper->getDisplayMode(), 0);
    EXPECT_EQ (upper->trackUnit (0)->getDisplayMode(), 0);
    expectRows (false);

    // The selector hands it over through the main panel, to the view's own upper panel.
    auto& shown = euclidPanel().getUpperPanel();
    ASSERT_TRUE (MessagePump::until ([&] { return shown.getDisplayMode() == 2; }));
    EXPECT_EQ (shown.trackUnit (0)->getDisplayMode(), 2);
}

TEST_F (EuclidUpperPanel, ANarrowPanelGivesZeroWidths)
{
    for (const auto view : { 0, 2 })
    {
        // The margins take 4 of the width, leaving 0, -1 and -4 here; widths have to be clamped at
        // 0 instead of turning negative.
        for (const auto width : { 4, 3, 0 })
        {
            makeUpper (width, 543);
            upper->setDisplayMode (view);

            EXPECT_EQ (upper->getCircleDisplay().getWidth(), 0) << "view " << view << " width " << width;

            for (int t = 0; t < 8; ++t)
                EXPECT_EQ (upper->trackUnit (t)->getWidth(), 0) << "view " << view << " width " << width << " track " << t;
        }
    }
}

TEST_F (EuclidUpperPanel, TheDisplayIsSquareInTheRowViewsWhenWide)
{
    // min(AW - 2, AH) wide and AH high.
    const struct { int w, h, displayWidth; } cases[] = {
        { 1167, 543, 539 }, { 600, 400, 396 }, { 300, 400, 294 }, { 6, 400, 0 },
    };

    // The usable area AW x AH is the panel less 4 each way. For 600 x 400 that is 596 x 396, so
    // the width is min(594, 396) = 396; for 300 x 400 it is min(294, 396) = 294. At width 6, AW -
    // 2 leaves exactly 0.
    for (const auto& c : cases)
    {
        makeUpper (c.w, c.h);
        // The left edge is 2 plus an inset of at most 2, which comes to 4 for all of these sizes.
        EXPECT_EQ (upper->getCircleDisplay().getBounds(), Bounds (2 + std::min (c.w - 4, 2), 2, c.displayWidth, c.h - 4))
            << c.w << " x " << c.h;
    }
}

TEST_F (EuclidUpperPanel, TheBackgroundIsARoundedFaceInThePanelColour)
{
    auto& panel = makeUpper (200, 100);
    auto& background = panel.getBackground();

    ASSERT_EQ (background.getNumChildComponents(), 2);
    // Child index 0 is the back of the drawing order, so the face stays behind the display and the
    // units.
    EXPECT_EQ (panel.getIndexOfChildComponent (&background), 0);

    auto* fill = dynamic_cast<juce::DrawablePath*> (background.getChildComponent (0));
    ASSERT_NE (fill, nullptr);
    EXPECT_EQ (fill->getFill().colour, panel.palette->getColour (12));
    // The face is inset by one pixel on every side: 200 x 100 gives 198 x 98, starting at (1, 1).
    EXPECT_EQ (fill->getPath().getBounds(), juce::Rectangle<float> (1.0f, 1.0f, 198.0f, 98.0f));

    // Rebuilding on every layout never piles up drawables.
    panel.setSize (300, 120);
    EXPECT_EQ (background.getNumChildComponents(), 2);
}

TEST_F (EuclidUpperPanel, SoloIsExclusiveAcrossItsUnits)
{
    auto& panel = makeUpper();

    // Two solos can be on together when the host sets them, because it is the click on a unit's
    // button that clears the others, not a change of the parameter.
    automate ("euclid_solo1", 1.0f);
    automate ("euclid_solo5", 1.0f);

    panel.trackUnit (2)->getMuteSoloPanel().getSoloButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_solo3") == 1.0f; }));

    EXPECT_EQ (plainValue ("euclid_solo1"), 0.0f);
    EXPECT_EQ (plainValue ("euclid_solo5"), 0.0f);
    // The cleared parameters must also reach the buttons of the other units, or they would go on
    // showing a solo that is off.
    EXPECT_FALSE (panel.trackUnit (0)->getMuteSoloPanel().getSoloButton().getToggleState());
    EXPECT_FALSE (panel.trackUnit (4)->getMuteSoloPanel().getSoloButton().getToggleState());

    // Switching solo off changes nothing else, even a solo the host set meanwhile.
    automate ("euclid_solo8", 1.0f);
    panel.trackUnit (2)->getMuteSoloPanel().getSoloButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_solo3") == 0.0f; }));

    // Solo 8 is left out of the loop because it was switched on after track 3's solo and has to
    // survive the switch-off.
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ (plainValue ("euclid_solo" + juce::String (t)), 0.0f) << t;

    EXPECT_EQ (plainValue ("euclid_solo8"), 1.0f);
}

TEST_F (EuclidUpperPanel, StateLoadRestartsTheDisplaysViewTimer)
{
    auto& panel = makeUpper();
    auto& display = panel.getCircleDisplay();
    // Stopped first, so that finding it running afterwards proves the refresh started it.
    display.stopTimer (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer);

    panel.refreshAfterStateLoad();
    EXPECT_TRUE (display.isTimerRunning (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer));
    EXPECT_EQ (display.getTimerInterval (LvQSX2_EuclidMode_CircleDispPanel::stateLoadTimer), 50);
}
