#include "common/PngFile.h"
#include "screenshots/ScreenshotViews.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

TEST (ScreenshotViews, NamesAreUniqueAndTheEditorIsAmongThem)
{
    ASSERT_FALSE (getScreenshotViews().empty());
    juce::StringArray names;

    for (const auto& view : getScreenshotViews())
    {
        EXPECT_FALSE (names.contains (view.name)) << view.name;
        names.add (view.name);
    }

    EXPECT_TRUE (names.contains ("editor"));
}

// Every view of the screenshot tool comes out at its size times the scale,
// through the PNG file the tool writes. One test per view, so ctest spreads
// the rendering over its jobs.
class EachScreenshotView : public ::testing::TestWithParam<size_t> {};

TEST_P (EachScreenshotView, IsWrittenAtItsSizeTimesTheScale)
{
    const auto& view = getScreenshotViews()[GetParam()];
    const ScopedTestFolder folder ("lvqsx2-screenshots", ScopedTestFolder::Home::redirect);
    ASSERT_TRUE (folder.isValid());

    for (const auto scale : { 1, 2 })
    {
        const auto file = folder.folder().getChildFile (view.name + ".png");
        ASSERT_TRUE (PngFile::write (renderView (view, scale), file)) << view.name;

        const auto image = juce::ImageFileFormat::loadFrom (file);
        EXPECT_EQ (image.getWidth(), view.baseSize.x * scale) << view.name << " @" << scale;
        EXPECT_EQ (image.getHeight(), view.baseSize.y * scale) << view.name << " @" << scale;
    }
}

INSTANTIATE_TEST_SUITE_P (ScreenshotViews, EachScreenshotView,
                          ::testing::Range<size_t> (0, getScreenshotViews().size()),
                          [] (const ::testing::TestParamInfo<size_t>& info)
                          {
                              // Test names take letters, digits and underscores only.
                              auto name = getScreenshotViews()[info.param].name.toStdString();

                              for (auto& c : name)
                                  if (! std::isalnum ((unsigned char) c))
                                      c = '_';

                              return name;
                          });
