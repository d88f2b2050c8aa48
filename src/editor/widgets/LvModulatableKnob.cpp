/*
 * Combines a rotary parameter knob with modulation slots, an accent button and an optional step
 * mode button. Slot depths, colours and polarity are written as properties on the main knob,
 * followed by a repaint, so that its drawing can show them. Each resize first computes areas as a
 * row or a column, according to layoutMode, and then hands them to the children. attachParameter
 * ties the knob and its slots to one parameter id and can be called again for another.
 */
#include "editor/widgets/LvModulatableKnob.h"

#include "editor/AccCtrlPanel.h"
#include "editor/LvEditorContext.h"
#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"
#include "lookandfeel/LvStyleProperties.h"

LvModulatableKnob::LvModulatableKnob()
{
    addAndMakeVisible (mainKnob);
    mainKnob.setName ("----");
    mainKnob.setTooltip ("FX Knob  :  ");
    mainKnob.setLookAndFeel (&flatKnobLook.getObject());
    mainKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    mainKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The sweep runs from 1.2 pi to 2.8 pi, which is 1.6 pi or 288 degrees, and a drag stops at
    // either end instead of wrapping round.
    mainKnob.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    mainKnob.setRange (0.0, 1.0, 0.0);
    mainKnob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    mainKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffafafaf));
    mainKnob.setColour (juce::Slider::thumbColourId, juce::Colour (0xffb4b4b4));
    mainKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x0000a1e9));
    mainKnob.setColour (juce::Slider::trackColourId, juce::Colour (0x00e4007f));
    // This sets how velocity dragging behaves without turning it on; holding one of the modifier
    // keys swaps to it during a drag.
    mainKnob.setVelocityModeParameters (1.0, 1, knobDragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);

    for (int i = 0; i < numSlots; ++i)
    {
        auto& slot = slots[(size_t) i];
        addAndMakeVisible (slot);
        slot.setSlotIndex (i);

        // The main knob repaints whenever a slot's depth moves.
        mainKnob.getModValue (i).referTo (slot.depthSlider.getValueObject());
    }

    stepModeButton.onClick = [this]
    {
        // Calling an empty std::function throws, so a click without a handler has to be skipped.
        if (onStepModeClicked)
            onStepModeClicked();
    };

    accentButton.setLookAndFeel (&accentLook.getObject());
    accentButton.setColour (juce::TextButton::buttonColourId, palette->getColour (12));
    accentButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    accentButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    accentButton.onClick = [this] { showAccentPanel(); };
    addAndMakeVisible (accentButton);
}

LvModulatableKnob::~LvModulatableKnob()
{
    // The attachments refer to controls of this knob, so they are released while those controls
    // still exist.
    stepModeAttachment.reset();
    knobAttachment.reset();
    stepModeButton.setLookAndFeel (nullptr);
    accentButton.setLookAndFeel (nullptr);
}

//==============================================================================
void LvModulatableKnob::attachParameter (juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    mainKnob.setParamID (id);
    // The old attachment goes before the new one is built. Otherwise setting the slider up for the
    // new parameter could write that value into the old parameter.
    knobAttachment.reset();
    knobAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, mainKnob);

    FxModSlots::attachAll (slots, state, id);
}

void LvModulatableKnob::setTrackColour (juce::Colour colour)
{
    trackColour = colour;
    mainKnob.setColour (juce::Slider::backgroundColourId, colour);

    FxModSlots::setTrackColourAll (slots, colour);
    repaint();
}

void LvModulatableKnob::setLayerColour (juce::Colour colour)
{
    layerColour = colour;
    const auto text = LvStyle::colourToText (colour);

    // Slots 0 and 1 are named by index here, unlike the loops elsewhere, so a change of numSlots
    // has to be carried into this list by hand.
    for (auto* c : std::initializer_list<juce::Component*> { &mainKnob, &slots[0].depthSlider, &slots[1].depthSlider,
                                                             &stepModeButton, &accentButton })
        c->getProperties().set (LvStyleProp::bglayercolor, text);

    repaint();
}

void LvModulatableKnob::setValueAndClearModulation (float value)
{
    // Synchronous notification means the listeners, the parameter attachment among them, have run
    // by the time each call returns.
    mainKnob.setValue (value, juce::sendNotificationSync);

    for (auto& slot : slots)
    {
        slot.depthSlider.setValue (0.0, juce::sendNotificationSync);
        slot.sourceSlider.setValue (0.0, juce::sendNotificationSync);
    }
}

void LvModulatableKnob::enableStepModeButton()
{
    // layOutColumn reads this flag, so it is set before the resized() call below, which then makes
    // room for the button. The row layout does not place the button.
    stepModeButtonShown = true;
    addAndMakeVisible (stepModeButton);
    stepModeButton.setButtonText ({});
    stepModeButton.setClickingTogglesState (true);
    stepModeButton.setLookAndFeel (&stepModeLook.getObject());
    stepModeButton.setTooltip ("In the step mode, you can set different value per step.");
    stepModeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    stepModeButton.setColour (juce::TextButton::buttonColourId, palette->getColour (12));
    stepModeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff606060));
    stepModeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
    resized();
}

void LvModulatableKnob::setSlotDepth (int slotIndex, double depth)
{
    // Zero bypasses the curve so that an unmodulated slot is stored as exactly 0. Slot indices
    // start at 0 but the property names at 1, so slot 0 writes modDepth (1).
    const auto curved = depth == 0.0 ? 0.0 : (double) curves->signedLookup (0, (float) depth);
    mainKnob.getProperties().set (LvStyleProp::modDepth (slotIndex + 1), curved);
    mainKnob.repaint();
}

void LvModulatableKnob::setSlotSource (int slotIndex, juce::Colour colour, bool bipolar)
{
    auto& knobProperties = mainKnob.getProperties();
    knobProperties.set (LvStyleProp::modTrackColour (slotIndex + 1), LvStyle::colourToText (colour));
    knobProperties.set (LvStyleProp::polIndex (slotIndex + 1), bipolar ? 1 : 0);
    mainKnob.repaint();
}

// Returns the panel for the caller to look at, not to own, or nullptr without an editor. The
// call-out box takes ownership, so the pointer must not be kept beyond the box's life.
AccCtrlPanel* LvModulatableKnob::showAccentPanel()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return nullptr;

    auto panel = std::make_unique<AccCtrlPanel>();
    panel->attachParameters (editor->getContext().parameters, trackIndex);
    // In an editor of 1000 by 600 the panel becomes 120 by 60.
    panel->setSize ((int) (0.12f * (float) editor->getEditorComponent().getWidth()), (int) (0.1f * (float) editor->getEditorComponent().getHeight()));

    // Taken before the move below, which leaves panel empty.
    auto* shown = panel.get();
    LvPopupKeeper::launchCallOutBox (accentButton, std::move (panel),
                                     editor->getEditorComponent().getLocalArea (&accentButton, accentButton.getLocalBounds()), &editor->getEditorComponent());
    return shown;
}

//==============================================================================
void LvModulatableKnob::enablementChanged()
{
    for (auto& slot : slots)
        slot.setEnabled (isEnabled());
}

void LvModulatableKnob::resized()
{
    // This must come first, as it refills knobArea and slotAreas. A slot without an area gets
    // empty bounds and so disappears.
    layoutChildren();
    mainKnob.setBounds (knobArea);

    for (size_t i = 0; i < slots.size(); ++i)
        slots[i].setBounds (i < slotAreas.size() ? slotAreas[i] : juce::Rectangle<int>());
}

void LvModulatableKnob::layoutChildren()
{
    // The layouts append, so old areas are dropped first. With a layoutMode other than 0 or 1
    // everything stays empty and the knob and slots collapse.
    slotAreas.clear();
    knobArea = {};

    if (layoutMode == 0)
        layOutRow (getWidth(), getHeight());
    else if (layoutMode == 1)
        layOutColumn (getWidth(), getHeight());
}

namespace
{
    juce::Rectangle<int> area (int x, int y, int w, int h)
    {
        // Rounding in a very small knob can make a size negative; it becomes 0 here.
        return { x, y, juce::jmax (0, w), juce::jmax (0, h) };
    }
}

void LvModulatableKnob::layOutRow (int W, int H)
{
    // The look draws the knob's name at the foot of the knob area: on a knob
    // shorter than 1.13 × its width the area stops at the knob's bottom, so
    // the name is not cut off.
    const auto kh = juce::jmin ((int) (1.13f * (float) W), juce::jmax (H, 0));
    knobArea = area (0, 0, W, kh);

    // The slots share the strip between the knob's foot and 99 % of the height. At 60 by 100, kh
    // is 67 and U is 99, so R is 32, S is 27 and s is 25.
    const auto U = (int) (0.99f * (float) H);
    const auto T = juce::jmin (kh, U);
    const auto R = juce::jmax (0, U - kh);
    const auto S = juce::jmin (R, (int) (0.275f * (float) H));
    auto s = juce::jmax (0, S - 2);

    // Shrinks the squares until both fit side by side with more than 2 pixels to spare. At width
    // 40 a side of 25 drops to 18.
    while (s > 0 && 2 * s >= W - 2)
        --s;

    const auto y = T + R / 2 - s / 2;
    const auto f = W - 2 * s;
    // About a quarter of the free width goes outside each slot and the rest between them. At 60 by
    // 100, f is 10 and o is 2, which puts the slots at x 2 and x 33, both at y 71.
    const auto o = (int) ((float) (f - (int) ((float) f * 0.5f)) * 0.5f);

    slotAreas.push_back (area (o, y, s, s));
    slotAreas.push_back (area (W - s - o, y, s, s));
}

void LvModulatableKnob::layOutColumn (int W, int H)
{
    const auto f = stepModeButtonShown ? 0.33f : 0.355f;
    // d is the width of the right-hand column. At 100 by 60 without the step button it is 35,
    // leaving 65 for the knob; with the button it is 33.
    const auto d = juce::jmin (W, (int) ((float) W * f));
    knobArea = area (0, 0, W - d, H);

    const auto g = juce::jmin (d, (int) ((float) d * 0.06f));
    const auto cx = W - d + g;
    const auto c = (d - g) - juce::jmin (1, d - g);

    if (! stepModeButtonShown)
    {
        const auto m = juce::jmax (1, (int) ((float) c * 0.04f));
        const auto sw = c - 2 * m;
        const auto t = (int) (0.04f * (float) H);
        auto sh = sw;

        // Height alone shrinks here, so slots in a low knob end up wider than tall. At 100 by 60,
        // sw stays 30 while sh falls to 26, and the slots start at y 5 and y 31.
        while (sh > 0 && 2 * sh >= (H - 2 * t) - 2)
            --sh;

        const auto q = H - 2 * juce::jmax (0, sh);
        const auto e = (int) ((float) (q - (int) ((float) q * 0.333333f)) * 0.5f);

        slotAreas.push_back (area (cx + m, t + e, sw, sh));
        slotAreas.push_back (area (cx + m, H - sh - e, sw, sh));
        return;
    }

    const auto hh = H - 2;
    // The button takes the foot of the column, at most 30 % of the height and no taller than the
    // column is wide. At 100 by 60, bh is 17 and the button covers y 43 to 59.
    const auto bh = juce::jmin (c, (int) (0.3f * (float) hh), hh);
    stepModeButton.setBounds (area (cx, hh - bh + 2, c, bh - 1));

    // Both slots share what is left above the button. In the same example z is 20 and y0 is 0, so
    // they start at y 1 and y 22 and end at 42, just above the button.
    const auto z = juce::jmin (c, (int) (0.49f * (float) (hh - bh)));
    const auto y0 = (int) ((float) ((hh - bh) - 2 * z - 1) * 0.5f);

    slotAreas.push_back (area (cx, y0 + 1, c, z));
    slotAreas.push_back (area (cx, y0 + 2 + z, c, z));
}
