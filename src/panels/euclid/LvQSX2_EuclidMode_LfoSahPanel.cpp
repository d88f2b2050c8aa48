/*
 * Builds the controls of one modulation unit, binds them to host parameters and keeps them in step
 * with mode, power and sync choice. attachParameters picks the unit, binds the controls, then
 * refreshes range, power state and visibility. Changes to the switches and to some knobs start a
 * short one-shot timer that redraws the curve, while a second, repeating timer reads the unit's
 * phase and moves the marker. Tables and control arrays are indexed by the header's enums, so
 * their order must agree.
 */
#include "panels/euclid/LvQSX2_EuclidMode_LfoSahPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2LfoSahData.h"
#include "panels/euclid/ScaleLayoutMaths.h"

namespace
{
// Indexed by rateText. The number of entries and the factor 10.9 there belong together, so a new
// entry needs both changed.
const char* const syncTexts[LvQSX2_EuclidMode_LfoSahPanel::numSyncTexts]
    { "16/1", "8/1", "4/1", "2/1", "1/1", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

// In KnobIndex order, like the range rows below. A suffix is joined to "lfo1" to "lfo4" to form
// the parameter ID, so it has to match the host parameter exactly or the knob stays unbound.
const char* const knobNames[] { "Rate", "Phase", "Offset", "Jitter", "Level" };
const char* const knobSuffixes[] { "_rate", "_phase", "_offst", "_jitter", "_lev" };
const char* const knobTooltips[] { "Controls the rate of the LFO", "Adjusts the start phase of the LFO",
                                   "Adjusts the offset level of the LFO", "Controls the jitter level",
                                   "Controls the output level" };
// Low and high ends for display, in the units the text functions show. The first row holds for
// free running; updateRateDisplayRange replaces it according to the sync box.
const double knobDisplayRanges[][2] { { 0.01, 20.0 }, { 0.0, 100.0 }, { -100.0, 100.0 }, { 0.0, 100.0 }, { 0.0, 100.0 } };

// In SwitchIndex order. Captions and suffixes differ: "Phi" is bound to "_inv" and "Exp" to
// "_squ".
const char* const switchTexts[] { "Bi", "Phi", "Exp", "Sat" };
const char* const switchSuffixes[] { "_bi", "_inv", "_squ", "_sat" };
const char* const switchTooltips[] { "Bipolar switch, output signal becomes -1 ~ +1 range", "Invert the waveform",
                                     "Squares the output signal", "Saturates the output signal" };

using ScaleLayoutMaths::fractionOf;

// Moves a channel towards 255, keeping the given share of its distance: 55 with keep 0.5 gives 255
// - 200 * 0.5 = 155. A keep of 1 changes nothing and 0 gives 255, so keep belongs between 0 and 1.
juce::uint8 lightenedChannel (juce::uint8 c, float keep)   { return (juce::uint8) (int) (255.0f - (float) (255 - c) * keep); }
// Darkens for factors below 1 and drops the fraction: 129 at 0.5 gives 64. The factor must not
// exceed 1, or a bright channel would leave the byte range.
juce::uint8 scaled (juce::uint8 c, float factor)    { return (juce::uint8) (int) ((float) c * factor); }

juce::Colour lightenedColour (juce::Colour c, float keep)
{
    // The three-channel constructor makes an opaque colour, so the source's alpha has to be put
    // back.
    return juce::Colour (lightenedChannel (c.getRed(), keep), lightenedChannel (c.getGreen(), keep), lightenedChannel (c.getBlue(), keep)).withAlpha (c.getAlpha());
}

juce::Colour lfoScaledColour (juce::Colour c, float factor)
{
    return juce::Colour (scaled (c.getRed(), factor), scaled (c.getGreen(), factor), scaled (c.getBlue(), factor)).withAlpha (c.getAlpha());
}

juce::Rectangle<int> insetClamped (juce::Rectangle<int> r, int dx, int dy)
{
    // The origin moves even when the size runs out: width 10 with dx 6 gives x + 6 and width 0
    // instead of -2. The layout relies on this at very small panel sizes.
    return { r.getX() + dx, r.getY() + dy, juce::jmax (r.getWidth() - 2 * dx, 0), juce::jmax (r.getHeight() - 2 * dy, 0) };
}
} // namespace

// The record is borrowed, not owned, and has to outlive the panel because the marker timer reads
// through the pointer. movePhaseMarker accepts null and then leaves the marker alone.
LvQSX2_EuclidMode_LfoSahPanel::LvQSX2_EuclidMode_LfoSahPanel (const Qsx2LfoSahData* data)
    : sahDisplay (data),
      unitData (data)
{
    const auto light = palette->getColour (13);
    const auto dark = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    const auto layer = ModPanelStyle::layerColourText();

    // Comes before the controls are added, since later children lie in front of earlier ones.
    frame.addTo (*this);
    addAndMakeVisible (modeSwitch);
    addAndMakeVisible (waveformSelector);
    addAndMakeVisible (dragHandle);

    dragHandle.setDragImageColour (light);
    dragHandle.getProperties().set (LvStyleProp::bglayercolor, layer);

    addAndMakeVisible (interpolationSelector);
    // Mouse events pass through both pictures to whatever lies behind them.
    lfoDisplay.setInterceptsMouseClicks (false, false);
    sahDisplay.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (lfoDisplay);
    addAndMakeVisible (sahDisplay);

    phaseMarker.setFill (juce::Colour (0xff909090));
    phaseMarker.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (phaseMarker);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("Power");
    powerButton.setLookAndFeel (&powerLook.getObject());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ({});
    powerButton.getProperties().set (LvStyleProp::bglayercolor, layer);
    powerButton.setColour (juce::TextButton::buttonOnColourId, light);
    powerButton.setColour (juce::TextButton::buttonColourId, dark);
    powerButton.setColour (juce::TextButton::textColourOffId, lightenedColour (dark, 0.8333333f));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcccccc));
    // The attachment changes the toggle with a notification, so this also runs when the host
    // switches the power, not just on a click.
    powerButton.onClick = [this] { applyPowerState(); };

    addAndMakeVisible (unitLabel);
    unitLabel.setLookAndFeel (&labelLook.getObject());
    unitLabel.setText (juce::String (unitIndex + 1), juce::dontSendNotification);
    unitLabel.setJustificationType (juce::Justification::centred);
    unitLabel.setEditable (false, false, false);
    unitLabel.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (dark));
    unitLabel.getProperties().set (LvStyleProp::bglayercolor, layer);
    unitLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    unitLabel.setColour (juce::Label::textColourId, juce::Colour (0xff606060));
    unitLabel.getProperties().set (LvStyleProp::fontsize, 0.98);
    unitLabel.getProperties().set (LvStyleProp::fontface, "Medium");

    addAndMakeVisible (syncBox);
    syncBox.setName ("LFO type");
    syncBox.setLookAndFeel (&boxLook.getObject());
    syncBox.setEditableText (false);
    syncBox.setJustificationType (juce::Justification::centredLeft);
    syncBox.setScrollWheelEnabled (true);
    syncBox.getProperties().set (LvStyleProp::bglayercolor, layer);
    syncBox.setColour (juce::ComboBox::backgroundColourId, dark);
    syncBox.setColour (juce::ComboBox::textColourId, juce::Colour (0xffb0b0b0));
    syncBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff909090));
    syncBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff454545));
    syncBox.getProperties().set (LvStyleProp::arrowsize, 0.33);
    // IDs start at 1 because a combo box reserves 0 for no selection. The rest of the panel uses
    // the index: 0 free, 1 plain notes, 2 triplet, 3 dotted.
    syncBox.addItemList ({ "Free", "Note", "Trip", "Dot" }, 1);
    syncBox.onChange = [this] { updateRateDisplayRange(); };

    for (int i = 0; i < numSwitches; ++i)
        setUpSwitch (switches[(size_t) i], switchTexts[i], switchTooltips[i]);

    for (int i = 0; i < numKnobs; ++i)
    {
        auto& knob = knobs[(size_t) i];
        ModPanelStyle::setUpFlatKnob (*this, knob, knobLook.getObject(), knobNames[i], knobTooltips[i], knobDragOffset);
        knob.getProperties().set (LvStyleProp::valDispFlag, 0);
        knob.getProperties().set (LvStyleProp::popupfontsize, 0.4);
        // Appears on dragging and on hovering. With a null parent the bubble is a desktop window
        // of its own, so the panel's edges don't clip it.
        knob.setPopupDisplayEnabled (true, true, nullptr, 2000);
    }

    // These are the knobs getLfoWaveSettings reads. Rate and jitter are not part of those
    // settings, so they need no redraw.
    for (auto index : { phaseKnob, offsetKnob, levelKnob })
        knobs[(size_t) index].onValueChange = [this] { scheduleCurveRedraw(); };

    // A starting value; updateRateDisplayRange sets it again from the sync box.
    knobs[rateKnob].getProperties().set ("logscale", 1);
    knobs[offsetKnob].getProperties().set (LvStyleProp::centerFlag, 1);
}

LvQSX2_EuclidMode_LfoSahPanel::~LvQSX2_EuclidMode_LfoSahPanel()
{
    // Timers go first, so that no callback reaches controls that are being taken apart.
    stopTimer (curveRedrawTimer);
    stopTimer (phaseMarkerTimer);

    // Attachments refer to both control and parameter, so they are dropped while the controls
    // still exist.
    boxAttachment.reset();
    knobAttachments.clear();
    buttonAttachments.clear();

    // The looks are shared and may be deleted with their last user; no component may still point
    // to one by then.
    powerButton.setLookAndFeel (nullptr);
    unitLabel.setLookAndFeel (nullptr);
    syncBox.setLookAndFeel (nullptr);

    for (auto& b : switches)
        b.setLookAndFeel (nullptr);

    for (auto& k : knobs)
        k.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_LfoSahPanel::setUpSwitch (MappableButton& button, const juce::String& text, const juce::String& tooltip)
{
    const auto light = palette->getColour (13);
    const auto dark = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setLookAndFeel (&switchLook.getObject());
    button.setClickingTogglesState (true);
    button.getProperties().set (LvStyleProp::outlinecolor, "ff3f3f3f");
    button.getProperties().set (LvStyleProp::bglayercolor, ModPanelStyle::layerColourText());
    button.setColour (juce::TextButton::buttonOnColourId, light);
    button.setColour (juce::TextButton::buttonColourId, dark);
    button.setColour (juce::TextButton::textColourOffId, lfoScaledColour (light, 0.6666667f));
    button.setColour (juce::TextButton::textColourOnId, dark);
    // Runs for host changes too, through the attachment. When several switches change together,
    // each call restarts the timer, so one redraw serves them all.
    button.onClick = [this] { scheduleCurveRedraw(); };
}

//==============================================================================
void LvQSX2_EuclidMode_LfoSahPanel::attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree, int index)
{
    // An index outside 0 to 3 is pulled to the nearest unit. Index 2 gives number "3", prefix
    // "lfo3", drag source "mod3" and label "M3".
    unitIndex = juce::jlimit (0, 3, index);
    const auto number = juce::String (unitIndex + 1);
    const auto prefix = "lfo" + number;

    dragHandle.setSourceName ("mod" + number);
    sahDisplay.setUnitIndex (unitIndex);
    unitLabel.setText ("M" + number, juce::dontSendNotification);

    modeSwitch.attachParameter (state, prefix + "_mode");
    interpolationSelector.attachParameter (state, prefix + "_sahmode");
    waveformSelector.attachParameter (state, prefix + "_wave");

    // An unknown parameter leaves the button without attachment and without ID, instead of giving
    // it an ID that leads nowhere. The knob loop below follows the same rule.
    const auto bindButton = [&] (MappableButton& button, const juce::String& id)
    {
        if (state.getParameter (id) == nullptr)
            return;

        buttonAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, id, button));
        button.setParamID (id);
    };

    bindButton (powerButton, prefix + "_onoff");

    for (int i = 0; i < numSwitches; ++i)
        bindButton (switches[(size_t) i], prefix + switchSuffixes[i]);

    for (int i = 0; i < numKnobs; ++i)
    {
        const auto id = prefix + knobSuffixes[i];

        if (state.getParameter (id) == nullptr)
            continue;

        auto& knob = knobs[(size_t) i];
        knobAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (state, id, knob));
        knob.setParamID (id);
    }

    if (state.getParameter (prefix + "_sync") != nullptr)
        boxAttachment = std::make_unique<LvComboBoxAttachment> (state, prefix + "_sync", syncBox);

    // After the bindings: each attachment installs its parameter's own text.
    knobs[rateKnob].textFromValueFunction = [this] (double v) { return rateText (v, syncBox.getSelectedItemIndex()); };
    knobs[phaseKnob].textFromValueFunction = percentText;
    knobs[offsetKnob].textFromValueFunction = offsetText;
    knobs[jitterKnob].textFromValueFunction = percentText;
    knobs[levelKnob].textFromValueFunction = percentText;

    // These properties describe the scale to display; the knob's own value range stays as the
    // attachment set it.
    for (int i = 0; i < numKnobs; ++i)
    {
        knobs[(size_t) i].getProperties().set ("displow", knobDisplayRanges[i][0]);
        knobs[(size_t) i].getProperties().set ("disphigh", knobDisplayRanges[i][1]);
    }

    // Must follow the loop above, which has just written the free-running range for the rate knob.
    // The calls are explicit because an attachment sends no notification when the control already
    // has the parameter's value.
    updateRateDisplayRange();
    repaint();
    applyPowerState();
    updateModeVisibility();
}

//==============================================================================
int LvQSX2_EuclidMode_LfoSahPanel::getMode() const
{
    // 0 is the LFO mode; any other value is treated as sample and hold.
    return modeSwitch.getClampedValue();
}

void LvQSX2_EuclidMode_LfoSahPanel::updateModeVisibility()
{
    // Rate, jitter, level, "Bi" and the sync box serve both modes and are therefore missing from
    // the list below.
    const auto lfo = getMode() == 0;
    const auto on = powerButton.getToggleState();

    for (juce::Component* c : std::initializer_list<juce::Component*> { &knobs[phaseKnob], &knobs[offsetKnob],
                                                                       &switches[invertSwitch], &switches[squareSwitch],
                                                                       &switches[saturateSwitch], &waveformSelector, &lfoDisplay })
        c->setVisible (lfo);

    interpolationSelector.setVisible (! lfo);
    sahDisplay.setVisible (! lfo);

    // The knob keeps its tooltip; the look shows the new name as its caption.
    knobs[jitterKnob].setName (lfo ? "Jitter" : "Smooth");
    // Setting a component's name does not repaint it, so the old caption would stay on screen.
    knobs[jitterKnob].repaint();

    // applyPowerState uses the same condition, so the two methods can run in either order and
    // agree on the marker.
    phaseMarker.setVisible (lfo && on);
}

void LvQSX2_EuclidMode_LfoSahPanel::applyPowerState()
{
    // The power button and the mode switch are left out on purpose of the lists below: disabling
    // the power button would make it impossible to switch the unit on again.
    const auto on = powerButton.getToggleState();

    for (auto& k : knobs)
        k.setEnabled (on);

    for (auto& b : switches)
        b.setEnabled (on);

    for (juce::Component* c : std::initializer_list<juce::Component*> { &waveformSelector, &syncBox, &dragHandle,
                                                                       &interpolationSelector, &lfoDisplay, &sahDisplay })
        c->setEnabled (on);

    // This only hides the marker. Its timer depends on the panel being showing and enabled, not on
    // the unit's power, so the hidden bar keeps following the phase and is in place when power
    // returns.
    phaseMarker.setVisible (getMode() == 0 && on);
}

void LvQSX2_EuclidMode_LfoSahPanel::updatePhaseMarkerTimer()
{
    // Called from the visibility, hierarchy and enablement callbacks, so it may run at times when
    // the panel has no parent yet.
    const auto parentEnabled = getParentComponent() == nullptr || getParentComponent()->isEnabled();

    if (isShowing() && isEnabled() && parentEnabled)
    {
        // Starting a running timer would reset its countdown, and frequent callbacks could then
        // hold back the next tick.
        if (! isTimerRunning (phaseMarkerTimer))
            startTimer (phaseMarkerTimer, phaseMarkerMs);
    }
    else
    {
        stopTimer (phaseMarkerTimer);
    }
}

void LvQSX2_EuclidMode_LfoSahPanel::updateRateDisplayRange()
{
    // Free running shows 0.01 to 20 Hz on a logarithmic scale; with sync the knob steps through
    // note values, so a plain 0 to 1 range is used.
    const auto sync = syncBox.getSelectedItemIndex();
    auto& rateProperties = knobs[rateKnob].getProperties();

    rateProperties.set ("logscale", sync == 0);
    rateProperties.set ("displow", sync == 0 ? 0.01 : 0.0);
    rateProperties.set ("disphigh", sync == 0 ? 20.0 : 1.0);
}

//==============================================================================
juce::String LvQSX2_EuclidMode_LfoSahPanel::rateText (double value, int syncIndex)
{
    // No selection gives index -1 and so reads as free running, like index 0.
    if (syncIndex < 1)
    {
        // The rate's curve, exp (v × ln 20), as the [4/4] Padé approximation
        // the engine's own exponential uses, so the text matches what plays.
        const auto b = value * std::log (20.0);
        // The approximation falls slightly short of 20 at the top, giving about 19.98 for value 1.
        // The factor 2002 in the next step makes up for it.
        const auto e = (1680.0 + b * (840.0 + b * (180.0 + b * (20.0 + b))))
                     / (1680.0 + b * (-840.0 + b * (180.0 + b * (-20.0 + b))));
        // Value 0 gives floor (1) * 0.01 = 0.01 Hz, 0.5 gives floor (366.85) * 0.01 = 3.66 Hz, and
        // 1 gives floor (2000.9) * 0.01 = 20 Hz.
        const auto hz = std::floor ((e - 1.0) / 19.0 * 2002.0 + 1.0) * 0.01;
        return juce::String (hz).paddedRight (' ', 5) + "Hz";
    }

    // A factor just under 11 makes value 1 land on the last entry: 10.9 becomes 10, "1/64". Value
    // 0.5 gives 5.45, entry 5, "1/2", or "1/2T" with syncIndex 2. The limits catch values outside
    // 0 to 1.
    const auto k = juce::jlimit (0, numSyncTexts - 1, (int) (value * 10.9));
    return juce::String (syncTexts[k]) + (syncIndex == 2 ? "T" : syncIndex == 3 ? "D" : "");
}

// Whole percent taken down, with the slack of a float parameter: a typed 29
// is stored as 0.28999999 and must read 29 again, not 28.
static int wholePercentDown (double percent)
{
    // floor and not a bare cast, because offsets can be negative: -28.5 has to go down to -29,
    // while a cast would give -28.
    return (int) std::floor (percent + 1.0e-4);
}

juce::String LvQSX2_EuclidMode_LfoSahPanel::percentText (double value)
{
    return juce::String (wholePercentDown (value * 100.0));
}

juce::String LvQSX2_EuclidMode_LfoSahPanel::offsetText (double value)
{
    // The knob's middle is zero: 0.25 reads "-50", 0.5 reads "0" without a sign and 0.75 reads
    // "+50". The minus comes from the number itself.
    return (value > 0.5 ? "+" : "") + juce::String (wholePercentDown (value * 200.0 - 100.0));
}

LfoWaveSettings LvQSX2_EuclidMode_LfoSahPanel::getLfoWaveSettings() const
{
    // Read afresh from the controls at each call, so there is no copy to keep up to date. Knob
    // values are passed as they are, not as the percentages shown.
    LfoWaveSettings s;
    s.bipolar = switches[bipolarSwitch].getToggleState();
    s.invert = switches[invertSwitch].getToggleState();
    s.square = switches[squareSwitch].getToggleState();
    s.saturate = switches[saturateSwitch].getToggleState();
    s.level = (float) knobs[levelKnob].getValue();
    s.phase = (float) knobs[phaseKnob].getValue();
    s.offset = (float) knobs[offsetKnob].getValue();
    s.waveform = waveformSelector.getCurrentIndex();
    return s;
}

//==============================================================================
void LvQSX2_EuclidMode_LfoSahPanel::timerCallback (int timerID)
{
    if (timerID == curveRedrawTimer)
    {
        // Stopping it makes this a one-shot. Since scheduleCurveRedraw restarts the countdown, the
        // redraw comes 10 ms after the last change of a burst.
        stopTimer (curveRedrawTimer);
        lfoDisplay.redrawCurve();
    }
    else if (timerID == phaseMarkerTimer)
    {
        movePhaseMarker();
    }
}

void LvQSX2_EuclidMode_LfoSahPanel::movePhaseMarker()
{
    if (unitData == nullptr)
        return;

    // A single atomic read, so the engine is never held up. The value is kept locally because it
    // is compared, stored and drawn below and must be the same each time.
    const auto phase = unitData->units[(size_t) unitIndex].displayPhase.load();

    // An exact comparison is enough here: an unchanged phase means the bar would land in the same
    // place, and the repaint is saved.
    if (phase == lastMarkerPhase)
        return;

    lastMarkerPhase = phase;

    juce::Path bar;
    // The path is in the panel's coordinates. With a track at x 10 and 100 wide, phase 0.25 puts
    // the bar's left edge at 35. A phase outside 0 to 1 stops at an end of the track.
    bar.addRectangle (markerTrack.getX() + juce::jlimit (0.0f, 1.0f, phase) * markerTrack.getWidth(),
                      markerRect.getY(), 2.0f, markerRect.getHeight());
    phaseMarker.setPath (bar);
}

//==============================================================================
void LvQSX2_EuclidMode_LfoSahPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    // The unit's own colour is one of palette entries 13 to 16, at about a quarter opacity.
    frame.layOut (W, H, palette->getColour (18), palette->getColour (13 + unitIndex).withAlpha ((juce::uint8) 0x40));

    // One pixel of border and the padding are taken from each side. A width of 40 gives pad 2 and
    // IW = 40 - 2 - 4 = 34; the lower limit of 0 covers panels smaller than their borders.
    const auto pad = juce::jmax (2, fractionOf (W, 0.039f));
    const auto IW = juce::jmax (W - 2 - 2 * pad, 0);
    const auto IH = juce::jmax (H - 2 - 2 * pad, 0);
    juce::Rectangle<int> area (1 + pad, 1 + pad, IW, IH);

    // The top row: power, handle, mode switch and label.
    auto top = area.removeFromTop (juce::jmin (fractionOf (IH, 0.11f), IH));
    const auto T = top.getHeight();
    // Side of the square cells for the power button at the left and the drag handle at the right.
    const auto S = juce::jmin (IW, T);
    powerButton.setBounds (insetClamped (top.removeFromLeft (S), 1, 1));
    dragHandle.setBounds (insetClamped (top.removeFromRight (juce::jmin (top.getWidth(), S)), 1, 1));
    // Order matters from here: each fraction is taken of the width still left, so moving a line
    // changes the sizes of everything after it.
    top.removeFromLeft (juce::jmin (fractionOf (S, 0.45f), top.getWidth()));
    modeSwitch.setBounds (top.removeFromLeft (juce::jmin (fractionOf (top.getWidth(), 0.6f), top.getWidth())));
    top.removeFromRight (juce::jmin (fractionOf (S, 0.25f), top.getWidth()));
    unitLabel.setBounds (insetClamped (top.removeFromRight (juce::jmin (fractionOf (top.getWidth(), 0.56f), top.getWidth())), 1, 1));

    // The displays, the LFO picture leaving a strip below it for the marker.
    const auto R = area.getHeight();
    const auto displayRow = area.removeFromTop (juce::jmin (fractionOf (R, 0.39f), R));
    const auto display = insetClamped (displayRow, fractionOf (IW, 0.01f), fractionOf (displayRow.getHeight(), 0.15f));
    sahDisplay.setBounds (display);

    const auto dh = display.getHeight();
    // Height of the marker strip, at least 2 pixels but no more than the display has. With dh 15
    // it is 2, so the LFO picture gets 13. The S&H trace keeps the full height, as it has no
    // marker.
    const auto c = juce::jmin (juce::jmax (2, fractionOf (dh, 0.1f)), dh);
    lfoDisplay.setBounds (display.withHeight (dh - c));

    // A one-pixel gap between picture and track, which vanishes when the strip is empty so that
    // the track's height can't become negative.
    const auto e = (float) juce::jmin (c, 1);
    const auto trackY = (float) (display.getY() + dh - c) + e;
    markerTrack = { (float) display.getX(), trackY, (float) display.getWidth(), (float) c - e };
    markerRect = { (float) display.getX(), trackY, 2.0f, (float) c - e };
    // Forgets the last phase, since the bar is not moved here: the next marker tick then sees a
    // change and places it on the new track.
    lastMarkerPhase = -1.0f;

    // The selectors share one row.
    const auto selectorRow = area.removeFromTop (juce::jmin (fractionOf (area.getHeight(), 0.19f), area.getHeight()));
    waveformSelector.setBounds (insetClamped (selectorRow, 1, 1));
    // Both selectors may cover the same row because updateModeVisibility shows one of them at a
    // time.
    interpolationSelector.setBounds (insetClamped (selectorRow, fractionOf (IW, 0.1f), 1));

    area.removeFromTop (juce::jmin (fractionOf (area.getHeight(), 0.1f), area.getHeight()));

    // The sync box and the four switches.
    auto optionRow = area.removeFromTop (juce::jmin (selectorRow.getHeight(), area.getHeight()));
    const auto box = optionRow.removeFromLeft (juce::jmin (fractionOf (IW, 0.3f), IW));
    syncBox.setBounds (insetClamped (box, fractionOf (box.getWidth(), 0.1f), 1));

    // Taken once before the loop; inside it optionRow shrinks, and a quarter of the rest would
    // make each switch narrower than the one before.
    const auto SW = fractionOf (optionRow.getWidth(), 0.25f);

    for (auto& b : switches)
    {
        const auto slot = optionRow.removeFromLeft (juce::jmin (SW, optionRow.getWidth()));
        b.setBounds (insetClamped (slot, fractionOf (slot.getWidth(), 0.1f), 1));
    }

    // The knobs down to 97 % of the height.
    const auto Y = fractionOf (H, 0.97f);
    // Capped at Y so that the knob height Y - ky never falls below zero.
    const auto ky = juce::jmin (area.getY() + juce::jmin (fractionOf (area.getHeight(), 0.15f), area.getHeight()), Y);
    const auto KW = fractionOf (IW, 0.193f);
    const auto KS = fractionOf (IW, 0.013f);
    // Centres the row. Five knobs and four gaps come to about 1.017 of IW, so the difference is
    // usually slightly negative and the row reaches a little into the padding on both sides. The 5
    // and 4 have to follow numKnobs.
    const auto kx = 1 + pad + (int) ((float) (IW - 5 * KW - 4 * KS) * 0.5f);

    for (int i = 0; i < numKnobs; ++i)
        knobs[(size_t) i].setBounds (kx + i * (KW + KS), ky, KW, Y - ky);
}
