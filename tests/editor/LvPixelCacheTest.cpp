#include "editor/LvPixelCache.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "support/EditorFixture.h"

#include <functional>

/** The editor keeps its main panel's picture in window pixels and copies it
    back: the copy must show what painting the panel shows, at every scale,
    and follow whatever the panels change. */
class PixelCache : public EditorFixture
{
protected:
    LvPixelCache& cache()
    {
        auto* c = dynamic_cast<LvPixelCache*> (mainPanel().getCachedComponentImage());
        EXPECT_NE (c, nullptr);
        return *c;
    }

    void setWidth (int width)
    {
        editor->setSize (width, width * Lvqsx2AudioProcessorEditor::baseHeight / Lvqsx2AudioProcessorEditor::baseWidth);
    }

    /** The picture as a paint from nothing makes it. */
    juce::Image freshPicture()
    {
        cache().releaseResources();
        return render (*editor);
    }

    /** Pixels with a channel that differs by more than the tolerance. */
    static int countDifferences (const juce::Image& a, const juce::Image& b, int tolerance = 1)
    {
        if (a.getBounds() != b.getBounds())
            return a.getWidth() * a.getHeight();

        const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
        const auto far = [tolerance] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) > tolerance; };
        auto count = 0;

        for (auto y = 0; y < pa.height; ++y)
        {
            for (auto x = 0; x < pa.width; ++x)
            {
                const auto ca = pa.getPixelColour (x, y), cb = pb.getPixelColour (x, y);

                if (far (ca.getRed(), cb.getRed()) || far (ca.getGreen(), cb.getGreen())
                    || far (ca.getBlue(), cb.getBlue()) || far (ca.getAlpha(), cb.getAlpha()))
                    ++count;
            }
        }

        return count;
    }
};

TEST_F (PixelCache, ACopyShowsWhatPaintingShowsAtAnyScaleInBothModes)
{
    for (const auto mode : { 0.0f, 1.0f })
    {
        makeProcessor().valueTreeState.getParameter ("mainmode")->setValueNotifyingHost (mode);
        openEditor();

        // Widths at a whole scale and between: the panel's pixels then start
        // inside a window pixel.
        for (const auto width : { 630, 917, 1260, 1726, 2520 })
        {
            setWidth (width);

            // A paint at a new scale paints the panel itself; the next one
            // builds the picture, and the one after copies it.
            const auto painted = render (*editor);
            render (*editor);
            const auto copiesBefore = cache().getCopiedPaints();
            const auto copied = render (*editor);

            EXPECT_EQ (cache().getCopiedPaints(), copiesBefore + 1) << "mode " << mode << ", width " << width;
            EXPECT_EQ (countDifferences (painted, copied), 0) << "mode " << mode << ", width " << width;
        }

        closeEditor();
    }
}

TEST_F (PixelCache, WhatThePanelsChangeReachesTheCopy)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    };

    const auto grid = [this]() -> LvQSX2_GridMode_MainPanel& { return mainPanel().getGridPanel(); };
    const auto marker = [grid] { return grid().getTrackPanel (1).getGridSection().getBlockPanel (2).getLed().getMarker().getDrawableBounds(); };

    const Case cases[] {
        { "a step turned on", [grid] { grid().setBlockStep (true, 1, 0, 3); }, [] { return true; } },
        // What the engine publishes while it plays, shown by the grid's refresh timer.
        { "a step playing", [this] { processor->gridData.tracks[1].setBlockPlayStep (2, 1); },
          [marker] { return ! marker().isEmpty(); } },
        { "a track colour", [this] { editor->setTrackColour (2, juce::Colours::orangered); },
          [this] { return ! editor->isTimerRunning (Lvqsx2AudioProcessorEditor::trackColourTimer); } },
        { "the other mode", [this] { processor->valueTreeState.getParameter ("mainmode")->setValueNotifyingHost (1.0f); },
          [this] { return mainPanel().getEuclidPanel().isVisible(); } },
    };

    for (const auto& c : cases)
    {
        openEditor();
        ASSERT_TRUE (MessagePump::until ([&] { return grid().getFocusedTrack() >= 0; }));
        setWidth (1726);
        render (*editor);
        const auto before = render (*editor);
        ASSERT_TRUE (cache().isWhollyValid()) << c.what;

        c.change();
        ASSERT_TRUE (MessagePump::until (c.shown)) << c.what;
        const auto after = render (*editor);

        EXPECT_GT (countDifferences (before, after), 0) << c.what;
        // A paint of part of the picture may round a level or two apart from
        // a paint of all of it where a clip edge falls inside a pixel, as the
        // window's own partial repaints do: a stale area differs by far more.
        EXPECT_EQ (countDifferences (after, freshPicture(), 3), 0) << c.what;
        closeEditor();
        processor.reset();
    }
}

TEST_F (PixelCache, ARepaintInsideRendersOnlyItsOwnPixels)
{
    auto& e = openEditor();
    setWidth (2520);
    render (e);
    render (e);
    ASSERT_TRUE (cache().isWhollyValid());

    auto& button = mainPanel().getGridPanel().getTrackPanel (4).getGridSection().getBlockPanel (1);
    const auto area = e.getLocalArea (&button, button.getLocalBounds());
    button.repaint();

    EXPECT_TRUE (area.expanded (2).contains (cache().getStalePixels().getBounds()));
    EXPECT_TRUE (cache().getStalePixels().getBounds().contains (area));

    // The window paints only what was repainted.
    const auto rendered = cache().getRenderedPaints();
    juce::Image window (juce::Image::RGB, e.getWidth(), e.getHeight(), true);
    {
        juce::Graphics g (window);
        g.reduceClipRegion (area);
        e.paintEntireComponent (g, true);
    }

    EXPECT_EQ (cache().getRenderedPaints(), rendered + 1);
    EXPECT_TRUE (cache().isWhollyValid());
}
