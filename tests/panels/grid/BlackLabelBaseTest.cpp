/*
 * Tests copying one block of the grid onto another by dragging its label. A press held long enough
 * marks the label with its block and track indices and starts a drag. A drop on another block
 * label opens a question, and only OK copies, into the destination track's current snapshot. Tests
 * of the drop's rules call itemDropped() directly, while the last test sends mouse events through
 * the editor. The copy has to wait for the processor's state lock and the screen reloads after it,
 * so results are awaited by pumping messages.
 */
#include "panels/grid/GridFixture.h"

#include "lookandfeel/HeadlessDisplay.h"
#include "panels/grid/BlackLabelBase.h"
#include "support/HeldPress.h"
#include "support/HeldStateLock.h"
#include "support/PeerMouse.h"
#include "support/Settled.h"

namespace
{
    using Details = juce::DragAndDropTarget::SourceDetails;
}

// Tracks, blocks, steps and snapshots count from 0 in these calls, while the question's text and
// the track and block numbers in parameter IDs count from 1: trk1_dir2 belongs to track 0, block
// 1.
class BlockCopy : public GridFixture
{
protected:
    BlackLabelBase& label (int track, int block)   { return blockPanel (track, block).getCtrlPanel().getBlockLabel(); }

    static Details dragOf (BlackLabelBase& source)
    {
        // A drop identifies its source by the block and track numbers in the label's properties,
        // so they are set here as the start of a drag would set them.
        source.setDragSourceProperties();
        return Details (BlackLabelBase::dragDescription, &source, {});
    }

    // Null when no question is open, which the tests of refused drops rely on.
    BlackLabelBase::LvConfirmWndw* question()   { return openCallOutContent<BlackLabelBase::LvConfirmWndw>(); }

    bool closes()   { return MessagePump::until ([this] { return editor->getPopupKeeper().getNumOpen() == 0; }); }

    /** Track 1's block 2 in its current snapshot: cells 1, 3 and 6, random direction, size 6. */
    void prepareSource()
    {
        // The values are indices: 2 is random direction and 5 is size 6. Step 5, set below, is
        // therefore the last cell inside that size.
        setParameter ("trk1_dir2", 2.0f);
        setParameter ("trk1_size2", 5.0f);

        for (const auto step : { 0, 2, 5 })
            grid().setBlockStep (true, step, 1, 0);

        ASSERT_TRUE (modelStep (0, 0, 1, 5));
    }

    /** Whether track 5's block 2, in the model, the tree and on screen, is the prepared source. */
    bool destinationIsCopy (int snapshot)
    {
        const auto& record = processor->gridData.tracks[4].snapshots[(size_t) snapshot].blocks[1];
        auto& strip = blockPanel (4, 1).getCtrlPanel();

        // Cells 1, 3 and 6 are steps 0, 2 and 5, which read "10100100" on screen. Model and tree
        // are each tested for a set step and a clear one, so neither an empty nor a full block
        // passes. The screen reloads after the copy, so callers wait for this to turn true.
        return (int) record.dir == 2 && (int) record.size == 5 && record.stepOn[2] && ! record.stepOn[1]
            && storedStep (4, snapshot, 1, 5) == 1 && storedStep (4, snapshot, 1, 1) == 0
            && cellStates (steps (4, 1)) == "10100100" && strip.getDirectionSelector().getSelectedIndex() == 2
            && strip.getSize() == 5;
    }
};

TEST_F (BlockCopy, APressMovedFor150MsStartsNoDragBeyond200MsItTries)
{
    // The framework starts a drag only while a real mouse button is down:
    // the real drag below shows it; here the label's own decision is seen.
    auto& source = label (0, 1);
    // The short press goes first. The properties stay on the label once set, so after a started
    // drag their absence could no longer be tested.
    source.mouseDrag (pressHeldFor (source, 150, { 12.0f, 2.0f }));
    EXPECT_FALSE (source.getProperties().contains ("blkindex")) << "no drag started";

    source.mouseDrag (pressHeldFor (source, 250, { 12.0f, 2.0f }));
    // 250 ms is past the limit, and the properties written at the start of a drag name block 2 of
    // track 1 as 1 and 0.
    EXPECT_EQ ((int) source.getProperties()["blkindex"], 1);
    EXPECT_EQ ((int) source.getProperties()["trkindex"], 0);
}

TEST_F (BlockCopy, DropAsksAndOkCopiesIntoTheDestinationsCurrentSnapshot)
{
    prepareSource();
    // The destination moves to snapshot index 3, so that a copy into the current snapshot can be
    // told from one into snapshot 0.
    setParameter ("trk5_snap", 3.0f);
    ASSERT_EQ ((int) processor->gridData.tracks[4].snap, 3);
    // Brings track 5's cells on screen to that snapshot, since destinationIsCopy() reads them as
    // well.
    section (4).refreshFromSnapshot();

    auto& target = label (4, 1);
    ASSERT_TRUE (target.isInterestedInDragSource (dragOf (label (0, 1))));
    target.itemDropped (dragOf (label (0, 1)));

    auto* q = question();
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (q->getMessage(), "Copy Block2 of Track1 to Block2 of Track5");
    EXPECT_FALSE (destinationIsCopy (3)) << "nothing before the answer";

    q->getOkButton().triggerClick();
    EXPECT_TRUE (closes());
    EXPECT_TRUE (MessagePump::until ([this] { return destinationIsCopy (3); }));
    // The source's size is 5, so a 3 here means that snapshot 0 kept its own value.
    EXPECT_EQ (processor->gridData.tracks[4].snapshots[0].blocks[1].size, 3) << "only the current snapshot";
}

TEST_F (BlockCopy, DropsThatAskAndDropsThatDoNot)
{
    struct Case
    {
        const char* what;
        int sourceTrack, sourceBlock, targetTrack, targetBlock;
        // Null where the drop must open no question.
        const char* message;
    };

    const Case cases[] {
        { "onto itself", 2, 3, 2, 3, nullptr },
        { "another block of the same track", 1, 0, 1, 2, "Copy Block1 of Track2 to Block3 of Track2" },
        { "the same block of another track", 7, 7, 0, 7, "Copy Block8 of Track8 to Block8 of Track1" },
    };

    for (const auto& c : cases)
    {
        label (c.targetTrack, c.targetBlock).itemDropped (dragOf (label (c.sourceTrack, c.sourceBlock)));

        if (c.message == nullptr)
            EXPECT_EQ (question(), nullptr) << c.what;
        else if (auto* q = question())
            EXPECT_EQ (q->getMessage(), juce::String (c.message)) << c.what;
        else
            ADD_FAILURE() << c.what << ": no question";

        // Closes this case's box, so that question() cannot find it in the next case.
        editor->getPopupKeeper().closeAll();
    }
}

TEST_F (BlockCopy, ForeignOrBrokenSourcesAreRefused)
{
    auto& target = label (3, 3);

    // A snapshot button's drag over a block label.
    EXPECT_FALSE (target.isInterestedInDragSource (Details ("snapshot", &label (0, 0), {})));
    // The target has already declined this drag; a drop delivered all the same must open nothing
    // either.
    target.itemDropped (Details ("snapshot", &label (0, 0), {}));
    EXPECT_EQ (question(), nullptr);

    struct Case
    {
        const char* what;
        // A void value means that the property is left off the label.
        juce::var blockIndex, trackIndex;
    };

    // Valid indices run from 0 to 7, so 8 and -1 are the nearest values outside the range.
    const Case cases[] {
        { "no blkindex", {}, 0 },
        { "blkindex 8", 8, 0 },
        { "no trkindex", 1, {} },
        { "trkindex -1", 1, -1 },
    };

    for (const auto& c : cases)
    {
        auto& source = label (0, 0);
        // Both are removed first, because the same label is reused and keeps what the previous
        // case set.
        source.getProperties().remove ("blkindex");
        source.getProperties().remove ("trkindex");

        if (! c.blockIndex.isVoid())
            source.getProperties().set ("blkindex", c.blockIndex);

        if (! c.trackIndex.isVoid())
            source.getProperties().set ("trkindex", c.trackIndex);

        // The details are built by hand, because dragOf() would write valid numbers over the
        // broken ones.
        target.itemDropped (Details (BlackLabelBase::dragDescription, &source, {}));
        EXPECT_EQ (question(), nullptr) << c.what;
        editor->getPopupKeeper().closeAll();
    }

    // Not a block label at all, though it carries the numbers.
    juce::Label impostor;
    // Its indices are in range, so only its type can be the reason for refusing it. It is a local,
    // and a JUCE component leaves its parent when it is destroyed.
    grid().addAndMakeVisible (impostor);
    impostor.getProperties().set ("blkindex", 1);
    impostor.getProperties().set ("trkindex", 1);
    EXPECT_FALSE (target.isInterestedInDragSource (Details (BlackLabelBase::dragDescription, &impostor, {})));
    target.itemDropped (Details (BlackLabelBase::dragDescription, &impostor, {}));
    EXPECT_EQ (question(), nullptr);
}

TEST_F (BlockCopy, CancelOrAClickOutsideCopiesNothing)
{
    prepareSource();

    // Both ways run on one fixture: the first must leave the destination empty, so the second
    // starts from the same state.
    for (const auto outside : { false, true })
    {
        label (4, 1).itemDropped (dragOf (label (0, 1)));
        ASSERT_NE (question(), nullptr);

        // JUCE calls inputAttemptWhenModal() when the user clicks outside a modal component, so
        // calling it stands for that click.
        if (outside)
            box()->inputAttemptWhenModal();
        else
            question()->getCancelButton().triggerClick();

        // Only OK copies, at once: what the closing posted is served first.
        EXPECT_TRUE (closes()) << "outside " << outside;
        MessagePump::drain();
        EXPECT_EQ (cellStates (steps (4, 1)), juce::String ("00000000")) << "outside " << outside;
        EXPECT_FALSE (modelStep (4, 0, 1, 0));
        EXPECT_EQ (storedStep (4, 0, 1, 0), 0);
    }
}

TEST_F (BlockCopy, QuestionLayoutAtEditorWidth1260)
{
    // The expected size holds for this width only: 252 is a fifth of 1260 and 126 a tenth. At
    // another width the test stops here.
    ASSERT_EQ (editor->getWidth(), 1260);
    label (4, 1).itemDropped (dragOf (label (0, 1)));

    auto* q = question();
    ASSERT_NE (q, nullptr);
    EXPECT_EQ (q->getWidth(), 252);
    EXPECT_EQ (q->getHeight(), 126);
    EXPECT_EQ (q->getOkButton().findColour (juce::TextButton::buttonColourId).getARGB(), 0xff98605eu);
    EXPECT_EQ (q->getCancelButton().findColour (juce::TextButton::buttonColourId).getARGB(), 0xff282828u);
    EXPECT_LT (q->getCancelButton().getX(), q->getOkButton().getX()) << "Cancel left, OK right";
    EXPECT_EQ (box()->findColour (juce::BubbleComponent::backgroundColourId).getARGB(), 0xff303030u);
    EXPECT_EQ (box()->findColour (juce::BubbleComponent::outlineColourId).getARGB(), 0xffddddddu);

    const auto image = render (*q);
    EXPECT_EQ (argbAt (image, 2, 2), 0xff303030u);
    // A lower bound shows that text is drawn without tying the test to the exact shapes of a font.
    EXPECT_GT (countInk (image, q->getTextArea(), juce::Colour (0xff303030)), 50);
}

TEST_F (BlockCopy, OkWhileAHostThreadHoldsTheStateLockWaitsThenCopiesThenReloads)
{
    prepareSource();

    // The lock is taken once the source block is ready and before the drop, so the copy is the
    // step that finds it held.
    HeldStateLock host (processor->stateLock);

    label (4, 1).itemDropped (dragOf (label (0, 1)));
    ASSERT_NE (question(), nullptr);
    // confirm() is called directly, so the answer is handled before the next line runs and not by
    // a posted click.
    question()->confirm();
    MessagePump::drain();
    // Once the lock has been tried again, the checks below see a copy that is waiting and not one
    // that has yet to begin. Step 0 is on in the source, so it would be on in the destination had
    // the copy run.
    ASSERT_TRUE (Settled::stateLockRetried());

    EXPECT_FALSE (processor->gridData.tracks[4].snapshots[0].blocks[1].stepOn[0]) << "the copy waits";
    EXPECT_EQ (cellStates (steps (4, 1)), juce::String ("00000000")) << "and so does the reload";

    host.release();

    // Had the reload run first, the screen would still show the old block.
    EXPECT_TRUE (MessagePump::until ([this] { return destinationIsCopy (0); }));
}

TEST_F (BlockCopy, ALabelOfAnotherEditorIsRefused)
{
    Lvqsx2AudioProcessor otherProcessor;
    std::unique_ptr<Lvqsx2AudioProcessorEditor> otherEditor (
        dynamic_cast<Lvqsx2AudioProcessorEditor*> (otherProcessor.createEditorIfNeeded()));
    ASSERT_NE (otherEditor, nullptr);

    // This label has the same track and block indices as label (0, 1) of the fixture's editor, so
    // the numbers are valid and only the owner differs.
    auto& foreign = otherEditor->getMainPanel().getGridPanel().getTrackPanel (0).getGridSection()
                        .getBlockPanel (1).getCtrlPanel().getBlockLabel();
    // Fills the block with those same indices in the fixture's own processor. A drop that went by
    // numbers alone would then copy steps that the last check can see.
    prepareSource();

    EXPECT_FALSE (label (4, 1).isInterestedInDragSource (dragOf (foreign)));
    label (4, 1).itemDropped (dragOf (foreign));
    EXPECT_EQ (question(), nullptr);
    EXPECT_FALSE (modelStep (4, 0, 1, 0));

    // JUCE expects the processor to be told before its editor is destroyed, and the editor has to
    // go before the processor it refers to.
    otherProcessor.editorBeingDeleted (otherEditor.get());
    otherEditor.reset();
}

TEST_F (BlockCopy, RealMouseDragThroughTheEditorAsksTheQuestion)
{
    if (! ensureWindowManagerAtoms())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    auto& source = label (0, 1);
    auto& target = label (1, 2);
    // Held by pointer so that it can be let go before the wait at the end.
    auto mouse = std::make_unique<PeerMouse> (*editor);
    ASSERT_NE (mouse->getPeer(), nullptr);
    // Events carry their time as a number, so a press of 300 ms needs no sleeping.
    const auto send = [&mouse] (juce::Point<float> p, juce::ModifierKeys mods, juce::int64 time) { mouse->send (p, mods, time); };
    const auto at = [&mouse] (juce::Component& c) { return mouse->centreOf (c); };

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto start = juce::Time::currentTimeMillis();
    const auto from = at (source);

    // A move without buttons puts the pointer over the label before the press starts there.
    send (from, {}, start - 10);
    send (from, left, start);
    send (from + juce::Point<float> (3.0f, 0.0f), left, start + 100);
    EXPECT_FALSE (editor->isDragAndDropActive()) << "not before 200 ms";

    // This move comes 300 ms after the press and is past the limit; the one at 100 ms was not.
    send (from + juce::Point<float> (5.0f, 0.0f), left, start + 300);
    ASSERT_TRUE (editor->isDragAndDropActive());
    EXPECT_EQ (editor->getCurrentDragDescription().toString(), "blkcp");

    send (at (target), left, start + 400);
    // Empty modifiers mean that the button is up, which makes this event the drop.
    send (at (target), juce::ModifierKeys(), start + 500);
    ASSERT_NE (question(), nullptr);
    EXPECT_EQ (question()->getMessage(), "Copy Block2 of Track1 to Block3 of Track2");

    editor->getPopupKeeper().closeAll();
    mouse.reset();

    // The drag picture fades out on a window of its own: let it go before the test does.
    EXPECT_TRUE (MessagePump::until ([this] { return ! editor->isDragAndDropActive(); }));
    EXPECT_TRUE (Settled::dragPictureGone());
}
