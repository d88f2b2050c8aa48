/*
 * Exercises the chord mode panel: five note menus tied to one track's chord values, a half-alpha
 * look while disabled, a grid layout at three sizes, and the chord edit window. Values go in
 * through setChordValue and must show in the menus, and a menu selection must come back through
 * chordValue. The last test builds a panel outside the editor, where opening and cancelling must
 * leave the processor's state alone.
 */
#include "panels/euclid/ChordFixture.h"

using ChordModePanelTest = ChordFixture;

TEST_F (ChordModePanelTest, BindsItsMenusToItsTracksChordNotes)
{
    auto& chords = chordPanel (7);
    EXPECT_EQ (chords.getTrackIndex(), 7);

    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ (chords.getNoteMenu (k).trackIndex, 7);
        // The "-" entry sits at index 0, in front of 128 notes, so the item index equals the
        // stored value: 61 selects the text "C3" and 0 means no note.
        EXPECT_EQ (chords.getNoteMenu (k).getNumItems(), 129);
        EXPECT_EQ (chords.getNoteMenu (k).getText(), juce::String ("-"));

        setChordValue (7, k, (float) (61 + k));
        EXPECT_EQ (chords.getNoteMenu (k).getSelectedItemIndex(), 61 + k) << "euclid_trk8_chordnote" << k + 1;
    }

    EXPECT_EQ (chords.getNoteMenu (0).getText(), juce::String ("C3"));

    chords.getNoteMenu (4).setSelectedItemIndex (0, juce::sendNotificationSync);
    EXPECT_EQ (chordValue (7, 4), 0.0f);
    EXPECT_EQ (chordValue (6, 0), 0.0f) << "other tracks untouched";
}

TEST_F (ChordModePanelTest, DisabledMenusAreDrawnAtHalfAlpha)
{
    auto& chords = chordPanel();
    chords.setEnabled (false);

    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR (chords.getNoteMenu (k).getAlpha(), 0.5f, 0.01f);

    EXPECT_EQ (chords.getEditButton().getAlpha(), 1.0f);

    chords.setEnabled (true);
    EXPECT_EQ (chords.getNoteMenu (0).getAlpha(), 1.0f);
}

TEST_F (ChordModePanelTest, LaysOutTwoRowsOfThreeColumns)
{
    auto& chords = chordPanel();

    struct Case
    {
        int w, h;
        juce::Rectangle<int> first, fourth, edit;
    };

    // The edit button takes the sixth cell, third in the second row. At 3 × 3 the sizes stop at 0
    // instead of going negative.
    const Case cases[] { { 51, 50, { 3, 2, 14, 22 }, { 3, 26, 14, 22 }, { 33, 26, 14, 22 } },
                         { 120, 80, { 6, 4, 35, 34 }, { 6, 42, 35, 34 }, { 78, 42, 35, 34 } },
                         { 3, 3, { 1, 2, 0, 0 }, { 1, 2, 0, 0 }, { 3, 2, 0, 0 } } };

    for (const auto& c : cases)
    {
        chords.setSize (c.w, c.h);
        EXPECT_EQ (chords.getNoteMenu (0).getBounds(), c.first) << c.w;
        EXPECT_EQ (chords.getNoteMenu (3).getBounds(), c.fourth) << c.w;
        EXPECT_EQ (chords.getEditButton().getBounds(), c.edit) << c.w;
    }
}

TEST_F (ChordModePanelTest, EditOpensTheWindowAtTheEditorsProportions)
{
    for (const auto scale : { 1, 2 })
    {
        editor->setSize (1260 * scale, 785 * scale);
        chordPanel().openChordEditWindow();
        auto* window = openCallOutContent<LvQSX2_EuclidMode_ChordModeEditPanel>();
        ASSERT_NE (window, nullptr);
        // The products are cut, not rounded: 0.97 × 1260 = 1222.2 gives 1222 at scale 1, and
        // 2444.4 gives 2444 at scale 2.
        EXPECT_EQ (window->getWidth(), (int) (0.97 * 1260 * scale));
        EXPECT_EQ (window->getHeight(), (int) (0.4 * 785 * scale));
        // The box is closed so that the next pass finds the window it opened itself.
        editor->getPopupKeeper().closeAll();
    }
}

TEST_F (ChordModePanelTest, WithoutAnEditorEditAndCancelDoNothing)
{
    LvQSX2_EuclidMode_ChordModePanel alone (&processor->euclidData);
    processor->chordCaptureTrack = 3;

    alone.openChordEditWindow();
    alone.cancelKeyInput();
    EXPECT_EQ (processor->chordCaptureTrack.load(), 3);

    chordPanel().cancelKeyInput();
    EXPECT_EQ (processor->chordCaptureTrack.load(), -1);
}
