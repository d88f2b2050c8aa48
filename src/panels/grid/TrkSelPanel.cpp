/*
 * Builds the button column of one track row, binds mute, solo and power to the track's parameters
 * and passes clicks on to the enclosing grid panels. The constructor sets the looks and the focus
 * and power handlers; attachParameters follows, making the bindings and adding the solo handler.
 * Power spreads through applyTrackPower, run by a click and once by a timer after binding. Parent
 * components are looked up at the moment of use, and a handler that finds none skips that step.
 */
#include "panels/grid/TrkSelPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

TrkSelPanel::TrkSelPanel (int t)
    : track (juce::jlimit (0, 7, t)),
      baseColour (palette->getColour (1))
{
    const auto trackColour = palette->getTrackColour (track);

    setUpSwitch (muteButton, "M", "Track mute button", 1.1f, juce::Colour (0xff808080));
    setUpSwitch (soloButton, "S", "Track solo button", 1.1f, juce::Colour (0xff808080));
    muteButton.setConnectedEdges (juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop);
    soloButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop);

    addAndMakeVisible (focusButton);
    focusButton.setButtonText (juce::String (track + 1));
    focusButton.setLookAndFeel (&focusLook.getObject());
    focusButton.setClickingTogglesState (true);
    focusButton.setTooltip ("Sets focus to this track");
    focusButton.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (baseColour));
    focusButton.getProperties().set (LvStyleProp::fontsize, 0.88);
    focusButton.getProperties().set (LvStyleProp::fontface, "Medium");
    focusButton.setColour (juce::TextButton::buttonOnColourId, trackColour);
    focusButton.setColour (juce::TextButton::textColourOffId, trackColour);
    focusButton.setColour (juce::TextButton::textColourOnId, trackColour);
    focusButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
    // The button has already flipped when this runs, so its state is set again from the panel's
    // focused track; dontSendNotification keeps that from counting as another click.
    focusButton.onClick = [this]
    {
        if (auto* section = findParentComponentOfClass<LvQSX2_GridMode_Track_GridSection>())
            section->requestFocus (track);

        // A click on the focused track's button must not show it unfocused.
        if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
            focusButton.setToggleState (main->getFocusedTrack() == track, juce::dontSendNotification);
    };

    setUpSwitch (powerButton, "power", "Turn on/off this track", 0.82f, juce::Colour (0xff656565));
    powerButton.setConnectedEdges (juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    powerButton.onClick = [this] { applyTrackPower(); };
}

TrkSelPanel::~TrkSelPanel()
{
    stopTimer (powerTimer);
    attachments.clear();

    // The shared looks go away with their last user, and JUCE asserts if a component still refers
    // to a look at that point. The casts give the mixed button types one element type for the
    // braced list.
    for (auto* button : { static_cast<juce::Button*> (&focusButton), static_cast<juce::Button*> (&muteButton),
                          static_cast<juce::Button*> (&soloButton), static_cast<juce::Button*> (&powerButton) })
        button->setLookAndFeel (nullptr);
}

void TrkSelPanel::setUpSwitch (juce::TextButton& button, const juce::String& text, const juce::String& tooltip,
                               float fontSize, juce::Colour textOff)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (&buttonLook.getObject());
    button.setClickingTogglesState (true);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.getProperties().set (LvStyleProp::fontsize, fontSize);
    button.getProperties().set ("istextdisp", 1);
    button.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (baseColour));
    button.setColour (juce::TextButton::buttonOnColourId, palette->getTrackColour (track));
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
}

// Track 2 gives n = "3" and so "trk3_mute", "trk3_solo" and "trkonoff3". The number and colours
// from the constructor are not redone, so t has to name the same track.
void TrkSelPanel::attachParameters (juce::AudioProcessorValueTreeState& state, int t)
{
    track = juce::jlimit (0, 7, t);
    const auto n = juce::String (track + 1);
    const std::pair<MappableButton*, juce::String> bindings[] {
        { &muteButton, "trk" + n + "_mute" },
        { &soloButton, "trk" + n + "_solo" },
        { &powerButton, "trkonoff" + n },
    };

    attachments.clear();

    for (const auto& [button, id] : bindings)
    {
        attachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, id, *button));
        button->setParamID (id);
    }

    // Set after the attachments exist, so on the first binding a solo that is already on does not
    // take the focus. Later parameter changes do arrive here, because a ButtonAttachment sets the
    // toggle state with notification.
    soloButton.onClick = [this]
    {
        if (! soloButton.getToggleState())
            return;

        if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        {
            main->clearOtherSolos (track);
            main->setFocusedTrack (track);
        }
    };

    // An attachment sends a click only when the toggle state changes. A power parameter that is
    // off matches the button's initial state, so without this pass the other three buttons would
    // stay enabled.
    startTimer (powerTimer, 300);
}

void TrkSelPanel::applyTrackPower()
{
    const auto on = powerButton.getToggleState();

    if (auto* row = findParentComponentOfClass<LvQSX2_GridMode_TrackPanel>())
        row->setTrackEnabled (on);

    // powerButton is left out: once disabled it could not turn the track on again.
    for (auto* button : { static_cast<juce::Button*> (&muteButton), static_cast<juce::Button*> (&soloButton),
                          static_cast<juce::Button*> (&focusButton) })
        button->setEnabled (on);
}

void TrkSelPanel::timerCallback (int timerId)
{
    // JUCE timers repeat until stopped, so this makes the pass a single one.
    stopTimer (timerId);

    if (timerId == powerTimer)
        applyTrackPower();
}

void TrkSelPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);

    // Each truncated share is followed by a remainder, so the heights add up. At 42 x 102: w = 40,
    // h = 100, focus takes f = 45, less 2 for the gap; r = 55 gives power p = 27, less 1; s = 28
    // puts mute and solo at y = 74 with height 27, ending at 101.
    const auto f = juce::jmin (h, (int) ((float) h * 0.45f));
    focusButton.setBounds (1, 1, w, f - juce::jmin (f, 2));

    const auto r = h - f;
    const auto p = juce::jmin (r, (int) ((float) r * 0.5f));
    powerButton.setBounds (1, f + 1, w, p - juce::jmin (p, 1));

    const auto s = r - p;
    const auto y = f + 1 + p + juce::jmin (s, 1);
    const auto half = juce::jmin (w, (int) ((float) w * 0.5f));
    const auto bh = s - juce::jmin (s, 1);
    muteButton.setBounds (1, y, half, bh);
    soloButton.setBounds (half + 1, y, w - half, bh);
}

void TrkSelPanel::updateTrackColours()
{
    const auto colour = getTrackColour (track);

    for (auto* button : { static_cast<juce::Button*> (&powerButton), static_cast<juce::Button*> (&muteButton),
                          static_cast<juce::Button*> (&soloButton) })
        button->setColour (juce::TextButton::buttonOnColourId, colour);

    focusButton.setColour (juce::TextButton::buttonOnColourId, colour);
    focusButton.setColour (juce::TextButton::textColourOffId, colour);
    focusButton.setColour (juce::TextButton::textColourOnId, colour);
}
