/*
 * Renders text buttons offscreen under five button looks and probes the pixels to see which icon
 * or word appears, where it sits, and which colours the face, frame and text take in each state.
 * The fixture holds the looks as shared objects; a test builds a StyledButton on one of them, sets
 * its state and properties, and only then paints it. The resulting image goes to the fixture's
 * pixel, ink-bounds and colour-count helpers. Icon outlines get a separate check without painting,
 * because the painted icon tests take their expected boxes from that same icon library.
 */
#include "lookandfeel/StyledButtonFixture.h"

#include "lookandfeel/LvCLAF_DirButton.h"
#include "lookandfeel/LvCLAF_FlatButton.h"
#include "lookandfeel/LvCLAF_MidiButton.h"
#include "lookandfeel/LvCLAF_MidiLearnButton.h"
#include "lookandfeel/LvCLAF_PresetButton.h"
#include "lookandfeel/LvStyleProperties.h"

using namespace StyledColours;

namespace
{
    // Base under the preset outline. The outline colour laid over it is opaque, so the expected
    // edge pixel is simply 0xff707070.
    const juce::Colour presetGrey (0xff202020);
    // Ink of a toggled preset button. It is none of the four colours StyledButton sets, so a match
    // shows that the look did not take the button's own text colour.
    const juce::Colour svgOn (0xff616263);
}

class TextButtonLooksTest : public StyledButtonFixture
{
protected:
    // The looks are fixture members so that they outlive the buttons, which are locals of the test
    // bodies and detach from their look when destroyed.
    juce::SharedResourcePointer<LvCLAF_DirButton> dir;
    juce::SharedResourcePointer<LvCLAF_PresetButton> preset;
    juce::SharedResourcePointer<LvCLAF_MidiLearnButton> midiLearn;
    juce::SharedResourcePointer<LvCLAF_FlatButton> flat;
    juce::SharedResourcePointer<LvCLAF_MidiButton> midi;

    /** The part of the image inside the face, over a plain face-coloured card. */
    static juce::Image inside (const juce::Image& image, juce::Colour card, int margin)
    {
        juce::Image result (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        juce::Graphics g (result);
        g.fillAll (card);
        // The clipped interior goes back at its old offset, so coordinates still match the full
        // button. A 60 x 50 image with margin 3 keeps (3, 3, 54, 44), and the frame around it
        // becomes card colour that no longer counts as ink.
        const auto area = image.getBounds().reduced (margin);
        g.drawImageAt (image.getClippedImage (area), area.getX(), area.getY());
        return result;
    }
};

TEST (TextButtonArtwork, ProportionsOfEveryIcon)
{
    struct Case { const char* name; float width, height; };
    // Only the ratio counts, not the scale: 8 x 6 stands for 4:3 at whatever size the path is
    // stored.
    const Case cases[] = {
        { "bold right chevron", 346.0f, 582.0f },
        { "bold left chevron",  347.0f, 582.0f },
        { "menu bars",          700.0f, 500.0f },
        { "pencil outline",     512.0f, 512.0f },
        { "power",              487.0f, 512.0f },
        { "undo",                 8.0f,   6.0f },
        { "redo",                 8.0f,   6.0f },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (hasProportions (c.name, c.width, c.height));

    // Undo's arrowhead is on the left, redo's on the right: each is the other's mirror image.
    const auto undo = LvIconLib::fitInto (LvIconLib::getIcon ("undo"), { 0.0f, 0.0f, 80.0f, 60.0f });
    const auto redo = LvIconLib::fitInto (LvIconLib::getIcon ("redo"), { 0.0f, 0.0f, 80.0f, 60.0f });
    // The 80 x 60 box is 4:3 like both icons. The probes at x = 14 and x = 66 each lie 26 from the
    // centre line at 40, so they mirror each other.
    EXPECT_TRUE (undo.contains (14.0f, 55.0f));
    EXPECT_FALSE (undo.contains (66.0f, 55.0f));
    EXPECT_TRUE (redo.contains (66.0f, 55.0f));
}

TEST_F (TextButtonLooksTest, DirButtonChoosesBetweenIconAndText)
{
    struct Case { const char* text; juce::var svgflag; bool icon; };
    // A void flag means the property is never set. Chevrons and "power" are icons with no flag or
    // with 0, while words need 1; 2 leaves "Menu" as text, and the string "1.9" counts like 1.
    // "Snap" chooses the icon although it turns out to draw nothing.
    const Case cases[] = {
        { ">",     {},  true },
        { "<",     0,   true },
        { "power", {},  true },
        { "Menu",  {},  false },
        { "Menu",  1,   true },
        { "Menu",  2,   false },
        { "Edit",  1,   true },
        { "Snap",  1,   true },
        { "Snap",  "1.9", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " svgflag " + c.svgflag.toString());
        StyledButton button (*dir, c.text, 60, 30);

        if (! c.svgflag.isVoid())
            button.with (LvStyleProp::svgflag, c.svgflag);

        EXPECT_EQ (LvCLAF_DirButton::drawsIcon (button), c.icon);
    }
}

TEST_F (TextButtonLooksTest, DirButtonIconsAndTheirInsets)
{
    // 60 x 50: the text area is (4, 4, 52, 42); the icon area takes K of it off each side.
    struct Case { const char* text; const char* icon; float k; };
    // With k = 0.25 the area is (17, 14.5, 26, 21); with k = 0.05 it is (6.6, 6.1, 46.8, 37.8).
    const Case cases[] = {
        { ">",     "bold right chevron", 0.25f },
        { "<",     "bold left chevron",  0.25f },
        { "Menu",  "menu bars",          0.25f },
        { "Edit",  "pencil outline",     0.05f },
        { "power", "power",              0.05f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        StyledButton button (*dir, c.text, 60, 50);
        button.with (LvStyleProp::svgflag, 1);

        const juce::Rectangle<float> area (4.0f + c.k * 52.0f, 4.0f + c.k * 42.0f, 52.0f * (1.0f - 2.0f * c.k),
                                           42.0f * (1.0f - 2.0f * c.k));
        // Margin 3 cuts the frame off; otherwise its pixels would stretch the ink bounds to the
        // whole button.
        EXPECT_TRUE (inkIsFittedIcon (inside (paint (button), face, 3), c.icon, area, face));
    }

    // Icon mode for a word without artwork leaves the face empty: the word is not drawn as a
    // fallback.
    StyledButton snap (*dir, "Snap", 60, 50);
    snap.with (LvStyleProp::svgflag, 1);
    EXPECT_EQ (countInk (paint (snap), { 3, 3, 54, 44 }, face), 0);

    // Without the flag the same word is drawn as text. The wide tolerance of 40 admits
    // anti-aliased glyph pixels that are partly blended with the face.
    StyledButton word (*dir, "Menu", 60, 50);
    EXPECT_GT (countNear (paint (word), textOff, 40), 0);
}

TEST_F (TextButtonLooksTest, DirButtonStates)
{
    struct Case { const char* name; bool toggled, pressed, hovered, enabled; juce::Colour fill; bool text; };
    // Being disabled outranks the toggle: the last row returns to the plain face colour and loses
    // its text.
    const Case cases[] = {
        { "off",                false, false, false, true,  face,     true },
        { "toggled",            true,  false, false, true,  onColour, true },
        { "pressed",            false, true,  false, true,  onColour, true },
        { "toggled, disabled",  true,  false, false, false, face,     false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*dir, "Clock", 80, 30);
        button.toggled (c.toggled);

        if (! c.enabled)
            button.disabled();
        else if (c.pressed)
            button.pressed();

        const auto image = paint (button);
        // x = 3 is past the frame but left of the centred word, so the probe meets only the fill.
        EXPECT_TRUE (pixelIs (image, 3, 15, c.fill));
        EXPECT_EQ (countInk (image, { 3, 3, 74, 24 }, c.fill) > 0, c.text);

        // No "outlinecolor": no visible outline, the face's own edge shows (pressed is also hovered).
        if (! c.pressed)
        {
            EXPECT_TRUE (pixelIs (image, 0, 15, c.fill.withAlpha (0.5f), 4));
        }
    }

    StyledButton hovered (*dir, "", 40, 20);
    hovered.hovered();
    // Hovering draws an opaque outline from the on colour even without "outlinecolor", which is
    // why the pressed row skips the edge check above.
    EXPECT_TRUE (pixelIs (paint (hovered), 0, 10, onColour.brighter (0.1f).withAlpha (1.0f), 4));
}

TEST_F (TextButtonLooksTest, PresetButtonIconBands)
{
    // At height 30, undo and redo keep 5 free above and below, leaving 20; the menu and chevrons
    // keep 7, leaving 16. A text without an icon gets an empty area, and at height 1 the band
    // still has height 1.
    EXPECT_EQ (LvCLAF_PresetButton::getIconArea ("Undo", 50, 30), juce::Rectangle<float> (0.0f, 5.0f, 50.0f, 20.0f));
    EXPECT_EQ (LvCLAF_PresetButton::getIconArea ("Redo", 50, 30), juce::Rectangle<float> (0.0f, 5.0f, 50.0f, 20.0f));
    EXPECT_EQ (LvCLAF_PresetButton::getIconArea ("Menu", 50, 30), juce::Rectangle<float> (0.0f, 7.0f, 50.0f, 16.0f));
    EXPECT_EQ (LvCLAF_PresetButton::getIconArea ("<", 50, 30), juce::Rectangle<float> (0.0f, 7.0f, 50.0f, 16.0f));
    EXPECT_TRUE (LvCLAF_PresetButton::getIconArea ("Save", 50, 30).isEmpty());
    EXPECT_EQ (LvCLAF_PresetButton::getIconArea ("Undo", 50, 1).getHeight(), 1.0f);
}

TEST_F (TextButtonLooksTest, PresetButtonDrawsItsIcons)
{
    struct Case { const char* text; const char* icon; };
    const Case cases[] = {
        { "<",    "bold left chevron" },
        { ">",    "bold right chevron" },
        { "Menu", "menu bars" },
        { "Undo", "undo" },
        { "Redo", "redo" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        StyledButton button (*preset, c.text, 50, 30);
        // The expected area comes from the look itself, so this only proves that drawing agrees
        // with getIconArea; the test above pins the numbers.
        EXPECT_TRUE (inkIsFittedIcon (inside (paint (button), face, 2), c.icon,
                                      LvCLAF_PresetButton::getIconArea (c.text, 50, 30), face));
    }
}

TEST_F (TextButtonLooksTest, PresetButtonTextColours)
{
    struct Case { const char* name; bool toggled, pressed; juce::Colour ink; };
    const Case cases[] = {
        { "off",      false, false, textOff },
        { "pressed",  false, true,  textOn },
        { "toggled",  true,  false, svgOn },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // One word and one icon per state: both must take the same ink.
        for (const auto* text : { "Save", "Undo" })
        {
            StyledButton button (*preset, text, 60, 30);
            button.toggled (c.toggled).pressed (c.pressed);

            EXPECT_GT (countNear (paint (button), c.ink, 30), 0) << text;
        }
    }
}

TEST_F (TextButtonLooksTest, PresetButtonFaces)
{
    // The empty text keeps the centre pixel free of glyphs.
    StyledButton button (*preset, "", 40, 20);
    const auto off = paint (button);
    EXPECT_TRUE (pixelIs (off, 20, 10, face));
    EXPECT_TRUE (pixelIs (off, 20, 0, presetGrey.overlaidWith (juce::Colour (0xff707070))));   // grey outline by default

    button.toggled();
    EXPECT_TRUE (pixelIs (paint (button), 20, 10, onColour));

    // The button is still toggled from the step above, so this is the on colour darkened, not the
    // face.
    button.disabled();
    EXPECT_TRUE (pixelIs (paint (button), 20, 10, onColour.darker (0.38f)));

    StyledButton hovered (*preset, "", 40, 20);
    hovered.hovered();
    const auto image = paint (hovered);
    // Hovering darkens the face and moves the on colour to the outline.
    EXPECT_TRUE (pixelIs (image, 20, 10, face.darker (0.55f)));
    EXPECT_TRUE (pixelIs (image, 20, 0, onColour));
}

TEST_F (TextButtonLooksTest, MidiLearnButtonFillsWithTheOnColourEvenWhenDisabled)
{
    StyledButton button (*midiLearn, "", 40, 20);
    button.toggled().disabled();
    EXPECT_TRUE (pixelIs (paint (button), 20, 10, onColour));

    // Without "outlinecolor" the hover outline stays invisible: brightening keeps alpha 0.
    StyledButton plain (*midiLearn, "Learn", 60, 20);
    StyledButton hovered (*midiLearn, "Learn", 60, 20);
    hovered.hovered();
    // Both buttons carry the same text, so the hover state is the only possible source of a
    // difference.
    EXPECT_TRUE (differenceBounds (paint (plain), paint (hovered)).isEmpty());

    hovered.with (LvStyleProp::outlinecolor, "ff404040");
    EXPECT_TRUE (pixelIs (paint (hovered), 20, 0, juce::Colour (0xff404040).brighter (0.7f), 4));
}

TEST_F (TextButtonLooksTest, FlatButtonTextFollowsThePressNotTheToggle)
{
    StyledButton button (*flat, "Yes", 60, 24);
    button.toggled();
    const auto image = paint (button);
    // Toggled but not pressed: the fill and text must both stay in their off colours.
    EXPECT_TRUE (pixelIs (image, 2, 2, face));
    EXPECT_GT (countNear (image, textOff, 40), 0);
    EXPECT_EQ (countNear (image, textOn, 40), 0);

    button.pressed();
    const auto pressed = paint (button);
    EXPECT_TRUE (pixelIs (pressed, 2, 2, onColour.darker (0.3f)));
    EXPECT_GT (countNear (pressed, textOn, 40), 0);

    // The toggle is still on here, yet releasing to hover brings back the face colour, darkened.
    button.setState (juce::Button::buttonOver);
    EXPECT_TRUE (pixelIs (paint (button), 2, 2, face.darker (0.3f)));
}

TEST_F (TextButtonLooksTest, MidiButtonFrame)
{
    struct Case { const char* name; bool toggled, hovered; juce::Colour frame; };
    const auto dark = juce::Colour (0xff535353);
    // Alpha 0x80 mixes about half of textOn into the on colour, giving roughly (224, 80, 64).
    // Hovering gives pure textOn whether toggled or not, and the interior stays dark in all four
    // rows.
    const Case cases[] = {
        { "off",              false, false, face },
        { "toggled",          true,  false, onColour.overlaidWith (textOn.withAlpha ((juce::uint8) 0x80)) },
        { "toggled, hovered", true,  true,  textOn },
        { "hovered",          false, true,  textOn },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        StyledButton button (*midi, "", 60, 24);
        button.toggled (c.toggled).hovered (c.hovered);

        const auto image = paint (button);
        EXPECT_TRUE (pixelIs (image, 0, 12, c.frame));
        EXPECT_TRUE (pixelIs (image, 30, 12, dark));
    }
}

TEST_F (TextButtonLooksTest, BadFontSizesDrawNoText)
{
    // The list type is spelled out because the pointers have different classes and a bare braced
    // list could not deduce a common one.
    for (auto* look : std::initializer_list<juce::LookAndFeel*> { &dir.getObject(), &midiLearn.getObject(),
                                                                 &midi.getObject(), &preset.getObject() })
    {
        StyledButton button (*look, "Text", 60, 24);
        button.with (LvStyleProp::fontsize, "nan");
        // The buttons are off, so any text would show in textOff.
        EXPECT_EQ (countNear (paint (button), textOff, 40), 0);
    }
}
