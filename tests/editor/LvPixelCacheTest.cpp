#include "editor/LvPixelCache.h"
#include "model/Qsx2GridModeData.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"
#include "support/EditorFixture.h"
#include "support/ManualClock.h"

#include <cstring>
#include <functional>

/** The editor keeps its main panel's picture in window pixels and copies it
    back: the copy must show what painting the panel shows, at every scale,
    and follow whatever the panels change. */
class PixelCache : public EditorFixture
{
protected:
    ManualClock clock;

    LvPixelCache& cache()
    {
        auto* c = dynamic_cast<LvPixelCache*> (mainPanel().getCachedComponentImage());
        EXPECT_NE (c, nullptr);
        return *c;
    }

    void resizeTo (int width)
    {
        editor->setSize (width, width * Lvqsx2AudioProcessorEditor::baseHeight / Lvqsx2AudioProcessorEditor::baseWidth);
    }

    /** A resize long after the one before, so not a step of a drag. */
    void setWidth (int width)
    {
        clock.advance (1000.0);
        resizeTo (width);
    }

    /** The picture as painting the panels themselves shows it. */
    juce::Image directPicture()
    {
        cache().setPaintingDirectly (true);
        auto picture = render (*editor);
        cache().setPaintingDirectly (false);
        return picture;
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

        // Most pictures here match to the byte: a row that does is passed
        // over whole, since reading pixel by pixel in a debug build takes
        // seconds for a picture at scale 2.
        const bool sameLayout = pa.pixelFormat == pb.pixelFormat && pa.pixelStride == pb.pixelStride;

        for (auto y = 0; y < pa.height; ++y)
        {
            if (sameLayout && std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (pa.width * pa.pixelStride)) == 0)
                continue;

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

            // A paint at a new scale builds the picture, and the next one copies it.
            const auto painted = directPicture();
            const auto built = render (*editor);
            const auto copiesBefore = cache().getCopiedPaints();
            const auto copied = render (*editor);

            EXPECT_EQ (cache().getCopiedPaints(), copiesBefore + 1) << "mode " << mode << ", width " << width;
            EXPECT_EQ (countDifferences (painted, built), 0) << "mode " << mode << ", width " << width;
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
        { "a track colour",
          [this]
          {
              editor->setTrackColour (2, juce::Colours::orangered);
              clock.advance (Lvqsx2AudioProcessorEditor::trackColourDelayMs);
          },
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
        EXPECT_EQ (countDifferences (after, directPicture(), 3), 0) << c.what;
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

TEST_F (PixelCache, ADragShowsThePictureResampledAndTheLastStepIsPaintedWhenItStops)
{
    for (const auto mode : { 0.0f, 1.0f })
    {
        makeProcessor().valueTreeState.getParameter ("mainmode")->setValueNotifyingHost (mode);
        auto& e = openEditor();
        e.addToDesktop (0);
        e.setVisible (true);
        setWidth (1726);
        render (e);
        const auto rendered = cache().getRenderedPaints();

        // Steps a frame apart: each shows the 1726-pixel picture at its own
        // size, without painting a panel. Resampled, not stale or blank: most
        // pixels are as a paint at that size makes them.
        for (const auto width : { 1731, 1745, 1702 })
        {
            clock.advance (16.0);
            resizeTo (width);
            const auto step = render (e);

            EXPECT_TRUE (cache().isShowingPreview()) << mode << ", " << width;
            EXPECT_EQ (step.getBounds(), e.getLocalBounds());
            EXPECT_LT (countDifferences (step, directPicture(), 40), step.getWidth() * step.getHeight() / 8) << mode << ", " << width;

            // A window of RGB pixels takes the resampled picture another way; it shows the same.
            juce::Image window (juce::Image::RGB, e.getWidth(), e.getHeight(), true);
            {
                juce::Graphics g (window);
                e.paintEntireComponent (g, true);
            }

            EXPECT_EQ (countDifferences (step.convertedToFormat (juce::Image::RGB), window, 0), 0) << mode << ", " << width;
        }

        EXPECT_EQ (cache().getRenderedPaints(), rendered) << mode;

        // The window's own paint of the last step shows the preview too, until
        // the steps stop: then the editor has the panels painted at that size.
        const auto previews = cache().getPreviewPaints();
        ASSERT_TRUE (MessagePump::until ([&] { return cache().getPreviewPaints() > previews; })) << mode;
        clock.advance (Lvqsx2AudioProcessorEditor::resizeSettleMs);
        ASSERT_TRUE (MessagePump::until ([&] { return ! cache().isShowingPreview(); })) << mode;

        EXPECT_GT (cache().getRenderedPaints(), rendered) << mode;
        EXPECT_EQ (countDifferences (render (e), directPicture()), 0) << mode;
        closeEditor();
        processor.reset();
    }
}

TEST_F (PixelCache, AResizeOnItsOwnIsPaintedAtItsScaleAtOnce)
{
    auto& e = openEditor();
    setWidth (1726);
    render (e);
    setWidth (2100);
    const auto picture = render (e);

    EXPECT_FALSE (cache().isShowingPreview());
    EXPECT_EQ (cache().getPreviewPaints(), 0);
    EXPECT_EQ (countDifferences (picture, directPicture()), 0);
}
