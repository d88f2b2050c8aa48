/*
 * Checks how the base look builds, places and paints window parts: alert boxes, popup menu items,
 * title bars with their buttons, call-out boxes, the lasso and the resize corner. Tests that
 * create an AlertWindow first ask haveDisplay and skip without one; the others run without that
 * check. Painted results are judged by probing pixels, counting ink against a known colour or
 * comparing two drawings. Windows made by the title bar helper have their look taken off before
 * the test ends, since a window must not outlast a look it still uses.
 */
#include "lookandfeel/LookFixture.h"
#include "lookandfeel/HeadlessDisplay.h"

#include "lookandfeel/LookAndFeel_V4_DocumentWindowButton.h"
#include "lookandfeel/LvCLAF_ResizeCorner.h"

namespace
{
    // Alert windows put themselves on the desktop as they are built.
    bool haveDisplay()
    {
        // The atoms come first, and a failure there returns false without asking the desktop.
        // getPrimaryDisplay gives null when there are no displays, which is how a headless run
        // ends up skipped.
        return ensureWindowManagerAtoms()
            && juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
    }

    // Looks through the direct children and matches the text case-sensitively, which the row with
    // OK and ok depends on. The first match wins, the window keeps ownership, and null means there
    // is no such button.
    juce::TextButton* findButton (juce::AlertWindow& window, const juce::String& text)
    {
        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                if (button->getButtonText() == text)
                    return button;

        return nullptr;
    }

    // White text in the embedded Medium face, wrapped at width. White stands out against the dark
    // gradient, so comparing two drawings finds the glyphs; empty text gives a layout without any.
    juce::TextLayout makeLayout (const juce::String& text, float width)
    {
        juce::AttributedString attributed (text);
        attributed.setColour (juce::Colours::white);
        attributed.setFont (juce::Font ("Medium", 16.0f, juce::Font::bold));

        juce::TextLayout layout;
        layout.createLayout (attributed, width);
        return layout;
    }
}

//==============================================================================
using AlertBoxTest = LookFixture;

TEST_F (AlertBoxTest, IconSquareFollowsTheWindowAndTextHeights)
{
    struct Case { int windowHeight, textHeight; bool compact; juce::Rectangle<int> expected; };

    // The expected squares fit a side of 130, capped at window height + 20 and, when compact, also
    // at text height + 50, with the corner a tenth of the side outside. So the low window gives 50
    // + 20 = 70, the compact one 40 + 50 = 90, and 100 + 50 is above the cap and leaves 130.
    const Case cases[] = {
        { 200, 40, false, { -13, -13, 130, 130 } },
        { 200, 40, true,  { -9, -9, 90, 90 } },
        { 50,  40, false, { -7, -7, 70, 70 } },
        { 200, 100, true, { -13, -13, 130, 130 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LvCLAF_Base::getAlertIconArea (c.windowHeight, c.textHeight, c.compact), c.expected)
            << c.windowHeight << " " << c.textHeight << " " << c.compact;
}

TEST_F (AlertBoxTest, ButtonsResultsAndKeysByNumberOfButtons)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    const juce::KeyPress escape (juce::KeyPress::escapeKey), ret (juce::KeyPress::returnKey);
    const auto key = [] (char c) { return juce::KeyPress ((int) c, 0, 0); };

    struct ButtonCase { const char* text; int result; std::vector<juce::KeyPress> keys, notKeys; };
    struct Case { int numButtons; const char* b1; const char* b2; const char* b3; std::vector<ButtonCase> buttons; };

    // One button returns 0, two return 1 and 0, three return 1, 2 and 0, so the last one gives 0
    // in each layout. Letter shortcuts come from the first letter, and the earlier button wins a
    // clash: ok and skip get no letter. With three buttons, return isn't bound to Save, and Cancel
    // has escape but no c.
    const Case cases[] = {
        { 1, "OK", "", "", { { "OK", 0, { escape, ret }, { key ('o') } } } },
        { 2, "Yes", "No", "", { { "Yes", 1, { ret, key ('y') }, { escape } },
                                { "No", 0, { escape, key ('n') }, { ret } } } },
        { 2, "OK", "ok", "", { { "OK", 1, { ret, key ('o') }, {} },
                               { "ok", 0, { escape }, { key ('o') } } } },
        { 3, "Save", "Discard", "Cancel", { { "Save", 1, { key ('s') }, { ret } },
                                            { "Discard", 2, { key ('d') }, {} },
                                            { "Cancel", 0, { escape }, { key ('c') } } } },
        { 3, "Save", "skip", "Cancel", { { "skip", 2, {}, { key ('s') } } } },
        { 4, "A", "B", "C", {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.numButtons) + " " + c.b1 + "/" + c.b2);
        std::unique_ptr<juce::AlertWindow> window (base->createAlertWindow ("Title", "Message", c.b1, c.b2, c.b3,
                                                                           juce::MessageBoxIconType::InfoIcon,
                                                                           c.numButtons, nullptr));
        ASSERT_NE (window, nullptr);
        // More than three buttons is beyond what the look lays out, so the window still comes
        // back, but without any.
        EXPECT_EQ (window->getNumButtons(), c.numButtons <= 3 ? c.numButtons : 0);
        EXPECT_EQ (window->findColour (juce::TextButton::buttonColourId).getARGB(), 0u);
        EXPECT_EQ (window->findColour (juce::TextButton::buttonOnColourId).getARGB(), 0u);

        for (const auto& b : c.buttons)
        {
            SCOPED_TRACE (b.text);
            auto* button = findButton (*window, b.text);
            ASSERT_NE (button, nullptr);
            // AlertWindow stores a button's result as its command ID, so it can be read without
            // running the window modally or clicking.
            EXPECT_EQ (button->getCommandID(), b.result);
            EXPECT_EQ (button->getHeight(), 28);

            for (const auto& k : b.keys)
                EXPECT_TRUE (button->isRegisteredForShortcut (k)) << k.getTextDescription();

            for (const auto& k : b.notKeys)
                EXPECT_FALSE (button->isRegisteredForShortcut (k)) << k.getTextDescription();
        }
    }
}

TEST_F (AlertBoxTest, FixedFiguresAndMediumFontsAtPointHeights)
{
    EXPECT_EQ (base->getAlertWindowButtonHeight(), 28);
    EXPECT_EQ (base->getAlertBoxWindowFlags(), 257);

    struct Case { juce::Font font; float points; };
    const Case cases[] = {
        { base->getAlertWindowTitleFont(),   16.24f },
        { base->getAlertWindowMessageFont(), 15.96f },
        { base->getAlertWindowFont(),        11.2f },
    };

    for (const auto& c : cases)
    {
        // The height in points depends on the typeface's metrics as well as the font height, so
        // this also needs the embedded face; the tolerance takes up the float conversion.
        EXPECT_NEAR (c.font.getHeightInPoints(), c.points, 0.001f);
        EXPECT_EQ (c.font.getTypefaceName(), "Medium");
        EXPECT_TRUE (c.font.isBold());
        EXPECT_EQ (c.font.getTypefacePtr()->getStyle(), "Medium");
    }
}

TEST_F (AlertBoxTest, GradientIconAndTextPlacement)
{
    if (! haveDisplay())
        GTEST_SKIP() << "needs a display: run under xvfb-run";

    const juce::Rectangle<int> textArea (10, 120, 200, 30);

    const auto draw = [&] (juce::MessageBoxIconType type, const juce::String& text)
    {
        std::unique_ptr<juce::AlertWindow> window (base->createAlertWindow ("", "", "OK", "", "", type, 1, nullptr));
        window->setSize (300, 200);
        auto layout = makeLayout (text, (float) textArea.getWidth());

        return render (300, 200, [&] (juce::Graphics& g)
        {
            base->drawAlertBox (g, *window, textArea, layout);
        });
    };

    const auto plain = draw (juce::MessageBoxIconType::NoIcon, {});
    EXPECT_EQ (argbAt (plain, 0, 100), 0xff1d4443u);
    EXPECT_NE (argbAt (plain, 299, 100), 0xff315554u);    // the gradient ends past the right edge
    EXPECT_EQ (plain.getPixelAt (150, 0), plain.getPixelAt (150, 199));

    // The info ellipse fills (-13, -13, 130, 130).
    const auto info = draw (juce::MessageBoxIconType::InfoIcon, {});
    // The ellipse reaches 130 - 13 = 117 to the right and downwards: 3 and 110 are inside it, 122
    // is outside, and its centre is at 52. Comparing with the plain drawing cancels the gradient
    // at each pixel.
    EXPECT_NE (argbAt (info, 3, 52), argbAt (plain, 3, 52));
    EXPECT_NE (argbAt (info, 52, 110), argbAt (plain, 52, 110));
    EXPECT_EQ (argbAt (info, 122, 52), argbAt (plain, 122, 52));
    EXPECT_EQ (argbAt (info, 52, 122), argbAt (plain, 52, 122));
    EXPECT_EQ (argbAt (info, 52, 52), argbAt (plain, 52, 52)) << "the character is a hole in the icon";

    // The icon takes 80 pixels of text space; without it the text starts at the area's edge.
    const auto textLeft = [&] (juce::MessageBoxIconType type)
    {
        // Two drawings that differ only in the text cancel the gradient and the icon, so the left
        // edge of what remains is the start of the text. Expected are 10 and 10 + 80 = 90, give or
        // take 2 for the gap before the first letter and its smoothed edge.
        return differenceBounds (draw (type, "Hello"), draw (type, {})).getX();
    };

    EXPECT_NEAR (textLeft (juce::MessageBoxIconType::NoIcon), 10, 2);
    EXPECT_NEAR (textLeft (juce::MessageBoxIconType::QuestionIcon), 90, 2);
}

//==============================================================================
using BasePopupMenuTest = LookFixture;

// The item sits at y 10 in a taller image, so its paint must follow the area's offset. Three
// separate strips are probed: columns 4 to 32 for the tick, 36 to 119 for the text and 150 to 197
// for a sub-menu arrow or a shortcut.
TEST_F (BasePopupMenuTest, ItemStatesWithTheEditorColours)
{
    const juce::Colour background (LvLookColours::popupBackground);
    const juce::Rectangle<int> area (0, 10, 200, 30);

    struct Case
    {
        const char* name;
        bool active, highlighted, ticked, subMenu;
        const char* shortcut;
        juce::uint32 cornerColour;     // just inside the item's frame
        bool tickInk, rightInk;
        int textDarkest;               // bounds on the darkest red channel of the text
        bool darker;
    };

    const Case cases[] = {
        { "normal",                 true,  false, false, false, "",       LvLookColours::popupBackground,            false, false, 0x60, false },
        { "highlighted",            true,  true,  false, false, "",       LvLookColours::popupHighlightedBackground, false, false, 0x40, true },
        { "inactive highlighted",   false, true,  false, false, "",       LvLookColours::popupHighlightedBackground, false, false, 0x70, false },
        { "ticked",                 true,  false, true,  false, "",       LvLookColours::popupBackground,            true,  false, 0x60, false },
        { "sub-menu",               true,  false, false, true,  "",       LvLookColours::popupBackground,            false, true,  0x60, false },
        { "shortcut",               true,  false, false, false, "Ctrl+S", LvLookColours::popupBackground,            false, true,  0x60, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = render (200, 50, [&] (juce::Graphics& g)
        {
            base->drawPopupMenuItem (g, area, false, c.active, c.highlighted, c.ticked, c.subMenu, "Item",
                                     c.shortcut, nullptr, nullptr);
        }, background);

        EXPECT_EQ (argbAt (image, 2, 12), c.cornerColour);
        const auto itemFill = juce::Colour (c.cornerColour);
        // Ink is counted against the item's own fill, so a highlighted background isn't mistaken
        // for a tick or an arrow.
        EXPECT_EQ (countInk (image, { 4, 14, 29, 22 }, itemFill) > 0, c.tickInk);
        EXPECT_EQ (countInk (image, { 150, 14, 48, 22 }, itemFill) > 0, c.rightInk);

        // Text: 0x202020 on the highlight at full strength, at 0.3 opacity when inactive.
        auto darkest = 255;
        // Smoothed glyph edges are lighter than the text colour, so the minimum over the strip is
        // taken to find the cores of the strokes.
        for (auto y = 14; y < 36; ++y)
            for (auto x = 36; x < 120; ++x)
                darkest = juce::jmin (darkest, (int) image.getPixelAt (x, y).getRed());

        // The bound works in opposite directions: full-strength text must get darker than 0x40,
        // close to its 0x20, while inactive text at 0.3 opacity must stay lighter than 0x70,
        // because the highlight shows through.
        if (c.darker)
        {
            EXPECT_LT (darkest, c.textDarkest);
        }
        else if (c.highlighted)
        {
            EXPECT_GT (darkest, c.textDarkest);
        }
    }
}

TEST_F (BasePopupMenuTest, BackgroundAndSeparator)
{
    const auto menu = render (50, 20, [&] (juce::Graphics& g) { base->drawPopupMenuBackground (g, 50, 20); });
    EXPECT_EQ (argbAt (menu, 0, 0), LvLookColours::popupBackground);
    EXPECT_EQ (argbAt (menu, 49, 19), LvLookColours::popupBackground);

    // Mid grey leaves room both ways, so a darker line and a lighter one can each be told from the
    // background.
    const juce::Colour grey (0xff808080);
    const auto separator = render (100, 10, [&] (juce::Graphics& g)
    {
        base->drawPopupMenuItem (g, { 0, 0, 100, 10 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    }, grey);

    // At a height of 10 the two lines take rows 4 and 5. The counts after them check that 5
    // columns at either end and the rows above and below stay untouched.
    EXPECT_LT (separator.getPixelAt (50, 4).getRed(), grey.getRed());      // dark line at the middle
    EXPECT_GT (separator.getPixelAt (50, 5).getRed(), grey.getRed());      // light line below it
    EXPECT_EQ (countInk (separator, { 0, 0, 5, 10 }, grey), 0);
    EXPECT_EQ (countInk (separator, { 95, 0, 5, 10 }, grey), 0);
    EXPECT_EQ (countInk (separator, { 5, 0, 90, 4 }, grey), 0);
    EXPECT_EQ (countInk (separator, { 5, 6, 90, 4 }, grey), 0);
}

//==============================================================================
class TitleBarTest : public LookFixture
{
protected:
    // Builds a window that draws its own title bar and gets its buttons from look. It stays off
    // the desktop, so no display is needed. The window only refers to look, so the caller keeps
    // look alive and takes it off the window before the test ends.
    static std::unique_ptr<juce::DocumentWindow> makeWindow (juce::LookAndFeel& look, int buttons, bool onLeft)
    {
        auto window = std::make_unique<juce::DocumentWindow> ("Midi Note Map", juce::Colours::black, buttons, false);
        window->setLookAndFeel (&look);
        window->setUsingNativeTitleBar (false);
        window->setTitleBarButtonsRequired (buttons, onLeft);
        window->setTitleBarHeight (26);
        window->setBounds (0, 0, 400, 200);
        return window;
    }

    // Owns the three buttons. makeButtons fills it by position, so the member order close,
    // maximise, minimise must match the order there; otherwise the placement checks would compare
    // the wrong button.
    struct Buttons
    {
        std::unique_ptr<juce::Button> close, maximise, minimise;
    };

    Buttons makeButtons()
    {
        return { std::unique_ptr<juce::Button> (base->createDocumentWindowButton (juce::DocumentWindow::closeButton)),
                 std::unique_ptr<juce::Button> (base->createDocumentWindowButton (juce::DocumentWindow::maximiseButton)),
                 std::unique_ptr<juce::Button> (base->createDocumentWindowButton (juce::DocumentWindow::minimiseButton)) };
    }
};

TEST_F (TitleBarTest, ButtonPlacementOnEitherSide)
{
    juce::DocumentWindow window ("w", juce::Colours::black, 0, false);

    struct Case
    {
        const char* name;
        juce::Rectangle<int> titleBar;
        bool onLeft, withMaximise;
        juce::Rectangle<int> close, maximise, minimise;
    };

    // The button height is the bar height less its y, and the width is 1.2 times that, cut to a
    // whole number: 26 * 1.2 gives 31, and 26 - 4 = 22 gives 26. On the right, close ends at the
    // bar's edge, 300 - 31 = 269, with maximise and then minimise to its left. On the left the
    // order is close, minimise, maximise.
    const Case cases[] = {
        { "right",                 { 0, 0, 300, 26 },  false, true,  { 269, 0, 31, 26 }, { 238, 0, 31, 26 }, { 207, 0, 31, 26 } },
        { "right, bar at y 4",     { 4, 4, 300, 26 },  false, true,  { 278, 4, 26, 22 }, { 252, 4, 26, 22 }, { 226, 4, 26, 22 } },
        { "right, no maximise",    { 0, 0, 300, 26 },  false, false, { 269, 0, 31, 26 }, {},                  { 238, 0, 31, 26 } },
        { "left",                  { 10, 0, 300, 26 }, true,  true,  { 10, 0, 31, 26 },  { 72, 0, 31, 26 },  { 41, 0, 31, 26 } },
        { "left, no maximise",     { 10, 0, 300, 26 }, true,  false, { 10, 0, 31, 26 },  {},                  { 41, 0, 31, 26 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto buttons = makeButtons();
        // A null maximise takes no space: on the right, minimise moves next to close, to 269 - 31
        // = 238.
        auto* maximise = c.withMaximise ? buttons.maximise.get() : nullptr;

        base->positionDocumentWindowButtons (window, c.titleBar.getX(), c.titleBar.getY(), c.titleBar.getWidth(),
                                             c.titleBar.getHeight(), buttons.minimise.get(), maximise,
                                             buttons.close.get(), c.onLeft);

        EXPECT_EQ (buttons.close->getBounds(), c.close);
        EXPECT_EQ (buttons.minimise->getBounds(), c.minimise);

        if (maximise != nullptr)
        {
            EXPECT_EQ (maximise->getBounds(), c.maximise);
        }
    }
}

TEST_F (TitleBarTest, AWindowChoosesItsSide)
{
    const auto right = makeWindow (*base, juce::DocumentWindow::allButtons, false);
    const auto titleBar = right->getTitleBarArea();
    // The same sizing rule as in the placement table, worked out from the title bar area the
    // window itself reports.
    const auto buttonH = titleBar.getY() > 0 ? titleBar.getHeight() - titleBar.getY() : titleBar.getHeight();
    const auto buttonW = (int) ((float) buttonH * 1.2f);
    EXPECT_EQ (right->getCloseButton()->getRight(), titleBar.getRight());
    EXPECT_EQ (right->getCloseButton()->getWidth(), buttonW);
    EXPECT_EQ (right->getMaximiseButton()->getRight(), titleBar.getRight() - buttonW);

    // The track-colour window keeps a lone close button on the left.
    const auto left = makeWindow (*base, juce::DocumentWindow::closeButton, true);
    EXPECT_EQ (left->getCloseButton()->getX(), left->getTitleBarArea().getX());
    EXPECT_EQ (left->getMinimiseButton(), nullptr);

    left->setLookAndFeel (nullptr);
    right->setLookAndFeel (nullptr);
}

TEST_F (TitleBarTest, ButtonsAreNamedColouredAndShaped)
{
    struct Case { int type; const char* name; juce::uint32 colour; bool toggledDiffers; };

    const Case cases[] = {
        { juce::DocumentWindow::closeButton,    "close",    0xffd83473, false },
        { juce::DocumentWindow::minimiseButton, "minimise", 0xffaa8811, false },
        { juce::DocumentWindow::maximiseButton, "maximise", 0xff0a830a, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::unique_ptr<juce::Button> button (base->createDocumentWindowButton (c.type));
        auto* windowButton = dynamic_cast<LookAndFeel_V4_DocumentWindowButton*> (button.get());
        ASSERT_NE (windowButton, nullptr);
        EXPECT_EQ (button->getName(), c.name);
        EXPECT_EQ (windowButton->getDotColour().getARGB(), c.colour);
        // The two shapes are told apart by their bounds; of the three buttons, only maximise
        // switches to another symbol when toggled.
        EXPECT_EQ (windowButton->getNormalShape().getBounds() != windowButton->getToggledShape().getBounds(),
                   c.toggledDiffers);
    }

    EXPECT_EQ (base->createDocumentWindowButton (99), nullptr);
}

TEST_F (TitleBarTest, DotShowsItsSymbolOnlyUnderTheMouse)
{
    std::unique_ptr<juce::Button> button (base->createDocumentWindowButton (juce::DocumentWindow::maximiseButton));
    // A button of another class makes this cast throw and fails the test. The painting below then
    // passes the hover and down flags directly, so no mouse is needed.
    auto& windowButton = dynamic_cast<LookAndFeel_V4_DocumentWindowButton&> (*button);
    button->setSize (120, 100);    // dot (33, 23, 54, 54); symbol area (45, 35, 30, 30)

    const juce::Colour dot (0xff0a830a), symbol (0xff043404), grey (0xff808080);

    // A zero centre marks the rows where the dot is dimmed; they are checked against a blend
    // instead of an exact colour. Column 38 lies in the dot but left of the symbol area, which
    // starts at 45.
    struct Case { const char* name; bool highlighted, down, toggled, enabled; juce::uint32 centre, dotEdge; };

    const Case cases[] = {
        { "normal",                 false, false, false, true,  dot.getARGB(),    dot.getARGB() },
        { "hover: plus",            true,  false, false, true,  symbol.getARGB(), dot.getARGB() },
        { "hover, on: full screen", true,  false, true,  true,  dot.getARGB(),    dot.getARGB() },
        { "down",                   false, true,  false, true,  0,                0 },
        { "disabled",               false, false, false, false, 0,                0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // One button serves all the rows, so both states are set each time instead of carrying
        // over from the row before.
        button->setToggleState (c.toggled, juce::dontSendNotification);
        button->setEnabled (c.enabled);

        const auto image = render (120, 100, [&] (juce::Graphics& g) { windowButton.paintButton (g, c.highlighted, c.down); });

        EXPECT_EQ (argbAt (image, 2, 2), grey.getARGB()) << "a button outside a window sits on grey";

        if (c.centre != 0)
        {
            EXPECT_EQ (argbAt (image, 60, 50), c.centre);
            EXPECT_EQ (argbAt (image, 38, 50), c.dotEdge);
        }
        else
        {
            // Dimmed to alpha 0x99 over the grey.
            const auto expected = grey.overlaidWith (dot.withAlpha ((juce::uint8) 0x99));
            // 0x99 is 153 of 255, or 0.6, so red comes to 128 * 0.4 + 10 * 0.6, about 57, and
            // green to 51.2 + 78.6, about 130. The margin of 2 allows for rounding in the blend.
            const auto actual = image.getPixelAt (38, 50);
            EXPECT_NEAR (actual.getRed(), expected.getRed(), 2);
            EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 2);
            EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 2);
        }
    }

    // The full-screen frame runs through where the plus has nothing.
    button->setToggleState (true, juce::dontSendNotification);
    // The last row left the button disabled. A dimmed dot would differ from the plain dot colour
    // everywhere, and the ink count would pass without any frame.
    button->setEnabled (true);
    const auto fullScreen = render (120, 100, [&] (juce::Graphics& g) { windowButton.paintButton (g, true, false); });
    EXPECT_GT (countInk (fullScreen, { 45, 35, 30, 30 }, dot), 100);
}

TEST_F (TitleBarTest, TitleBarIsOneFlatColourAndNeverShowsTheTitle)
{
    // The note map window's look: its own instance, so the base keeps its colours.
    juce::SharedResourcePointer<LvCLAF_ResizeCorner> look;
    look->getCurrentColourScheme().setUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground,
                                                juce::Colour (LvLookColours::noteMapTitleBar));

    const auto window = makeWindow (*look, juce::DocumentWindow::allButtons, false);
    const auto image = render (300, 26, [&] (juce::Graphics& g)
    {
        // The window has a name and 200 pixels of title space, so a look that drew the title would
        // leave ink; a count of zero shows that it doesn't.
        look->drawDocumentWindowTitleBar (*window, g, 300, 26, 0, 200, nullptr, true);
    });

    EXPECT_EQ (countInk (image, image.getBounds(), juce::Colour (LvLookColours::noteMapTitleBar)), 0);

    // Real windows paint their buttons' dots on that same colour.
    const auto whole = render (*window);
    const auto* close = window->getCloseButton();
    // One pixel in from the button's corner is outside its round dot, so the title bar colour must
    // show there, not the grey used outside a window.
    EXPECT_EQ (argbAt (whole, close->getX() + 1, close->getY() + 1), LvLookColours::noteMapTitleBar);
    window->setLookAndFeel (nullptr);
}

//==============================================================================
using OtherWindowsTest = LookFixture;

TEST_F (OtherWindowsTest, CallOutBoxHasAShadowTheBubbleColoursAndAThickOutline)
{
    juce::Component parent, content;
    parent.setSize (300, 200);
    content.setSize (100, 50);

    // Given a parent, the box adds itself to it and is painted along with it. Parent and content
    // are declared first so that they outlive the box.
    juce::CallOutBox box (content, { 140, 10, 20, 10 }, &parent);
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff224466));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffff0000));

    const auto image = render (parent);
    const auto boxArea = box.getBounds();
    const auto middle = boxArea.getCentre();
    EXPECT_EQ (argbAt (image, middle.x, middle.y), 0xff224466u);

    auto red = 0;
    // Strong red with little green leaves out the fill, whose red is 0x22, and the faint edges of
    // the outline. The total must exceed about the width of the box.
    for (auto x = boxArea.getX(); x < boxArea.getRight(); ++x)
        for (auto y = boxArea.getY(); y < boxArea.getBottom(); ++y)
            if (image.getPixelAt (x, y).getRed() > 0xc0 && image.getPixelAt (x, y).getGreen() < 0x40)
                ++red;

    EXPECT_GT (red, 2 * (boxArea.getWidth() / 2));

    // The shadow spreads a few pixels beyond the outline, inside the box.
    EXPECT_GT (image.getPixelAt (middle.x, boxArea.getBottom() - 8).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (middle.x, boxArea.getBottom() + 2).getAlpha(), 0);
}

TEST_F (OtherWindowsTest, LassoAndCornerResizer)
{
    juce::Component lasso;
    lasso.setSize (40, 30);
    // The colour stored under this ID comes out as a frame one pixel wide: both probed corners
    // show it, and (1, 1) already has the fill.
    lasso.setColour (0x1000441, juce::Colour (0xffff0000));

    const auto image = render (40, 30, [&] (juce::Graphics& g) { base->drawLasso (g, lasso); });
    EXPECT_EQ (argbAt (image, 20, 15), 0xff9acd32u);
    EXPECT_EQ (argbAt (image, 0, 0), 0xffff0000u);
    EXPECT_EQ (argbAt (image, 39, 29), 0xffff0000u);
    EXPECT_EQ (argbAt (image, 1, 1), 0xff9acd32u);

    // Both mouse flags are true, and even then the look must leave the transparent image
    // untouched.
    const auto corner = render (20, 20, [&] (juce::Graphics& g) { base->drawCornerResizer (g, 20, 20, true, true); });
    EXPECT_EQ (countInk (corner, corner.getBounds(), juce::Colours::transparentBlack), 0);
}
