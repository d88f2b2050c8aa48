/*
 * Sets up a row of macro knobs above a row of macro buttons, each with a drag handle beneath it,
 * and binds them to host parameters. Whether a button is momentary or toggling is no parameter but
 * a property of the main tree, loaded by attachParameters. In the other direction, all buttons
 * share one value that serves as a signal: valueChanged clears it and starts a timer, whose
 * callback writes the modes of all buttons back to the tree.
 */
#include "panels/euclid/LvQSX2_EuclidMode_MacroPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/ScaleLayoutMaths.h"

namespace
{
using ScaleLayoutMaths::fractionOf;
}

LvQSX2_EuclidMode_MacroPanel::LvQSX2_EuclidMode_MacroPanel()
{
    const auto light = palette->getColour (13);
    const auto dark = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    const auto layer = ModPanelStyle::layerColourText();

    frame.addTo (*this);
    // The resting state of the signal, set before the buttons share it and before the panel
    // listens.
    modeChangeValue = 0;

    // Covers both sets: the first numMacros handles belong to the knobs, the following ones to the
    // buttons.
    for (auto& handle : handles)
    {
        addAndMakeVisible (handle);
        handle.setDragImageColour (light);
    }

    for (int i = 0; i < numMacros; ++i)
    {
        auto& knob = knobs[(size_t) i];
        // Captions run on from the four units "M1" to "M4", so the first knob is "M5"; the buttons
        // below start at "M9".
        ModPanelStyle::setUpFlatKnob (*this, knob, knobLook.getObject(), "M" + juce::String (5 + i), "Macro knob", knobDragOffset);
        knob.getProperties().set (LvStyleProp::valDispFlag, 1);
        knob.getProperties().set (LvStyleProp::fontsize2, 0.7);
        // The same range that knobText prints, with the neutral point in the middle.
        knob.getProperties().set ("displow", -100.0);
        knob.getProperties().set ("disphigh", 100.0);
        knob.getProperties().set (LvStyleProp::centerFlag, 1);
    }

    addAndMakeVisible (title);
    title.setText ("Macros", juce::dontSendNotification);
    title.setLookAndFeel (&labelLook.getObject());
    title.setJustificationType (juce::Justification::centred);
    title.setEditable (false, false, false);
    title.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (dark));
    title.getProperties().set (LvStyleProp::bglayercolor, layer);
    title.getProperties().set (LvStyleProp::fontsize, 1.05);
    title.getProperties().set (LvStyleProp::fontface, "Medium");
    title.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    title.setColour (juce::Label::textColourId, juce::Colour (0xff707070));

    for (int i = 0; i < numMacros; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setButtonText ("M" + juce::String (9 + i));
        button.getProperties().set (LvStyleProp::fontsize, 0.67);
        button.getProperties().set (LvStyleProp::bglayercolor, layer);
        button.setColour (juce::TextButton::buttonColourId, dark);
        button.setColour (juce::TextButton::buttonOnColourId, light);
        button.setColour (juce::TextButton::textColourOffId, light);
        button.setColour (juce::TextButton::textColourOnId, dark);
        button.setLookAndFeel (&buttonLook.getObject());
        button.setTooltip ("Macro button, Right-click to change momentary/toggle mode");
        button.setModeMenuEnabled (true);
        // After this every button writes to the same underlying value, so one listener hears them
        // all. It can't tell which button spoke, which is why writeButtonModes stores the whole
        // set.
        button.getModeValue().referTo (modeChangeValue);
    }

    modeChangeValue.addListener (this);
}

LvQSX2_EuclidMode_MacroPanel::~LvQSX2_EuclidMode_MacroPanel()
{
    // Timer and listener go first, so that no callback arrives while the controls are being taken
    // apart.
    stopTimer (modeWriteTimer);
    modeChangeValue.removeListener (this);

    buttonAttachments.clear();
    knobAttachments.clear();

    title.setLookAndFeel (nullptr);

    for (auto& k : knobs)
        k.setLookAndFeel (nullptr);

    for (auto& b : buttons)
        b.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_MacroPanel::attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree)
{
    // A ValueTree is a reference to shared data, so later writes reach the caller's tree and not a
    // copy.
    mainTree = tree;

    for (int i = 0; i < numMacros; ++i)
    {
        // Parameter numbers start at 1 and differ from the captions: "macro_knob1" is the knob
        // "M5" and "macro_button1" the button "M9". A missing parameter leaves its control
        // unbound.
        const auto id = "macro_knob" + juce::String (i + 1);

        if (state.getParameter (id) == nullptr)
            continue;

        auto& knob = knobs[(size_t) i];
        knobAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (state, id, knob));
        knob.setParamID (id);
        // Has to follow the attachment, which sets a text function of its own.
        knob.textFromValueFunction = knobText;
    }

    for (int i = 0; i < numMacros; ++i)
    {
        const auto id = "macro_button" + juce::String (i + 1);

        if (state.getParameter (id) == nullptr)
            continue;

        auto& button = buttons[(size_t) i];
        buttonAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, id, button));
        button.setParamID (id);
    }

    // Needs mainTree, so it can't move above the assignment at the top.
    loadButtonModes();
}

void LvQSX2_EuclidMode_MacroPanel::loadButtonModes()
{
    const auto& names = StateTreeNames::get();

    for (int i = 0; i < numMacros; ++i)
    {
        // Going through text accepts a number as well as a string, as found in a tree restored
        // from XML. A missing property or an invalid tree yields the default 1, momentary; any
        // other number, or text without one, means toggle.
        const auto stored = mainTree.getProperty (names.macroButtonMode[(size_t) i], 1).toString();
        buttons[(size_t) i].setMomentary (stored.getIntValue() == 1);
    }
}

juce::String LvQSX2_EuclidMode_MacroPanel::knobText (double value)
{
    // 0.5 is neutral and reads "0", 0.75 reads "+50" and 0.25 reads "-50". The cast drops the
    // fraction towards zero, so -49.5 reads "-49".
    const auto x = (value - 0.5) * 200.0;
    return (x > 0.0 ? "+" : "") + juce::String ((int) x);
}

void LvQSX2_EuclidMode_MacroPanel::valueChanged (juce::Value& value)
{
    // A button sets the value to 1 when the user picks a mode; the reset to 0 comes back here and is ignored.
    if ((int) value.getValue() != 1)
        return;

    // Clears the shared value for all buttons. A value reports changes only, so if it stayed at 1,
    // the next pick would write 1 over 1 and go unnoticed.
    value = 0;
    // Another pick before the timer fires restarts it, so quick changes end in one write.
    startTimer (modeWriteTimer, modeWriteMs);
}

void LvQSX2_EuclidMode_MacroPanel::timerCallback (int timerID)
{
    if (timerID != modeWriteTimer)
        return;

    // Makes the timer a one-shot; otherwise the modes would be written again at every interval.
    stopTimer (modeWriteTimer);
    writeButtonModes();
}

void LvQSX2_EuclidMode_MacroPanel::writeButtonModes()
{
    // Until attachParameters has supplied a tree there is nothing to write to, and setting a
    // property on an invalid tree is an error.
    if (! mainTree.isValid())
        return;

    const auto& names = StateTreeNames::get();

    // In place on the live root and without undo: a mode is a setting, not an edit to take back.
    for (int i = 0; i < numMacros; ++i)
        mainTree.setProperty (names.macroButtonMode[(size_t) i], buttons[(size_t) i].isMomentary() ? 1 : 0, nullptr);
}

void LvQSX2_EuclidMode_MacroPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    frame.layOut (w, h, palette->getColour (18), palette->getColour (13));

    const auto m = juce::jmax (2, fractionOf (w, 0.039f));
    const auto W = juce::jmax ((w - 2) - 2 * m, 0);
    // Height for title, knobs and buttons together. R below holds what is still unassigned; each
    // block takes no more than that, so no height turns negative.
    const auto H2 = juce::jmax ((h - 2) - 2 * m - 4, 0);

    const auto T = juce::jmin (fractionOf (H2, 0.12f), H2);
    const auto titleInset = fractionOf (W, 0.1f);
    title.setBounds (m + 1 + titleInset, m + 5, juce::jmax (W - 2 * titleInset, 0), juce::jmax (T - 4, 0));

    auto R = H2 - T;
    const auto g = juce::jmin (2, R);
    R -= g;
    const auto y1 = m + 3 + T + g;

    // Measured on the panel's height, not on what is left, so the knobs win when space is short.
    // At w 50 and h 22 they ask for about 11 pixels, more than remain, and the buttons get none.
    const auto K = juce::jmin (fractionOf (juce::jmax (h - 2, 0), 0.55f), R);
    R -= K;
    const auto ky = y1 + fractionOf (K, 0.11f);
    const auto K2 = juce::jmax (K - 2 * fractionOf (K, 0.11f), 0);
    // Strip at the bottom of the knob block reserved for the handles.
    const auto L = juce::jmin (fractionOf (K2, 0.19f), K2);

    const auto KW = fractionOf (W, 0.22f);
    const auto KG = fractionOf (W, 0.039996f);
    // Four columns and three gaps fill W almost exactly, so this mainly centres the pixels lost to
    // whole-number sizes. The 4 and 3 have to follow numMacros.
    const auto x0 = m + 1 + (int) ((float) (W - 4 * KW - 3 * KG) * 0.5f);

    const auto B = juce::jmin (fractionOf (R, 0.99f), R);
    const auto by = y1 + K + (R - B) + fractionOf (B, 0.1f);
    const auto B2 = juce::jmax (B - 2 * fractionOf (B, 0.1f), 0);
    // Button handles are as tall as the knob handles unless their block is too low for that.
    const auto L2 = juce::jmin (B2, L);
    const auto BH = B2 - L2;
    const auto BG = juce::jmin (fractionOf (BH, 0.1f), BH);

    for (int i = 0; i < numMacros; ++i)
    {
        const auto x = x0 + i * (KW + KG);
        knobs[(size_t) i].setBounds (x, ky, KW, K2 - L);
        handles[(size_t) i].setBounds (x + 1, ky + K2 - L + 2, juce::jmax (KW - 2, 0), juce::jmax (L - 4, 0));
        buttons[(size_t) i].setBounds (x, by, KW, BH - BG);
        // Second half of the handle array, placed under the buttons in the same columns as the
        // knobs.
        handles[(size_t) (numMacros + i)].setBounds (x + 1, by + B2 - L2 + 2, juce::jmax (KW - 2, 0), juce::jmax (L2 - 4, 0));
    }
}
