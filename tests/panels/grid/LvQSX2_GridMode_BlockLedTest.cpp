/*
 * Tests the marker that a block's LED draws over the step being played. play() writes the step
 * into the track's record, the processor's poll publishes it, and the tests pump messages until
 * the marker's bounds change. Empty bounds mean that no marker is drawn.
 */
#include "panels/grid/GridFixture.h"

class GridBlockLed : public GridFixture
{
protected:
    LvQSX2_GridMode_BlockLed& led (int track, int block)   { return blockPanel (track, block).getLed(); }

    /** The engine plays a step of a block; the processor's poll publishes it. */
    void play (int track, int block, int step, bool shownSnapshot = true, int playingSize = 4)
    {
        auto& record = processor->gridData.tracks[(size_t) track];
        record.playingShownSnap = shownSnapshot;
        record.playingBlockSize = playingSize;
        record.setBlockPlayStep (block, step);
    }

    juce::Rectangle<float> markerArea (int track, int block)
    {
        return led (track, block).getMarker().getDrawableBounds();
    }

    bool waitForMarker (int track, int block)
    {
        return MessagePump::until ([&] { return ! markerArea (track, block).isEmpty(); });
    }

    // Scales the channel's distance from 255 and cuts off the fraction. For 0x33 (51) and
    // 0.6666667 the distance 204 becomes 136, which gives 119.
    static juce::uint8 brightened (juce::uint8 c, float factor) { return (juce::uint8) (int) (255.0f - (float) (255 - c) * factor); }
};

TEST_F (GridBlockLed, TheMarkerSitsOverThePlayingCellClampedToTheBlock)
{
    struct Case
    {
        int step;
        int cell;
    };

    // The playing size is 4 here, so the last cell is 3 and step 6 is held there.
    const Case cases[] { { 0, 0 }, { 1, 1 }, { 3, 3 }, { 6, 3 } };
    const auto& cells = steps (0, 1).getCellRectangles();

    for (const auto& c : cases)
    {
        play (0, 1, c.step);
        ASSERT_TRUE (MessagePump::until ([&] { return juce::approximatelyEqual (markerArea (0, 1).getX(), cells[c.cell].getX()); }))
            << "step " << c.step;
        EXPECT_FLOAT_EQ (markerArea (0, 1).getWidth(), cells[c.cell].getWidth());
    }

    EXPECT_TRUE (markerArea (0, 0).isEmpty()) << "another block that never played";
}

TEST_F (GridBlockLed, AnotherSnapshotsBlockDrawsAnOutlineInItsOwnLayout)
{
    play (2, 0, 4, false, 5);
    ASSERT_TRUE (waitForMarker (2, 0));

    // Cell 5 of a 6-step layout, outlined half a pixel wide.
    const auto& sixSteps = steps (2, 0).getLayoutsByCount()[5];
    const auto area = markerArea (2, 0);
    EXPECT_NEAR (area.getCentreX(), sixSteps[4].getCentreX(), 0.01f);
    // Half of the 0.5 pixel line lies outside the cell on either side, 0.25 + 0.25, so the bounds
    // grow by 0.5 while the centre stays.
    EXPECT_NEAR (area.getWidth(), sixSteps[4].getWidth() + 0.5f, 0.01f);
    EXPECT_EQ (steps (2, 0).getStepCount(), 4) << "the shown block keeps its own count";
}

TEST_F (GridBlockLed, AResizeClearsTheMarkersUntilAnotherStepPlays)
{
    play (1, 2, 2);
    ASSERT_TRUE (waitForMarker (1, 2));

    grid().setSize (1258, 800);
    EXPECT_TRUE (markerArea (1, 2).isEmpty());
    // The shown position goes to -1 while the record still holds step 2. The poll reports changes
    // only, so the marker stays away until step 3 is played.
    EXPECT_EQ ((int) led (1, 2).getPosition().getValue(), -1);

    // The engine still plays the same step: the display poll, run now,
    // publishes nothing new.
    processor->timerCallback (Lvqsx2AudioProcessor::audioRequestTimer);
    MessagePump::drain();
    EXPECT_TRUE (markerArea (1, 2).isEmpty());

    play (1, 2, 3);
    EXPECT_TRUE (waitForMarker (1, 2));
}

TEST_F (GridBlockLed, ADisabledLedShowsNoMarker)
{
    play (5, 0, 1);
    ASSERT_TRUE (waitForMarker (5, 0));

    // Disabling does not erase the marker by itself; it goes when the next step arrives, which is
    // why step 2 is played.
    led (5, 0).setEnabled (false);
    play (5, 0, 2);
    ASSERT_TRUE (MessagePump::until ([&] { return markerArea (5, 0).isEmpty(); })) << "at the next change";
}

TEST_F (GridBlockLed, MarkerColoursFromThePaletteAndFromTheProcessor)
{
    LvQsx2_ColorPalette palette;
    const auto colour = palette.getTrackColour (3);

    auto& l = led (3, 0);
    l.setTrackAndBlock (3, 0);
    // The palette's colour uses the factor 0.7692308 with alpha 0x80, a colour handed over uses
    // 0.6666667 with 0x99, so the result tells which of the two was applied.
    EXPECT_EQ (l.getMarkerColour(), juce::Colour (brightened (colour.getRed(), 0.7692308f), brightened (colour.getGreen(), 0.7692308f),
                                                  brightened (colour.getBlue(), 0.7692308f), (juce::uint8) 0x80));

    const juce::Colour user (0xff3366cc);
    l.updateTrackColour (user);
    EXPECT_EQ (l.getMarkerColour(), juce::Colour (brightened (0x33, 0.6666667f), brightened (0x66, 0.6666667f),
                                                  brightened (0xcc, 0.6666667f), (juce::uint8) 0x99));
}
