/*
 * Checks the shared base look's fonts, instance lifetime and small drawing jobs by asking it for
 * typefaces, or by painting into images and probing pixels. Tests built on LookFixture run with
 * the base look installed as the framework default, so a plain juce::Font already resolves to the
 * embedded Ubuntu faces. The two shared-instance tests avoid that fixture, because its member
 * would hold a reference and spoil their counts of one. Drawing tests render over a known
 * background and measure what differs from it.
 */
#include "lookandfeel/LookFixture.h"

#include "lookandfeel/LvCLAF_MidiLearnPopMenu.h"
#include "lookandfeel/LvStyleProperties.h"

#include <set>

namespace
{
    // Bold is set in every request, so the tables show that the name picks the face: Regular comes
    // back in style Regular despite the flag.
    juce::Font styled (const char* name)
    {
        return juce::Font (name, 14.0f, juce::Font::bold);
    }
}

//==============================================================================
using TypefaceTableTest = LookFixture;

TEST_F (TypefaceTableTest, EveryStyleNameMapsToItsEmbeddedFace)
{
    struct Case { const char* name; const char* style; };

    const Case cases[] = {
        { "Thin",      "Light" },
        { "Light",     "Regular" },
        { "Regular",   "Regular" },
        { "Medium",    "Medium" },
        { "SemiBold",  "Bold" },
        { "Bold",      "Bold" },
        { "Black",     "Bold" },
        { "Logo",      "Medium" },
        { "Numb",      "Regular" },
        { "medium",    "Regular" },    // names are matched case-sensitively
        { "Arial",     "Regular" },
        { "<Sans-Serif>", "Regular" },
        { "<Serif>",   "Regular" },
        { "<Monospaced>", "Regular" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto face = base->getTypefaceForFont (styled (c.name));
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), "Ubuntu");
        EXPECT_EQ (face->getStyle(), c.style);

        // Every font of the process resolves through the default look.
        EXPECT_EQ (styled (c.name).getTypefacePtr()->getStyle(), c.style);
    }
}

// Equal styles don't imply a shared object. Thin, Medium, SemiBold, Logo and Numb have one each,
// Light, Regular and the unknown Other share one, and Bold and Black share one, which makes 5 + 1
// + 1 = 7.
TEST_F (TypefaceTableTest, SevenTypefaceObjectsServeTheNineNames)
{
    const auto face = [this] (const char* name) { return base->getTypefaceForFont (styled (name)).get(); };

    std::set<juce::Typeface*> objects;

    for (auto* name : { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Logo", "Numb", "Other" })
        objects.insert (face (name));

    EXPECT_EQ (objects.size(), 7u);
    EXPECT_EQ (face ("Light"), face ("Regular"));
    EXPECT_EQ (face ("Other"), face ("Regular"));
    EXPECT_EQ (face ("Bold"), face ("Black"));
    EXPECT_NE (face ("Numb"), face ("Regular"));
    EXPECT_NE (face ("Logo"), face ("Medium"));
    EXPECT_NE (face ("SemiBold"), face ("Bold"));
}

TEST_F (TypefaceTableTest, TheFrameworkDefaultFontDrawsUbuntuRegular)
{
    const auto face = juce::Font (12.0f).getTypefacePtr();
    EXPECT_EQ (face->getName(), "Ubuntu");
    EXPECT_EQ (face->getStyle(), "Regular");
}

//==============================================================================
// No fixture here: these tests are the only holders of the shared instances.
TEST (LvCLAF_BaseSharedInstance, ReacquiringAfterTheLastHolderGivesAFreshInstanceWithTheSameFaces)
{
    // Kept only to compare addresses once the holders are gone; the equality at the end needs the
    // typeface object to outlive the look that handed it out.
    juce::Typeface* firstFace = nullptr;

    {
        juce::SharedResourcePointer<LvCLAF_Base> holder;
        ASSERT_EQ (holder.getReferenceCount(), 1) << "another test left a holder behind";

        juce::SharedResourcePointer<LvCLAF_Base> secondHolder;
        EXPECT_EQ (&secondHolder.getObject(), &holder.getObject());

        LvCLAF_Base::installAsDefault (*holder);
        // This colour marks the first instance. A new object may land at the same address, so the
        // missing mark, not a pointer comparison, proves that the later one is fresh.
        holder->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff123456));
        firstFace = holder->getTypefaceForFont (styled ("Medium")).get();
    }

    // With its last holder gone the framework's own default look is back.
    EXPECT_EQ (dynamic_cast<LvCLAF_Base*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    juce::SharedResourcePointer<LvCLAF_Base> again;
    EXPECT_EQ (again.getReferenceCount(), 1);
    EXPECT_NE (again->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff123456u);
    EXPECT_EQ (again->getTypefaceForFont (styled ("Medium")).get(), firstFace);
}

TEST (LvCLAF_BaseSharedInstance, EachClassCountsOnItsOwnAndKeepsItsOwnColours)
{
    juce::SharedResourcePointer<LvCLAF_Base> base;
    juce::SharedResourcePointer<LvCLAF_MidiLearnPopMenu> midiLearn;

    // The cast gives both addresses the same type. SharedResourcePointer keeps one instance and
    // one count per class, so holding the midi learn look doesn't raise the base's count.
    EXPECT_NE (static_cast<LvCLAF_Base*> (&midiLearn.getObject()), &base.getObject());
    EXPECT_EQ (base.getReferenceCount(), 1);
    EXPECT_EQ (midiLearn.getReferenceCount(), 1);

    LvLookColours::applyEditorPopupMenuColours (*base);
    EXPECT_EQ (base->findColour (juce::PopupMenu::backgroundColourId).getARGB(), LvLookColours::popupBackground);
    EXPECT_NE (midiLearn->findColour (juce::PopupMenu::backgroundColourId).getARGB(), LvLookColours::popupBackground);

    // A component that dies before the holder leaves no dangling reference.
    {
        juce::Label label;
        label.setLookAndFeel (&midiLearn.getObject());
    }
}

//==============================================================================
using StyledFittedTextTest = LookFixture;

// The text is too wide in both of the first two cases, and the share of its natural width decides
// the outcome: at 0.52 a squeeze to about half width still fits, at 0.3 it can't, so the text is
// cut.
TEST_F (StyledFittedTextTest, SqueezesTooWideTextToHalfWidthThenCutsItWithAnEllipsis)
{
    const juce::String text ("WWWWWWWWWW");
    const auto height = 40.0f;
    // Measured with the font the draw call should pick, 40 * 0.8 = 32 high, so the areas below are
    // true fractions of the unsqueezed text.
    const auto naturalWidth = juce::Font ("Medium", height * 0.8f, juce::Font::bold).getStringWidthFloat (text);
    const auto background = juce::Colours::black;

    const auto draw = [&] (float areaWidth)
    {
        // The image is wider than the natural text, so ink that overruns the area still reaches
        // the bounds checks instead of being clipped away.
        return render ((int) naturalWidth + 20, 60, [&] (juce::Graphics& g)
        {
            LvCLAF_Base::drawStyledFittedText (g, text, "Medium", { 5.0f, 10.0f, areaWidth, height }, 0.8f,
                                               juce::Colours::white, juce::Justification::centredLeft);
        }, background);
    };

    // Rightmost columns of the ink: a "W" reaches the cap height there, an ellipsis only the baseline.
    const auto rightEdgeInkHeight = [&] (const juce::Image& image)
    {
        const auto ink = inkBounds (image, background);
        // A fortieth of the ink width, but at least 2 columns: 200 pixels of ink give a strip of
        // 5, 60 give 2. Only the height of the strip's ink is used, as clipping moves its origin.
        const auto tail = ink.withLeft (ink.getRight() - juce::jmax (2, ink.getWidth() / 40));
        return inkBounds (image.getClippedImage (tail), background).getHeight();
    };

    {
        SCOPED_TRACE ("twice too wide: squeezed onto one line");
        const auto areaWidth = naturalWidth * 0.52f;
        const auto image = draw (areaWidth);
        const auto ink = inkBounds (image, background);
        EXPECT_GE (ink.getX(), 5);
        EXPECT_LE (ink.getRight(), 5 + (int) std::ceil (areaWidth) + 1);
        EXPECT_GT (ink.getWidth(), areaWidth * 0.9f);
        EXPECT_LT (ink.getHeight(), (int) height);
        EXPECT_GT (rightEdgeInkHeight (image), ink.getHeight() / 2);
    }

    {
        SCOPED_TRACE ("wider still: ends in an ellipsis");
        const auto image = draw (naturalWidth * 0.3f);
        const auto ink = inkBounds (image, background);
        EXPECT_LE (ink.getRight(), 5 + (int) std::ceil (naturalWidth * 0.3f) + 1);
        EXPECT_LT (rightEdgeInkHeight (image), ink.getHeight() / 3);
    }

    {
        SCOPED_TRACE ("empty text draws nothing");
        const auto image = render (50, 50, [] (juce::Graphics& g)
        {
            LvCLAF_Base::drawStyledFittedText (g, {}, "Bold", { 0.0f, 0.0f, 50.0f, 50.0f }, 0.8f,
                                               juce::Colours::white, juce::Justification::centred);
        }, background);
        EXPECT_TRUE (inkBounds (image, background).isEmpty());
    }
}

//==============================================================================
using SliderPopupTest = LookFixture;

TEST_F (SliderPopupTest, FontFollowsPopupFontSizeTimesTheSliderHeight)
{
    struct Case { int sliderHeight; juce::var factor; float expectedHeight; };

    // The two middle rows pin the rounding: 20 * 0.625 = 12.5 gives 12, which rounding half up
    // would miss, and 20 * 0.675 = 13.5 gives 14, which truncation would miss.
    const Case cases[] = {
        { 100, juce::var(),     29.0f },    // absent: 0.29
        { 20,  juce::var (0.625), 12.0f },  // 12.5 rounds to even
        { 20,  juce::var (0.675), 14.0f },
        { 100, juce::var ("big"), 0.1f },   // unparsable: 0, raised by the framework
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.factor.toString());
        juce::Slider slider;
        slider.setSize (60, c.sliderHeight);

        // A void factor stands for a slider without the property, so nothing is set and the
        // default applies: 100 * 0.29 = 29.
        if (! c.factor.isVoid())
            slider.getProperties().set (LvStyleProp::popupfontsize, c.factor);

        const auto font = base->getSliderPopupFont (slider);
        EXPECT_FLOAT_EQ (font.getHeight(), c.expectedHeight);
        EXPECT_EQ (font.getTypefaceName(), "SemiBold");
        EXPECT_TRUE (font.isBold());
        EXPECT_EQ (font.getTypefacePtr()->getStyle(), "Bold");
        EXPECT_EQ (base->getSliderPopupPlacement (slider), juce::BubbleComponent::above);
    }
}

TEST_F (SliderPopupTest, BubbleIsDarkGreyWithALightOutlineAndPointsAtTheTip)
{
    struct Bubble : public juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override   { w = 10; h = 10; }
        void paintContent (juce::Graphics&, int, int) override {}
    } bubble;

    const juce::Rectangle<float> body (10.0f, 10.0f, 80.0f, 30.0f);
    const auto image = render (100, 70, [&] (juce::Graphics& g)
    {
        // The body covers y 10 to 40 and the tip lies at y 60, so the probes at y 45 and 50 fall
        // below the body, where only the arrow around x 50 can have filled them.
        base->drawBubble (g, bubble, { 50.0f, 60.0f }, body);
    });

    EXPECT_EQ (argbAt (image, 50, 25), 0xff3f3f3fu);
    EXPECT_EQ (argbAt (image, 50, 45), 0xff3f3f3fu);    // inside the arrow
    EXPECT_EQ (argbAt (image, 20, 50), 0x00000000u);    // beside the arrow
    // The light outline lifts the body's top edge well above the fill's grey.
    EXPECT_GT (image.getPixelAt (50, 10).getRed(), 0x80);
}

//==============================================================================
using ScrollbarTest = LookFixture;

TEST_F (ScrollbarTest, ThumbIsInsetUntilTheMouseIsOverThenFullAndBrighter)
{
    juce::ScrollBar bar (false);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff000000));
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff4080c0));

    struct Case { bool over, down; juce::uint32 thumb; bool inset; };

    // Size and colour follow different flags: over or down gives the full thumb, but only over
    // brightens it. Blue 0xc0 is 192, so 255 - 63 * 0.8 = 204.6, cut to 204, or 0xcc.
    const Case cases[] = {
        { false, false, 0xff4080c0, true },
        { true,  false, 0xff6699cc, false },    // 255 - (255 - c) * 0.8, truncated
        { false, true,  0xff4080c0, false },
        { true,  true,  0xff6699cc, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.over ? "over " : "") + (c.down ? "down" : ""));
        const auto image = render (100, 20, [&] (juce::Graphics& g)
        {
            // On this horizontal bar a thumb starting at 20 and 40 long covers columns 20 to 59.
            // Inset, it leaves columns 21 and 58 and row 1 to the background, while column 57
            // still belongs to it.
            base->drawScrollbar (g, bar, 0, 0, 100, 20, false, 20, 40, c.over, c.down);
        });

        EXPECT_EQ (argbAt (image, 40, 10), c.thumb);
        EXPECT_EQ (argbAt (image, 5, 10), 0xff000000u);
        EXPECT_EQ (argbAt (image, 40, 1), c.inset ? 0xff000000u : c.thumb);
        EXPECT_EQ (argbAt (image, 21, 10), c.inset ? 0xff000000u : c.thumb);
        EXPECT_EQ (argbAt (image, 57, 10), c.thumb);
        EXPECT_EQ (argbAt (image, 58, 10), c.inset ? 0xff000000u : c.thumb);
    }
}
