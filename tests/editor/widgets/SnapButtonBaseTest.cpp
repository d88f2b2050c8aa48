/*
 * Exercises copying a snapshot by dragging one button onto another. A drop opens a question in a
 * call-out box, and OK copies the source slot's node in the processor's state tree to the target's
 * slot and reloads the panels concerned. The drop tests call the drag target methods directly with
 * details made by dragOf, while the last test sends mouse events through the editor's window.
 * Closing the question, and a copy that has to wait for the state lock, finish in the message
 * loop, so the tests pump messages before they check the result.
 */
#include "editor/widgets/SnapButtonBase.h"
#include "editor/widgets/WidgetFixture.h"
#include "support/HeldPress.h"
#include "support/HeldStateLock.h"
#include "support/PeerMouse.h"
#include "support/Settled.h"

namespace
{
    using Details = juce::DragAndDropTarget::SourceDetails;
}

// Fixture that owns the snapshot buttons and reaches the state tree behind them. Its helpers take
// indices from 0 while the node names count from 1, so track 2, slot 5 is "tk3te" / "sp6te".
class SnapshotCopy : public WidgetFixture
{
protected:
    /** A snapshot button on the grid view, where the copy finds the panels to reload. */
    SnapButtonBase& addButton (int slot, int track, bool grid = true)
    {
        // The buttons are held by pointer, so references returned earlier stay valid while the
        // vector grows. They end with buttons.clear(), which the looping tests call after each
        // pass.
        buttons.push_back (std::make_unique<SnapButtonBase> (slot, track));
        auto& b = *buttons.back();
        b.setGridFlag (grid);
        b.setButtonText (b.getSlotLabel (slot));
        b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3b3b3b));
        mainPanel().getGridPanel().addAndMakeVisible (b);
        // Each slot and track gets a place of its own, with chainer buttons 400 pixels lower so
        // that they do not cover the grid ones. Grid slot 5 of track 2 sits at (190, 120), and
        // chainer slot 1 of track 1 at (54, 480).
        b.setBounds (20 + 34 * slot, 40 + 40 * track + (grid ? 0 : 400), 30, 30);
        return b;
    }

    static Details dragOf (SnapButtonBase& source)
    {
        // No real drag has started, so the properties that describe the source must be set here
        // before the details are handed to a target.
        source.setDragSourceProperties();
        return Details (SnapButtonBase::dragDescription, &source, {});
    }

    SnapButtonBase::LvConfirmWndw* question()   { return openCallOutContent<SnapButtonBase::LvConfirmWndw>(); }

    // Dismissing a box completes in the message loop, so this waits until no popup is left open.
    bool closes()   { return MessagePump::until ([this] { return editor->getPopupKeeper().getNumOpen() == 0; }); }

    juce::ValueTree gridNode (int track, int slot)
    {
        return processor->mainTree.getChildWithName ("tk" + juce::String (track + 1) + "te")
                                  .getChildWithName ("sp" + juce::String (slot + 1) + "te");
    }

    juce::ValueTree chainerNode (int chainer, int slot)
    {
        // Chainer snapshots lie one level deeper than grid ones, under "cte": chainer 4, slot 2 is
        // "cte" / "tk5te" / "sp3te".
        return processor->mainTree.getChildWithName ("cte")
                                  .getChildWithName ("tk" + juce::String (chainer + 1) + "te")
                                  .getChildWithName ("sp" + juce::String (slot + 1) + "te");
    }

    /** Marks the first step of track's slot, as the source of a copy. */
    void markGridStep (int track, int slot)
    {
        gridNode (track, slot).setProperty (stepProperty (track), 1, nullptr);
    }

    bool hasGridMark (int track, int slot)
    {
        // A missing node or property reads as 0 and so counts as unmarked.
        return (int) gridNode (track, slot).getProperty (stepProperty (track), 0) == 1;
    }

    // The track number is part of the property name, so a copy between tracks has to rename what
    // it copies: a mark set as "tk1_bk1_oo1" on track 0 is looked for as "tk3_bk1_oo1" on track 2.
    static juce::Identifier stepProperty (int track)   { return "tk" + juce::String (track + 1) + "_bk1_oo1"; }

    std::vector<std::unique_ptr<SnapButtonBase>> buttons;
};

TEST (SnapButtonBase, CopyTakesOnlyTheSlot)
{
    // The track, the grid flag and the parameter ID all differ from what the copy is expected to
    // hold, so any of them carried over would show. The copy has track 0, not 3, and its grid flag
    // is true, not false.
    SnapButtonBase original (5, 3);
    original.setParamID ("trk4_snap");
    original.setGridFlag (false);

    const SnapButtonBase copy (original);
    EXPECT_EQ (copy.getSlotIndex(), 5);
    EXPECT_EQ (copy.getTrackIndex(), 0);
    EXPECT_TRUE (copy.getGridFlag());
    EXPECT_TRUE (copy.getParamID().isEmpty());
    EXPECT_EQ (copy.getSnapshotNames().size(), 12);
    EXPECT_EQ (copy.getSnapshotNames()[11], "snap12");
    EXPECT_EQ (copy.getSlotLabel (0), "A");
    EXPECT_EQ (copy.getSlotLabel (7), "H");
}

TEST_F (SnapshotCopy, DragImageIsTheButtonAtNinetyPercentAlpha)
{
    auto& a = addButton (0, 0);
    const auto image = a.createDragImage();

    EXPECT_EQ (image.getScale(), 1.0);
    EXPECT_EQ (image.getImage().getBounds(), a.getLocalBounds());
    EXPECT_TRUE (image.getImage().hasAlphaChannel());

    // The highest alpha in the whole picture is compared, because edge pixels may be more
    // transparent. Ninety percent of 255 is 229.5, kept as 229, and no pixel may exceed it.
    auto maxAlpha = 0;

    for (int y = 0; y < image.getImage().getHeight(); ++y)
        for (int x = 0; x < image.getImage().getWidth(); ++x)
            maxAlpha = juce::jmax (maxAlpha, (int) image.getImage().getPixelAt (x, y).getAlpha());

    EXPECT_EQ (maxAlpha, 229) << "opaque pixels of the button";
    EXPECT_EQ (image.getImage().getPixelAt (15, 15).getAlpha(), 229);
}

TEST_F (SnapshotCopy, APressReleasedWithin200MsIsAClick)
{
    auto& a = addButton (0, 0);
    auto clicks = 0;
    a.onClick = [&clicks] { ++clicks; };

    a.mouseDown (pressHeldFor (a, 0, { 2.0f, 2.0f }));
    // The pointer moves 18 pixels but only 120 ms after the press. Distance alone must not start a
    // drag, and the release at 150 ms still counts as a click.
    a.mouseDrag (pressHeldFor (a, 120, { 20.0f, 2.0f }));
    EXPECT_FALSE (editor->isDragAndDropActive());
    EXPECT_FALSE (a.getProperties().contains ("snapindex")) << "no drag started";

    a.mouseUp (pressHeldFor (a, 150, { 2.0f, 2.0f }));
    EXPECT_EQ (clicks, 1);
}

TEST_F (SnapshotCopy, DropAsksAndOkCopiesAndReloadsTheTrack)
{
    auto& a1 = addButton (0, 0);
    auto& f3 = addButton (5, 2);
    markGridStep (0, 0);
    // The destination starts unmarked, so a mark found there later can only come from the copy.
    ASSERT_FALSE (hasGridMark (2, 5));

    ASSERT_TRUE (f3.isInterestedInDragSource (dragOf (a1)));
    f3.itemDragEnter (dragOf (a1));
    EXPECT_EQ (f3.getState(), juce::Button::buttonOver);

    // No itemDragExit is sent in this test, so the drop itself has to end the hover state.
    f3.itemDropped (dragOf (a1));
    EXPECT_EQ (f3.getState(), juce::Button::buttonNormal);

    // No messages are pumped after the drop, so the question must already be open when itemDropped
    // returns.
    auto* q = question();
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (q->getMessage(), "Copy Snapshot from A into F ?");
    EXPECT_TRUE (box()->isAlwaysOnTop());
    EXPECT_EQ (box()->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff121212u);
    EXPECT_EQ (box()->findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xff707070u);

    q->getOkButton().triggerClick();
    EXPECT_TRUE (closes());
    EXPECT_TRUE (hasGridMark (2, 5));
    EXPECT_FALSE (hasGridMark (2, 0)) << "only the destination slot";
}

TEST_F (SnapshotCopy, DropsThatAskAndDropsThatDoNot)
{
    struct Case
    {
        const char* what;
        int sourceSlot, sourceTrack;
        bool sourceGrid;
        int targetSlot, targetTrack;
        bool targetGrid;
        bool asks;
    };

    const Case cases[] {
        { "the same slot of another track", 2, 0, true, 2, 4, true, true },
        { "another slot of the same track", 1, 6, true, 3, 6, true, true },
        { "onto itself", 2, 4, true, 2, 4, true, false },
        { "grid onto chainer", 0, 0, true, 1, 0, false, false },
        { "chainer onto grid", 0, 0, false, 1, 0, true, false },
    };

    for (const auto& c : cases)
    {
        auto& source = addButton (c.sourceSlot, c.sourceTrack, c.sourceGrid);
        // A drop onto itself needs one and the same component on both sides; a second button with
        // equal numbers would be a different source.
        auto& target = c.sourceSlot == c.targetSlot && c.sourceTrack == c.targetTrack && c.sourceGrid == c.targetGrid
                           ? source
                           : addButton (c.targetSlot, c.targetTrack, c.targetGrid);

        // Interest depends only on both buttons being of the same kind. A button therefore accepts
        // itself as a source and refuses quietly at the drop, where no question opens.
        EXPECT_EQ (target.isInterestedInDragSource (dragOf (source)), c.sourceGrid == c.targetGrid) << c.what;
        target.itemDropped (dragOf (source));
        EXPECT_EQ (question() != nullptr, c.asks) << c.what;
        // The question is built with a pointer to a snapshot button, so it is closed before the
        // buttons are destroyed.
        editor->getPopupKeeper().closeAll();
        buttons.clear();
    }
}

TEST_F (SnapshotCopy, SourceNumbersOutOfRangeAreRefused)
{
    struct Case
    {
        const char* what;
        // A void value means the property is not set at all, which is a different case from a
        // number out of range.
        juce::var snapIndex, trackIndex;
    };

    // Each case spoils one number and keeps the other in range. The bad values lie just past the
    // ends, 0 and 9 for snapindex, 8 and -1 for trkindex, because snapindex counts from 1 and
    // trkindex from 0.
    const Case cases[] {
        { "no snapindex", {}, 0 },
        { "snapindex 0", 0, 0 },
        { "snapindex 9", 9, 0 },
        { "no trkindex", 1, {} },
        { "trkindex 8", 1, 8 },
        { "trkindex -1", 1, -1 },
    };

    auto& target = addButton (3, 3);

    for (const auto& c : cases)
    {
        juce::TextButton foreign;
        mainPanel().getGridPanel().addAndMakeVisible (foreign);
        // The flag matches the grid target, so a mix of grid and chainer cannot be the reason for
        // the refusal.
        foreign.getProperties().set ("gridflag", true);

        if (! c.snapIndex.isVoid())
            foreign.getProperties().set ("snapindex", c.snapIndex);

        if (! c.trackIndex.isVoid())
            foreign.getProperties().set ("trkindex", c.trackIndex);

        target.itemDropped (Details (SnapButtonBase::dragDescription, &foreign, {}));
        EXPECT_EQ (question(), nullptr) << c.what;
        editor->getPopupKeeper().closeAll();
    }
}

TEST_F (SnapshotCopy, ChainerDropCopiesTheChainerSnapshotAndReloadsThatUnit)
{
    auto& b2 = addButton (1, 1, false);
    auto& c5 = addButton (2, 4, false);
    // As on the grid, the owner's number is in the property name: the 3 stored as "c2_sbk1" must
    // arrive as "c5_sbk1".
    chainerNode (1, 1).setProperty ("c2_sbk1", 3, nullptr);
    ASSERT_NE ((int) chainerNode (4, 2).getProperty ("c5_sbk1", 0), 3);

    // Changed behind chainer 5's unit, which shows it once it reloads.
    auto& unit = mainPanel().getGridPanel().getUpperPanel().getChainerPanel().getChainer (4);
    // This goes into slot 0, while the copy writes slot 2. The 6 appearing in the unit therefore
    // proves a reload and cannot be a result of the copy itself. Grid index 1 shows "c5_sbk2",
    // since the property counts from 1.
    chainerNode (4, 0).setProperty ("c5_sbk2", 6, nullptr);
    ASSERT_NE (unit.getGridPanel().getGrid().getValue (1), 6);

    c5.itemDropped (dragOf (b2));
    ASSERT_NE (question(), nullptr);
    EXPECT_EQ (question()->getMessage(), "Copy Snapshot from B into C ?");
    question()->confirm();

    EXPECT_TRUE (closes());
    EXPECT_EQ ((int) chainerNode (4, 2).getProperty ("c5_sbk1", 0), 3);
    EXPECT_EQ (unit.getGridPanel().getGrid().getValue (1), 6);
}

TEST_F (SnapshotCopy, CancelOrAClickOutsideCopiesNothing)
{
    for (const auto outside : { false, true })
    {
        auto& a1 = addButton (0, 0);
        auto& f3 = addButton (5, 2);
        markGridStep (0, 0);

        f3.itemDropped (dragOf (a1));
        ASSERT_NE (question(), nullptr);

        // JUCE calls inputAttemptWhenModal on a modal component when the user clicks elsewhere, so
        // calling it stands for a click outside.
        if (outside)
            box()->inputAttemptWhenModal();
        else
            question()->getCancelButton().triggerClick();

        EXPECT_TRUE (closes()) << "outside " << outside;
        EXPECT_FALSE (hasGridMark (2, 5)) << "outside " << outside;
        buttons.clear();
    }
}

TEST_F (SnapshotCopy, OkOnTheSameSlotOfTheSameTrackCopiesNothingAndCloses)
{
    auto& a1 = addButton (0, 0);
    markGridStep (0, 0);

    // Dropping a button onto itself opens no question, so the window is built by hand to reach its
    // OK with equal source and destination.
    auto window = std::make_unique<SnapButtonBase::LvConfirmWndw> (0, 0, 0, 0, &a1, "Copy Snapshot from A into A ?",
                                                                   juce::Colours::black, juce::Colours::white, juce::Colours::black,
                                                                   juce::Colours::white, juce::Colours::white, juce::Colours::black);
    window->setSize (214, 100);
    // Ownership moves to the call-out box below. The plain pointer is kept to reach the window and
    // is not used once the box has closed.
    auto* q = window.get();
    editor->getPopupKeeper().launchCallOutBox (std::move (window), { 10, 10, 10, 10 }, editor.get());

    q->confirm();
    EXPECT_TRUE (closes());
}

TEST_F (SnapshotCopy, WithoutAnEditorNothingOpensAndNothingIsCopied)
{
    // These buttons have no parent component, so they cannot find an editor above them even though
    // the fixture has one.
    SnapButtonBase a1 (0, 0), f3 (5, 2);
    markGridStep (0, 0);

    f3.itemDropped (dragOf (a1));
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);

    // Calling the copy directly bypasses the question, to show that this step also does nothing
    // without an editor.
    f3.copySnapshot (0, 0, 5);
    EXPECT_FALSE (hasGridMark (2, 5));
}

TEST_F (SnapshotCopy, QuestionLayoutAtEditorWidth1260)
{
    auto& a1 = addButton (0, 0);
    auto& f3 = addButton (5, 2);
    f3.itemDropped (dragOf (a1));

    auto* q = question();
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (q->getWidth(), 214);
    EXPECT_EQ (q->getHeight(), 100);
    // The layout is symmetric in the width of 214: the text has 15 pixels on each side, Cancel
    // starts at 21, and OK ends at 193, which again leaves 21.
    EXPECT_EQ (q->getTextArea(), juce::Rectangle<int> (15, 21, 184, 15));
    EXPECT_EQ (q->getCancelButton().getBounds(), juce::Rectangle<int> (21, 56, 74, 27));
    EXPECT_EQ (q->getOkButton().getBounds(), juce::Rectangle<int> (119, 56, 74, 27));
    EXPECT_EQ (q->getOkButton().findColour (juce::TextButton::buttonColourId).getARGB(), 0xff98605eu);
    EXPECT_EQ (q->getCancelButton().findColour (juce::TextButton::buttonColourId).getARGB(), 0xff121212u);

    const auto image = render (*q);
    EXPECT_EQ (argbAt (image, 2, 2), 0xff121212u);
    // Counting pixels that differ from the background shows that the message is painted, without
    // depending on exact glyph shapes.
    EXPECT_GT (countInk (image, q->getTextArea(), juce::Colour (0xff121212)), 50);
}

TEST_F (SnapshotCopy, OkWhileAHostThreadHoldsTheStateLockWaitsThenCopiesThenReloads)
{
    auto& a1 = addButton (0, 0);
    auto& f3 = addButton (5, 2);
    markGridStep (0, 0);

    // Taken before OK is confirmed, so the copy meets a lock that is already held.
    HeldStateLock host (processor->stateLock);

    f3.itemDropped (dragOf (a1));
    ASSERT_NE (question(), nullptr);
    question()->confirm();
    MessagePump::drain();
    // Waits until the copy has tried again for the lock. Without this, the check that nothing was
    // copied could pass merely because no attempt had been made yet.
    ASSERT_TRUE (Settled::stateLockRetried());

    EXPECT_FALSE (hasGridMark (2, 5));

    host.release();

    // The copy must complete through the message loop alone once the lock is free; OK is not
    // pressed a second time.
    EXPECT_TRUE (MessagePump::until ([&] { return hasGridMark (2, 5); }));
}

TEST_F (SnapshotCopy, ASourceFromAnotherEditorIsRefused)
{
    Lvqsx2AudioProcessor otherProcessor;
    // createEditorIfNeeded hands the editor to the caller, who has to delete it; this pointer owns
    // it until the reset at the end.
    std::unique_ptr<Lvqsx2AudioProcessorEditor> otherEditor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (otherProcessor.createEditorIfNeeded()));
    ASSERT_NE (otherEditor, nullptr);

    {
        // Declared in an inner scope so that the button is destroyed before the editor whose panel
        // holds it.
        SnapButtonBase foreignA (0, 0);
        otherEditor->getMainPanel().getGridPanel().addAndMakeVisible (foreignA);
        auto& f3 = addButton (5, 2);
        markGridStep (0, 0);

        EXPECT_FALSE (f3.isInterestedInDragSource (dragOf (foreignA)));
        f3.itemDropped (dragOf (foreignA));
        EXPECT_EQ (question(), nullptr);
        EXPECT_FALSE (hasGridMark (2, 5));
    }

    // The processor keeps a pointer to its active editor, so it has to be told before the editor
    // is deleted.
    otherProcessor.editorBeingDeleted (otherEditor.get());
    otherEditor.reset();
}

TEST_F (SnapshotCopy, RealMouseDragThroughTheEditorAsksTheQuestion)
{
    LVQSX2_REQUIRE_DISPLAY();

    auto& a1 = addButton (0, 0);
    auto& f3 = addButton (5, 2);
    auto mouse = std::make_unique<PeerMouse> (*editor);
    ASSERT_NE (mouse->getPeer(), nullptr);
    const auto send = [&mouse] (juce::Point<float> p, juce::ModifierKeys mods, juce::int64 time) { mouse->send (p, mods, time); };

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // Event times are passed in relative to this moment, so the 200 ms limit is crossed at start +
    // 300 without any sleeping.
    const auto start = juce::Time::currentTimeMillis();
    const auto from = mouse->centreOf (a1);
    const auto to = mouse->centreOf (f3);

    send (from, left, start);
    send (from + juce::Point<float> (6.0f, 0.0f), left, start + 100);
    EXPECT_FALSE (editor->isDragAndDropActive()) << "not before 200 ms";

    send (from + juce::Point<float> (12.0f, 0.0f), left, start + 300);
    ASSERT_TRUE (editor->isDragAndDropActive());
    EXPECT_EQ (editor->getCurrentDragDescription().toString(), "snapshot");

    send (to, left, start + 400);
    EXPECT_EQ (f3.getState(), juce::Button::buttonOver) << "the target lights while the drag is over it";

    // An event with no button held is the release, which drops the picture on the target.
    send (to, juce::ModifierKeys(), start + 500);
    ASSERT_NE (question(), nullptr);
    EXPECT_EQ (question()->getMessage(), "Copy Snapshot from A into F ?");

    editor->getPopupKeeper().closeAll();
    mouse.reset();

    // The drag picture fades out on a window of its own: let it go before the test does.
    EXPECT_TRUE (MessagePump::until ([this] { return ! editor->isDragAndDropActive(); }));
    EXPECT_TRUE (Settled::dragPictureGone());
}
