/*
 * Shows messages over the whole editor and checks how they are replaced, closed, laid out and
 * drawn. The editor holds one message window at a time: a new message destroys the window before
 * it, and a mouse press on the window removes it. Tests therefore fetch the window again through
 * getMessageWindow() after each message instead of keeping a plain pointer. The last test needs no
 * editor and paints a window directly.
 */
#include "support/EditorFixture.h"

using LvMessageWindowInEditor = EditorFixture;

namespace
{
// Builds a single left click without a drag: the press position equals the current position, and
// the component is both the event's target and its origin.
juce::MouseEvent clickAt (juce::Component& component, juce::Point<float> position)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false };
}

// Counts the editor's direct children, so a window that was replaced but left in the editor would
// show up even though getMessageWindow() no longer returns it.
int countMessageWindows (juce::Component& editor)
{
    auto count = 0;

    for (auto* child : editor.getChildren())
        if (dynamic_cast<LvMessageWindow*> (child) != nullptr)
            ++count;

    return count;
}
}

TEST_F (LvMessageWindowInEditor, ASecondMessageReplacesTheFirst)
{
    auto& e = openEditor();

    e.showPresetFolderNotFound();
    // A SafePointer turns null when its component is deleted, so the check after the second
    // message proves that the first window is gone and not just hidden.
    juce::Component::SafePointer<LvMessageWindow> first (e.getMessageWindow());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getMessage(), juce::String ("Preset folder not found"));
    EXPECT_EQ (first->getBounds(), e.getLocalBounds());
    // JUCE paints children in order, so the last child lies in front of the others.
    EXPECT_EQ (e.getChildren().getLast(), first.getComponent());

    e.showFolderPermissionDenied();
    EXPECT_EQ (first, nullptr);
    ASSERT_NE (e.getMessageWindow(), nullptr);
    EXPECT_EQ (e.getMessageWindow()->getMessage(), juce::String ("Folder permission denied."));
    EXPECT_EQ (e.getMessageWindow()->getDetail(), juce::String ("Please check the folder permissions."));
    EXPECT_EQ (countMessageWindows (e), 1);
}

TEST_F (LvMessageWindowInEditor, AClickAnywhereClosesIt)
{
    auto& e = openEditor();

    // One point near the corner, outside the message box, and one in the middle of it.
    for (const auto position : { juce::Point<float> (3.0f, 3.0f), e.getLocalBounds().getCentre().toFloat() })
    {
        e.showPresetFolderNotFound();
        auto* window = e.getMessageWindow();
        ASSERT_NE (window, nullptr);

        // The editor has let go of the window when this call returns, so the pointer is not used
        // again.
        window->mouseDown (clickAt (*window, position));
        EXPECT_EQ (e.getMessageWindow(), nullptr);
        EXPECT_EQ (countMessageWindows (e), 0);
    }
}

TEST_F (LvMessageWindowInEditor, LayoutAndTheFontFactorOfASecondLine)
{
    auto& e = openEditor();

    e.showPresetFolderNotFound();
    EXPECT_FLOAT_EQ (e.getMessageWindow()->getFontFactor(), 0.21f);
    EXPECT_EQ (e.getMessageWindow()->getBoxArea(), juce::Rectangle<int> (274, 274, 712, 237));
    // The text area sits 35 pixels inside the box at the left, top and right: 274 + 35 = 309 and
    // 712 - 2 * 35 = 642.
    EXPECT_EQ (e.getMessageWindow()->getTextArea(), juce::Rectangle<int> (309, 309, 642, 151));
    EXPECT_TRUE (e.getMessageWindow()->getDetailArea().isEmpty());

    e.showMessageWindow ("Message", "Detail", 0.21f);
    // The factor passed in is 0.21, but a message with a detail line ends up with 0.33.
    EXPECT_FLOAT_EQ (e.getMessageWindow()->getFontFactor(), 0.33f);
    // The two lines share the single line's height of 151: the message takes 76 and the detail,
    // starting at 309 + 76 = 385, the other 75.
    EXPECT_EQ (e.getMessageWindow()->getTextArea(), juce::Rectangle<int> (309, 309, 642, 76));
    EXPECT_EQ (e.getMessageWindow()->getDetailArea(), juce::Rectangle<int> (309, 385, 642, 75));
}

TEST_F (LvMessageWindowInEditor, DrawsTheFrameAndTheTextInTheirColours)
{
    auto& e = openEditor();
    e.showPresetFolderNotFound();
    const auto image = render (*e.getMessageWindow());
    const auto black = juce::Colour (0xff000000);

    EXPECT_EQ (argbAt (image, 5, 5), 0xff000000u);
    EXPECT_EQ (argbAt (image, 274, 400), 0xff505050u);
    // The box starts at column 274, so the strip to the left of it must hold nothing but the black
    // background.
    EXPECT_EQ (countInk (image, { 0, 0, 270, 785 }, black), 0);

    const auto textArea = e.getMessageWindow()->getTextArea();
    EXPECT_GT (countInk (image, textArea, black), 1000);

    // Smoothed glyph edges blend the text colour with black, so only the brightest pixel can be
    // expected to show the text colour itself.
    auto brightest = 0.0f;

    for (auto y = textArea.getY(); y < textArea.getBottom(); ++y)
        for (auto x = textArea.getX(); x < textArea.getRight(); ++x)
            brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());

    EXPECT_NEAR (brightest, juce::Colour (0xffdddddd).getBrightness(), 0.01f);
}

TEST (LvMessageWindow, AHeightOfZeroDrawsNoText)
{
    LvMessageWindow window ("Preset folder not found", "detail", 0.21f, juce::Colour (0xff505050), juce::Colour (0xffdddddd));
    window.setSize (400, 0);
    EXPECT_TRUE (window.getTextArea().isEmpty());

    // The image is 20 pixels high although the window has no height, so text drawn outside the
    // window's bounds would still be caught.
    juce::Image image (juce::Image::ARGB, 400, 20, true);
    juce::Graphics g (image);
    window.paint (g);

    // The mask drops the alpha channel: black and transparent pixels both pass, and a trace of the
    // frame or text colour does not.
    for (auto y = 0; y < image.getHeight(); ++y)
        for (auto x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getARGB() & 0x00ffffff, 0u) << x << ", " << y;
}
