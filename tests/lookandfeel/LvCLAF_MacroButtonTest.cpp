/*
 * Paints macro buttons and checks which face and text colours show in each state, and what happens
 * with unusable font factors or no area at all. Samples are made anew for each case, so no state
 * carries over.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_MacroButton.h"
#include "lookandfeel/LvStyleProperties.h"

class MacroButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_MacroButton> look;
};

TEST_F (MacroButtonTest, FilledWhileToggledOrHeldDown)
{
    struct Case { bool toggled; juce::Button::ButtonState state; juce::uint32 inside, text; };
    // Being toggled or held down is enough on its own to switch both colours; hovering switches
    // neither.
    const Case cases[] = {
        { false, juce::Button::buttonNormal, face,   textOff },
        { true,  juce::Button::buttonNormal, onFace, textOn },
        { false, juce::Button::buttonDown,   onFace, textOn },
        { false, juce::Button::buttonOver,   face,   textOff },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.toggled) + " " + juce::String ((int) c.state));

        Sample sample (*look, "M1", 80, 24);
        const auto image = sample.set (c.toggled, true, c.state).paint();

        EXPECT_EQ (argbAt (image, 3, 3), c.inside);
        EXPECT_GT (countColour (image, image.getBounds(), c.text), 5);
    }
}

TEST_F (MacroButtonTest, BadSizesAndFontFactorsDrawNothingBroken)
{
    for (const auto* fontsize : { "x", "nan", "inf", "-3", "1e30" })
    {
        SCOPED_TRACE (fontsize);
        Sample sample (*look, "M1", 80, 24);
        sample.property (LvStyleProp::fontsize, fontsize);
        const auto image = sample.paint();
        // The pixel near the corner must keep the face colour, so even a factor of 1e30 may not
        // spread text over it.
        EXPECT_EQ (argbAt (image, 3, 3), face);
    }

    // Clear button colour: what shows is the face and the text, and there is room for neither.
    Sample empty (*look, "M1", 0, 0);
    empty.setColours (0, onFace, textOff, textOn);
    empty.set (true);
    // The canvas is 8 x 8 although the button is 0 x 0, so anything drawn outside the empty button
    // would be counted as ink.
    const auto image = render (8, 8, [&] (juce::Graphics& g)
    {
        look->drawButtonBackground (g, empty.button, {}, true, false);
    });
    EXPECT_EQ (countInk (image, image.getBounds(), juce::Colours::transparentBlack), 0);
}
