/*
 * Checks four looks that share one layout rule: the icon is fitted into the button's area less a
 * margin of a factor times the height. Each test walks the table from insetLooks and paints
 * through paintIconOnly, where the icon is the one thing with a visible colour. The painted ink is
 * then compared with the bounds that LvIconLib gives for the expected area, or counted to show
 * that nothing or just an outline was drawn.
 */
#include "ButtonLookFixture.h"

#include "lookandfeel/LvCLAF_AccButton.h"
#include "lookandfeel/LvCLAF_ChordModeButton.h"
#include "lookandfeel/LvCLAF_KeyButton2.h"
#include "lookandfeel/LvCLAF_SyncSvgButton.h"
#include "lookandfeel/LvIconLib.h"
#include "lookandfeel/LvStyleProperties.h"

// The four looks that inset their icon by "reducefactor" times the height.
struct InsetLook
{
    const char* name;
    const char* icon;
    // The margin factor that applies when the button has no "reducefactor" property.
    double defaultFactor;
    // Not owned: it points to an object kept alive by the fixture's shared pointers, so an entry
    // must not outlive the test.
    juce::LookAndFeel* look;
};

class InsetIconButtonTest : public ButtonLookFixture
{
protected:
    juce::SharedResourcePointer<LvCLAF_KeyButton2> key;
    juce::SharedResourcePointer<LvCLAF_ChordModeButton> chord;
    juce::SharedResourcePointer<LvCLAF_SyncSvgButton> sync;
    juce::SharedResourcePointer<LvCLAF_AccButton> acc;

    std::vector<InsetLook> insetLooks()
    {
        return {
            { "LvCLAF_KeyButton2",      "keyboard",      0.03, &key.getObject() },
            { "LvCLAF_ChordModeButton", "three figures", 0.03, &chord.getObject() },
            { "LvCLAF_SyncSvgButton",   "metronome",     0.03, &sync.getObject() },
            { "LvCLAF_AccButton",       "lightning",     0.01, &acc.getObject() },
        };
    }

    /** Only the icon shows: faces, frames and fills are transparent, the icon in
        the on text colour (each look's on state: toggled, or held for the accent).
    */
    static juce::Image paintIconOnly (juce::LookAndFeel& look, int w, int h, const juce::var& factor,
                                      bool enabled = true)
    {
        Sample sample (look, "text", w, h);
        sample.setColours (0, 0, 0, textOn);

        // A void factor leaves the property unset, which is the one way to reach the look's own
        // default; setting any value, even an unparsable one, would replace it.
        if (! factor.isVoid())
            sample.property (LvStyleProp::reducefactor, factor);

        sample.set (true, enabled);
        // The accent look shows its on state while held rather than when toggled, so the button is
        // both toggled and down to suit all four looks.
        sample.button.setState (juce::Button::buttonDown);

        return render (w, h, [&] (juce::Graphics& g)
        {
            look.drawButtonBackground (g, sample.button, {}, false, false);
            look.drawButtonText (g, sample.button, false, false);
        });
    }
};

TEST_F (InsetIconButtonTest, IconFitsTheAreaInsetByFactorTimesHeightOnAllSides)
{
    struct Case { int w, h; juce::var factor; };
    const Case cases[] = {
        { 40, 20, {} },        // the look's default
        { 40, 20, "0" },
        { 60, 40, "0.2" },
        { 30, 60, "0.1" },     // the inset comes from the height, also left and right
        { 80, 50, "x" },       // does not parse: 0
    };

    for (const auto& look : insetLooks())
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (look.name) + " " + juce::String (c.w) + "x" + juce::String (c.h)
                          + " factor " + c.factor.toString());

            const auto factor = c.factor.isVoid() ? look.defaultFactor : LvStyle::parseDecimal (c.factor.toString());
            const auto inset = (float) factor * (float) c.h;
            // Worked through for 60 x 40 with "0.2": the inset is 0.2 x 40 = 8, which leaves 44 x
            // 24. For 30 x 60 with "0.1" it is 6, which leaves 18 x 48. The sizes are held at zero
            // so that a large factor cannot turn the area inside out.
            const juce::Rectangle<float> area (inset, inset, juce::jmax (0.0f, (float) c.w - 2.0f * inset),
                                               juce::jmax (0.0f, (float) c.h - 2.0f * inset));
            const auto expected = LvIconLib::fitInto (LvIconLib::getIcon (look.icon), area).getBounds();

            const auto image = paintIconOnly (*look.look, c.w, c.h, c.factor);
            expectInkCovers (inkBounds (image, juce::Colours::transparentBlack), expected);
        }
    }
}

TEST_F (InsetIconButtonTest, DefaultInsetOfA40By20ButtonLeavesA38Point8By18Point8Area)
{
    // 0.03 × 20 = 0.6 on every side; the keyboard (5 : 4) then fills the height.
    const auto image = paintIconOnly (*insetLooks()[0].look, 40, 20, {});
    const auto ink = inkBounds (image, juce::Colours::transparentBlack);

    // The icon spans y from 0.6 to 19.4, so it still partly covers the first and last pixel rows
    // and the ink reaches from 0 to 20.
    EXPECT_EQ (ink.getY(), 0);
    EXPECT_EQ (ink.getBottom(), 20);
    EXPECT_NEAR ((float) ink.getCentreX(), 20.0f, 1.0f);
    EXPECT_NEAR ((float) ink.getWidth(), 18.8f * 1.25f, 1.5f);
}

TEST_F (InsetIconButtonTest, FactorsThatLeaveNoRoomDrawNoIconAndNoNonsense)
{
    for (const auto& look : insetLooks())
    {
        // At a height of 20, 0.5 takes 10 from each side and leaves exactly no height, and 0.7
        // would leave -8. 1e300 fits a double but not a float, and "-inf" would push the area
        // outwards instead of inwards.
        for (const auto* factor : { "0.5", "0.7", "1e30", "1e300", "nan", "inf", "-inf" })
        {
            SCOPED_TRACE (juce::String (look.name) + " factor " + factor);
            const auto image = paintIconOnly (*look.look, 40, 20, factor);
            EXPECT_EQ (countInk (image, image.getBounds(), juce::Colours::transparentBlack), 0);
        }

        // A button of no width still paints without complaint.
        Sample empty (*look.look, "", 0, 20);
        // Nothing is expected of the result; getting through the call is the check. The image is 4
        // wide because a JUCE image needs a width above zero.
        render (4, 20, [&] (juce::Graphics& g) { look.look->drawButtonBackground (g, empty.button, {}, true, false); });
    }
}

TEST_F (InsetIconButtonTest, DisabledIconIsAThinOutlineInTheOnTextColourAtHalfAlpha)
{
    for (const auto& look : insetLooks())
    {
        SCOPED_TRACE (look.name);

        // The factor "0" gives the icon the whole 100 x 80 area, large enough for a thin outline
        // to cover clearly fewer pixels than the filled shape.
        const auto enabled = paintIconOnly (*look.look, 100, 80, "0", true);
        const auto disabled = paintIconOnly (*look.look, 100, 80, "0", false);

        const auto filled = countInk (enabled, enabled.getBounds(), juce::Colours::transparentBlack);
        const auto outlined = countInk (disabled, disabled.getBounds(), juce::Colours::transparentBlack);

        EXPECT_GT (outlined, 0);
        EXPECT_LT (outlined, filled);
        EXPECT_LE (maxAlpha (disabled, disabled.getBounds()), 0x80);
        // The colour at half alpha never equals the opaque one, so a single match would mean that
        // some part was drawn at full strength.
        EXPECT_EQ (countColour (disabled, disabled.getBounds(), textOn), 0);
    }
}
