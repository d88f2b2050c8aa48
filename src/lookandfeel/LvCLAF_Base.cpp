/*
 * Supplies the fonts, window furniture and common drawing that the individual looks inherit:
 * scroll bars, bubbles, alerts, menus, title bars, call-outs and lassos. Fonts are requested by a
 * style name such as "Medium", which getTypefaceForFont maps to an embedded face that is parsed
 * once and then shared by every instance. A font created elsewhere by such a name finds its face
 * only while a look of this kind is the default, which installAsDefault arranges. Colours come
 * from the component being drawn, from the look itself or from fixed values.
 */
#include "lookandfeel/LvCLAF_Base.h"

#include "LvQsx2Fonts.h"
#include "lookandfeel/LookAndFeel_V4_DocumentWindowButton.h"
#include "lookandfeel/LvPopupMenuParts.h"
#include "lookandfeel/LvStyleProperties.h"

#include <cmath>

namespace
{
    juce::Typeface::Ptr makeFace (const char* data, int size)
    {
        auto face = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

        // Loading one glyph now creates the framework's leak counters for
        // glyphs before the static that keeps this face, so at exit they are
        // destroyed after it and report no leak.
        juce::Path glyph;
        face->getOutlineForGlyph ('a', glyph);

        return face;
    }

    // Seven objects over four faces: each row of the table keeps its own, and
    // the faces are parsed only when a font first asks for them. They live
    // until the library is unloaded, beyond any look-and-feel instance.
    juce::Typeface::Ptr thinFace()
    {
        // A function-local static is initialised once, on the first call, even if several threads
        // arrive together; later calls only copy the reference-counted pointer.
        static const auto face = makeFace (LvQsx2Fonts::UbuntuLight_ttf, LvQsx2Fonts::UbuntuLight_ttfSize);
        return face;
    }

    juce::Typeface::Ptr regularFace()
    {
        static const auto face = makeFace (LvQsx2Fonts::UbuntuRegular_ttf, LvQsx2Fonts::UbuntuRegular_ttfSize);
        return face;
    }

    juce::Typeface::Ptr numbFace()
    {
        static const auto face = makeFace (LvQsx2Fonts::UbuntuRegular_ttf, LvQsx2Fonts::UbuntuRegular_ttfSize);
        return face;
    }

    juce::Typeface::Ptr mediumFace()
    {
        static const auto face = makeFace (LvQsx2Fonts::UbuntuMedium_ttf, LvQsx2Fonts::UbuntuMedium_ttfSize);
        return face;
    }

    juce::Typeface::Ptr logoFace()
    {
        static const auto face = makeFace (LvQsx2Fonts::UbuntuMedium_ttf, LvQsx2Fonts::UbuntuMedium_ttfSize);
        return face;
    }

    juce::Typeface::Ptr semiBoldFace()
    {
        static const auto face = makeFace (LvQsx2Fonts::UbuntuBold_ttf, LvQsx2Fonts::UbuntuBold_ttfSize);
        return face;
    }

    juce::Typeface::Ptr boldFace()
    {
        static const auto face = makeFace (LvQsx2Fonts::UbuntuBold_ttf, LvQsx2Fonts::UbuntuBold_ttfSize);
        return face;
    }

    // LassoComponent is a template; its colour IDs are the same for every item type.
    constexpr int lassoOutlineColourId = 0x1000441;

    // Gives a line as a closed shape 0.15 thick, because the title-bar buttons fill their symbols
    // and never stroke them. Coordinates run from 0 to 1 and are scaled to the button at paint
    // time, so the thickness grows with it.
    juce::Path unitLine (float x1, float y1, float x2, float y2)
    {
        juce::Path p;
        p.addLineSegment ({ x1, y1, x2, y2 }, 0.15f);
        return p;
    }
}

//==============================================================================
void LvCLAF_Base::drawStyledFittedText (juce::Graphics& g, const juce::String& text, const juce::String& styleName,
                                        juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                                        juce::Justification justification)
{
    // The height given here is only a placeholder, replaced on the next line: an area 20 high with
    // a factor of 0.6 gives a 12-pixel font.
    juce::Font font (styleName, 2.0f, juce::Font::bold);
    font.setHeight (area.getHeight() * heightFactor);

    juce::GlyphArrangement glyphs;
    // The text stays on one line and may be squeezed to half its natural width before it is
    // shortened.
    glyphs.addFittedText (font, text, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification, 1, 0.5f);

    g.setColour (colour);
    glyphs.draw (g);
}

void LvCLAF_Base::installAsDefault (LvCLAF_Base& lookAndFeel)
{
    // The order matters: typefaces cached so far were resolved through the previous default look,
    // so the cache is emptied once the new one is in place, and later lookups go through its
    // getTypefaceForFont. JUCE does not take ownership, so the caller keeps the object alive while
    // it is the default.
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
    juce::Typeface::clearTypefaceCache();
}

juce::Rectangle<int> LvCLAF_Base::getAlertIconArea (int windowHeight, int textAreaHeight, bool compact)
{
    // The icon grows with the window up to a fixed cap. A compact alert is limited by its text
    // height as well, so that the icon keeps clear of the extra components or buttons below.
    auto size = juce::jmin (windowHeight + 20, alertIconTextSpace + 50);

    if (compact)
        size = juce::jmin (size, textAreaHeight + 50);

    // The negative origin lets a tenth of the icon hang over the top and left edges, where the
    // window clips it: a size of 90 starts at (-9, -9).
    return { size / -10, size / -10, size, size };
}

juce::Font LvCLAF_Base::makeFontWithPointHeight (const juce::String& styleName, float pointHeight)
{
    // The face depends on the name alone, so a height of 1 is enough to look it up. Dividing by
    // the face's points-per-height factor turns points into JUCE's font height: with a factor of
    // 0.8, 16 points need a height of 20. Asking this object directly makes the result independent
    // of which look is the default.
    juce::Font font (styleName, 1.0f, juce::Font::bold);
    const auto face = getTypefaceForFont (font);
    font.setHeight (pointHeight / face->getHeightToPointsFactor());
    return font;
}

//==============================================================================
void LvCLAF_Base::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y, int width, int height,
                                 bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                                 bool isMouseOver, bool isMouseDown)
{
    g.fillAll (LvStyle::findColour (scrollbar, juce::ScrollBar::backgroundColourId));

    // The thumb's start and size apply along the scrolling direction; across it the thumb takes
    // the full breadth of the bar.
    auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                     : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);

    auto colour = LvStyle::findColour (scrollbar, juce::ScrollBar::thumbColourId);

    if (isMouseOver)
    {
        // Moves each channel a fifth of the way to white: 155 becomes 175, and 255 stays as it is.
        // Alpha is carried over unchanged.
        const auto lift = [] (juce::uint8 c) { return (juce::uint8) (255.0f - (float) (255 - c) * 0.8f); };
        colour = juce::Colour (lift (colour.getRed()), lift (colour.getGreen()), lift (colour.getBlue()),
                               colour.getAlpha());
    }

    // An idle thumb is two pixels slimmer on every side. Holding the button down keeps it at full
    // size even when the mouse has strayed off the bar, though it is then no longer lightened.
    if (! isMouseOver && ! isMouseDown)
        thumb = thumb.reduced (2);

    g.setColour (colour);
    g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
}

juce::Typeface::Ptr LvCLAF_Base::getTypefaceForFont (const juce::Font& font)
{
    // Only the name decides, compared with exact case; height and the bold flag passed by callers
    // play no part. "Light" shares the regular face, whereas "Thin" is the name that reaches the
    // light one.
    const auto name = font.getTypefaceName();

    if (name == "Thin")                         return thinFace();
    if (name == "Light" || name == "Regular")   return regularFace();
    if (name == "Medium")                       return mediumFace();
    if (name == "SemiBold")                     return semiBoldFace();
    if (name == "Bold" || name == "Black")      return boldFace();
    if (name == "Logo")                         return logoFace();
    if (name == "Numb")                         return numbFace();

    // Any other name, the framework's default sans-serif included, ends up here, so this look
    // never hands out a system font.
    return regularFace();
}

void LvCLAF_Base::drawBubble (juce::Graphics& g, juce::BubbleComponent&, const juce::Point<float>& tip,
                              const juce::Rectangle<float>& body)
{
    juce::Path bubble;
    // The body is drawn in by half a pixel to leave room for the outline. The second rectangle is
    // the limit for the whole shape and must include the tip, or the arrow could not reach it. The
    // arrow's base is capped by the smaller side: a 100 by 30 body gets 6 pixels.
    bubble.addBubble (body.reduced (0.5f),
                      body.getUnion (juce::Rectangle<float> (tip.x, tip.y, 1.0f, 1.0f)),
                      tip, 2.0f,
                      juce::jmin (15.0f, body.getWidth() * 0.2f, body.getHeight() * 0.2f));

    g.setColour (juce::Colour (0xff3f3f3f));
    g.fillPath (bubble);
    g.setColour (juce::Colour (0xffcccccc));
    g.strokePath (bubble, juce::PathStrokeType (0.8f));
}

//==============================================================================
juce::AlertWindow* LvCLAF_Base::createAlertWindow (const juce::String& title, const juce::String& message,
                                                   const juce::String& button1, const juce::String& button2,
                                                   const juce::String& button3, juce::MessageBoxIconType iconType,
                                                   int numButtons, juce::Component* associatedComponent)
{
    // The window is returned as a raw pointer, so it belongs to the caller from then on.
    auto* window = new juce::AlertWindow (title, message, iconType, associatedComponent);
    window->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
    window->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0x00000000));

    const auto firstCharacterKey = [] (const juce::String& text)
    {
        // Lower case on both sides makes the shortcuts comparable, so "Delete" and "discard" count
        // as the same key.
        return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (text[0]), 0, 0);
    };

    // A count outside one to three leaves the window without buttons. In each layout the last
    // button returns 0 and answers to Escape, so cancelling gives the same result however many
    // buttons there are.
    if (numButtons == 1)
    {
        window->addButton (button1, 0, juce::KeyPress (juce::KeyPress::escapeKey),
                           juce::KeyPress (juce::KeyPress::returnKey));
    }
    else if (numButtons == 2 || numButtons == 3)
    {
        const auto key1 = firstCharacterKey (button1);
        auto key2 = firstCharacterKey (button2);

        // One key cannot press two buttons. The first button keeps the letter and the second gets
        // an empty key press, which leaves it without a letter shortcut.
        if (key2 == key1)
            key2 = juce::KeyPress();

        if (numButtons == 2)
        {
            window->addButton (button1, 1, juce::KeyPress (juce::KeyPress::returnKey), key1);
            window->addButton (button2, 0, juce::KeyPress (juce::KeyPress::escapeKey), key2);
        }
        else
        {
            // With three choices Return is tied to none of them, and the third button has no
            // letter shortcut, so its first letter need not be compared with the others.
            window->addButton (button1, 1, key1);
            window->addButton (button2, 2, key2);
            window->addButton (button3, 0, juce::KeyPress (juce::KeyPress::escapeKey));
        }
    }

    return window;
}

void LvCLAF_Base::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                juce::TextLayout& textLayout)
{
    const auto w = alert.getWidth();
    const auto h = alert.getHeight();

    // The end point lies beyond the right edge, so the window never reaches the end colour.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d4443), 0.0f, (float) (h / 2),
                                             juce::Colour (0xff315554), (float) (int) ((float) w * 1.2f), (float) (h / 2),
                                             false));
    g.fillRect (0, 0, w, h);

    // Extra components or a third button take up room under the text, which is when the icon has
    // to be held to the text's height.
    const auto compact = alert.containsAnyExtraComponents() || alert.getNumButtons() > 2;
    const auto iconArea = getAlertIconArea (h, textArea.getHeight(), compact);
    auto iconSpace = 0;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        juce::Path icon;
        juce::uint32 colour;
        char character;

        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            colour = 0x55ff5555;
            character = '!';
            icon.addTriangle ((float) iconArea.getX() + (float) iconArea.getWidth() * 0.5f, (float) iconArea.getY(),
                              (float) iconArea.getRight(), (float) iconArea.getBottom(),
                              (float) iconArea.getX(), (float) iconArea.getBottom());
            icon = icon.createPathWithRoundedCorners (5.0f);
        }
        else
        {
            const auto isInfo = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon;
            colour = isInfo ? 0x605555ffu : 0x40b69900u;
            character = isInfo ? 'i' : '?';
            icon.addEllipse (iconArea.toFloat());
        }

        // The character is scaled to 90 % of the icon's height and its outline is added to the
        // same path as the shape. Both must be in one path for the even-odd rule below to leave a
        // hole.
        juce::GlyphArrangement glyph;
        glyph.addFittedText (juce::Font ((float) iconArea.getHeight() * 0.9f, juce::Font::bold),
                             juce::String::charToString ((juce::juce_wchar) (juce::uint8) character),
                             (float) iconArea.getX(), (float) iconArea.getY(),
                             (float) iconArea.getWidth(), (float) iconArea.getHeight(),
                             juce::Justification::centred, false);
        glyph.createPath (icon);

        // Even-odd filling punches the character out of the shape.
        icon.setUsingNonZeroWinding (false);
        g.setColour (juce::Colour (colour));
        g.fillPath (icon);

        // Only an alert with an icon gives up this space. The text then moves right and its area
        // narrows by the same amount, so its right edge stays put.
        iconSpace = alertIconTextSpace;
    }

    g.setColour (LvStyle::findColour (alert, juce::AlertWindow::textColourId).withAlpha (0.8f));
    textLayout.draw (g, juce::Rectangle<int> (textArea.getX() + iconSpace, textArea.getY(),
                                              textArea.getWidth() - iconSpace, textArea.getHeight())
                            .toFloat());
}

int LvCLAF_Base::getAlertBoxWindowFlags()
{
    // No title-bar flag is included, so the desktop adds no title bar of its own.
    return juce::ComponentPeer::windowAppearsOnTaskbar | juce::ComponentPeer::windowHasDropShadow;
}

int LvCLAF_Base::getAlertWindowButtonHeight()
{
    return alertButtonHeight;
}

juce::Font LvCLAF_Base::getAlertWindowTitleFont()
{
    // This font and the two below are derived from the button height through the virtual getter,
    // so a look that overrides the height rescales all three. A height of 40 would give 23.2
    // points here.
    return makeFontWithPointHeight ("Medium", 0.58f * (float) getAlertWindowButtonHeight());
}

juce::Font LvCLAF_Base::getAlertWindowMessageFont()
{
    return makeFontWithPointHeight ("Medium", 0.57f * (float) getAlertWindowButtonHeight());
}

juce::Font LvCLAF_Base::getAlertWindowFont()
{
    return makeFontWithPointHeight ("Medium", 0.4f * (float) getAlertWindowButtonHeight());
}

//==============================================================================
void LvCLAF_Base::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    // No component is passed in, so the colour can come only from this look and not from the
    // menu's owner.
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void LvCLAF_Base::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                     bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                                     const juce::Drawable* icon, const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        // A dark line over a light one, at the middle of the item.
        auto r = area.reduced (5, 0);
        // Leaves the two lines next to the middle: in an item 10 high, 4 rows are skipped, then
        // the dark line takes row 4 and the light one row 5.
        r.removeFromTop (juce::jmin (r.getHeight(), r.getHeight() / 2 - 1));

        g.setColour (juce::Colour (0x33000000));
        g.fillRect (r.removeFromTop (1));
        g.setColour (juce::Colour (0x66ffffff));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // A colour given for the item replaces the look's text colour, but highlighting overrides
    // both, which keeps the text readable on the highlight.
    auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        textColour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    g.setColour (textColour);

    // This changes the opacity of the colour just set, so it must follow setColour. It carries on
    // to the tick, the submenu arrow and the text colour in force; an icon is drawn with an
    // opacity of its own.
    if (! isActive)
        g.setOpacity (0.3f);

    juce::Font font ("Regular", (float) area.getHeight() * 0.6f, juce::Font::bold);
    g.setFont (font);

    // The column is taken off even with neither icon nor tick, so that the texts of all items line
    // up. An item 22 high leaves r 20 high, a column 25 wide and, after the margin, a 19 by 14
    // icon area. An icon takes precedence over a tick.
    const auto iconArea = r.removeFromLeft (juce::jmin (r.getWidth(), (r.getHeight() * 5) / 4)).reduced (3);

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea.toFloat(),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.toFloat(), true));
    }

    if (hasSubMenu)
    {
        // The arrow's size follows the menu font and not the item's height. Its strip is removed
        // from r before the text is drawn, which keeps long texts from running under it.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto centreY = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.addTriangle (x, centreY - arrowH * 0.5f, x, centreY + arrowH * 0.5f, x + arrowH * 0.6f, centreY);
        g.fillPath (arrow);
    }

    LvPopupMenuParts::drawItemText (g, r, text, shortcutKeyText, font);
}

//==============================================================================
juce::Font LvCLAF_Base::getSliderPopupFont (juce::Slider& slider)
{
    // The style property scales the font with the slider, and the result is rounded to whole
    // pixels: a slider 60 high with the default factor gives 17.4, hence 17.
    const auto factor = LvStyle::readDecimal (slider, LvStyleProp::popupfontsize, 0.29);
    const auto height = std::nearbyint ((float) slider.getHeight() * factor);
    return juce::Font ("SemiBold", height, juce::Font::bold);
}

int LvCLAF_Base::getSliderPopupPlacement (juce::Slider&)
{
    return juce::BubbleComponent::above;
}

//==============================================================================
void LvCLAF_Base::drawCornerResizer (juce::Graphics&, int, int, bool, bool)
{
    // Invisible unless a look that wants a grip overrides it.
}

void LvCLAF_Base::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                              int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                              bool drawTitleTextOnLeft)
{
    // A bar without width or height has nothing to paint.
    if (w * h == 0)
        return;

    g.setColour (getCurrentColourScheme().getUIColour (ColourScheme::widgetBackground));
    g.fillAll();

    // The window's name is never written; only its icon is placed where the title would start.
    if (icon == nullptr || icon->getHeight() <= 0)
        return;

    // This font is only measured. Its height sets the icon's height, and the width of the window's
    // name helps to place the icon.
    const juce::Font font ((float) h * 0.65f, juce::Font::plain);
    const auto iconH = (int) font.getHeight();
    // Keeps the icon's proportions in whole numbers and adds a 4-pixel gap. A bar 30 high gives
    // iconH = 19, so a square icon takes 23. The height check above also guards this division.
    const auto iconW = icon->getWidth() * iconH / icon->getHeight() + 4;
    const auto textW = juce::jmin (titleSpaceW, font.getStringWidth (window.getName()) + iconW);

    auto x = drawTitleTextOnLeft ? titleSpaceX : juce::jmax (titleSpaceX, (w - textW) / 2);

    // Pushes the block back to the left if it would run past the title space and into the buttons.
    if (x + textW > titleSpaceX + titleSpaceW)
        x = titleSpaceX + titleSpaceW - textW;

    g.setOpacity (window.isActiveWindow() ? 1.0f : 0.6f);
    g.drawImageWithin (*icon, x, (h - iconH) / 2, iconW, iconH, juce::RectanglePlacement::centred, false);
}

juce::Button* LvCLAF_Base::createDocumentWindowButton (int buttonType)
{
    if (buttonType == juce::DocumentWindow::closeButton)
    {
        // Symbols without a separate toggled form pass the same path twice. The button's owner
        // receives it as a raw pointer and has to delete it.
        auto cross = unitLine (0.0f, 0.0f, 1.0f, 1.0f);
        cross.addPath (unitLine (1.0f, 0.0f, 0.0f, 1.0f));
        return new LookAndFeel_V4_DocumentWindowButton ("close", juce::Colour (0xffd83473), cross, cross);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        const auto bar = unitLine (0.0f, 0.5f, 1.0f, 0.5f);
        return new LookAndFeel_V4_DocumentWindowButton ("minimise", juce::Colour (0xffaa8811), bar, bar);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
    {
        auto plus = unitLine (0.5f, 0.0f, 0.5f, 1.0f);
        plus.addPath (unitLine (0.0f, 0.5f, 1.0f, 0.5f));

        // Drawn on a scale of 100 rather than 1, which is harmless because the button fits
        // whichever shape it shows to the same area.
        juce::Path fullScreen;
        fullScreen.startNewSubPath (45.0f, 100.0f);
        fullScreen.lineTo (0.0f, 100.0f);
        fullScreen.lineTo (0.0f, 0.0f);
        fullScreen.lineTo (100.0f, 0.0f);
        fullScreen.lineTo (100.0f, 45.0f);
        fullScreen.addRectangle (45.0f, 45.0f, 100.0f, 100.0f);
        // Turns the open corner and the rectangle into a fillable outline, as the button only
        // fills its symbol. JUCE allows the source path to be the destination as well.
        juce::PathStrokeType (30.0f).createStrokedPath (fullScreen, fullScreen);

        return new LookAndFeel_V4_DocumentWindowButton ("maximise", juce::Colour (0xff0a830a), plus, fullScreen);
    }

    return nullptr;
}

void LvCLAF_Base::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                 int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                                 juce::Button* maximiseButton, juce::Button* closeButton,
                                                 bool positionTitleBarButtonsOnLeft)
{
    // A bar that starts below the window's top edge loses that offset from its height. With
    // titleBarY = 4 and titleBarH = 30 the buttons are 26 high and 31 wide.
    const auto buttonH = titleBarY > 0 ? titleBarH - titleBarY : titleBarH;
    const auto buttonW = (int) ((float) buttonH * 1.2f);

    // On the right: close outermost, then maximise, then minimise. A window that
    // asks for its buttons on the left gets the mirror order of the desktop
    // convention there: close outermost, then minimise, then maximise.
    auto x = positionTitleBarButtonsOnLeft ? titleBarX : titleBarX + titleBarW - buttonW;
    // The step walks inwards from the outer edge. On the right, a bar 400 wide at x = 0 with
    // 31-pixel buttons places them at 369, 338 and 307.
    const auto step = positionTitleBarButtonsOnLeft ? buttonW : -buttonW;

    juce::Button* order[] = { closeButton, maximiseButton, minimiseButton };

    if (positionTitleBarButtonsOnLeft)
        std::swap (order[1], order[2]);

    for (auto* button : order)
    {
        // A missing button takes up no slot, so the remaining ones close up without a gap.
        if (button == nullptr)
            continue;

        button->setBounds (x, titleBarY, buttonW, buttonH);
        x += step;
    }
}

//==============================================================================
void LvCLAF_Base::drawCallOutBoxBackground (juce::CallOutBox& box, juce::Graphics& g, const juce::Path& path,
                                            juce::Image& cachedImage)
{
    // Blurring the shadow is costly, so it is rendered once into the caller's image and reused on
    // later paints until that image is null again. The image starts out transparent and has the
    // size of the box.
    if (cachedImage.isNull())
    {
        cachedImage = juce::Image (juce::Image::ARGB, box.getWidth(), box.getHeight(), true);
        juce::Graphics shadowGraphics (cachedImage);
        juce::DropShadow (juce::Colour (0xff000000), 8, { 0, 2 }).drawForPath (shadowGraphics, path);
    }

    // Images are drawn with the opacity of the current colour, so an opaque one is set first to
    // show the shadow at full strength.
    g.setColour (juce::Colours::black);
    g.drawImageAt (cachedImage, 0, 0);

    // The body goes over the shadow image, and the outline comes last so that the fill cannot
    // cover its inner half.
    g.setColour (LvStyle::findColour (box, juce::BubbleComponent::backgroundColourId));
    g.fillPath (path);

    g.setColour (LvStyle::findColour (box, juce::BubbleComponent::outlineColourId));
    g.strokePath (path, juce::PathStrokeType (2.5f));
}

void LvCLAF_Base::drawLasso (juce::Graphics& g, juce::Component& lassoComp)
{
    // The fill is a fixed colour; only the one-pixel outline can be changed, through the lasso's
    // colour ID.
    g.fillAll (juce::Colour (0xff9acd32));
    g.setColour (LvStyle::findColour (lassoComp, lassoOutlineColourId));
    g.drawRect (lassoComp.getLocalBounds(), 1);
}
