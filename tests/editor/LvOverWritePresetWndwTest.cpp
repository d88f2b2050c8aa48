/*
 * Checks the overwrite question on its own, without an editor or a real preset. The window reports
 * the chosen button's command id to its owner, here a ChoiceRecorder that keeps the answers it
 * hears. Layout and drawing are checked on a window that is just given a size. The tests about
 * answers use launch(), which puts the window into a call-out box over a plain host component, and
 * then pump messages until the box has deleted itself.
 */
#include "editor/LvOverWritePresetWndw.h"
#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/HeadlessDisplay.h"
#include "support/MessagePump.h"
#include "support/PixelProbes.h"

#include <gtest/gtest.h>

namespace
{
/** A panel that records the answers it hears. */
struct ChoiceRecorder : public LvQsx2_GuiBase
{
    void handleOverwriteChoice (int choice) override   { choices.add (choice); }
    // A list instead of the last answer, so that a choice reported twice is noticed.
    juce::Array<int> choices;
};

std::unique_ptr<LvOverWritePresetWndw> makeWindow (LvQsx2_GuiBase* owner, const juce::String& message = "Overwrite existing file?")
{
    return std::make_unique<LvOverWritePresetWndw> (owner, message, juce::Colour (0xffd35c37), juce::Colour (0xffdddddd),
                                                    juce::Colour (0xff8c3d24), juce::Colour (0xffdd8165),
                                                    juce::Colour (0xffdddddd), juce::Colour (0xffdddddd));
}

class OverwriteWindow : public ::testing::Test,
                        protected PixelProbes
{
protected:
    void SetUp() override
    {
        ensureWindowManagerAtoms();
        // Gives the box room around its target area, which lies at 300, 300 inside the host.
        host.setSize (800, 600);
    }

    /** The window in a call-out box over a host component, as a panel shows it. */
    LvOverWritePresetWndw& launch()
    {
        auto window = makeWindow (&owner);
        window->setSize (300, 60);
        // Taken before the move: afterwards the unique_ptr is empty and the box owns the window.
        // The returned reference is valid only while the box lives.
        auto* shown = window.get();
        box = &juce::CallOutBox::launchAsynchronously (std::move (window), { 300, 300, 40, 20 }, &host);
        return *shown;
    }

    juce::Component host;
    ChoiceRecorder owner;
    // The box deletes itself once it is dismissed. The SafePointer then turns null, which is what
    // the tests wait for.
    juce::Component::SafePointer<juce::CallOutBox> box;
};
} // namespace

TEST_F (OverwriteWindow, LaysOutTextAndButtonsFromItsSize)
{
    auto window = makeWindow (&owner);
    window->setSize (300, 60);

    EXPECT_EQ (window->getTextArea(), juce::Rectangle<int> (9, 12, 282, 9));
    ASSERT_EQ (window->getButtonAreas().size(), 2);
    // Areas are listed from left to right but buttons go by command id, so area 0 belongs to
    // button 1 and area 1 to button 0. Both sides keep 30 pixels: 166 + 104 = 270 and 300 - 270 =
    // 30.
    EXPECT_EQ (window->getButtonAreas()[0], juce::Rectangle<int> (30, 32, 104, 18));
    EXPECT_EQ (window->getButtonAreas()[1], juce::Rectangle<int> (166, 32, 104, 18));
    EXPECT_EQ (window->getButton (1).getBounds(), juce::Rectangle<int> (30, 32, 104, 18));
    EXPECT_EQ (window->getButton (0).getBounds(), juce::Rectangle<int> (166, 32, 104, 18));

    // The face of Save as new is the third colour that makeWindow passes in. The face of Overwrite
    // is not among those colours, so it does not follow them.
    struct Case { int command; const char* text; juce::uint32 face; };
    for (const auto& c : { Case { 0, "Overwrite", 0xff98605e }, Case { 1, "Save as new", 0xff8c3d24 } })
    {
        auto& b = window->getButton (c.command);
        EXPECT_EQ (b.getButtonText(), c.text);
        EXPECT_EQ (b.getCommandID(), c.command);
        EXPECT_TRUE (b.isEnabled());
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId).getARGB(), c.face);
        EXPECT_EQ (b.findColour (juce::TextButton::buttonOnColourId).getARGB(), 0xffdd8165u);
        EXPECT_EQ (b.findColour (juce::TextButton::textColourOffId).getARGB(), 0xffddddddu);
    }

    // The message in the text colour dimmed to 20/27, only inside its area.
    EXPECT_EQ (window->getDrawnTextColour().getARGB(), 0xffa3a3a3u);
    const auto image = render (*window);
    EXPECT_EQ (argbAt (image, 2, 2), 0xffd35c37u);
    EXPECT_GT (countInk (image, window->getTextArea(), juce::Colour (0xffd35c37)), 20);
    EXPECT_EQ (countInk (image, window->getLocalBounds().withHeight (window->getTextArea().getY()), juce::Colour (0xffd35c37)), 0);
}

TEST_F (OverwriteWindow, BelowSevenPixelsHighShowsNoTextButKeepsItsButtons)
{
    auto window = makeWindow (&owner);
    // A height of 60 gives a text area of 9, which is 15 percent. The same share of 6 is 0.9, less
    // than one pixel, while 7 would give 1.05.
    window->setSize (300, 6);

    EXPECT_EQ (window->getTextArea().getHeight(), 0);
    EXPECT_EQ (window->getButtonAreas().size(), 2);
    // The same width as at a height of 60, so it depends on the window's width alone.
    EXPECT_EQ (window->getButton (0).getWidth(), 104);

    // Drawn exactly as a window without a message.
    auto silent = makeWindow (&owner, {});
    silent->setSize (300, 6);
    // Comparing two whole pictures finds a trace of text anywhere, even on top of the buttons,
    // without having to know how the buttons are drawn.
    const auto withText = render (*window), without = render (*silent);

    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ (argbAt (withText, x, y), argbAt (without, x, y)) << x << ", " << y;
}

TEST_F (OverwriteWindow, ALongMessageStaysOnOneLineInsideItsArea)
{
    // The rows and columns that hold ink above the buttons.
    const auto inkExtent = [] (const juce::Image& image, int bottom)
    {
        // Grows into the smallest rectangle around the pixels that differ from the background, and
        // stays empty if there are none.
        juce::Rectangle<int> extent;

        for (int y = 0; y < bottom; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != juce::Colour (0xffd35c37))
                    extent = extent.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : extent.getUnion ({ x, y, 1, 1 });

        return extent;
    };

    auto shortOne = makeWindow (&owner, "Overwrite existing file?");
    // Twelve repetitions make 300 characters, far more than fit into 282 pixels at the short
    // message's size.
    auto longOne = makeWindow (&owner, juce::String::repeatedString ("Overwrite existing file? ", 12));
    shortOne->setSize (300, 60);
    longOne->setSize (300, 60);
    // Stopping at the top of the buttons keeps their pixels from counting as ink of the message.
    const auto bottom = longOne->getButtonAreas()[0].getY();
    const auto shortInk = inkExtent (render (*shortOne), bottom);
    const auto longInk = inkExtent (render (*longOne), bottom);

    // One line, as high as the short message's, squeezed into the text area's width.
    EXPECT_EQ (longInk.getY(), shortInk.getY());
    // Equal top and bottom rows rule out both a second line and a smaller font height.
    EXPECT_EQ (longInk.getBottom(), shortInk.getBottom());
    EXPECT_GT (longInk.getWidth(), shortInk.getWidth());
    // One pixel of tolerance on either side, for glyph edges that are smoothed across the border
    // of the area.
    EXPECT_GE (longInk.getX(), longOne->getTextArea().getX() - 1);
    EXPECT_LE (longInk.getRight(), longOne->getTextArea().getRight() + 1);
}

TEST_F (OverwriteWindow, SaveAsNewAnswersOnceThenTheBoxCloses)
{
    launch().getButton (1).triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return box == nullptr; }));
    // A second answer might still be queued when the box is gone, so the queue is emptied before
    // the answers are compared.
    MessagePump::drain();

    // Compares the whole list, so a repeated answer fails just as a wrong one does.
    EXPECT_EQ (owner.choices, juce::Array<int> ({ 1 }));
}

TEST_F (OverwriteWindow, AClickOutsideTheBoxAnswersNothing)
{
    launch();
    // Fatal, because the next line goes through the pointer.
    ASSERT_NE (box, nullptr);
    box->inputAttemptWhenModal();
    ASSERT_TRUE (MessagePump::until ([&] { return box == nullptr; }));
    MessagePump::drain();

    // Dismissing the box is not reported as a choice of its own, so an owner waiting for an answer
    // hears nothing.
    EXPECT_TRUE (owner.choices.isEmpty());
}
