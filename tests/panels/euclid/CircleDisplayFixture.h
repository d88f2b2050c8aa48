#pragma once

#include "editor/widgets/WidgetFixture.h"
#include "model/Qsx2EuclidModeData.h"
#include "panels/euclid/LvQSX2_EuclidMode_CircleDispPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"

#include <cmath>
#include <memory>

/** A circle display inside the Euclidean main panel of an open editor, bound
    to its parameters as the upper panel binds it, at 539 × 539 and scale 1.
    Every track starts off; a test switches on what it draws. The editor is
    never shown, so the display's timers stay off: tests call the tick. */
class CircleDisplayFixture : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();

        // The Euclidean view shows and is enabled: its buttons take clicks.
        setMainMode (1);

        for (auto& track : euclid().tracks)
            track.on = false;
    }

    void TearDown() override
    {
        display.reset();
        WidgetFixture::TearDown();
    }

    Qsx2EuclidModeData& euclid()                    { return processor->euclidData; }
    LvQSX2_EuclidMode_MainPanel& euclidPanel()      { return mainPanel().getEuclidPanel(); }

    LvQSX2_EuclidMode_CircleDispPanel& makeDisplay (int width = 539, int height = 539)
    {
        auto& context = editor->getContext();
        display = std::make_unique<LvQSX2_EuclidMode_CircleDispPanel> (&context.globalData, &context.euclidData);
        euclidPanel().addAndMakeVisible (*display);
        display->setBounds (0, 0, width, height);
        display->attachParameters (context.parameters);
        return *display;
    }

    /** Sets a track as the model's set operation would, parameter values
        being the counts minus one. */
    void setTrack (int track, bool on, int stepsValue, int pulseValue, int rotation)
    {
        auto& t = euclid().tracks[track];
        t.on = on;
        t.steps = stepsValue;
        t.pulses = pulseValue;
        t.rotation = rotation;
        euclid().displayChanged = true;
    }

    /** The shown picture's pixel on the outermost ring position (0..7 from
        the outside) in the middle of step j of n, in view 0. */
    juce::Colour ringPixel (int position, int j, int n)
    {
        const auto& image = display->getShownImage();
        const auto IW = (float) image.getWidth();
        const auto IH = (float) image.getHeight();
        const auto s = std::max (IW - 2.0f * (float) position * IH * 0.052f, 0.0f);
        const auto radius = 0.465f * s;
        const auto angle = juce::MathConstants<float>::twoPi * ((float) j + 0.5f) / (float) n;
        return ringPixelAt (position, angle, radius);
    }

    juce::Colour ringPixelAt (int, float angle, float radius)
    {
        const auto& image = display->getShownImage();
        const auto cx = (float) image.getWidth() * 0.5f;
        const auto cy = (float) image.getHeight() * 0.5f;
        return image.getPixelAt (juce::roundToInt (cx + radius * std::sin (angle)),
                                 juce::roundToInt (cy - radius * std::cos (angle)));
    }

    static juce::Colour background()             { return juce::Colour (0xff121212); }
    static juce::Colour trackColour (int track)  { return LvQsx2_ColorPalette().getTrackColour (track); }

    /** The colour at alpha a over the display's background. */
    static juce::Colour faint (juce::Colour colour, float a = 0.15f)
    {
        return background().interpolatedWith (colour.withAlpha (1.0f), (float) juce::roundToInt (a * 255.0f) / 255.0f);
    }

    static bool near (juce::Colour a, juce::Colour b, int tolerance = 4)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    std::unique_ptr<LvQSX2_EuclidMode_CircleDispPanel> display;
};
