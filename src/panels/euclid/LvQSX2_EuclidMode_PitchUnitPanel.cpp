/*
 * Builds the pitch page, where the steps are shown either as absolute notes or as offsets, and
 * lets the Relative Mode button choose between the two. Two toggle states drive what is on screen:
 * updateStepModeVisibility() handles the shared controls and then calls updateSetAllVisibility(),
 * which puts the multi-slider in the right mode and shows the set-all slider that fits it. The
 * Relative Mode button follows a host parameter once attachRelativeModeParameter() has run, while
 * setRelativeMode() moves the button alone. Reloading reads steps and random range again and puts
 * both set-all sliders back without touching the steps.
 */
#include "panels/euclid/LvQSX2_EuclidMode_PitchUnitPanel.h"

#include "model/StateTreeNames.h"
#include "panels/euclid/StepUnitControls.h"

using namespace StepUnitControls;

// The page index is fixed at 0 here, whatever name is passed. The last track argument is clamped
// to 0..7.
LvQSX2_EuclidMode_PitchUnitPanel::LvQSX2_EuclidMode_PitchUnitPanel (const juce::String& name, bool stepModeOn,
                                                                    juce::ValueTree tree,
                                                                    Qsx2EuclidModeData& records, ScaleData& scaleData,
                                                                    int track)
    : StepUnitPanel (name, 0, tree, records, track, true, name, &records, scaleData, juce::jlimit (0, 7, track))
{
    const auto& names = StateTreeNames::get();
    addStepArea();

    setupLabel (*this, nameLabel, *labelLook, "Pitch");
    setupLabel (*this, setAllLabel, *labelLook, "SetAll");
    setAllLabel.getProperties().set ("fontsize", 0.75);
    setAllLabel.setJustificationType (juce::Justification::centredLeft);
    setupLabel (*this, rangeLabel, *labelLook, "Range");
    rangeLabel.getProperties().set ("fontsize", 0.68);

    setupToggleButton (*this, stepModeButton, *powerLook, "Step Mode", "Step mode on/off", trackColour);
    wireStepModeButton (stepModeOn);

    setupToggleButton (*this, relativeButton, *powerLook, "Relative Mode",
                       "Turn on this, the pitch of this track becomes relative value of track1", trackColour);
    // Replaces the power look given by the set-up call above, so it has to come after that call.
    relativeButton.setLookAndFeel (relativeLook);
    relativeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff393939));
    relativeButton.setColour (juce::TextButton::buttonOnColourId, trackColour);
    // The track colour at alpha 0x5c, 92 of 255 or about 36 %, marks the button as off; when on,
    // the text takes the background colour over a fill in the full track colour.
    relativeButton.setColour (juce::TextButton::textColourOffId, trackColour.withAlpha ((juce::uint8) 0x5c));
    relativeButton.setColour (juce::TextButton::textColourOnId, backgroundColour);

    // Track 1 is the one the others are relative to: its button is built,
    // and still read, but never shown.
    if (trackIndex > 0)
        relativeButton.onClick = [this] { updateSetAllVisibility(); };
    else
        removeChildComponent (&relativeButton);

    setupRotarySlider (*this, setAllSlider, *sliderLook, "SetAll",
                       "Set all step values at once. Double-click to reset to default value");
    setupRotarySlider (*this, relativeSetAllSlider, *sliderLook, "SetAll", {});
    setupRotarySlider (*this, stepCountSlider, *sliderLook, "ShiftRange",
                       "Sets the step size for the step shift and step randomize");
    setupRotarySlider (*this, rangeSlider, *sliderLook, "RndRange", "Set the randomize range");

    // Set before the stored value is bound, because a slider forces what it is given into its
    // current range.
    stepCountSlider.setRange (2.0, 32.0);

    if (pageNode.isValid())
        bindStoredSetting (stepCountSlider, pageNode, names.pageShiftRange, 8.0);

    // Installed before the range and the value, so the text they produce is already a note name.
    // The clamp keeps the table index within 0..127.
    setAllSlider.textFromValueFunction = [this] (double v)
    {
        return noteNames->getName (juce::jlimit (0, 127, (int) v));
    };
    setAllSlider.setRange (0.0, 127.0, 1.0);
    setAllSlider.setDoubleClickReturnValue (true, 60.0);
    setAllSlider.setValue (60.0, juce::dontSendNotification);

    relativeSetAllSlider.setRange (-60.0, 60.0, 1.0);
    relativeSetAllSlider.setDoubleClickReturnValue (true, 0.0);
    relativeSetAllSlider.setValue (0.0, juce::dontSendNotification);
    // The steps follow this slider only while Relative Mode is on; otherwise its value can change
    // without overwriting absolute notes.
    relativeSetAllSlider.onValueChange = [this]
    {
        if (relativeButton.getToggleState())
            multiSlider.setAllSteps (relativeSetAllSlider.getValue());
    };

    rangeSlider.setRange (0.0, 1.0);
    rangeSlider.setValue (1.0, juce::dontSendNotification);
    rangeSlider.textFromValueFunction = percentText;

    if (pageNode.isValid())
        bindStoredSetting (rangeSlider, pageNode, names.pageRandomRange, 1.0);

    setupRandomButton (*this, randomButton, *rcLook, "R",
                       "Left click = randomize the step values, Right click = initialize to the pre-defined value in SetAll",
                       trackColour);
    wireRandomButton();

    updateSetAllVisibility();
    updateStepModeVisibility();
    bindSetAll (60.0);
}

LvQSX2_EuclidMode_PitchUnitPanel::~LvQSX2_EuclidMode_PitchUnitPanel()
{
    // Unbinds the button first, so that no parameter change can reach it while it is being taken
    // down.
    relativeAttachment.reset();

    // Track 1's button is no child, so the base's clearing misses it.
    relativeButton.setLookAndFeel (nullptr);
}

// The toggle is silent: onClick does not run, which is why the sliders are switched by hand here,
// and a bound parameter is not written.
void LvQSX2_EuclidMode_PitchUnitPanel::setRelativeMode (bool relative)
{
    relativeButton.setToggleState (relative, juce::dontSendNotification);
    updateSetAllVisibility();
}

// Track 1's relative button is in this list too, but without a parent it still shows nothing. The
// multi-slider and the two set-all sliders are missing from it because their visibility also
// depends on Relative Mode, so the call at the end settles them.
void LvQSX2_EuclidMode_PitchUnitPanel::updateStepModeVisibility()
{
    const auto v = stepModeButton.getToggleState();

    for (auto* c : std::initializer_list<juce::Component*> { &setAllLabel, &rangeLabel, &rangeSlider, &randomButton,
                                                             &arrows, &stepCountSlider, &relativeButton,
                                                             &stepLights })
        c->setVisible (v);

    updateSetAllVisibility();
}

// Step Mode off hides both set-all sliders and the steps. With it on, exactly one set-all slider
// shows: the absolute one when Relative Mode is off, the relative one when it is on. The
// multi-slider is told its mode only while Step Mode is on, so a change made in between reaches it
// at the next call with Step Mode on.
void LvQSX2_EuclidMode_PitchUnitPanel::updateSetAllVisibility()
{
    if (stepModeButton.getToggleState())
    {
        const auto r = relativeButton.getToggleState();
        multiSlider.setRelativeMode (r);
        multiSlider.setVisible (true);
        setAllSlider.setVisible (! r);
        relativeSetAllSlider.setVisible (r);
    }
    else
    {
        multiSlider.setVisible (false);
        setAllSlider.setVisible (false);
        relativeSetAllSlider.setVisible (false);
    }
}

// The track number counts from 0 while the parameter names count from 1: track 2 binds
// "euclid_trk3_prelmode". The attachment gives the button the parameter's value at once, with a
// click if that changes its state.
void LvQSX2_EuclidMode_PitchUnitPanel::attachRelativeModeParameter (juce::AudioProcessorValueTreeState& parameters,
                                                                     int track)
{
    // The old binding goes before the new one is made; otherwise both would listen to the button
    // while the assignment runs.
    relativeAttachment.reset();
    relativeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, "euclid_trk" + juce::String (track + 1) + "_prelmode", relativeButton);
}

void LvQSX2_EuclidMode_PitchUnitPanel::reloadFromState()
{
    multiSlider.reloadFromTree();
    rangeSlider.setValue (readOr (pageNode, StateTreeNames::get().pageRandomRange, 1.0), juce::dontSendNotification);
    // Both sliders move silently. With a notification the relative one would, in Relative Mode,
    // write 0 over the steps that were just reloaded.
    setAllSlider.setValue (0.0, juce::dontSendNotification);
    relativeSetAllSlider.setValue (0.0, juce::dontSendNotification);
    startTimer (saTimer, 30);
}

void LvQSX2_EuclidMode_PitchUnitPanel::setTrackColour (juce::Colour c)
{
    trackColour = c;
    colourRandomButton (randomButton, c);
    multiSlider.setTrackColour (c);
    arrows.setTrackColour (c);
    relativeButton.setColour (juce::TextButton::buttonOnColourId, c);
    relativeButton.setColour (juce::TextButton::textColourOffId, c.withAlpha ((juce::uint8) 0x5c));
    colourStepModeButton (stepModeButton, c);
    stepLights.setColour (c);
}

// Marks the absolute and the relative cells alike, so the caller need not know the mode;
// repainting a hidden component has no effect.
void LvQSX2_EuclidMode_PitchUnitPanel::repaintStepCells()
{
    for (int k = 0; k < 32; ++k)
    {
        multiSlider.getAbsSlider (k).repaint();
        multiSlider.getRelSlider (k).repaint();
    }
}

// The column takes 9 % of the inner width, and the gap beside it is 7 % of the column, not of the
// panel: 400 px give a column of about 36 and a gap of 2 or 3.
void LvQSX2_EuclidMode_PitchUnitPanel::resized()
{
    auto a = getLocalBounds().reduced (2);
    const auto top = a.removeFromTop (juce::jmax (4, proportion (0.02, a.getHeight())));
    auto column = a.removeFromLeft (proportion (0.09, a.getWidth()));
    a.removeFromLeft (proportion (0.07, column.getWidth()));
    a.removeFromTop (2);
    multiSlider.setBounds (a.reduced (0, 1));

    // Read only after the multi-slider has its new bounds, so the lights line up with the current
    // cells.
    stepLights.setStepRects (multiSlider.getSliderRects());
    stepLights.setBounds (a.getX(), top.getY(), a.getWidth(), juce::jmax (0, top.getHeight() - 2));

    column.removeFromTop (proportion (0.02, column.getHeight()));
    column = column.reduced (0, proportion (0.05, column.getHeight()));
    const auto rows = columnRows (column, 5, proportion (0.141, column.getHeight()),
                                  proportion (0.06, column.getHeight()));

    auto row = rows[0].reduced (2, 0);
    stepModeButton.setBounds (row.removeFromLeft (rows[0].getHeight() + 1));
    nameLabel.setBounds (row.reduced (2, 0));

    relativeButton.setBounds (rows[1].reduced (1, 0));

    row = rows[2];
    setAllLabel.setBounds (row.removeFromLeft (proportion (0.39, row.getWidth())));
    row.removeFromLeft (proportion (0.2, setAllLabel.getWidth()));
    // Both set-all sliders get the same place, which works because updateSetAllVisibility() never
    // shows them together.
    setAllSlider.setBounds (row);
    relativeSetAllSlider.setBounds (row);

    row = rows[3];
    stepCountSlider.setBounds (row.removeFromRight (proportion (0.25, row.getWidth())));
    arrows.setBounds (row.reduced (2, 0));

    layoutRandomRow (rows[4], randomButton, rangeLabel, rangeSlider);
}
