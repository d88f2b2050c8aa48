#pragma once

#include "lookandfeel/LookFixture.h"
#include "lookandfeel/LvIconLib.h"

#include <cmath>

/** A text button as the panels set one up: the four colour IDs on the button
    itself, a shared look, and its state set for real before it is painted.
*/
class StyledButton : public juce::TextButton
{
public:
    static constexpr juce::uint32 face = 0xff2040a0;
    static constexpr juce::uint32 on = 0xffe08020;
    static constexpr juce::uint32 textOff = 0xff20c040;
    static constexpr juce::uint32 textOn = 0xffe02060;

    StyledButton (juce::LookAndFeel& look, const juce::String& buttonText, int width, int height)
        : juce::TextButton (buttonText)
    {
        setColour (buttonColourId, juce::Colour (face));
        setColour (buttonOnColourId, juce::Colour (on));
        setColour (textColourOffId, juce::Colour (textOff));
        setColour (textColourOnId, juce::Colour (textOn));
        setLookAndFeel (&look);
        setSize (width, height);
    }

    ~StyledButton() override
    {
        setLookAndFeel (nullptr);
    }

    StyledButton& toggled (bool shouldBeOn = true)
    {
        setToggleState (shouldBeOn, juce::dontSendNotification);
        return *this;
    }

    // The state setters below leave the button as it is when `when` is false,
    // so a table of cases can pass its flags straight through.
    StyledButton& hovered (bool when = true)
    {
        if (when)
            setState (buttonOver);

        return *this;
    }

    StyledButton& pressed (bool when = true)
    {
        if (when)
            setState (buttonDown);

        return *this;
    }

    StyledButton& disabled (bool when = true)
    {
        if (when)
            setEnabled (false);

        return *this;
    }

    StyledButton& with (const juce::Identifier& property, const juce::var& value)
    {
        getProperties().set (property, value);
        return *this;
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StyledButton)
};

/** The StyledButton colours and the usual backgrounds, for probing pixels. */
namespace StyledColours
{
    inline const juce::Colour black (0xff000000);
    inline const juce::Colour clear (juce::Colours::transparentBlack);
    inline const juce::Colour face (StyledButton::face);
    inline const juce::Colour onColour (StyledButton::on);
    inline const juce::Colour textOff (StyledButton::textOff);
    inline const juce::Colour textOn (StyledButton::textOn);

    inline juce::Colour alpha (juce::Colour c, int a)
    {
        return c.withAlpha ((juce::uint8) a);
    }
}

/** The named icon's artwork has the width-to-height ratio of its source, within 2 %. */
inline ::testing::AssertionResult hasProportions (const char* iconName, float width, float height)
{
    const auto icon = LvIconLib::getIcon (iconName);

    if (icon.isEmpty())
        return ::testing::AssertionFailure() << "no icon \"" << iconName << "\"";

    const auto bounds = icon.getBounds();
    const auto ratio = bounds.getWidth() / bounds.getHeight() / (width / height);

    if (std::abs (ratio - 1.0f) <= 0.02f)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "\"" << iconName << "\" is " << bounds.getWidth() << " x "
                                         << bounds.getHeight() << ", expected the proportions of "
                                         << width << " x " << height;
}

/** Painting StyledButtons offscreen and probing what came out. */
class StyledButtonFixture : public LookFixture
{
protected:
    static juce::Image paint (juce::Button& button)
    {
        return render (button);
    }

    /** Close to the colour, allowing for rounding in blending and premultiplication. */
    static bool near (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        return std::abs ((int) actual.getAlpha() - (int) expected.getAlpha()) <= tolerance
            && std::abs ((int) actual.getRed() - (int) expected.getRed()) <= tolerance
            && std::abs ((int) actual.getGreen() - (int) expected.getGreen()) <= tolerance
            && std::abs ((int) actual.getBlue() - (int) expected.getBlue()) <= tolerance;
    }

    static ::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                               int tolerance = 3)
    {
        const auto actual = image.getPixelAt (x, y);

        if (near (actual, expected, tolerance))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toString()
                                             << ", expected " << expected.toString();
    }

    /** How many pixels of the image are close to the colour. */
    static int countNear (const juce::Image& image, juce::Colour colour, int tolerance = 3)
    {
        auto count = 0;

        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                if (near (image.getPixelAt (x, y), colour, tolerance))
                    ++count;

        return count;
    }

    /** The smallest rectangle holding every pixel that is not close to the colour. */
    static juce::Rectangle<int> inkBoundsAway (const juce::Image& image, juce::Colour background, int tolerance)
    {
        juce::Rectangle<int> bounds;

        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                if (! near (image.getPixelAt (x, y), background, tolerance))
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    /** The largest alpha of any pixel: what a look draws on a transparent image at most. */
    static int maxAlpha (const juce::Image& image)
    {
        auto alpha = 0;

        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                alpha = juce::jmax (alpha, (int) image.getPixelAt (x, y).getAlpha());

        return alpha;
    }

    /** The named icon drew over a plain background exactly where fitting it
        into the area puts it: the right artwork in the right box.
    */
    static ::testing::AssertionResult inkIsFittedIcon (const juce::Image& image, const char* iconName,
                                                       juce::Rectangle<float> area, juce::Colour background)
    {
        const auto icon = LvIconLib::getIcon (iconName);

        if (icon.isEmpty())
            return ::testing::AssertionFailure() << "no icon \"" << iconName << "\"";

        const auto fitted = LvIconLib::fitInto (icon, area).getBounds();
        const auto ink = inkBounds (image, background).toFloat();

        if (ink.isEmpty())
            return ::testing::AssertionFailure() << "nothing drawn for \"" << iconName << "\"";

        // Anti-aliasing may show up to a pixel beyond the shape, and a thin edge may not show at all.
        const auto close = [] (float a, float b) { return std::abs (a - b) <= 1.0f; };

        if (close (ink.getX(), fitted.getX()) && close (ink.getY(), fitted.getY())
            && close (ink.getRight(), fitted.getRight()) && close (ink.getBottom(), fitted.getBottom()))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "ink " << ink.toString() << " but \"" << iconName
                                             << "\" fitted into " << area.toString() << " is " << fitted.toString();
    }
};
