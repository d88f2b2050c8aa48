/*
 * Calls the drawing methods of two popup menu looks and a resize corner look directly, without
 * opening a menu or window, and reads the resulting pixels. Menu items are drawn onto a canvas
 * already filled with the menu's near-black, since an item that is not highlighted fills nothing
 * itself. Positions, fills and fonts are checked against numbers worked out from the item's size.
 */
#include "lookandfeel/LookFixture.h"

#include "lookandfeel/LvCLAF_CustomPopMenu.h"
#include "lookandfeel/LvCLAF_MidiLearnPopMenu.h"
#include "lookandfeel/LvCLAF_ResizeCorner.h"

namespace
{
    constexpr juce::uint32 menuBlack = 0xff101010;
}

class PopMenuLooksTest : public LookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_MidiLearnPopMenu> midiLearn;
    juce::SharedResourcePointer<LvCLAF_CustomPopMenu> custom;
    juce::SharedResourcePointer<LvCLAF_ResizeCorner> resizeCorner;
};

TEST_F (PopMenuLooksTest, BackgroundsAreNearBlackWithATwoPixelFrame)
{
    struct Case { const char* name; juce::LookAndFeel* look; juce::uint32 frame; };
    const Case cases[] = {
        { "midi learn", &midiLearn.getObject(), 0xff808080 },
        { "custom",     &custom.getObject(),    0xff858585 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = render (60, 40, [&] (juce::Graphics& g) { c.look->drawPopupMenuBackground (g, 60, 40); });
        // Frame pixels are taken at indexes 0 and 1 from the left and near the right and bottom
        // edges; (2, 2) is the first pixel inside both the left and the top side.
        EXPECT_EQ (argbAt (image, 0, 0), c.frame);
        EXPECT_EQ (argbAt (image, 1, 20), c.frame);
        EXPECT_EQ (argbAt (image, 58, 39), c.frame);
        EXPECT_EQ (argbAt (image, 2, 2), menuBlack);
        EXPECT_EQ (argbAt (image, 30, 20), menuBlack);
    }
}

TEST_F (PopMenuLooksTest, ItemStates)
{
    // The item starts at row 10 of a 50-row canvas, so a look that ignored the area's position
    // would miss the places checked below.
    const juce::Rectangle<int> area (0, 10, 200, 30);
    const auto ink = juce::Colour (menuBlack);

    struct Case
    {
        const char* name;
        juce::LookAndFeel* look;
        bool active, highlighted, ticked;
        const char* shortcut;
        juce::uint32 fill;     // just inside the item; the menu's black when nothing is filled
        bool tickInk, shortcutInk;
    };

    // Only an active item gets a highlight fill. The tick and the shortcut are drawn by the MIDI
    // learn look alone.
    const Case cases[] = {
        { "midi learn: active highlighted",    &midiLearn.getObject(), true,  true,  false, "",       0xffa0a0a0, false, false },
        { "midi learn: inactive highlighted",  &midiLearn.getObject(), false, true,  false, "",       menuBlack,  false, false },
        { "midi learn: ticked",                &midiLearn.getObject(), true,  false, true,  "",       menuBlack,  true,  false },
        { "midi learn: shortcut",              &midiLearn.getObject(), true,  false, false, "Ctrl+S", menuBlack,  false, true },
        { "custom: active highlighted",        &custom.getObject(),    true,  true,  false, "",       0xffb0b0b0, false, false },
        { "custom: inactive highlighted",      &custom.getObject(),    false, true,  false, "",       menuBlack,  false, false },
        { "custom: ticked shows no tick",      &custom.getObject(),    true,  false, true,  "",       menuBlack,  false, false },
        { "custom: shortcut is not drawn",     &custom.getObject(),    true,  false, false, "Ctrl+S", menuBlack,  false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = render (200, 50, [&] (juce::Graphics& g)
        {
            c.look->drawPopupMenuItem (g, area, false, c.active, c.highlighted, c.ticked, false, "Item",
                                       c.shortcut, nullptr, nullptr);
        }, ink);

        EXPECT_EQ (argbAt (image, 2, 12), c.fill);
        // Ink is counted against the item's own fill, so a highlight does not count as a tick or
        // shortcut. The three areas do not overlap: the tick in columns 8 to 26, the text from 28
        // to 87, the shortcut from 150 to 197.
        EXPECT_EQ (countInk (image, { 8, 14, 19, 22 }, juce::Colour (c.fill)) > 0, c.tickInk);
        EXPECT_EQ (countInk (image, { 150, 14, 48, 22 }, juce::Colour (c.fill)) > 0, c.shortcutInk);
        EXPECT_GT (countInk (image, { 28, 14, 60, 22 }, juce::Colour (c.fill)), 0) << "the text is drawn";
    }
}

TEST_F (PopMenuLooksTest, TextColoursOfTheCustomMenu)
{
    const juce::Rectangle<int> area (0, 0, 200, 30);

    struct Case { bool active, highlighted; juce::uint32 brightest; };
    const Case cases[] = {
        { true,  false, 0xffd0d0d0 },
        { false, false, 0xff707070 },   // 0xd0d0d0 at half alpha over the menu's black
    };

    for (const auto& c : cases)
    {
        const auto image = render (200, 30, [&] (juce::Graphics& g)
        {
            custom->drawPopupMenuItem (g, area, false, c.active, c.highlighted, false, false, "Item", {}, nullptr, nullptr);
        }, juce::Colour (menuBlack));

        // Antialiasing makes the edges of the letters darker than the text colour, so the
        // brightest pixel is the one that stands for it. The colours are greys, so red alone is
        // enough.
        auto brightest = 0;
        for (auto y = 0; y < 30; ++y)
            for (auto x = 0; x < 200; ++x)
                brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());

        EXPECT_NEAR (brightest, (int) juce::Colour (c.brightest).getRed(), 2) << c.active;
    }
}

TEST_F (PopMenuLooksTest, CustomMenuFontOfAThirtyPixelItem)
{
    const auto font = LvCLAF_CustomPopMenu::getItemFont ({ 0, 0, 120, 30 });
    EXPECT_FLOAT_EQ (font.getHeight(), 18.0f);    // int (28 × 0.67)
    EXPECT_EQ (font.getTypefaceName(), "Medium");
    // The name is only what was asked for; the typeface pointer shows which style was really
    // found.
    EXPECT_EQ (font.getTypefacePtr()->getStyle(), "Medium");

    // The same rule gives int (98 × 0.67) = 65. A height of 2 leaves 0, which comes out as the
    // small positive height 0.1.
    EXPECT_FLOAT_EQ (LvCLAF_CustomPopMenu::getItemFont ({ 0, 0, 120, 100 }).getHeight(), 65.0f);
    EXPECT_FLOAT_EQ (LvCLAF_CustomPopMenu::getItemFont ({ 0, 0, 120, 2 }).getHeight(), 0.1f);
}

TEST_F (PopMenuLooksTest, SeparatorIsOneFaintLineInTheTextColour)
{
    // The separator takes its colour from the look, so white is set first: at alpha 0.3 over black
    // it gives about 255 × 0.3 = 76.
    midiLearn->setColour (juce::PopupMenu::textColourId, juce::Colours::white);

    const auto image = render (100, 10, [&] (juce::Graphics& g)
    {
        midiLearn->drawPopupMenuItem (g, { 0, 0, 100, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }, juce::Colours::black);

    // u = round (10 × 0.5 − 0.5) = 4 (halves to even), one row, alpha 0.3.
    EXPECT_EQ (countInk (image, image.getBounds(), juce::Colours::black), 90);
    EXPECT_NEAR (image.getPixelAt (50, 4).getRed(), 76, 1);
    EXPECT_EQ (argbAt (image, 4, 4), 0xff000000u);
    EXPECT_EQ (argbAt (image, 95, 4), 0xff000000u);
}

TEST_F (PopMenuLooksTest, ResizeCornerDrawsFourLightAndFourDarkGripLines)
{
    const auto image = render (20, 20, [&] (juce::Graphics& g)
    {
        resizeCorner->drawCornerResizer (g, 20, 20, false, false);
    });

    // Walking the corner's diagonal from its middle out to the corner crosses
    // light and dark bands in turn; the last dark one lies beyond the corner.
    const auto isLight = [] (juce::Colour c) { return c.getAlpha() > 0x80 && c.getRed() > 0xa0; };
    const auto isDark  = [] (juce::Colour c) { return c.getAlpha() > 0x80 && c.getRed() < 0x80; };

    juce::String bands;
    for (auto step = 0; step < 400; ++step)
    {
        // The walk ends at 8 + 399 × 0.03 = 19.97. Steps this small cannot jump over a pixel, and
        // the limit of 19 keeps the index inside the image.
        const auto d = 8.0f + (float) step * 0.03f;    // along x = y
        const auto c = image.getPixelAt (juce::jmin (19, (int) d), juce::jmin (19, (int) d));
        const auto kind = isLight (c) ? "L" : isDark (c) ? "D" : "-";

        // A band is recorded only when the kind changes, so its width does not matter. Two light
        // lines with no dark one between them would leave "LL" in the result and fail the
        // comparison.
        if (! bands.endsWith (kind))
            bands << kind;
    }

    EXPECT_EQ (bands.removeCharacters ("-"), "LDLDLDL") << bands;

    // Line thickness: min (w, h) × 0.075 across; a 40 × 40 corner draws the same
    // pattern twice as thick.
    const auto bigger = render (40, 40, [&] (juce::Graphics& g) { resizeCorner->drawCornerResizer (g, 40, 40, true, true); });
    // The lines are 20 × 0.075 = 1.5 thick in the small corner and 3 in the large one. Twice the
    // length and thickness gives about four times the ink; asking for more than three leaves room
    // for soft edges.
    EXPECT_GT (countInk (bigger, bigger.getBounds(), juce::Colours::transparentBlack),
               3 * countInk (image, image.getBounds(), juce::Colours::transparentBlack));

    // The mouse state changes nothing.
    const auto hovered = render (20, 20, [&] (juce::Graphics& g) { resizeCorner->drawCornerResizer (g, 20, 20, true, true); });
    EXPECT_TRUE (differenceBounds (image, hovered).isEmpty());
}
