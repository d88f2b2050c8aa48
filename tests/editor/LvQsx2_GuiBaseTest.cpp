/*
 * Checks the shared colour palette and the base panel that holds it. A panel reaches the palette
 * through a juce::SharedResourcePointer, so it is built for the first holder, shared while one
 * remains and freed with the last. Two tests follow this through the reference count, and one of
 * them needs a process in which nothing else holds a palette. The others pin colour values, base
 * methods that do nothing by default and the set-up of a knob.
 */
#include "editor/LvQsx2_GuiBase.h"

#include <gtest/gtest.h>

#include <memory>

TEST (LvQsx2_ColorPalette, EntriesThatAreNotPlainConstants)
{
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;

    EXPECT_EQ (palette->getColour (11).getARGB(), 0xff2e2e2eu);   // entry 1 darkened by 0.28

    for (int i = 18; i <= 22; ++i)
        EXPECT_EQ (palette->getColour (i).getARGB(), 0x05d0d0d0u) << i;

    EXPECT_EQ (palette->getColour (23), palette->getColour (0));
    EXPECT_EQ (palette->getColour (12).getARGB(), 0xff121212u);

    const juce::uint32 tracks[] { 0xffa1d8e6, 0xff00a1e9, 0xff89c997, 0xff3ba54e,
                                  0xffd9cf46, 0xfff39800, 0xffeb5d51, 0xffd460a1 };

    for (int t = 0; t < 8; ++t)
        EXPECT_EQ (palette->getTrackColour (t).getARGB(), tracks[t]) << t;
}

TEST (LvQsx2_ColorPalette, OneInstanceWhileHeldAndAFreshOneAfter)
{
    juce::SharedResourcePointer<LvQsx2_ColorPalette> probe;
    // The probe is a holder itself, so this is at least 1. Counting from it keeps the test valid
    // when something else holds the palette too: two panels give held + 2.
    const auto held = probe.getReferenceCount();

    {
        auto first = std::make_unique<LvQsx2_GuiBase>();
        auto second = std::make_unique<LvQsx2_GuiBase>();
        EXPECT_EQ (&first->palette.getObject(), &second->palette.getObject());
        EXPECT_EQ (&first->palette.getObject(), &probe.getObject());
        EXPECT_EQ (probe.getReferenceCount(), held + 2);

        first.reset();
        EXPECT_EQ (probe.getReferenceCount(), held + 1);
    }

    EXPECT_EQ (probe.getReferenceCount(), held);
}

TEST (LvQsx2_ColorPalette, LastHolderFreesItAndTheNextBuildsTheSameValues)
{
    // Declared outside the block because the values must outlive the panel, whose end frees the
    // palette they came from.
    juce::Array<juce::uint32> before;

    {
        LvQsx2_GuiBase panel;
        EXPECT_EQ (panel.palette.getReferenceCount(), 1) << "another test keeps a palette alive";

        for (int i = 0; i < LvQsx2_ColorPalette::numColours; ++i)
            before.add (panel.palette->getColour (i).getARGB());
    }

    LvQsx2_GuiBase later;
    EXPECT_EQ (later.palette.getReferenceCount(), 1);

    for (int i = 0; i < LvQsx2_ColorPalette::numColours; ++i)
        EXPECT_EQ (later.palette->getColour (i).getARGB(), before[i]) << i;
}

TEST (LvQsx2_GuiBase, DefaultsAndTheOperationsThatDoNothingWithoutAnEditor)
{
    LvQsx2_GuiBase panel;

    EXPECT_EQ (panel.colourTag, 0);
    EXPECT_DOUBLE_EQ (panel.knobDragOffset, 0.033);
    EXPECT_DOUBLE_EQ (panel.barDragOffset, 0.041);
    EXPECT_EQ (panel.getEditor(), nullptr);
    EXPECT_EQ (panel.getContext(), nullptr);

    // Without overrides these change nothing.
    panel.requestRefresh();
    panel.updateTrackColours();
    panel.handleOverwriteChoice (1);
    panel.layoutChildren();
    EXPECT_EQ (panel.getNumChildComponents(), 0);
}

TEST (LvQsx2_GuiBase, SetupKnobMakesASequencerControlKnob)
{
    LvQsx2_GuiBase panel;
    juce::Slider knob;
    juce::LookAndFeel_V4 look;

    panel.setupKnob (knob, look, "Oct", "Octave");

    EXPECT_EQ (knob.getParentComponent(), &panel);
    EXPECT_TRUE (knob.isVisible());
    EXPECT_EQ (knob.getName(), juce::String ("Oct"));
    EXPECT_EQ (knob.getTooltip(), juce::String ("Octave"));
    EXPECT_EQ (&knob.getLookAndFeel(), &look);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);

    const auto rotary = knob.getRotaryParameters();
    // JUCE measures these angles clockwise from the top, so the knob turns from 216 degrees to
    // 504, a sweep of 1.6 pi or 288 degrees.
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, juce::MathConstants<float>::pi * 1.2f);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, juce::MathConstants<float>::pi * 2.8f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_DOUBLE_EQ (knob.getMinimum(), 0.0);
    // A new juce::Slider runs from 0 to 10, so this shows that setupKnob() set the range; interval
    // 0 leaves it without steps.
    EXPECT_DOUBLE_EQ (knob.getMaximum(), 1.0);
    EXPECT_DOUBLE_EQ (knob.getInterval(), 0.0);
    EXPECT_EQ (knob.findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (knob.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xffafafafu);

    // look is declared after knob and so is destroyed first; the knob must let go of it before
    // then.
    knob.setLookAndFeel (nullptr);
}
