/*
 * Tests how the toggled background and the frames depend on enablement, using one pixel for each.
 * The table covers whether they appear; separate samples then check the frame's colour at rest and
 * under the mouse.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_SyncSvgButton.h"

class SyncSvgButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_SyncSvgButton> look;
};

TEST_F (SyncSvgButtonTest, BackgroundAndFramesShowOnlyWhileEnabled)
{
    // (2, 2) is clear of the metronome; (0, 22) lies under the frames.
    const auto offFrame = juce::Colour (textOff).withAlpha ((juce::uint8) 0x99);
    const auto hoverFrame = juce::Colour (onFace).withAlpha ((juce::uint8) 0xe6);

    // The corner field holds the exact background colour, with 0 for none, and frameInk tells
    // whether the left edge shows anything. The second row proves that the frame does not need the
    // background.
    struct Case { bool toggled, enabled; juce::Button::ButtonState state; juce::uint32 corner; bool frameInk; };
    const Case cases[] = {
        { true,  true,  juce::Button::buttonNormal, onFace, true },
        { false, true,  juce::Button::buttonNormal, 0,      true },
        { true,  false, juce::Button::buttonNormal, 0,      false },
        { false, false, juce::Button::buttonOver,   0,      false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.toggled) + juce::String ((int) c.enabled) + juce::String ((int) c.state));

        Sample sample (*look, "Sync", 32, 44);
        sample.set (c.toggled, c.enabled, c.state);
        const auto image = sample.paint();

        EXPECT_EQ (argbAt (image, 2, 2), c.corner);
        EXPECT_EQ (image.getPixelAt (0, 22).getAlpha() > 0, c.frameInk);
    }

    Sample unToggled (*look, "Sync", 32, 44);
    // Reading a translucent pixel undoes its premultiplied alpha, which rounds the channels, so
    // the colours are compared within a tolerance.
    EXPECT_NEAR (unToggled.set (false).paint().getPixelAt (0, 22).getRed(), offFrame.getRed(), 4);

    Sample hovered (*look, "Sync", 32, 44);
    const auto hoverPixel = hovered.set (false, true, juce::Button::buttonOver).paint().getPixelAt (0, 22);
    EXPECT_NEAR (hoverPixel.getBlue(), hoverFrame.getBlue(), 8);
}
