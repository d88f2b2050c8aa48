/*
 * Connects the scale parameters to their controls and turns changes into one delayed redraw of the
 * note names. The power button is the hub: a click, by mouse or through its attachment, runs
 * applyPowerState(), which sets the selectors and calls scheduleNoteRepaint(). That stores a due
 * time and restarts a timer, and timerCallback() waits again until the due time has passed before
 * it asks the enclosing main panel to redraw.
 */
#include "panels/euclid/LvQSX2_EuclidMode_ScalePanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/LvClock.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/ScaleLayoutMaths.h"

#include <cmath>

using ScaleLayoutMaths::fractionOf;

namespace
{
/** Each channel moved toward white: 255 − (255 − c) × factor, alpha kept. */
juce::Colour scaleLightened (juce::Colour colour, float factor)
{
    // A factor of 1 keeps the channel and 0 gives white; anything between stays in 0..255. With
    // 0.8333333, a channel of 51 is 204 away from white, which shrinks to 170, so the result is
    // about 85.
    const auto channel = [factor] (juce::uint8 c) { return (juce::uint8) (255.0f - (255.0f - (float) c) * factor); };
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()), colour.getAlpha());
}
} // namespace

LvQSX2_EuclidMode_ScalePanel::LvQSX2_EuclidMode_ScalePanel (juce::AudioProcessorValueTreeState& state,
                                                            juce::UndoManager* undoManager, juce::ValueTree mainTree,
                                                            juce::ValueTree scaleTree, ScaleData* scaleModel)
    : typePanel (state, undoManager, mainTree, scaleTree, scaleModel)
{
    setComponentID ("scalemainpanel");

    // Added as a child but given no bounds in resized(), so it takes up no space.
    addAndMakeVisible (typeSelector);
    typeSelector.attachParameter (state, "scale_type");

    addAndMakeVisible (orderSelector);
    orderSelector.attachParameter (state, "scale_procorder");

    addAndMakeVisible (typePanel);
    typePanel.attachParameters (state);

    const auto background = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    addAndMakeVisible (caption);
    caption.setText ("Scale", juce::dontSendNotification);
    caption.setLookAndFeel (&labelLook.getObject());
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false, false, false);
    caption.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
    caption.getProperties().set (LvStyleProp::fontsize, 0.95);
    caption.getProperties().set (LvStyleProp::fontface, "Medium");
    caption.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    caption.setColour (juce::Label::textColourId, juce::Colour (0xff707070));

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("Power");
    powerButton.setLookAndFeel (&powerLook.getObject());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Scale effect on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, palette->getColour (13));
    powerButton.setColour (juce::TextButton::buttonColourId, background);
    powerButton.setColour (juce::TextButton::textColourOffId, scaleLightened (background, 0.8333333f));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcccccc));

    // The attachment switches the button with a click notification, so a
    // change from the host or a preset runs this too.
    powerButton.onClick = [this] { applyPowerState(); };

    powerAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "scale_onoff", powerButton);
    powerButton.setParamID ("scale_onoff");

    // A parameter that is off matches the new button's state and sends no click, so the state is
    // applied once by hand. Without this call the selectors would stay enabled while the power is
    // off.
    applyPowerState();
}

// The timer and the attachment stop first, so neither a due redraw nor a parameter change can run
// code on a half-dismantled panel.
LvQSX2_EuclidMode_ScalePanel::~LvQSX2_EuclidMode_ScalePanel()
{
    stopTimer (repaintTimer);
    powerAttachment.reset();
    powerButton.setLookAndFeel (nullptr);
    caption.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_ScalePanel::applyPowerState()
{
    const auto on = powerButton.getToggleState();
    typeSelector.setEnabled (on);
    orderSelector.setEnabled (on);
    scheduleNoteRepaint();
}

// Each call moves the due time and restarts the timer, so a burst ends in a single redraw: calls
// at 0 and 150 ms give one at about 350 ms.
void LvQSX2_EuclidMode_ScalePanel::scheduleNoteRepaint()
{
    repaintDueMs = LvClock::nowMs() + repaintDelayMs;
    startTimer (repaintTimer, repaintDelayMs);
}

void LvQSX2_EuclidMode_ScalePanel::timerCallback (int timerID)
{
    if (timerID != repaintTimer)
        return;

    // The timer would otherwise repeat; it is started again below only if time is left.
    stopTimer (repaintTimer);

    // Rounded up, so a remainder of 0.3 ms waits 1 ms more instead of counting as due.
    if (const auto left = (int) std::ceil (repaintDueMs - LvClock::nowMs()); left > 0)
    {
        startTimer (repaintTimer, left);
        return;
    }

    // Looked up at the moment of the redraw; outside a main panel nothing happens.
    if (auto* view = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        view->repaintNoteDisplays();
}

void LvQSX2_EuclidMode_ScalePanel::updateTrackColours()
{
    // The tag is handed down first, so the type panel updates with the new one.
    typePanel.colourTag = colourTag;
    typePanel.updateTrackColours();
}

// Each size is capped by the space still left, so a tiny panel gives empty bounds, not negative
// ones. A height of 250 leaves about 228 px after the margins and the 2 px offset, and the top row
// takes 11.5 % of that, about 26.
void LvQSX2_EuclidMode_ScalePanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    const auto dx = fractionOf (w, 0.01f);
    const auto dy = fractionOf (h, 0.04f);
    const auto A = juce::jmax (w - 2 * dx, 0);
    auto B = juce::jmax (h - 2 * dy, 0);

    const auto s = juce::jmin (2, B);
    const auto y0 = dy + s;
    B -= s;

    const auto RH = juce::jmin (fractionOf (B, 0.115f), B);
    const auto RB = B - RH;

    const auto ex = fractionOf (A, 0.08f);
    const auto x1 = dx + ex;
    const auto A2 = juce::jmax (A - 2 * ex, 0);

    // A square of the row's height unless the width is smaller; the gaps that follow are scaled
    // from it.
    const auto PW = juce::jmin (A2, RH);
    powerButton.setBounds (x1, y0, PW, RH);
    auto rest = A2 - PW;

    const auto gp = fractionOf (PW, 0.45f);
    const auto g1 = juce::jmin (rest, gp);
    rest -= g1;
    const auto x2 = x1 + PW + g1;

    const auto TW = juce::jmin (fractionOf (rest, 0.18f), rest);
    caption.setBounds (x2, y0, TW, RH);
    rest -= TW;

    // Two gaps in a row, 45 % and 90 % of the power button's width, set the order selector apart
    // from the caption: about 35 px for a 26 px button.
    const auto g2 = juce::jmin (gp, rest);
    rest -= g2;
    const auto g3 = juce::jmin (fractionOf (PW, 0.9f), rest);
    rest -= g3;

    orderSelector.setBounds (x2 + TW + g2 + g3, y0, juce::jmin (fractionOf (rest, 0.999f), rest), RH);

    const auto dy2 = fractionOf (RB, 0.01f);
    const auto C = juce::jmax (RB - 2 * dy2, 0);
    const auto gb = juce::jmin (juce::jmax (2, fractionOf (C, 0.03f)), C);
    // The type panel uses the full width inside the margin, without the top row's 8 % inset.
    typePanel.setBounds (dx, y0 + RH + dy2 + gb, A, C - gb);
}
