/*
 * Supplies the panels' shared helpers: empty default hooks, one knob setup, and lookups that climb
 * the parent chain to the editor. The lookups find nothing until the panel has been added below an
 * editor, so constructors cannot rely on them.
 */
#include "editor/LvQsx2_GuiBase.h"
#include "editor/LvTrackColour.h"

#include "editor/LvEditorServices.h"
#include "plugin/PluginSettingState.h"

LvQsx2_GuiBase::LvQsx2_GuiBase() = default;

LvQsx2_GuiBase::~LvQsx2_GuiBase() = default;

void LvQsx2_GuiBase::requestRefresh()
{
    refreshView();
}

void LvQsx2_GuiBase::handleOverwriteChoice (int) {}

void LvQsx2_GuiBase::updateTrackColours() {}

void LvQsx2_GuiBase::refreshView() {}

void LvQsx2_GuiBase::layoutChildren() {}

void LvQsx2_GuiBase::setupKnob (juce::Slider& slider, juce::LookAndFeel& look,
                                const juce::String& name, const juce::String& tooltip)
{
    addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);

    // getLookAndFeel also returns an inherited look, so a slider that already inherits this one is
    // left inheriting it.
    if (&slider.getLookAndFeel() != &look)
        slider.setLookAndFeel (&look);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // In degrees the arc runs clockwise from 216 to 504, a sweep of 288, so the middle value
    // points straight up. The last argument stops the knob at its ends.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f, juce::MathConstants<float>::pi * 2.8f, true);
    // An interval of 0 means the value moves without steps.
    slider.setRange (0.0, 1.0, 0.0);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffafafaf));
}

LvEditorServices* LvQsx2_GuiBase::getEditor() const
{
    return findParentComponentOfClass<LvEditorServices>();
}

const LvEditorContext* LvQsx2_GuiBase::getContext() const
{
    if (auto* editor = getEditor())
        return &editor->getContext();

    return nullptr;
}

juce::Colour LvQsx2_GuiBase::getTrackColour (int track) const
{
    return LvTrackColour::forTrack (*this, track);
}
