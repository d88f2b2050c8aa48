/*
 * Checks a family of combo box looks in two ways: by the bounds and font they give the box's
 * label, and by the pixels they draw for face, outline and arrows. The fixture's use() attaches a
 * look to the shared box, sizes it and lays out its label; render() then gives the image to probe.
 * Where several looks or settings are compared, a fresh local box per case keeps properties and
 * colours from carrying over. Style properties are set on the box, mostly as text, and have to be
 * in place before the layout or paint that reads them.
 */
#include "lookandfeel/LookFixture.h"

#include "lookandfeel/LvCLAF_FlatMenu.h"

namespace
{
    // Finds the label among the children, since ComboBox does not expose it. A box without one
    // throws, which fails the test at once instead of going on with an invalid reference.
    juce::Label& labelOf (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::logic_error ("a combo box always has its label");
    }

    /** The point size a font really draws at, through the look's face table. */
    float pointHeightOf (juce::LookAndFeel& look, const juce::Font& font)
    {
        return font.getHeight() * look.getTypefaceForFont (font)->getHeightToPointsFactor();
    }

    // Takes packed ARGB values, as argbAt() returns them, and gives the largest channel
    // difference; a limit of 1 absorbs rounding in blends.
    int channelDistance (juce::uint32 a, juce::uint32 b)
    {
        const juce::Colour ca (a), cb (b);
        return juce::jmax (std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                           std::abs (ca.getBlue() - cb.getBlue()), std::abs (ca.getAlpha() - cb.getAlpha()));
    }
}

class MenuLooksTest : public LookFixture
{
protected:
    void TearDown() override
    {
        // Members are destroyed in reverse order, so the shared looks below are released before
        // the box. Detaching here keeps the box from pointing to a look that is already gone.
        box.setLookAndFeel (nullptr);
        LookFixture::TearDown();
    }

    // Attaches the look first, because ComboBox builds a new label when its look changes;
    // labelOf() must run after that.
    void use (juce::LookAndFeel& look, int w = 100, int h = 20)
    {
        box.setLookAndFeel (&look);
        box.setSize (w, h);
        // Setting an unchanged size triggers no layout, so this direct call is what applies
        // properties changed between two calls of use().
        look.positionComboBoxText (box, labelOf (box));
    }

    juce::ComboBox box;

    juce::SharedResourcePointer<LvCLAF_ChMenu> chMenu;
    juce::SharedResourcePointer<LvCLAF_NoArrowMenu> noArrowMenu;
    juce::SharedResourcePointer<LvCLAF_ChordNoteMenu> chordNoteMenu;
    juce::SharedResourcePointer<LvCLAF_CustomScaleMenu> customScaleMenu;
    juce::SharedResourcePointer<LvCLAF_SeqStepMenu> seqStepMenu;
    juce::SharedResourcePointer<LvCLAF_CornerFlatMenu> cornerFlatMenu;
    juce::SharedResourcePointer<LvCLAF_FlatMenu> flatMenu;
    juce::SharedResourcePointer<LvCLAF_MidiPortMenu> midiPortMenu;
};

//==============================================================================
TEST_F (MenuLooksTest, LabelBoundsAndFontsOfA100By20Box)
{
    // isPointHeight tells whether size is in points or in JUCE's font height. squeezes tells
    // whether the look lowers the label's minimum horizontal scale to 0.1 or leaves the caller's
    // value alone.
    struct Case
    {
        const char* name;
        juce::LookAndFeel* look;
        juce::Rectangle<int> bounds;
        const char* face;
        float size;
        bool isPointHeight;
        bool squeezes;
    };

    // The left offset of 2 and the reduced width leave room for arrows: for SeqStepMenu the text
    // ends at 2 + 80 = 82. The two large font heights, 65 and 55, do not depend on fitting a box
    // of 20 pixels.
    const Case cases[] = {
        { "ChMenu",          &chMenu.getObject(),          { 0, 0, 100, 20 }, "SemiBold", 12.0f, true,  true },
        { "NoArrowMenu",     &noArrowMenu.getObject(),     { 0, 0, 100, 20 }, "Medium",   12.0f, true,  true },
        { "ChordNoteMenu",   &chordNoteMenu.getObject(),   { 0, 0, 100, 20 }, "Medium",   65.0f, false, true },
        { "CustomScaleMenu", &customScaleMenu.getObject(), { 0, 0, 100, 20 }, "Medium",   55.0f, false, true },
        { "SeqStepMenu",     &seqStepMenu.getObject(),     { 2, 0, 80, 20 },  "SemiBold", 12.0f, true,  true },
        { "CornerFlatMenu",  &cornerFlatMenu.getObject(),  { 2, 0, 75, 20 },  "SemiBold", 12.0f, true,  true },
        { "FlatMenu",        &flatMenu.getObject(),        { 2, 0, 90, 20 },  "SemiBold", 12.0f, true,  true },
        { "MidiPortMenu",    &midiPortMenu.getObject(),    { 2, 0, 90, 20 },  "Medium",   12.0f, true,  false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        juce::ComboBox menu;
        menu.setLookAndFeel (c.look);
        menu.setSize (100, 20);
        auto& label = labelOf (menu);
        // Start from values no look would set, so that the checks below can tell an overwritten
        // setting from an untouched one.
        label.setMinimumHorizontalScale (0.77f);
        label.setJustificationType (juce::Justification::left);
        c.look->positionComboBoxText (menu, label);

        EXPECT_EQ (label.getBounds(), c.bounds);
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centred));
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), c.squeezes ? 0.1f : 0.77f);
        EXPECT_EQ (label.getFont().getTypefaceName(), juce::String (c.face));
        EXPECT_TRUE (label.getFont().isBold());

        if (c.isPointHeight)
            EXPECT_NEAR (pointHeightOf (*c.look, label.getFont()), c.size, 0.01f);
        else
            EXPECT_FLOAT_EQ (label.getFont().getHeight(), c.size);

        // EXPECT checks do not leave the function, so the look is detached even after a failed
        // case.
        menu.setLookAndFeel (nullptr);
    }
}

TEST_F (MenuLooksTest, StylePropertiesMoveTheTextAreaAndChangeTheFont)
{
    box.getProperties().set ("arrowsize", 0.3);
    box.getProperties().set ("fontface", "Bold");
    box.getProperties().set ("fontsize", 0.5);
    use (*flatMenu);

    auto& label = labelOf (box);
    // An arrow share of 0.3 leaves 0.7 × 100 = 70 pixels for the text.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (2, 0, 70, 20));
    EXPECT_EQ (label.getFont().getTypefaceName(), juce::String ("Bold"));
    // Half of the 20-pixel height gives 10 points.
    EXPECT_NEAR (pointHeightOf (*flatMenu, label.getFont()), 10.0f, 0.01f);

    // Data, not code: a huge or unreadable arrow share never inverts the text area.
    for (auto* size : { "5", "-1", "nan", "inf" })
    {
        box.getProperties().set ("arrowsize", size);
        // The look stays the same, so the box keeps its label and the reference taken above
        // remains valid.
        use (*flatMenu);
        EXPECT_GE (label.getWidth(), 0) << size;
        EXPECT_LE (label.getWidth(), 100) << size;
        EXPECT_FALSE (render (box).isNull()) << size;
    }
}

//==============================================================================
TEST_F (MenuLooksTest, FlatMenuFaceAndArrowZone)
{
    // Three opaque, clearly different colours let each probe name the part it hit.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2060a0));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffffffff));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff00ff00));
    use (*flatMenu);

    // Face (1, 1, 98, 18); arrow zone from x 91, 7 wide, from y 8.02, 3.96 high.
    auto image = render (box);
    EXPECT_EQ (argbAt (image, 50, 10), 0xff2060a0u);
    EXPECT_EQ (argbAt (image, 94, 9), 0xff00ff00u) << "the arrow";
    EXPECT_EQ (argbAt (image, 89, 10), 0xff2060a0u) << "left of the zone";
    EXPECT_EQ (argbAt (image, 92, 11), 0xff2060a0u) << "the triangle narrows downwards";
    EXPECT_EQ (argbAt (image, 94, 13), 0xff2060a0u) << "below the zone";
    EXPECT_NE (argbAt (image, 50, 1), 0xff2060a0u) << "the face's outline";

    box.setEnabled (false);
    image = render (box);
    // 102 is 0.4 × 255: the disabled arrow is blended over the face, which itself keeps its
    // colour.
    const auto dimmed = juce::Colour (0xff2060a0).overlaidWith (juce::Colour (0xff00ff00).withAlpha ((juce::uint8) 102));
    EXPECT_LE (channelDistance (argbAt (image, 94, 9), dimmed.getARGB()), 1) << "arrow alpha times 0.4";
}

TEST_F (MenuLooksTest, FlatMenuCornerAndBackgroundProperties)
{
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2060a0));
    // Outline and arrow are transparent, so they cannot tint the probes at the edge and corner of
    // the face.
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::transparentBlack);
    box.getProperties().set ("bgcolor", "ffff0000");
    use (*midiPortMenu);

    // The face starts at x 1, so column 0 shows what lies around it.
    EXPECT_EQ (argbAt (render (box), 0, 10), 0xffff0000u) << "bgcolor around the face";
    EXPECT_EQ (argbAt (render (box), 1, 1), 0xff2060a0u) << "square corners by default";

    box.getProperties().set ("corner", 6.0);
    // Pixel (1, 1) is the face's corner; a radius of 6 cuts it away and bgcolor shows through.
    EXPECT_EQ (argbAt (render (box), 1, 1), 0xffff0000u) << "rounded by \"corner\" pixels";
}

TEST_F (MenuLooksTest, SeqStepMenuDoubleArrowFollowsArrowflagAndEnabledState)
{
    // White on black turns alpha into a grey level: 0.6 × 255 = 153 = 0x99, and 0.3 × 255 rounds
    // to 77 = 0x4d.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff000000));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff000000));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xffffffff));
    use (*seqStepMenu);

    // Button area (82, 0, 18, 20): the up arrow's tip at (91, 5), its base on y 9;
    // the down arrow's base on y 11, its tip at (91, 15).
    auto image = render (box);
    EXPECT_LE (channelDistance (argbAt (image, 91, 8), 0xff999999), 1) << "text colour at alpha 0.6";
    EXPECT_LE (channelDistance (argbAt (image, 91, 11), 0xff999999), 1);
    EXPECT_EQ (argbAt (image, 91, 10), 0xff000000u) << "a gap between the two";
    EXPECT_EQ (argbAt (image, 91, 3), 0xff000000u);

    box.setEnabled (false);
    EXPECT_LE (channelDistance (argbAt (render (box), 91, 8), 0xff4d4d4d), 1) << "alpha 0.3 while disabled";

    // Enabled again first, so that a missing arrow can only come from the flag.
    box.setEnabled (true);
    box.getProperties().set ("arrowflag", 0);
    EXPECT_EQ (argbAt (render (box), 91, 8), 0xff000000u);
}

TEST_F (MenuLooksTest, CornerFlatMenuSquaresTheCornersOfTheFlaggedSides)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> flags;
        bool topLeft, topRight, bottomLeft, bottomRight;    // true: square
    };

    // A corner is square when either side that meets there is flagged. Left and bottom together
    // cover three corners and leave only the top right one round. The value 2 does not count as
    // set.
    const Case cases[] = {
        { "none",                {},                                      false, false, false, false },
        { "left and bottom",     { { "corner_l", "1" }, { "corner_b", "1" } }, true, false, true, true },
        { "left set to 2",       { { "corner_l", "2" } },                 false, false, false, false },
        { "top",                 { { "corner_t", "1" } },                 true,  true,  false, false },
        { "right",               { { "corner_r", "1" } },                 false, true,  false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        juce::ComboBox menu;
        menu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffffffff));
        menu.setColour (juce::ComboBox::arrowColourId, juce::Colours::transparentBlack);

        for (const auto& flag : c.flags)
            menu.getProperties().set (flag.first, flag.second);

        menu.setLookAndFeel (&cornerFlatMenu.getObject());
        menu.setSize (40, 20);

        const auto image = render (menu);
        // A rounded corner leaves its outermost pixel partly or wholly transparent, so high alpha
        // there means a square corner.
        const auto square = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() > 250; };

        EXPECT_EQ (square (0, 0), c.topLeft);
        EXPECT_EQ (square (39, 0), c.topRight);
        EXPECT_EQ (square (0, 19), c.bottomLeft);
        EXPECT_EQ (square (39, 19), c.bottomRight);
        // The middle of the top edge shows that the outline is drawn whichever corners are square.
        EXPECT_EQ (argbAt (image, 20, 0), 0xffffffffu);
        EXPECT_EQ (argbAt (image, 20, 10), 0u) << "no background fill";

        menu.setLookAndFeel (nullptr);
    }
}

TEST_F (MenuLooksTest, CornerFlatMenuDisabledAndZeroWidth)
{
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffaabbcc));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff00ff00));
    box.setEnabled (false);
    use (*cornerFlatMenu, 40, 20);

    EXPECT_EQ (argbAt (render (box), 20, 0), juce::Colour (0xffaabbcc).darker (0.7f).getARGB());

    const auto image = render (20, 20, [&] (juce::Graphics& g)
    {
        // Calls the look directly with width 0 but a button area of 20 by 20, a combination a
        // laid-out box would not produce. Only the outline depends on the width, so the arrows
        // must remain.
        cornerFlatMenu->drawComboBox (g, 0, 20, false, 0, 0, 20, 20, box);
    });

    EXPECT_EQ (image.getPixelAt (10, 0).getAlpha(), 0) << "no outline";
    EXPECT_GT (image.getPixelAt (10, 8).getAlpha(), 0) << "the arrows are still drawn";
}

TEST_F (MenuLooksTest, ChMenuFacesAreFilledAndFramed)
{
    // The casts give both looks the same pointer type, which the braced list needs.
    for (auto* look : { static_cast<juce::LookAndFeel*> (&chMenu.getObject()),
                        static_cast<juce::LookAndFeel*> (&noArrowMenu.getObject()) })
    {
        juce::ComboBox menu;
        menu.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff2060a0));
        menu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffffffff));
        // Black at alpha 0x80 roughly halves each channel, so 0xff2060a0 comes out near
        // 0xff103050.
        menu.getProperties().set ("bglayercolor", "80000000");
        menu.setLookAndFeel (look);
        menu.setSize (40, 20);

        const auto image = render (menu);
        EXPECT_EQ (argbAt (image, 0, 10), 0xffffffffu);
        // The frame reaches the last column and row, and the corner is square.
        EXPECT_EQ (argbAt (image, 39, 19), 0xffffffffu);
        EXPECT_LE (channelDistance (argbAt (image, 20, 10),
                                    juce::Colour (0xff2060a0).overlaidWith (juce::Colour (0x80000000)).getARGB()), 1)
            << "the layer over the background";

        menu.setLookAndFeel (nullptr);
    }
}

TEST_F (MenuLooksTest, CustomScaleMenuHidesItsTextWhileDisabled)
{
    box.addItem ("C", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff000000));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffffffff));
    // Starts at half alpha, so that both later readings, 255 and 0, prove that the look itself
    // rewrote the box's text colour.
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0x80ffffff));
    use (*customScaleMenu, 40, 40);

    // Measures the outline through its red channel: white over opaque black makes red grow with
    // alpha. Two rows are read because the line may fall on either.
    const auto outlineAlpha = [this]
    {
        const auto image = render (box);
        return juce::jmax (image.getPixelAt (20, 0).getRed(), image.getPixelAt (20, 1).getRed());
    };

    const auto enabledOutline = outlineAlpha();
    // Read after a render, as are the two later colour checks, so that the look has already
    // handled the current state.
    EXPECT_EQ (box.findColour (juce::ComboBox::textColourId).getAlpha(), 255) << "opaque while enabled";

    box.setEnabled (false);
    const auto disabledOutline = outlineAlpha();
    EXPECT_EQ (box.findColour (juce::ComboBox::textColourId).getAlpha(), 0);
    EXPECT_NEAR (disabledOutline, enabledOutline / 2, 2) << "outline at half alpha";
    // The area starts 4 pixels in, which keeps the outline out of the count.
    EXPECT_EQ (countInk (render (box), { 4, 4, 32, 32 }, juce::Colours::black), 0) << "no text";

    box.setEnabled (true);
    // Enabling has to bring the text back, so hiding it must not lose the colour for good.
    EXPECT_GT (countInk (render (box), { 4, 4, 32, 32 }, juce::Colours::black), 0);
    EXPECT_EQ (box.findColour (juce::ComboBox::textColourId).getAlpha(), 255);
}

TEST_F (MenuLooksTest, ChordNoteMenuSizesAndSplitsItsText)
{
    juce::Label label;
    label.setSize (30, 40);
    // The look is called directly on a plain label. Its 12-pixel font is the baseline: taller ink
    // means that the look chose its own size.
    label.setFont (juce::Font ("Medium", 12.0f, juce::Font::bold));
    label.setColour (juce::Label::textColourId, juce::Colours::white);

    const auto paintText = [&] (const char* text)
    {
        label.setText (text, juce::dontSendNotification);
        return render (30, 40, [&] (juce::Graphics& g) { chordNoteMenu->drawLabel (g, label); });
    };

    // 0.9 of 40 is a font height of 36, whose capital letter inks more than 20 rows.
    EXPECT_GT (inkBounds (paintText ("E"), {}).getHeight(), 20) << "one letter at 0.9 of the height";

    const auto twoLetters = inkBounds (paintText ("Eb"), {}).getHeight();
    EXPECT_GT (twoLetters, 13);
    // Two letters use a smaller font than one, yet still a larger one than the label's own.
    EXPECT_LT (twoLetters, inkBounds (paintText ("E"), {}).getHeight());

    // "G#-1" shows that the minus sign goes with the octave and not with the note.
    for (auto* text : { "G#3", "G#-1" })
    {
        SCOPED_TRACE (text);
        const auto image = paintText (text);
        EXPECT_GT (countInk (image, { 0, 0, 30, 18 }, {}), 0) << "the note above";
        EXPECT_GT (countInk (image, { 0, 22, 30, 18 }, {}), 0) << "the octave below";
        // Rows 18 to 21 must stay empty, which proves two separate lines and not one tall text.
        EXPECT_EQ (countInk (image, { 0, 18, 30, 4 }, {}), 0);
        EXPECT_LE (inkBounds (image, {}).getY(), 8) << "the label's own font, not enlarged";
    }

    // Five characters match none of the handled lengths, so nothing is drawn; the same goes for an
    // empty text.
    EXPECT_TRUE (inkBounds (paintText ("ABCDE"), {}).isEmpty());
    EXPECT_TRUE (inkBounds (paintText (""), {}).isEmpty());
}
