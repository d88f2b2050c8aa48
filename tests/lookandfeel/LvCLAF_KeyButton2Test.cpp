/*
 * Checks two icon looks by painting samples and probing single pixels. A table drives the first
 * look through toggle, enabled and mouse states, while the chord look is judged by the extent of
 * its ink.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_ChordModeButton.h"
#include "lookandfeel/LvCLAF_KeyButton2.h"
#include "lookandfeel/LvStyleProperties.h"

class KeyButton2Test : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_KeyButton2> look;
};

TEST_F (KeyButton2Test, IconAndFrameFollowToggleHoverAndEnabledState)
{
    // With no inset the keyboard fills 100 x 80 exactly: (50, 20) lies on its
    // middle black key, (16, 60) in the first white key (a hole), x = 0 under the frame.
    const auto hoverOverFace = juce::Colour (face).overlaidWith (juce::Colour (textOff).withAlpha ((juce::uint8) 0x80));

    // A blackKey of 0 means the pixel must stay fully transparent, so the key is not filled while
    // the button is disabled.
    struct Case { bool toggled, enabled; juce::Button::ButtonState state; juce::Colour frame; juce::uint32 blackKey; };
    const Case cases[] = {
        { false, true,  juce::Button::buttonNormal, juce::Colour (face),   textOff },
        { true,  true,  juce::Button::buttonNormal, juce::Colour (onFace), textOn },
        { false, true,  juce::Button::buttonOver,   hoverOverFace,         textOff },
        { false, true,  juce::Button::buttonDown,   hoverOverFace,         textOff },   // pressing is not its on state
        { true,  false, juce::Button::buttonNormal, juce::Colour (onFace), 0 },         // outline only
        { false, false, juce::Button::buttonOver,   juce::Colour (face),   0 },         // no hover frame
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("toggled ") + (c.toggled ? "1" : "0") + " enabled " + (c.enabled ? "1" : "0")
                      + " state " + juce::String ((int) c.state));

        Sample sample (*look, "ignored text", 100, 80);
        sample.property (LvStyleProp::reducefactor, 0).set (c.toggled, c.enabled, c.state);
        const auto image = sample.paint();

        // At half height, column 0 shows the frame alone, away from the corners. The tolerance of
        // 2 absorbs rounding in the half-transparent hover blend.
        const auto frame = image.getPixelAt (0, 40);
        EXPECT_NEAR (frame.getRed(), c.frame.getRed(), 2);
        EXPECT_NEAR (frame.getGreen(), c.frame.getGreen(), 2);
        EXPECT_NEAR (frame.getBlue(), c.frame.getBlue(), 2);

        EXPECT_EQ (argbAt (image, 50, 20), c.blackKey);
        EXPECT_EQ (argbAt (image, 16, 60), 0u);
    }
}

TEST_F (KeyButton2Test, ButtonTextIsNeverDrawn)
{
    Sample a (*look, "", 60, 30);
    Sample b (*look, "Some long text", 60, 30);
    EXPECT_TRUE (sameImage (a.paint(), b.paint()));
}

TEST_F (KeyButton2Test, ChordModeWithNoInsetTouchesTwoOppositeEdges)
{
    juce::SharedResourcePointer<LvCLAF_ChordModeButton> chord;
    Sample sample (*chord, "", 80, 50);
    // Zero is transparent black, so with the first two colours at 0 the icon is what remains to be
    // measured as ink.
    sample.setColours (0, 0, textOff, textOn);
    sample.property (LvStyleProp::reducefactor, "0").set (false);

    const auto ink = inkBounds (sample.paint(), juce::Colours::transparentBlack);
    EXPECT_EQ (ink.getY(), 0);
    EXPECT_EQ (ink.getBottom(), 50);
    // The height must be met exactly, while the width may fall one pixel short of 80.
    EXPECT_GE (ink.getWidth(), 79);
}
