#pragma once

#include "LookFixture.h"

/** Painting buttons with the button looks. Each button gets four distinct
    opaque colours so that a probed pixel tells which one was drawn; states
    are set on the button itself, as the mouse would.
*/
class ButtonLookFixture : public LookFixture
{
protected:
    static constexpr juce::uint32 face    = 0xff101010;   // buttonColourId
    static constexpr juce::uint32 onFace  = 0xff2040f0;   // buttonOnColourId
    static constexpr juce::uint32 textOff = 0xff808080;   // textColourOffId
    static constexpr juce::uint32 textOn  = 0xfff0c020;   // textColourOnId

    /** A text button drawn by the look, with the four colours, in a parent
        that can be disabled (a button counts as enabled only with its parents).
    */
    struct Sample
    {
        Sample (juce::LookAndFeel& look, const juce::String& text, int w, int h)
        {
            parent.setSize (w, h);
            parent.addAndMakeVisible (button);
            button.setButtonText (text);
            button.setBounds (0, 0, w, h);
            button.setLookAndFeel (&look);
            setColours (face, onFace, textOff, textOn);
        }

        ~Sample()
        {
            button.setLookAndFeel (nullptr);
        }

        void setColours (juce::uint32 f, juce::uint32 on, juce::uint32 off, juce::uint32 txtOn)
        {
            button.setColour (juce::TextButton::buttonColourId, juce::Colour (f));
            button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (on));
            button.setColour (juce::TextButton::textColourOffId, juce::Colour (off));
            button.setColour (juce::TextButton::textColourOnId, juce::Colour (txtOn));
        }

        /** Sets toggle, parent enablement and mouse state, in the order in which
            a later step cannot undo an earlier one.
        */
        Sample& set (bool toggled, bool enabled = true, juce::Button::ButtonState state = juce::Button::buttonNormal)
        {
            button.setToggleState (toggled, juce::dontSendNotification);
            parent.setEnabled (enabled);
            button.setState (state);
            return *this;
        }

        Sample& property (const juce::Identifier& name, const juce::var& value)
        {
            button.getProperties().set (name, value);
            return *this;
        }

        /** Painted as the framework paints it: background then text, highlighted
            while the mouse is over or down.
        */
        juce::Image paint()
        {
            return button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
        }

        juce::Component parent;
        juce::TextButton button;
    };

    /** How many pixels of the area hold exactly this colour. */
    static int countColour (const juce::Image& image, juce::Rectangle<int> area, juce::uint32 argb)
    {
        auto count = 0;
        area = area.getIntersection (image.getBounds());

        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getARGB() == argb)
                    ++count;

        return count;
    }

    /** The bounds of the pixels holding exactly this colour. */
    static juce::Rectangle<int> colourBounds (const juce::Image& image, juce::uint32 argb)
    {
        juce::Rectangle<int> bounds;

        for (auto y = 0; y < image.getHeight(); ++y)
            for (auto x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getARGB() == argb)
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    /** The highest alpha found in the area. */
    static int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
    {
        auto result = 0;
        area = area.getIntersection (image.getBounds());

        for (auto y = area.getY(); y < area.getBottom(); ++y)
            for (auto x = area.getX(); x < area.getRight(); ++x)
                result = juce::jmax (result, (int) image.getPixelAt (x, y).getAlpha());

        return result;
    }

    static bool sameImage (const juce::Image& a, const juce::Image& b)
    {
        return a.getBounds() == b.getBounds() && differenceBounds (a, b).isEmpty();
    }

    /** Ink bounds and the expected float bounds agree to within a pixel on every edge. */
    static void expectInkCovers (const juce::Rectangle<int>& ink, const juce::Rectangle<float>& expected)
    {
        EXPECT_NEAR ((float) ink.getX(), expected.getX(), 1.0f);
        EXPECT_NEAR ((float) ink.getY(), expected.getY(), 1.0f);
        EXPECT_NEAR ((float) ink.getRight(), expected.getRight(), 1.0f);
        EXPECT_NEAR ((float) ink.getBottom(), expected.getBottom(), 1.0f);
    }
};
