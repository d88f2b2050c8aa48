/*
 * Turns typed text or a button click into an action on a knob, then closes the surrounding
 * call-out box. The constructor copies the knob's value range and display properties once, so
 * later changes to them are not seen here. Return runs applyTypedValue, which converts through
 * valueForText and sets the knob synchronously, while the buttons post a command to it. resized
 * computes the areas and the separator path that paint later uses.
 */
#include "editor/LvMidiLearnWndw3.h"

#include "editor/LvTypedNumber.h"
#include "editor/widgets/FxKnob.h"
#include "lookandfeel/LvStyleProperties.h"

#include <cmath>
#include <cstdio>

namespace
{
    // Moves each colour channel one eleventh of the way to white and keeps alpha: 35 becomes 255 -
    // 220 / 1.1 = 55, and 255 stays 255.
    juce::Colour learnBrightened (juce::Colour c)
    {
        const auto lift = [] (juce::uint8 channel) { return (juce::uint8) (255.0f - (255.0f - (float) channel) * 0.9090909f); };
        return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
    }

    juce::String shortestForm (double value)
    {
        // %g drops trailing zeros, so 20.0 reads "20", and its six digits with sign and exponent
        // fit well inside the buffer.
        char text[32];
        std::snprintf (text, sizeof (text), "%g", value);
        return text;
    }
}

LvMidiLearnWndw3::LvMidiLearnWndw3 (FxKnob* k, juce::Component* parent,
                                    juce::Colour background, juce::Colour editorText,
                                    juce::Colour button, juce::Colour buttonOn,
                                    juce::Colour buttonTextOff, juce::Colour buttonTextOn)
    : backgroundColour (background),
      editorTextColour (editorText),
      buttonColour (button),
      buttonOnColour (buttonOn),
      buttonTextOffColour (buttonTextOff),
      buttonTextOnColour (buttonTextOn),
      knob (k),
      knobParent (parent)
{
    // Without a knob both ranges keep their 0..1 defaults and the scale stays linear.
    if (knob != nullptr)
    {
        valueRange = { knob->getMinimum(), juce::jmax (knob->getMinimum(), knob->getMaximum()) };

        const auto& properties = knob->getProperties();
        displayRange = {};
        // Setting the start pushes the end up if needed, and setting the end pulls the start down.
        // A reversed pair such as 5 and 1 therefore ends as the empty range 1..1, which
        // valueForText refuses on the linear scale.
        displayRange.setStart ((double) properties.getWithDefault ("displow", 0.0));
        displayRange.setEnd ((double) properties.getWithDefault ("disphigh", 1.0));
        logScale = properties.getWithDefault ("logscale", 0).toString().getIntValue() > 0;
    }

    const juce::String texts[] { "Start Midi Learn", "Delete Midi Assign" };
    const int edges[] { juce::Button::ConnectedOnBottom, juce::Button::ConnectedOnTop };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        auto& b = buttons[i];
        addAndMakeVisible (b);
        b.setButtonText (texts[i]);
        b.setLookAndFeel (&buttonLook.getObject());
        b.getProperties().set (LvStyleProp::outlinecolor, "ff505050");
        b.setColour (juce::TextButton::buttonColourId, buttonColour);
        b.setColour (juce::TextButton::buttonOnColourId, buttonOnColour);
        b.setColour (juce::TextButton::textColourOffId, buttonTextOffColour);
        b.setColour (juce::TextButton::textColourOnId, buttonTextOnColour);
        b.setConnectedEdges (edges[i]);
        b.addListener (this);
    }

    // The second text stands only until setAssignedControllerText replaces it.
    const juce::String labelTexts[] { "Assigned CC", "test" };
    const juce::Colour labelColours[] { juce::Colour (0xff777777), juce::Colour (0xffcccccc) };

    for (size_t i = 0; i < labels.size(); ++i)
    {
        auto& l = labels[i];
        addAndMakeVisible (l);
        l.setLookAndFeel (&labelLook.getObject());
        l.setEditable (false, false, false);
        l.setJustificationType (juce::Justification::centred);
        l.setColour (juce::Label::backgroundColourId, backgroundColour);
        l.setColour (juce::Label::textColourId, labelColours[i]);
        l.getProperties().set (LvStyleProp::fontsize, 0.85);
        l.getProperties().set (LvStyleProp::fontface, "Medium");
        l.setText (labelTexts[i], juce::dontSendNotification);
    }

    addAndMakeVisible (valueEditor);
    valueEditor.setColour (juce::TextEditor::textColourId, editorTextColour);
    valueEditor.setColour (juce::TextEditor::backgroundColourId, learnBrightened (backgroundColour));
    valueEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff808080));
    valueEditor.setWantsKeyboardFocus (true);
    valueEditor.onReturnKey = [this] { applyTypedValue(); };
}

LvMidiLearnWndw3::~LvMidiLearnWndw3()
{
    // The repaint needs this window to be still inside a parent and the knob's parent to be still
    // alive; the safe pointer reads null once that parent is deleted.
    if (getParentComponent() != nullptr && knobParent != nullptr)
        knobParent->repaint();

    // Buttons and labels let go of the shared looks while both sides still exist.
    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);

    for (auto& l : labels)
        l.setLookAndFeel (nullptr);
}

void LvMidiLearnWndw3::setAssignedControllerText (const juce::String& text)
{
    labels[1].setText (text, juce::dontSendNotification);
}

std::optional<double> LvMidiLearnWndw3::valueForText (const juce::String& text) const
{
    const auto typed = LvTypedNumber::read (text);

    if (! typed.has_value())
        return std::nullopt;

    const auto v = *typed;
    double result;

    // The log branch uses neither the display range nor the knob's range. Typing 20 gives x = 1
    // and a result of 1; typing 1 gives x of about 0.0495 and a result of about 0.221.
    if (logScale)
    {
        // 0.01..20 onto 0..1: log10 (1 + 19 x) / log10 (20).
        const auto x = v >= 0.01 ? (v - 0.01) * 0.0500250125 : v;
        result = std::log10 (1.0 + 19.0 * x) * 0.76862178684;
    }
    else
    {
        // An empty display range would make the division below divide by zero.
        if (displayRange.isEmpty())
            return std::nullopt;

        // A straight line from display units to knob units: with a display of 0..100 on a knob of
        // 0..1, 25 gives 0.25. Nothing is clamped here, so 150 gives 1.5.
        result = valueRange.getStart() + valueRange.getLength() * (v - displayRange.getStart()) / displayRange.getLength();
    }

    // On the log scale, typing -1 makes the logarithm's argument negative and the result NaN,
    // which must not reach the knob.
    if (! std::isfinite (result))
        return std::nullopt;

    return result;
}

void LvMidiLearnWndw3::applyTypedValue()
{
    const auto value = valueForText (valueEditor.getText());

    if (! value.has_value())
        return;

    // Listeners hear the new value before the box is asked to close. If the knob has gone, the box
    // still closes.
    if (knob != nullptr)
        knob->setValue (*value, juce::sendNotificationSync);

    dismissBox();
}

void LvMidiLearnWndw3::buttonClicked (juce::Button* clicked)
{
    const auto command = clicked == &buttons[0] ? FxKnob::startLearnCommand : FxKnob::removeAssignmentCommand;

    // The command is posted, so the knob handles it from the message queue after this click has
    // returned.
    if (knob != nullptr)
        knob->postCommandMessage (command);

    dismissBox();
}

void LvMidiLearnWndw3::dismissBox()
{
    // dismiss only posts a message, so the callers can finish before the box goes. Outside a
    // call-out box this does nothing.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

juce::String LvMidiLearnWndw3::getRangeText() const
{
    return "( " + shortestForm (displayRange.getStart()) + " ~ " + shortestForm (displayRange.getEnd()) + " )";
}

void LvMidiLearnWndw3::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto mx = (int) (0.07f * (float) w);
    const auto my = (int) (0.025f * (float) h);
    juce::Rectangle<int> area { mx, my, juce::jmax (0, w - 2 * mx), juce::jmax (0, h - 2 * my) };
    const auto areaWidth = area.getWidth();

    // Each part takes at most what is left, so late parts shrink to nothing
    // rather than overlap.
    const auto take = [&area] (int height) { return area.removeFromTop (juce::jmin (area.getHeight(), juce::jmax (0, height))); };
    const auto rest = [&area] { return (float) area.getHeight(); };

    // Most later heights are shares of what is left at that point, so changing one part moves all
    // those below. At a height of 400 the area is 380 high: title and range get 39 each, the
    // editor 50, the separator gap 63, each button 41 and each label 33.
    const auto t = (int) (0.105f * (float) area.getHeight());
    titleArea = take (t);
    rangeArea = take (t);
    take (juce::jmax (2, (int) (0.03f * rest())));

    valueEditor.setBounds (take ((int) (1.3f * (float) t)).reduced ((int) (0.15f * (float) areaWidth), 0));

    // The window is sized from the editor's width, outside its zoom: the typed text follows the box.
    valueEditor.setFont (juce::Font (juce::jmax (1.0f, 0.7f * (float) valueEditor.getHeight())));
    // setFont affects only text entered afterwards, so text already in the box needs this call to
    // follow a resize.
    valueEditor.applyFontToAllText (valueEditor.getFont());

    const auto gap = take ((int) (0.26f * rest()));
    const auto lineY = (float) gap.getCentreY();
    // The path outlives each layout; without clearing, every resize would add another line.
    separator.clear();

    if (areaWidth > 0)
        separator.addLineSegment ({ (float) area.getX(), lineY, (float) area.getRight(), lineY }, 1.0f);

    const auto buttonInset = (int) (0.05f * (float) areaWidth);
    // Measured once before either button is taken, so both get the same height if room allows.
    const auto b = (int) (0.23f * rest());
    buttons[0].setBounds (take (b).reduced (buttonInset, 0));
    buttons[1].setBounds (take (b).reduced (buttonInset, 0));

    take ((int) (0.2f * rest()));
    const auto k = (int) (0.43f * rest());
    labels[0].setBounds (take (k));
    // Taken from the bottom, so any spare pixels fall between the two labels.
    labels[1].setBounds (area.removeFromBottom (juce::jmin (area.getHeight(), k)));
}

void LvMidiLearnWndw3::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    if (! separator.isEmpty())
    {
        g.setColour (juce::Colour (0xff7c7c7c));
        g.strokePath (separator, juce::PathStrokeType (0.5f));
    }

    // The lower limit keeps the font height above zero when the title area is empty. The range
    // text shares this font.
    const auto height = juce::jlimit (0.1f, 10000.0f, 0.75f * (float) titleArea.getHeight());
    g.setFont (juce::Font ("Medium", height, juce::Font::bold));
    g.setColour (juce::Colour (0xff909090));
    g.drawFittedText ("Value Input", titleArea, juce::Justification::centred, 1, 0.3f);
    g.drawFittedText (getRangeText(), rangeArea, juce::Justification::centred, 1, 0.3f);
}
