/*
 * Builds the frame and the flat knobs shared by several panels. A RoundedFrame is first added to
 * its owner with addTo and then fitted with layOut on each change of size. The palette is a shared
 * resource, fetched inside the free functions, so callers pass no colours to setUpFlatKnob.
 */
#include "panels/euclid/ModPanelStyle.h"

#include "lookandfeel/LvStyleProperties.h"

namespace ModPanelStyle
{
RoundedFrame::~RoundedFrame()
{
    // The composite would delete children still attached when it is destroyed, but both drawables
    // are members of this class.
    composite.removeAllChildren();
}

void RoundedFrame::addTo (juce::Component& owner)
{
    composite.setInterceptsMouseClicks (false, false);
    owner.addAndMakeVisible (composite);
    composite.toBack();
}

void RoundedFrame::layOut (int w, int h, juce::Colour fill, juce::Colour outline)
{
    path.clear();
    // The half-pixel inset puts the 1-pixel outline on whole pixels: in a panel 100 wide the edge
    // runs from 0.5 to 99.5, and its stroke covers 0 to 1 and 99 to 100.
    path.addRoundedRectangle (0.5f, 0.5f, (float) (w - 1), (float) (h - 1), 2.0f, 2.0f, true, true, true, true);

    if (path.isEmpty())
        return;

    juce::Path edge;
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (edge, path);

    composite.removeAllChildren();
    fillDrawable.setFill (fill);
    fillDrawable.setPath (path);
    outlineDrawable.setFill (outline);
    outlineDrawable.setPath (edge);
    composite.addAndMakeVisible (fillDrawable);
    composite.addAndMakeVisible (outlineDrawable);
}

void setUpFlatKnob (juce::Component& owner, FxKnob& knob, juce::LookAndFeel& look, const juce::String& name,
                    const juce::String& tooltip, double dragOffset)
{
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    const auto light = palette->getColour (13);
    const auto dark = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    owner.addAndMakeVisible (knob);
    knob.setName (name);
    knob.setTooltip (tooltip);
    // The knob does not own the look; the caller must keep it alive for as long as the knob uses
    // it.
    knob.setLookAndFeel (&look);
    knob.getProperties().set (LvStyleProp::fontsize, 0.8);
    knob.getProperties().set (LvStyleProp::bglayercolor, layerColourText());
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, light);
    knob.setColour (juce::Slider::trackColourId, light);
    knob.setColour (juce::Slider::textBoxTextColourId, light);
    knob.setColour (juce::Slider::backgroundColourId, dark);
    // Velocity mode is not switched on here: holding one of the modifiers swaps the drag into it.
    knob.setVelocityModeParameters (1.0, 1, dragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
}

juce::String layerColourText()
{
    const juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    return LvStyle::colourToText (palette->getColour (18));
}
} // namespace ModPanelStyle
