/*
 * Exercises a step's five-note chord panel against the three places its notes live: the menus, the
 * step's chord node in "maintree" and the processor's euclidData record. Values are menu indexes,
 * not notes: 0 is "-", note n sits at n + 1, and -1 means nothing is selected. The tests edit
 * through menus, setChordNote or clipboard commands, then compare what is shown with what is
 * stored. A panel needs a node to store anything, and a surrounding editor to reach the clipboard,
 * the chord window and the chord capture.
 */
#include "panels/euclid/LvQSX2_EuclidMode_ChordModeEditPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_StepChordPanel.h"

#include "panels/euclid/StepEditFixture.h"
#include "model/Qsx2EuclidModeData.h"
#include "model/StateTreeNames.h"

#include <array>
#include <functional>
#include <memory>

namespace
{
using Notes = std::array<int, 5>;

/** Step chord panels of the pitch editor's size in the open editor, on
    their steps' chord nodes of "maintree". */
class StepChordPanelTest : public StepEditFixture
{
protected:
    using Panel = LvQSX2_EuclidMode_StepChordPanel;

    void TearDown() override
    {
        // The chord edit window goes with the editor's pop-ups, before the panels it may call.
        closeEditor();
        // The panels point to processor->euclidData, so they go before the base class takes its
        // own things down.
        panels.clear();
        StepEditFixture::TearDown();
    }

    Panel& panel (int track, int step, bool withNode = true)
    {
        // Held by unique_ptr, so a returned reference stays valid when the vector grows.
        auto& p = *panels.emplace_back (std::make_unique<Panel> (&processor->euclidData, track, step));
        // The new panel is already counted, so the first lands at x = 130 and the next at 160,
        // four pixels clear of its 26-wide neighbour.
        inEditor (p, { 100 + 30 * (int) panels.size(), 100, 26, 247 });

        if (withNode)
            p.setNode (chordNode (track, step));

        return p;
    }

    static Notes shown (Panel& p)
    {
        Notes n {};

        for (int k = 0; k < 5; ++k)
            n[(size_t) k] = p.getNoteMenu (k).getSelectedItemIndex();

        return n;
    }

    Notes clipboard() const
    {
        const auto& c = processor->stepChordSelections;
        return { c[0], c[1], c[2], c[3], c[4] };
    }

    /** How many property changes anywhere in "maintree" an action makes, its queued ones included. */
    int countTreeChanges (const std::function<void()>& action)
    {
        struct Counter : juce::ValueTree::Listener
        {
            void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override   { ++changes; }
            int changes = 0;
        } counter;

        // A listener on the root also hears changes in child trees, so a write to a step's node
        // counts too.
        processor->mainTree.addListener (&counter);
        action();
        MessagePump::drain();
        // The counter is a local object and must leave the listener list before it goes out of
        // scope, but only after drain() has let the queued changes through.
        processor->mainTree.removeListener (&counter);
        return counter.changes;
    }

    std::vector<std::unique_ptr<Panel>> panels;
};
}

TEST_F (StepChordPanelTest, AChosenNoteIsStoredInTheStepsNodeAndRecord)
{
    auto& p = panel (1, 4);
    EXPECT_EQ (shown (p), (Notes { 0, 0, 0, 0, 0 }));

    // Note 60 in menu 3, picked as the keyboard pop-up picks it.
    p.getNoteMenu (2).setSelectedItemIndex (61, juce::sendNotificationSync);

    EXPECT_EQ (storedNotes (1, 4), (Notes { 0, 0, 61, 0, 0 }));
    EXPECT_EQ ((int) processor->euclidData.tracks[1].stepChord[4][2], 61);
    EXPECT_EQ (p.getNoteMenu (2).getText(), juce::String ("C3"));
    EXPECT_EQ (storedNotes (1, 3), (Notes { 0, 0, 0, 0, 0 })) << "other steps untouched";

    p.setChordNote (4, 128);
    EXPECT_EQ (storedNotes (1, 4), (Notes { 0, 0, 61, 0, 128 }));

    // Nothing selected is stored as -1.
    p.setChordNote (0, 200);
    EXPECT_EQ (p.getNoteMenu (0).getSelectedItemIndex(), -1);
    EXPECT_EQ (storedNotes (1, 4)[0], -1);
}

TEST_F (StepChordPanelTest, SetNodeShowsTheStoredNotesWithoutStoringThem)
{
    storeNotes (3, 9, { 61, 0, 129, -1, 5 });
    // Made without a node, so that setNode runs inside the counted action and not before it.
    auto& p = panel (3, 9, false);

    const auto changes = countTreeChanges ([&] { p.setNode (chordNode (3, 9)); });

    EXPECT_EQ (shown (p), (Notes { 61, 0, -1, -1, 5 })) << "indexes outside 0..128 select nothing";
    EXPECT_EQ (changes, 0);
    EXPECT_EQ (storedNotes (3, 9), (Notes { 61, 0, 129, -1, 5 }));
}

TEST_F (StepChordPanelTest, WithoutANodeChangesOnlyShow)
{
    auto& p = panel (0, 0, false);

    const auto changes = countTreeChanges ([&]
    {
        p.setChordNote (0, 61);
        p.getNoteMenu (1).setSelectedItemIndex (65, juce::sendNotificationSync);
    });

    // Menus 2 to 4 show -1 and not 0, as there was no node whose stored 0 could be selected.
    EXPECT_EQ (shown (p), (Notes { 61, 65, -1, -1, -1 }));
    EXPECT_EQ (changes, 0);
}

TEST_F (StepChordPanelTest, CutCopyAndPasteGoThroughTheSharedClipboard)
{
    // Five times -1 is a clipboard nothing has been put on, unlike a cut empty chord, which is
    // zeros.
    EXPECT_EQ (clipboard(), (Notes { -1, -1, -1, -1, -1 }));

    storeNotes (2, 0, { 41, 0, 0, 0, 9 });
    auto& target = panel (2, 0);

    // Nothing cut or copied yet since the processor began: paste does nothing.
    target.applyClipboardCommand (Panel::pasteCommand);
    EXPECT_EQ (storedNotes (2, 0), (Notes { 41, 0, 0, 0, 9 }));
    EXPECT_EQ (shown (target), (Notes { 41, 0, 0, 0, 9 }));

    storeNotes (2, 5, { 61, 65, 68, 0, 0 });
    auto& source = panel (2, 5);
    source.applyClipboardCommand (Panel::cutCommand);
    EXPECT_EQ (storedNotes (2, 5), (Notes { 0, 0, 0, 0, 0 }));
    EXPECT_EQ (shown (source), (Notes { 0, 0, 0, 0, 0 }));
    EXPECT_EQ (clipboard(), (Notes { 61, 65, 68, 0, 0 }));

    target.applyClipboardCommand (Panel::pasteCommand);
    EXPECT_EQ (storedNotes (2, 0), (Notes { 61, 65, 68, 0, 0 }));
    // This slot held 9 before: paste writes the empty slots too instead of merging the two chords.
    EXPECT_EQ ((int) processor->euclidData.tracks[2].stepChord[0][4], 0);

    // Copy leaves the step as it was; an empty menu copies as no note. Any
    // track's step pastes it.
    target.setChordNote (1, 300);
    target.applyClipboardCommand (Panel::copyCommand);
    EXPECT_EQ (clipboard(), (Notes { 61, 0, 68, 0, 0 }));
    EXPECT_EQ (storedNotes (2, 0), (Notes { 61, -1, 68, 0, 0 }));

    auto& other = panel (6, 31);
    other.applyClipboardCommand (Panel::pasteCommand);
    EXPECT_EQ (storedNotes (6, 31), (Notes { 61, 0, 68, 0, 0 }));

    // 0 is also what a JUCE pop-up menu returns when it is dismissed, so it must not act as a
    // command.
    for (const int unknown : { 0, 4, -1 })
    {
        other.applyClipboardCommand (unknown);
        EXPECT_EQ (storedNotes (6, 31), (Notes { 61, 0, 68, 0, 0 })) << unknown;
    }

    // Outside an editor there is no clipboard.
    Panel alone (&processor->euclidData, 6, 31);
    alone.setNode (chordNode (6, 31));
    // A cut that cleared the step with no clipboard to keep its notes would lose them, so the node
    // must stay untouched.
    alone.applyClipboardCommand (Panel::cutCommand);
    EXPECT_EQ (storedNotes (6, 31), (Notes { 61, 0, 68, 0, 0 }));
}

TEST_F (StepChordPanelTest, StacksTheMenusFifthOnTopWithEditBelow)
{
    auto& p = panel (0, 0);
    ASSERT_EQ (p.getBounds().getWidth(), 26);

    // The pitch bar's area of the editor's base size.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (p.getNoteMenu (k).getBounds(), juce::Rectangle<int> (2, 1 + 42 * (4 - k), 22, 41)) << k;

    // The lowest menu, k = 0, runs from 1 + 42·4 = 169 to 210, which leaves nine pixels above
    // Edit.
    EXPECT_EQ (p.getEditButton().getBounds(), juce::Rectangle<int> (2, 219, 22, 27));
    EXPECT_EQ (p.getEditButton().getButtonText(), juce::String ("Edit"));

    // Too small a panel: each piece takes what is left, never less than nothing.
    p.setSize (3, 20);
    EXPECT_EQ (p.getNoteMenu (4).getBounds(), juce::Rectangle<int> (2, 1, 0, 3));
    EXPECT_EQ (p.getNoteMenu (1).getBounds(), juce::Rectangle<int> (2, 13, 0, 3));
    // The content ends at y = 19, so this menu gets 2 of its 3 pixels and Edit, starting at 19,
    // gets none.
    EXPECT_EQ (p.getNoteMenu (0).getBounds(), juce::Rectangle<int> (2, 17, 0, 2));
    EXPECT_EQ (p.getEditButton().getBounds(), juce::Rectangle<int> (2, 19, 0, 0));
}

TEST_F (StepChordPanelTest, DisabledMenusAreDrawnAtHalfAlpha)
{
    auto& p = panel (0, 0);
    p.setEnabled (false);

    // A JUCE component keeps its alpha in eight bits, so 0.5 comes back slightly off and needs the
    // tolerance, while 1.0 comes back exactly.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR (p.getNoteMenu (k).getAlpha(), 0.5f, 0.01f);

    EXPECT_EQ (p.getEditButton().getAlpha(), 1.0f);

    p.setEnabled (true);
    EXPECT_EQ (p.getNoteMenu (4).getAlpha(), 1.0f);
}

TEST_F (StepChordPanelTest, EditOpensTheChordWindowOnThisStep)
{
    const juce::Colour colour (0xff3090c0);
    auto& p = panel (4, 6);
    p.setTrackColour (colour);
    EXPECT_EQ (p.getNoteMenu (3).getKeyColour(), colour);
    storeNotes (4, 6, { 61, 65, 0, 0, 0 });
    // panel() set the node before the notes were stored, so it is set again to load them.
    p.setNode (chordNode (4, 6));

    p.getEditButton().triggerClick();
    MessagePump::drain();
    auto* window = openCallOutContent<LvQSX2_EuclidMode_ChordModeEditPanel>();
    ASSERT_NE (window, nullptr);

    EXPECT_EQ (window->getWidth(), (int) (0.97 * 1260));
    EXPECT_EQ (window->getHeight(), (int) (0.4 * 785));
    EXPECT_EQ (window->getNoteMenu (0).trackIndex, 4);
    EXPECT_EQ (window->readSlot (0), 61);
    EXPECT_EQ (window->readSlot (1), 65);
    // Matches brighter (0.1f): red 0x30 = 48 becomes 255 − 207 / 1.1 = 66, which is 0x42.
    EXPECT_EQ (window->getWhiteKey (0).findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff429ac5))
        << "the window's lit keys are this panel's colour, lighter";

    auto* b = box();
    ASSERT_NE (b, nullptr);
    EXPECT_TRUE (b->isAlwaysOnTop());
    EXPECT_EQ (b->findColour (juce::BubbleComponent::backgroundColourId), juce::Colour (0xff121212));
    // Two thirds of the panel's colour, as darker (0.5f) gives: red 48 becomes 32, which is 0x20.
    EXPECT_EQ (b->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xff206080));

    // A note chosen in the window is this step's at once.
    window->writeSlot (2, 68, juce::sendNotification);
    EXPECT_TRUE (MessagePump::until ([&] { return storedNotes (4, 6)[2] == 68; }));
    EXPECT_EQ (p.getNoteMenu (2).getSelectedItemIndex(), 68);

    // The window's owner is this panel: closing it ends any chord capture.
    processor->chordCaptureTrack = 3;
    window->closeWindow();
    EXPECT_TRUE (MessagePump::until ([&] { return box() == nullptr; }));
    EXPECT_EQ (processor->chordCaptureTrack.load(), -1);
}

TEST_F (StepChordPanelTest, WithoutAnEditorEditAndCancelDoNothing)
{
    Panel alone (&processor->euclidData, 0, 0);
    processor->chordCaptureTrack = 3;

    // With no editor around it, this panel cannot reach the capture; the one made below sits in
    // the editor and ends it.
    alone.openChordEditWindow();
    alone.cancelKeyInput();
    EXPECT_EQ (processor->chordCaptureTrack.load(), 3);

    panel (0, 0).cancelKeyInput();
    EXPECT_EQ (processor->chordCaptureTrack.load(), -1);
}

//==============================================================================
// The host decides the octave numbering. The processor holds the one shared
// name table, made with the host as it was when the first holder appeared.
using StepChordHostTest = EditorFixture;

TEST_F (StepChordHostTest, NoteItemsFollowTheHostsNumbering)
{
    using Host = juce::PluginHostType;

    struct Case
    {
        Host::HostType host;
        const char* note60;
        const char* octaveMenu;
    };

    const Case cases[] { { Host::UnknownHost, "C3", "+3" }, { Host::Reaper, "C4", "+4" }, { Host::FruityLoops, "C5", "+5" } };

    for (const auto& c : cases)
    {
        // The override has to precede makeProcessor(), because the names are fixed for the host
        // found when their first holder appears.
        HostTypeQuery::overrideForTesting (c.host);
        makeProcessor();
        SCOPED_TRACE (c.note60);

        {
            // The inner scope ends the panel before processor.reset() frees the data it points to.
            // With both gone, the next host's names can be made anew.
            LvQSX2_EuclidMode_StepChordPanel p (&processor->euclidData, 0, 0);
            auto& menu = p.getNoteMenu (0);
            ASSERT_EQ (menu.getNumItems(), 129);
            EXPECT_EQ (menu.getItemText (0), juce::String ("-"));
            EXPECT_EQ (menu.getItemText (61), juce::String (c.note60));

            // Note 60 sits in the sixth octave sub-menu.
            juce::StringArray octaves;

            // Passing false keeps the iterator on the top level, so the notes inside the octaves
            // are not visited.
            for (juce::PopupMenu::MenuItemIterator it (*menu.getRootMenu(), false); it.next();)
                if (it.getItem().subMenu != nullptr)
                    octaves.add (it.getItem().text);

            // 128 notes make ten full octaves and a last one of eight notes. Note 60 falls in 60 /
            // 12 = 5, counted from 0.
            ASSERT_EQ (octaves.size(), 11);
            EXPECT_EQ (octaves[5], juce::String (c.octaveMenu));
        }

        processor.reset();
    }
}
