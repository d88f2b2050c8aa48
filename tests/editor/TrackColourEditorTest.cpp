#include "lookandfeel/HeadlessDisplay.h"
#include "support/EditorFixture.h"
#include "support/ManualClock.h"

using TrackColourEditor = EditorFixture;

namespace
{
bool isChildOf (juce::Component& child, juce::Component& parent)
{
    return child.getParentComponent() == &parent;
}
}

TEST_F (TrackColourEditor, WindowPlacementTitleBarAndIdentity)
{
    auto& e = openEditor();
    auto& window = e.getTrackColourWindow();

    EXPECT_FALSE (isChildOf (window, e));
    e.showTrackColourWindow();
    ASSERT_TRUE (isChildOf (window, e));
    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.isAlwaysOnTop());
    EXPECT_FALSE (window.isOnDesktop());

    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (252, 27, 756, 180));
    EXPECT_EQ (window.getTitleBarHeight(), 27);
    EXPECT_EQ (window.getComponentID(), juce::String ("midimapwndw"));
    EXPECT_EQ (window.getName(), juce::String());
    EXPECT_EQ (window.getContentComponent(), &e.getTrackColourPanel());

    auto* close = window.getCloseButton();
    ASSERT_NE (close, nullptr);
    EXPECT_LT (close->getX(), window.getWidth() / 2);
    EXPECT_EQ (window.getMinimiseButton(), nullptr);
    EXPECT_EQ (window.getMaximiseButton(), nullptr);

    // Scaled with the rest of the layout.
    e.setSize (630, 392);
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (252, 27, 756, 180));
    EXPECT_EQ (window.getTransform(), juce::AffineTransform::scale (0.5f));
}

TEST_F (TrackColourEditor, TheCloseButtonBackspaceAndEscapeRemoveIt)
{
    auto& e = openEditor();
    auto& window = e.getTrackColourWindow();

    e.showTrackColourWindow();
    window.closeButtonPressed();
    EXPECT_FALSE (isChildOf (window, e));

    for (const auto key : { juce::KeyPress::backspaceKey, juce::KeyPress::escapeKey })
    {
        e.showTrackColourWindow();
        EXPECT_FALSE (window.keyPressed (juce::KeyPress (key), &window));
        EXPECT_FALSE (isChildOf (window, e)) << key;
    }

    e.showTrackColourWindow();
    EXPECT_FALSE (window.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), &window));
    EXPECT_TRUE (isChildOf (window, e));
}

TEST_F (TrackColourEditor, ShowingGivesEverySwatchItsStoredColour)
{
    auto& e = openEditor();
    processor->trackColours[2] = 0xff112233;
    e.showTrackColourWindow();

    auto& swatch = e.getTrackColourPanel().getUnit (2).getSwatch();
    EXPECT_EQ (swatch.getSwatchColour().getARGB(), 0xff112233u);
    EXPECT_EQ (swatch.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xff112233u);
    EXPECT_EQ (e.getTrackColourPanel().getUnit (2).getNameLabel().getText(), juce::String ("Track 3"));
}

TEST_F (TrackColourEditor, DefaultRestoresThePaletteColourAndStoresIt)
{
    auto& e = openEditor();
    processor->trackColours[3] = 0xff000001;
    e.showTrackColourWindow();

    e.getTrackColourPanel().getUnit (3).getDefaultButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return processor->trackColours[3] != 0xff000001; }));

    EXPECT_EQ (processor->trackColours[3], 0xff3ba54eu);
    EXPECT_EQ (e.getTrackColourPanel().getUnit (3).getSwatch().getSwatchColour().getARGB(), 0xff3ba54eu);
    EXPECT_EQ (readSetting ("trkcolor4"), juce::String ("ff3ba54e"));
}

TEST_F (TrackColourEditor, ARunOfChangesRecoloursThePanelsOnceFiftyMillisecondsAfterTheLast)
{
    auto& e = openEditor();
    // The grid focuses its first track once, 100 ms after it is built.
    ASSERT_TRUE (MessagePump::until ([&] { return mainPanel().getGridPanel().getFocusedTrack() >= 0; }));

    // The delay is read from a clock the test steps: a loaded machine that
    // stalls the pump between two changes of the run cannot split it.
    ManualClock clock;
    const auto now = [&clock] { return clock.nowMs(); };
    constexpr auto delay = (double) Lvqsx2AudioProcessorEditor::trackColourDelayMs;

    // The chainer selector's button for track 2 shows whether the panels were recoloured.
    auto& trackTwoChainer = chainerButton (1);
    const auto shownColour = [&] { return trackTwoChainer.findColour (juce::TextButton::textColourOnId); };
    const auto before = shownColour();
    const juce::Colour last (0xff102033);
    auto lastChange = 0.0;

    // Four changes 20 ms apart: every one but the last is more than 50 ms old
    // at the end of the run.
    for (juce::uint32 i = 0; i < 4; ++i)
    {
        if (i > 0)
            clock.advance (20.0);

        e.setTrackColour (1, juce::Colour (0xff102030 + i));
        lastChange = now();
        MessagePump::drain();
        EXPECT_EQ (shownColour(), before) << "change " << i;
    }

    // 1 ms short of the last change's delay: the timer comes round, finds the
    // deadline ahead and waits on for the rest.
    clock.advance (delay - 1.0);
    ASSERT_TRUE (MessagePump::until ([&] { return e.getTimerInterval (Lvqsx2AudioProcessorEditor::trackColourTimer) < (int) delay; }));
    EXPECT_EQ (shownColour(), before) << "not before the delay after the last change";

    clock.advance (1.0);
    ASSERT_TRUE (MessagePump::until ([&] { return shownColour() == last; }));
    EXPECT_GE (now() - lastChange, 49.0);
    EXPECT_EQ (processor->trackColours[1], last.getARGB());
    EXPECT_EQ (readSetting ("trkcolor2"), last.toString());
}

TEST_F (TrackColourEditor, AnIndexOutsideTheEightTracksIsRefused)
{
    auto& e = openEditor();
    // The grid focuses its first track once, 100 ms after it is built.
    ASSERT_TRUE (MessagePump::until ([&] { return mainPanel().getGridPanel().getFocusedTrack() >= 0; }));
    juce::uint32 before[8];
    std::copy (std::begin (processor->trackColours), std::end (processor->trackColours), before);
    const auto shown = chainerButton (0).findColour (juce::TextButton::textColourOnId);

    e.setTrackColour (8, juce::Colours::red);
    e.setTrackColour (-1, juce::Colours::red);

    // A recolour would come from the editor's timer: let it run out first.
    ASSERT_TRUE (MessagePump::until ([&] { return ! e.isTimerRunning (Lvqsx2AudioProcessorEditor::trackColourTimer); }));

    EXPECT_TRUE (std::equal (std::begin (before), std::end (before), std::begin (processor->trackColours)));
    EXPECT_EQ (chainerButton (0).findColour (juce::TextButton::textColourOnId), shown) << "no recolour";
}

TEST (TrackColorPanel, LayoutOfTheUnits)
{
    TrackColorPanel panel;

    panel.setSize (756, 153);
    EXPECT_EQ (panel.getUnit (0).getBounds(), juce::Rectangle<int> (11, 1, 90, 151));
    EXPECT_EQ (panel.getUnit (7).getBounds(), juce::Rectangle<int> (11 + 7 * 92, 1, 90, 151));

    auto& unit = panel.getUnit (0);
    EXPECT_EQ (unit.getNameLabel().getBounds(), juce::Rectangle<int> (1, 2, 88, 33));
    EXPECT_EQ (unit.getDefaultButton().getBounds(), juce::Rectangle<int> (3, 118, 84, 29));

    panel.setSize (10, 100);

    for (int i = 0; i < TrackColorPanel::numUnits; ++i)
        EXPECT_EQ (panel.getUnit (i).getWidth(), 0) << i;
}

TEST_F (TrackColourEditor, APickerOpenWhenTheEditorClosesGoesWithItAndChangesNothing)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& e = openEditor();
    e.showTrackColourWindow();
    const auto stored = processor->trackColours[5];

    auto& swatch = e.getTrackColourPanel().getUnit (5).getSwatch();
    swatch.clicked();

    juce::Component::SafePointer<juce::ColourSelector> picker (swatch.getPicker());
    ASSERT_NE (picker, nullptr);
    juce::Component::SafePointer<juce::CallOutBox> box (picker->findParentComponentOfClass<juce::CallOutBox>());
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->isOnDesktop());
    EXPECT_EQ (picker->getCurrentColour().getARGB(), stored);

    closeEditor();
    EXPECT_EQ (picker, nullptr);
    EXPECT_EQ (box, nullptr);

    // The picker's change messages were posted: any left are served now.
    MessagePump::drain();
    EXPECT_EQ (processor->trackColours[5], stored);
}

TEST_F (TrackColourEditor, EveryPickerChangeIsStoredOpaque)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& e = openEditor();
    e.showTrackColourWindow();
    auto& swatch = e.getTrackColourPanel().getUnit (0).getSwatch();
    swatch.clicked();
    ASSERT_NE (swatch.getPicker(), nullptr);

    swatch.getPicker()->setCurrentColour (juce::Colour (0x80336699));
    ASSERT_TRUE (MessagePump::until ([&] { return processor->trackColours[0] == 0xff336699u; }));
    EXPECT_EQ (processor->trackColours[0], 0xff336699u);
    EXPECT_EQ (swatch.getSwatchColour().getARGB(), 0xff336699u);
}

TEST (LvColorChangeButton, ADestroyedSwatchStopsListeningAndDismissesItsPicker)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto swatch = std::make_unique<LvColorChangeButton> (2);
    swatch->setBounds (0, 0, 40, 40);
    swatch->clicked();

    juce::Component::SafePointer<juce::ColourSelector> picker (swatch->getPicker());
    ASSERT_NE (picker, nullptr);
    juce::Component::SafePointer<juce::CallOutBox> box (picker->findParentComponentOfClass<juce::CallOutBox>());
    ASSERT_NE (box, nullptr);

    swatch.reset();

    // A change after the swatch is gone reaches nobody.
    picker->setCurrentColour (juce::Colours::red, juce::sendNotificationSync);

    // The swatch's own dismissal is posted as it goes, ahead of the framework's
    // timer that dismisses a box in a background process 200 ms on.
    MessagePump::drain();
    ASSERT_EQ (box, nullptr);
}
