/*
 * Runs the two toggle buttons of one track and keeps solo exclusive among neighbouring track
 * units. Mute relies on a framework attachment alone. Solo has two routes: a value from the host
 * sets the button silently through soloAttachment, while a click runs soloClicked, which writes
 * the parameter and, if solo is now on, goes on to clear the other units. attachToTrack may be
 * called again to move the panel to another track, and it replaces both bindings.
 */
#include "panels/euclid/EuclidMuteSoloPanel.h"

#include "editor/LvTrackColour.h"
#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"
#include "panels/euclid/StepColours.h"

namespace
{
    /** v × p in single precision, truncated toward zero. */
    int muteSoloProportion (float p, int v)
    {
        // The cast drops the fraction, so 0.48 of 40 gives 19, not 19.2 rounded up.
        return (int) ((float) v * p);
    }
}

EuclidMuteSoloPanel::EuclidMuteSoloPanel()
{
    const auto background = LvStyle::colourToText (palette->getColour (LvQsx2_ColorPalette::panelBackground));

    for (auto* button : { &muteButton, &soloButton })
    {
        addAndMakeVisible (*button);
        button->setLookAndFeel (&look.getObject());
        button->setClickingTogglesState (true);
        button->getProperties().set (LvStyleProp::fontsize, 1.05);
        button->getProperties().set ("istextdisp", 1);
        button->getProperties().set (LvStyleProp::bgcolor, background);
        button->setColour (juce::TextButton::buttonOnColourId, palette->getTrackColour (0));
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0x00000000));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff707070));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    }

    muteButton.setButtonText ("M");
    soloButton.setButtonText ("S");
    muteButton.setTooltip ("Track mute button");
    soloButton.setTooltip ("Track solo button");

    soloButton.onClick = [this] { soloClicked(); };

    trackColour = palette->getTrackColour (0).withAlpha (StepColours::layerAlpha);
}

EuclidMuteSoloPanel::~EuclidMuteSoloPanel()
{
    stopTimer (0);
    // Both attachments refer to the buttons and could still push values into them, so they go
    // before the buttons are touched.
    soloAttachment.reset();
    attachments.clear();
    muteButton.setLookAndFeel (nullptr);
    soloButton.setLookAndFeel (nullptr);
}

void EuclidMuteSoloPanel::attachToTrack (juce::AudioProcessorValueTreeState& state, int track)
{
    // Track indices count from 0 and parameter IDs from 1: track 2 binds "euclid_mute3", and an
    // index of 9 is clamped to 7 and binds "euclid_mute8".
    trackIndex = juce::jlimit (0, 7, track);
    const auto n = juce::String (trackIndex + 1);

    // The old attachment is destroyed before the new one is made, so the button is at no time
    // driven by two parameters.
    attachments.clear();
    attachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, "euclid_mute" + n, muteButton));

    // Cleared before the lookup: if the state has no such parameter, the pointer stays null and
    // soloClicked skips its write instead of changing the previous track's solo.
    soloAttachment.reset();

    if (auto* solo = state.getParameter ("euclid_solo" + n))
    {
        soloAttachment = std::make_unique<juce::ParameterAttachment> (
            *solo, [this] (float value) { soloButton.setToggleState (value >= 0.5f, juce::dontSendNotification); },
            state.undoManager);
        // Shows the current value at once; the attachment otherwise reports just later changes.
        soloAttachment->sendInitialUpdate();
    }
    muteButton.setParamID ("euclid_mute" + n);
    soloButton.setParamID ("euclid_solo" + n);

    trackColour = palette->getTrackColour (trackIndex).withAlpha (StepColours::layerAlpha);

    for (auto* button : { &muteButton, &soloButton })
    {
        button->getProperties().set (LvStyleProp::bglayercolor, LvStyle::colourToText (trackColour));
        button->repaint();
    }
}

void EuclidMuteSoloPanel::updateTrackColours (int colourArgument)
{
    colourArg = colourArgument;
    const auto colour = LvTrackColour::forTrack (*this, trackIndex);

    muteButton.setColour (juce::TextButton::buttonOnColourId, colour);
    soloButton.setColour (juce::TextButton::buttonOnColourId, colour);
}

void EuclidMuteSoloPanel::soloClicked()
{
    // The button has already toggled by the time onClick runs, so this is the new state.
    const auto on = soloButton.getToggleState();

    // A complete gesture wraps the write in its own begin and end, so no separate gesture calls
    // are needed here.
    if (soloAttachment != nullptr)
        soloAttachment->setValueAsCompleteGesture (on ? 1.0f : 0.0f);

    if (on)
        makeSoloExclusive();
}

void EuclidMuteSoloPanel::makeSoloExclusive()
{
    // The units of one view are siblings: the upper panel holds them side by side.
    auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_TrackPanel>();
    // A panel outside a track unit, or a unit without a parent, has no neighbours to clear.
    auto* holder = unit != nullptr ? unit->getParentComponent() : nullptr;

    if (holder == nullptr)
        return;

    for (auto* child : holder->getChildren())
    {
        auto* other = dynamic_cast<LvQSX2_EuclidMode_TrackPanel*> (child);

        // A unit with the same track number is passed over as well, since it stands for the very
        // track whose solo was just set.
        if (other == nullptr || other->getTrackIndex() == trackIndex)
            continue;

        auto& otherSolo = other->getMuteSoloPanel().soloButton;

        // The synchronous notification runs the other unit's soloClicked, which writes 0 to that
        // unit's parameter. Its button is off by then, so it starts no clearing round of its own.
        // With dontSendNotification the button would go dark while the parameter stayed on.
        if (otherSolo.getToggleState())
            otherSolo.setToggleState (false, juce::sendNotificationSync);
    }
}

void EuclidMuteSoloPanel::resized()
{
    const auto a = juce::jmax (0, getWidth() - 2);
    const auto b = juce::jmax (0, getHeight() - 2);

    if (stacked)
    {
        // At height 42, b is 40 and top is 19: mute spans 2 to 19, and solo, also 17 high, spans
        // 23 to 40. Capping low at top keeps the two equal when b does not divide evenly.
        const auto top = juce::jmin (b, muteSoloProportion (0.48f, b));
        muteButton.setBounds (1, 2, a, juce::jmax (0, top - 2));
        const auto low = juce::jmin (b - top, top);
        soloButton.setBounds (1, b - low + 2, a, juce::jmax (0, low - 2));
    }
    else
    {
        // At width 82, a is 80 and c is 39: mute spans 1 to 40 and solo 42 to 81, leaving a gap of
        // 2.
        const auto c = muteSoloProportion (0.49f, a);
        muteButton.setBounds (1, 1, c, b);
        const auto w = juce::jmin (a - c, c);
        soloButton.setBounds (a - w + 1, 1, w, b);
    }
}
