#include "common/PngFile.h"
#include "screenshots/ScreenshotViews.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

// Every view of the screenshot tool comes out at its size times the scale,
// through the PNG file the tool writes.
TEST (ScreenshotViews, EachViewIsWrittenAtItsSizeTimesTheScale)
{
    const ScopedTestFolder folder ("lvqsx2-screenshots", ScopedTestFolder::Home::redirect);
    ASSERT_TRUE (folder.isValid());
    ASSERT_FALSE (getScreenshotViews().empty());

    juce::StringArray names;

    for (const auto& view : getScreenshotViews())
    {
        EXPECT_FALSE (names.contains (view.name)) << view.name;
        names.add (view.name);

        for (const auto scale : { 1, 2 })
        {
            const auto file = folder.folder().getChildFile (view.name + ".png");
            ASSERT_TRUE (PngFile::write (view.render (scale), file)) << view.name;

            const auto image = juce::ImageFileFormat::loadFrom (file);
            EXPECT_EQ (image.getWidth(), view.baseSize.x * scale) << view.name << " @" << scale;
            EXPECT_EQ (image.getHeight(), view.baseSize.y * scale) << view.name << " @" << scale;
        }
    }

    EXPECT_TRUE (names.contains ("editor"));
}
