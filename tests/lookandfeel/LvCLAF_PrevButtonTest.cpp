/*
 * Paints the look through small Sample buttons and judges the resulting images by exact colours,
 * ink counts and ink bounds. A Sample takes the look, a text and a size; set() then fixes toggle,
 * enablement and mouse state before paint() returns the image. The look comes from a shared
 * pointer, so the samples in a test use one instance.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_PrevButton.h"

class PrevButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_PrevButton> look;
};

TEST_F (PrevButtonTest, EarColourFollowsOnStateExceptForTheNoNoteText)
{
    struct Case { const char* text; bool toggled; juce::Button::ButtonState state; juce::uint32 colour; };
    const Case cases[] = {
        { "Ear",  false, juce::Button::buttonNormal, textOff },
        { "Ear",  true,  juce::Button::buttonNormal, textOn },
        { "Ear",  false, juce::Button::buttonDown,   textOn },
        { "----", true,  juce::Button::buttonNormal, textOff },
        { "----", false, juce::Button::buttonDown,   textOff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " " + juce::String ((int) c.toggled) + " " + juce::String ((int) c.state));

        Sample sample (*look, c.text, 60, 70);
        const auto image = sample.set (c.toggled, true, c.state).paint();

        // Edge pixels are blended and match neither colour, so the first check asks for a fair
        // number of exact matches, while the second demands that the opposite colour is absent.
        EXPECT_GT (countColour (image, image.getBounds(), c.colour), 20);
        EXPECT_EQ (countColour (image, image.getBounds(), c.colour == textOn ? textOff : textOn), 0);
    }
}

TEST_F (PrevButtonTest, NoBackgroundAndAGreyHoverFrameButNothingAtAllWhenDisabled)
{
    Sample plain (*look, "Ear", 60, 70);
    const auto image = plain.set (false).paint();
    EXPECT_EQ (argbAt (image, 1, 1), 0u);

    // e = int (70 × 0.12) = 8: the ear stays within the band from y 8 to 62.
    const auto ink = inkBounds (image, juce::Colours::transparentBlack);
    EXPECT_GE (ink.getY(), 8);
    EXPECT_LE (ink.getBottom(), 62);

    Sample hovered (*look, "Ear", 60, 70);
    EXPECT_EQ (argbAt (hovered.set (false, true, juce::Button::buttonOver).paint(), 0, 35), 0xff999999u);

    Sample disabled (*look, "Ear", 60, 70);
    const auto nothing = disabled.set (true, false, juce::Button::buttonOver).paint();
    // Toggled and hovered would call for both an ear and a frame, so an empty image shows that
    // disabling outranks both.
    EXPECT_EQ (countInk (nothing, nothing.getBounds(), juce::Colours::transparentBlack), 0);
}
