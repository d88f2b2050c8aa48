#include "support/EditorFixture.h"
#include "support/ManualClock.h"

using EditorScaling = EditorFixture;

TEST_F (EditorScaling, OpensAtTheStoredScale)
{
    struct Case
    {
        float stored;
        int width, height;
    };

    // The settings keep the scale within 0.4..8; the editor floors it at 0.4 itself too.
    for (const auto& c : { Case { 1.5f, 1890, 1177 }, Case { 0.2f, 504, 314 }, Case { 1.0f, 1260, 785 } })
    {
        makeProcessor().scaleFactor = c.stored;
        auto& e = openEditor();
        EXPECT_EQ (e.getWidth(), c.width) << c.stored;
        EXPECT_EQ (e.getHeight(), c.height) << c.stored;

        // The whole base layout is drawn at the same factor.
        EXPECT_EQ (mainPanel().getBounds(), juce::Rectangle<int> (0, 0, 1260, 785));
        EXPECT_EQ (mainPanel().getTransform(), juce::AffineTransform::scale ((float) c.width / 1260.0f)) << c.stored;
        closeEditor();
    }
}

TEST_F (EditorScaling, ResizingStoresTheScaleAtOnce)
{
    auto& e = openEditor();

    e.setSize (630, 392);
    EXPECT_FLOAT_EQ (processor->scaleFactor, 0.5f);
    EXPECT_EQ (readSetting ("window_scalefactor"), juce::String ("0.5"));

    // The settings clamp only what they write: the member keeps 50 / 1260.
    e.setSize (30, 18);
    EXPECT_FLOAT_EQ (processor->scaleFactor, 50.0f / 1260.0f);
    EXPECT_EQ (readSetting ("window_scalefactor").getFloatValue(), 0.4f);
}

TEST_F (EditorScaling, LimitsAndAspectRatioOnceTheWindowIsSetUp)
{
    auto& e = openEditor();
    ASSERT_TRUE (MessagePump::until ([&] { return e.getConstrainer() != nullptr && e.getConstrainer()->getMaximumWidth() == 10080; }));

    auto* constrainer = e.getConstrainer();
    EXPECT_EQ (constrainer->getMinimumWidth(), 504);
    EXPECT_EQ (constrainer->getMinimumHeight(), 314);
    EXPECT_EQ (constrainer->getMaximumWidth(), 10080);
    EXPECT_EQ (constrainer->getMaximumHeight(), 6280);
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 1.6050955, 1e-6);
    EXPECT_TRUE (e.isResizable());

    auto corners = 0;

    for (auto* child : e.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            ++corners;

    EXPECT_EQ (corners, 1);
}

TEST_F (EditorScaling, InFlStudioTheHostMayNotResizeButTheCornerWorks)
{
    HostTypeQuery::overrideForTesting (juce::PluginHostType::FruityLoops);
    auto& e = openEditor();
    ASSERT_TRUE (MessagePump::until ([&] { return e.getConstrainer() != nullptr && e.getConstrainer()->getMaximumWidth() == 10080; }));

    EXPECT_FALSE (e.isResizable());

    auto corners = 0;

    for (auto* child : e.getChildren())
        if (dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr)
            ++corners;

    EXPECT_EQ (corners, 1);
}

TEST_F (EditorScaling, EveryPixelIsPaintedAtAnyScaleInBothModes)
{
    // The backdrop is left out beneath the mode pages: a page edge that
    // falls inside a pixel must still find the backdrop there, or the
    // window shows a seam of unpainted pixels around the page.
    ManualClock clock;

    for (const auto mode : { 0.0f, 1.0f })
    {
        makeProcessor().valueTreeState.getParameter ("mainmode")->setValueNotifyingHost (mode);
        auto& e = openEditor();

        for (const auto width : { 630, 917, 1260, 1726, 2520 })
        {
            // Each size long after the one before, so each is painted at its scale.
            clock.advance (1000.0);
            e.setSize (width, width * 785 / 1260);
            const auto image = PixelProbes::render (e);
            const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
            auto unpainted = 0;

            for (auto y = 0; y < pixels.height; ++y)
                for (auto x = 0; x < pixels.width; ++x)
                    if (pixels.getPixelColour (x, y).getAlpha() != 0xff)
                        ++unpainted;

            EXPECT_EQ (unpainted, 0) << "mode " << mode << ", width " << width;
        }

        closeEditor();
    }
}
