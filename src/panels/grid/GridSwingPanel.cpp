/*
 * Lays out and binds a row made of a name label, an amount knob, a second label and a set of track
 * switches. The base class does all the work and takes its texts, parameter IDs and value
 * formatter from a Kind, so the two subclasses only choose a Kind and supply the formatter. The
 * constructor styles the controls, and attachParameters later connects them to the state. Colour
 * changes are passed down to the switches.
 */
#include "panels/grid/GridSwingPanel.h"

#include "lookandfeel/LvStyleProperties.h"

#include <cmath>

namespace
{
    // The nearest whole percent: a typed 30 comes back from the parameter as
    // 0.2999999 and must read 30, not 29.
    juce::String percent (double value)
    {
        return juce::String (juce::roundToInt (value * 100.0)) + " %";
    }
}

//==============================================================================
GridAmountPanel::GridAmountPanel (const Kind& k)
    : kind (k)
{
    addAndMakeVisible (divider);
    divider.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (trackSwitches);

    setUpLabel (nameLabel, kind.name);
    setUpLabel (switchLabel, juce::String (kind.name) + " > Trk On/Off");
    setUpKnob();
}

GridAmountPanel::~GridAmountPanel()
{
    // The attachment refers to the knob and listens to it, so it goes before the knob is taken
    // apart.
    attachment.reset();
    amountKnob.setLookAndFeel (nullptr);
    nameLabel.setLookAndFeel (nullptr);
    switchLabel.setLookAndFeel (nullptr);
}

void GridAmountPanel::setUpLabel (juce::Label& label, const juce::String& text)
{
    const auto background = palette->getColour (2);

    addAndMakeVisible (label);
    label.setLookAndFeel (&labelLook.getObject());
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff686868));
    label.getProperties().set (LvStyleProp::fontsize, 0.85);
    label.getProperties().set (LvStyleProp::fontface, "Medium");
    label.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
}

void GridAmountPanel::setUpKnob()
{
    const auto background = palette->getColour (2);

    addAndMakeVisible (amountKnob);
    amountKnob.setName (kind.name);
    amountKnob.setLookAndFeel (&knobLook.getObject());
    amountKnob.setTooltip (kind.tooltip);
    amountKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // This range holds only until a parameter is bound, because the attachment then installs the
    // parameter's own range on the knob.
    amountKnob.setRange (0.0, 1.0);
    amountKnob.getProperties().set (LvStyleProp::barflag, 1);
    amountKnob.getProperties().set (LvStyleProp::fontsize, 0.8);
    amountKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    amountKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    // These parts all take the panel background, which makes them vanish into it and leaves the
    // value text as the visible part.
    for (const auto id : { juce::Slider::backgroundColourId, juce::Slider::thumbColourId, juce::Slider::trackColourId,
                           juce::Slider::textBoxBackgroundColourId, juce::Slider::textBoxOutlineColourId,
                           juce::Slider::textBoxHighlightColourId })
        amountKnob.setColour (id, background);

    amountKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc0c0c0));
    amountKnob.setVelocityModeParameters (1.0, 1, knobDragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
}

void GridAmountPanel::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    trackSwitches.attachParameters (state, kind.switchSuffix);

    // The old attachment is dropped before a new one is made, so that two are never bound to the
    // knob at once when this is called again.
    attachment.reset();

    // SliderAttachment needs an existing parameter. With an unknown ID the knob stays unbound and
    // isKnobBound returns false.
    if (state.getParameter (kind.parameterID) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, kind.parameterID, amountKnob);

    // After the binding: the attachment installs the parameter's own text.
    amountKnob.textFromValueFunction = kind.valueText;
    // Replacing the function does not redraw the text by itself, so the knob would go on showing
    // the parameter's own wording until its next change.
    amountKnob.updateText();
    amountKnob.setParamID (kind.parameterID);
    amountKnob.getProperties().set ("displow", kind.displayLow);
    amountKnob.getProperties().set ("disphigh", 100.0);
}

void GridAmountPanel::updateTrackColours()
{
    // The tag has to be handed over before the refresh, or the switches would be refreshed while
    // still holding the old one.
    trackSwitches.colourTag = colourTag;
    trackSwitches.updateTrackColours();
}

void GridAmountPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 4);
    const auto h = juce::jmax (0, getHeight() - 4);

    juce::Path line;
    // The segment is turned into a closed shape one pixel thick, which is why the divider is given
    // a fill and no stroke.
    line.addLineSegment ({ 2.0f, 2.0f, (float) (w + 2), 2.0f }, 1.0f);
    divider.setPath (line);
    divider.setFill (juce::Colour (0xff484848));

    // The gap under the divider is 23 % of the height, at least 2 but never more than the height
    // itself. For h = 50 it is 11, leaving a row 39 high.
    const auto gap = juce::jmin (h, juce::jmax (2, (int) ((float) h * 0.23f)));
    juce::Rectangle<int> row (2, 2 + gap, w, h - gap);

    // Each cut takes a share of what is left of the row, not of the full width, so the order of
    // the calls matters. With w = 260 the name gets 28 and a gap 2, then the knob gets 48 of 230,
    // the next gap 14 of 182, the switch label 75 of 168 and the switches 91 of 93, set against
    // the right edge.
    const auto cut = [&row] (float factor) { return row.removeFromLeft (juce::jmin (row.getWidth(), (int) ((float) row.getWidth() * factor))); };

    nameLabel.setBounds (row.removeFromLeft (juce::jmin (row.getWidth(), (int) ((float) w * 0.11f))));
    row.removeFromLeft (juce::jmin (2, row.getWidth()));
    amountKnob.setBounds (cut (0.21f));
    cut (0.08f);
    switchLabel.setBounds (cut (0.45f));
    trackSwitches.setBounds (row.removeFromRight (juce::jmin (row.getWidth(), (int) ((float) row.getWidth() * 0.98f))));
}

//==============================================================================
namespace
{
    const GridAmountPanel::Kind& swingKind()
    {
        // The base class keeps only a reference to its Kind, so the object must outlive every
        // panel. A function-local static does, and it is ready by the time the base constructor
        // runs.
        static const GridAmountPanel::Kind kind { "Swing", "Sets the swing amount(-100 to +100 %)", "swing", "_swgonoff",
                                                  -100.0, GridSwingPanel::valueText };
        return kind;
    }

    const GridAmountPanel::Kind& humanizeKind()
    {
        static const GridAmountPanel::Kind kind { "Humanize", "Sets the humanize amount(-100 to +100 %)", "humanize", "_humonoff",
                                                  0.0, GridHumizePanel::valueText };
        return kind;
    }
}

GridSwingPanel::GridSwingPanel()
    : GridAmountPanel (swingKind())
{
}

juce::String GridSwingPanel::valueText (double value)
{
    // Only the plus is added here, since a negative number brings its own minus: 0.25 gives "+25
    // %" and -0.5 gives "-50 %".
    return (value > 0.0 ? "+" : "") + percent (value);
}

GridHumizePanel::GridHumizePanel()
    : GridAmountPanel (humanizeKind())
{
}

juce::String GridHumizePanel::valueText (double value)
{
    return percent (value);
}
