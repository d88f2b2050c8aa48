#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_KeyButton.h"

class KeyButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_KeyButton> look;
};

TEST_F (KeyButtonTest, IconLightsOnHoverAndPressAndIgnoresEnablement)
{
    struct Case { juce::Button::ButtonState state; juce::uint32 icon; };
    const Case cases[] = {
        { juce::Button::buttonNormal, textOff },
        { juce::Button::buttonOver,   onFace },
        { juce::Button::buttonDown,   textOn },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.state);

        Sample enabled (*look, "Key", 52, 42);
        Sample disabled (*look, "Key", 52, 42);
        const auto image = enabled.set (false, true, c.state).paint();

        // Inside (1, 1, 50, 40) the keyboard fills it: its left frame at x 2, a white key (hole) at (8, 30).
        EXPECT_EQ (argbAt (image, 2, 20), c.icon);
        EXPECT_EQ (argbAt (image, 8, 30), face);
        EXPECT_TRUE (sameImage (image, disabled.set (false, false, c.state).paint()));
    }
}

TEST_F (KeyButtonTest, InPlaceFittingDoesNotDependOnTheButtonDrawnBefore)
{
    Sample big (*look, "Key", 90, 60);
    const auto first = big.paint();

    // A tiny button and an empty one in between must not shrink the shared keyboard for good.
    for (const auto size : { juce::Point<int> (12, 9), juce::Point<int> (0, 0), juce::Point<int> (2, 2) })
    {
        Sample other (*look, "Key", size.x, size.y);
        render (12, 12, [&] (juce::Graphics& g) { look->drawButtonBackground (g, other.button, {}, false, false); });
    }

    // Fitting in place again may move an edge by a rounding error, never by a visible amount.
    const auto again = big.paint();
    auto largest = 0;

    for (auto y = 0; y < 60; ++y)
        for (auto x = 0; x < 90; ++x)
            for (const auto diff : { std::abs ((int) first.getPixelAt (x, y).getRed() - (int) again.getPixelAt (x, y).getRed()),
                                     std::abs ((int) first.getPixelAt (x, y).getBlue() - (int) again.getPixelAt (x, y).getBlue()) })
                largest = juce::jmax (largest, diff);

    EXPECT_LE (largest, 3);
}
