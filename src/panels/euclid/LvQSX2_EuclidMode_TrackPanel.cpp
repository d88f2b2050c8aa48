/*
 * Builds the controls of one Euclidean track, binds them to the plugin's parameters and keeps
 * their texts and colours current. The constructor does the set-up that needs no track;
 * attachToTrack must follow, as it brings the track index, the parameter attachments, the knob
 * texts and, from the second track on, the relative pitch controls. Whether step mode is on for a
 * row is held by the button on that row's knob: the step panels change it through
 * setStepModeToggle, isStepModeOn reads it, and the knob's click callback refreshes the visibility
 * and informs the main panel. Later colour changes go through updateTrackColours.
 */
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

#include "editor/LvEditorServices.h"
#include "editor/LvTrackColour.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/ScaleData.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/LvQSX2_EuclidMode_CtrlPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/StepColours.h"
#include "plugin/LvParamBase.h"

#include <functional>
#include <locale>
#include <optional>
#include <sstream>

namespace
{
    // Serves both as the bound shown when the state tree holds none and as the value that the
    // randomise knob resets to.
    constexpr double defaultRandomiseBound = 16.0;

    // The suffix completes a parameter ID: on the first track "_steps" becomes
    // "euclid_trk1_steps".
    struct KnobSetUp
    {
        const char* name;
        const char* tooltip;
        const char* suffix;
    };

    // Indexed with the same number as the knobs array, so the order here must match the knob
    // constants. The last four entries must also stay in step-mode row order, because the code
    // reaches them as pitchKnob + row.
    const std::array<KnobSetUp, LvQSX2_EuclidMode_TrackPanel::numKnobs> knobSetUps { {
        { "Steps", "Sets the step size", "_steps" },
        { "Pulse", "Sets the the number of trigger pulses", "_pulse" },
        { "Rotate", "Rotates the sequence pattern", "_rot" },
        { "Speed", "Sets the running speed of this track", "_spd" },
        { "Pitch", "Sets the output note of this track", "_ptch" },
        { "Velo", "Controls the velocity level of this track", "_velo" },
        { "Gate", "Adjusts the gate time factor of this track", "_gate" },
        { "T-Prob", "Sets the trigger probability value", "_prob" },
    } };

    juce::String layerText (juce::Colour colour)
    {
        return LvStyle::colourToText (colour.withAlpha (StepColours::layerAlpha));
    }

    /** The shortest form with at most six significant digits: 0.5, 1, 1.14, 8. */
    juce::String shortNumber (double value)
    {
        std::ostringstream out;
        // The classic locale keeps the decimal point a dot, whatever global locale the host has
        // set.
        out.imbue (std::locale::classic());
        out << value;
        return out.str();
    }

    juce::String trackPercentText (double value)
    {
        return LvQSX2_EuclidMode_CtrlPanel::percentText (value);
    }

    // Writing a component property triggers no repaint, so a caller that changes the style of a
    // visible control has to repaint it.
    void setTrackStyle (juce::Component& c, const juce::Identifier& name, const juce::var& value)
    {
        c.getProperties().set (name, value);
    }

    /** "smt" with the track and page nodes, for a tree the processor did not build. */
    juce::ValueTree makeStepModeTree()
    {
        // Nests one node per page in one node per track. The null undo manager keeps the creation
        // of these defaults out of the undo history.
        const auto& names = StateTreeNames::get();
        juce::ValueTree stepMode (names.stepModeNode);

        for (int l = 0; l < StateTreeNames::numTracks; ++l)
        {
            juce::ValueTree track (names.euclidTrackNode[(size_t) l]);

            for (int q = 0; q < StateTreeNames::numPages; ++q)
            {
                juce::ValueTree page (names.pageNode[(size_t) q]);
                page.setProperty (names.pageBaseValue, 0.0, nullptr);
                page.setProperty (names.pageShiftRange, 8, nullptr);
                page.setProperty (names.pageRandomRange, 1.0, nullptr);

                // Step properties count from 1, so the first step is "sv1" and there is no "sv0".
                for (int s = 1; s <= StateTreeNames::numEuclidSteps; ++s)
                    page.setProperty ("sv" + juce::String (s), 0.0, nullptr);

                track.appendChild (page, nullptr);
            }

            stepMode.appendChild (track, nullptr);
        }

        return stepMode;
    }
}

//==============================================================================
LvQSX2_EuclidMode_TrackPanel::LvQSX2_EuclidMode_TrackPanel (Qsx2EuclidModeData* euclidModel, ScaleData* scale)
    : backgroundColour (palette->getColour (LvQsx2_ColorPalette::panelBackground).getARGB()),
      chordModePanel (euclidModel),
      stepModePanels { { LvQSX2_EuclidMode_StepModePanel ("Pitch"), LvQSX2_EuclidMode_StepModePanel ("Velo"),
                         LvQSX2_EuclidMode_StepModePanel ("Gate"), LvQSX2_EuclidMode_StepModePanel ("Prob") } },
      speedTables (EuclidSpeedTable::get()),
      scaleData (scale)
{
    // Without this, a default-built juce::Random may start from the same seed in each unit and
    // repeat its sequence.
    random.setSeedRandomly();

    addAndMakeVisible (frameComposite);
    // The frame stays behind the controls, which are added after it by setUpChildren.
    frameComposite.toBack();

    setUpChildren();
}

LvQSX2_EuclidMode_TrackPanel::~LvQSX2_EuclidMode_TrackPanel()
{
    // The composite deletes the children it still holds; the frame paths are members.
    frameComposite.removeAllChildren();
    // An attachment refers to its control and unregisters from it when deleted, so the attachments
    // have to go while the buttons and boxes still exist.
    comboAttachments.clear();
    buttonAttachments.clear();

    // These controls use looks held by shared pointers. They let go of them here, before the last
    // pointer can delete a look that is still in use.
    for (auto* c : std::initializer_list<juce::Component*> { &onOffButton, &rndButton, &chordModeButton, &syncButton,
                                                             &relativeModeButton, &channelLabel, &modRangeLabel,
                                                             &speedRangeLabel, &pitchModRangeBox, &speedRangeBox,
                                                             &midiChannelBox, &rndMaxSizeKnob })
        c->setLookAndFeel (nullptr);
}

// Shared set-up for the on/off switches. JUCE also runs onClick when a toggle state is changed
// with a notification, as a ButtonAttachment does, so the callback follows parameter changes as
// well as mouse clicks. It should therefore depend on the button's state and not assume a user
// action.
void LvQSX2_EuclidMode_TrackPanel::setUpSwitch (MappableButton& button, const juce::String& text, const juce::String& tooltip,
                                                juce::LookAndFeel& look, std::function<void()> onClick)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&look);
    button.onClick = std::move (onClick);
}

// Does the set-up that is the same for all tracks. The relative mode switch and the pitch shift
// dial are made visible in attachToTrack, because they depend on the track index.
void LvQSX2_EuclidMode_TrackPanel::setUpChildren()
{
    const auto panelColour = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    for (auto* c : std::initializer_list<juce::Component*> { &muteSoloPanel, &chordModePanel, &probSelButton })
        addAndMakeVisible (c);

    for (auto& panel : stepModePanels)
        addAndMakeVisible (panel);

    setUpSwitch (onOffButton, "Power", "Turn on/off this track", powerLook.getObject(), [this] { updatePowerState(); });

    addAndMakeVisible (rndButton);
    rndButton.setButtonText ("R");
    rndButton.setTooltip ("Left click: Randomize steps, pulse and rotate params, Right click: Initialize those values");
    rndButton.setLookAndFeel (&rcLook.getObject());

    addAndMakeVisible (chordModeButton);
    chordModeButton.setLookAndFeel (&rcLook.getObject());
    chordModeButton.setTooltip ("Chord trigger mode");
    setTrackStyle (chordModeButton, LvStyleProp::reducefactor, 0.0);
    chordModeButton.setClickingTogglesState (true);
    chordModeButton.setLookAndFeel (&chordModeLook.getObject());

    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        addAndMakeVisible (knob);
        knob.mainKnob.setName (knobSetUps[(size_t) k].name);
        knob.mainKnob.setTooltip (knobSetUps[(size_t) k].tooltip);
        knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob.layoutMode = 1;
    }

    addAndMakeVisible (slurProbKnob);
    slurProbKnob.mainKnob.setName ("S-Prob");
    slurProbKnob.mainKnob.setTooltip ("Sets the note slur/tie probability");
    slurProbKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    slurProbKnob.layoutMode = 1;

    // Rows 0 to 3 are the pitch, velocity, gate and probability knobs. The callback captures row
    // by value, since the loop variable is gone by the time of a click.
    for (int row = 0; row < numStepModeRows; ++row)
    {
        auto& knob = knobs[(size_t) (pitchKnob + row)];
        knob.enableStepModeButton();
        knob.onStepModeClicked = [this, row] { onStepModeClicked (row); };
    }

    // The pitch shift knob has a step-mode button of its own, which stands for the same switch as
    // row 0 and is kept equal to it.
    pitchShiftKnob.enableStepModeButton();
    pitchShiftKnob.onStepModeClicked = [this] { onPitchShiftStepModeClicked(); };

    for (auto* c : std::initializer_list<juce::Component*> { &modRangeLabel, &speedRangeLabel, &channelLabel, &pitchModRangeBox,
                                                             &speedRangeBox, &midiChannelBox })
        addAndMakeVisible (c);

    modRangeLabel.setLookAndFeel (&modRangeLabelLook.getObject());
    modRangeLabel.setColour (juce::Label::backgroundColourId, panelColour);
    modRangeLabel.setColour (juce::Label::textColourId, juce::Colour (0xff909090));
    modRangeLabel.setJustificationType (juce::Justification::centred);
    modRangeLabel.setText ("Mod Range", juce::dontSendNotification);

    speedRangeLabel.setLookAndFeel (&speedRangeLabelLook.getObject());
    speedRangeLabel.setColour (juce::Label::backgroundColourId, panelColour);
    speedRangeLabel.setColour (juce::Label::textColourId, juce::Colour (0xff505050));
    speedRangeLabel.setJustificationType (juce::Justification::centred);

    channelLabel.setLookAndFeel (&labelLook.getObject());
    setTrackStyle (channelLabel, LvStyleProp::bgcolor, LvStyle::colourToText (panelColour));
    setTrackStyle (channelLabel, LvStyleProp::bglayercolor, layerText (palette->getTrackColour (0)));
    setTrackStyle (channelLabel, LvStyleProp::fontsize, 0.9);
    channelLabel.setColour (juce::Label::backgroundColourId, panelColour);
    channelLabel.setColour (juce::Label::textColourId, juce::Colour (0xff909090));
    channelLabel.setJustificationType (juce::Justification::centred);
    channelLabel.setText ("CH", juce::dontSendNotification);

    const auto styleMenu = [panelColour] (LvComboBox& box, juce::LookAndFeel& look, const juce::String& tooltip, double fontSize)
    {
        box.setTooltip (tooltip);
        setTrackStyle (box, LvStyleProp::fontsize, fontSize);
        box.setLookAndFeel (&look);
        box.setColour (juce::ComboBox::backgroundColourId, panelColour);
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff383838));
        box.setColour (juce::ComboBox::textColourId, juce::Colour (0xff999999));
    };

    styleMenu (pitchModRangeBox, seqStepMenuLook.getObject(), "Set the range of the pitch modulation", 0.75);

    // Item IDs start at 1 because JUCE reserves 0 for "nothing selected".
    for (int i = 1; i <= 5; ++i)
        pitchModRangeBox.addItem (juce::String (i) + "oct", i);

    styleMenu (speedRangeBox, noArrowMenuLook.getObject(), "Set the range of the clock multiplier", 0.75);

    // The texts are powers of two: ID 1 shows 2 and ID 3 shows 8. The item index, one less than
    // the ID, is what speedText uses to pick the range in the speed table.
    for (int i = 1; i <= EuclidSpeedTable::numRanges; ++i)
        speedRangeBox.addItem (juce::String (1 << i), i);

    // The speed text depends on the selected range as well as on the knob. A new range leaves the
    // knob's value unchanged, so the text has to be rebuilt by hand.
    speedRangeBox.onChange = [this] { knobs[speedKnob].mainKnob.updateText(); knobs[speedKnob].repaint(); };

    styleMenu (midiChannelBox, channelMenuLook.getObject(), "Selects the output midi channel", 0.7);

    // The ID equals the channel number, 1 to 16.
    for (int i = 1; i <= 16; ++i)
        midiChannelBox.addItem (juce::String (i), i);

    setUpSwitch (syncButton, "Sync", "BPM synced speed", syncLook.getObject(), [this] { updateSpeedAreaVisibility(); });

    addAndMakeVisible (syncSpeedPanel);
    addAndMakeVisible (dirButton);

    addAndMakeVisible (rndMaxSizeKnob);
    rndMaxSizeKnob.setName ("RndMaxSize");
    rndMaxSizeKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    rndMaxSizeKnob.setLookAndFeel (&numbBoxLook.getObject());
    rndMaxSizeKnob.setTooltip ("Sets the max step size of the randomize result");
    // An interval of 0 makes the knob continuous; the display and writeRandomiseBound both cut the
    // value to a whole number.
    rndMaxSizeKnob.setRange (4.0, 32.0, 0.0);
    // Besides a double-click, a single click with the alt key held resets the knob to this value.
    rndMaxSizeKnob.setDoubleClickReturnValue (true, defaultRandomiseBound, juce::ModifierKeys::altModifier);

    styleControls();
}

//==============================================================================
void LvQSX2_EuclidMode_TrackPanel::attachToTrack (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree, int track)
{
    // The index is clamped to 0..7, while the parameter IDs count from 1: index 2 gives the prefix
    // "euclid_trk3".
    trackIndex = juce::jlimit (0, 7, track);
    const auto n = juce::String (trackIndex + 1);
    const auto prefix = "euclid_trk" + n;
    const auto defaultColour = palette->getTrackColour (trackIndex);

    setComponentID ("euclidtrk" + n);

    syncSpeedPanel.attachToTrack (state, trackIndex);
    dirButton.setTrackIndex (trackIndex);
    dirButton.attachParameter (state, prefix + "_dir");
    probSelButton.attachParameter (state, prefix + "_prbsel");

    // The default tree is added only when the state has none, so step values already stored are
    // kept. This comes before the step panels are handed the tree.
    if (! mainTree.getChildWithName (StateTreeNames::get().stepModeNode).isValid())
        mainTree.appendChild (makeStepModeTree(), nullptr);

    // Here k counts from 1 to match the parameter IDs. The pitch knob directly follows the speed
    // knob, so k = 1 joins "_stepmode1", the pitch knob and panel 0, and k = 4 joins "_stepmode4",
    // the probability knob and panel 3.
    for (int k = 1; k <= numStepModeRows; ++k)
    {
        const auto id = prefix + "_stepmode" + juce::String (k);
        auto& knob = knobs[(size_t) (speedKnob + k)];
        stepModePanels[(size_t) (k - 1)].attachToTrack (mainTree, id, trackIndex);
        // Deletes the old attachment before the new one is built. With the assignment alone, both
        // would listen to the same button for a moment, and the old one could still write to its
        // own parameter.
        knob.stepModeAttachment.reset();
        knob.stepModeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, knob.stepModeButton);
    }

    pitchShiftKnob.stepModeButton.setColour (juce::TextButton::textColourOnId, defaultColour);

    chordModePanel.attachParameters (state, mainTree, trackIndex);

    muteSoloPanel.getMuteButton().setColour (juce::TextButton::buttonOnColourId, defaultColour);
    muteSoloPanel.getSoloButton().setColour (juce::TextButton::buttonOnColourId, defaultColour);
    muteSoloPanel.attachToTrack (state, trackIndex);

    setTrackStyle (channelLabel, LvStyleProp::bglayercolor, layerText (defaultColour));

    for (int k = 0; k < numKnobs; ++k)
    {
        auto& knob = knobs[(size_t) k];
        knob.setTrackIndex (trackIndex);

        // Just the knobs from pitch onwards have a step-mode button switched on, so the first four
        // are skipped.
        if (k >= pitchKnob)
            knob.stepModeButton.setColour (juce::TextButton::textColourOnId, defaultColour);

        knob.attachParameter (state, prefix + knobSetUps[(size_t) k].suffix);
    }

    knobs[pitchKnob].mainKnob.enableMidiStepWheel();

    slurProbKnob.setTrackIndex (trackIndex);
    slurProbKnob.attachParameter (state, prefix + "_slrprob");

    // Comes after the parameters are attached, so that a text function installed by an attachment,
    // as JUCE's SliderAttachment does, cannot replace the ones set here.
    setUpKnobTexts();

    const auto attachButton = [this, &state] (MappableButton& button, const juce::String& id)
    {
        buttonAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, id, button));
        button.setParamID (id);
    };

    // Attaching again must not leave attachments to the previous parameters on these buttons, so
    // the old ones go before new ones are made.
    buttonAttachments.clear();
    attachButton (onOffButton, prefix + "_onoff");
    attachButton (relativeModeButton, prefix + "_prelmode");
    attachButton (chordModeButton, prefix + "_chordmode");
    attachButton (syncButton, prefix + "_syncspdonoff");

    // Gives the controls the palette's colour for this track, now that trackIndex is set.
    applyDefaultColours();

    chordModeButton.onClick = [this] { updatePitchAreaVisibility(); };

    comboAttachments.clear();
    comboAttachments.add (new LvComboBoxAttachment (state, prefix + "_pmodrng", pitchModRangeBox));
    // The channel parameter has its own prefix: "trk1_ch" on the first track, without the
    // "euclid_" part that the other two menus use.
    comboAttachments.add (new LvComboBoxAttachment (state, "trk" + n + "_ch", midiChannelBox));
    comboAttachments.add (new LvComboBoxAttachment (state, prefix + "_spdrng", speedRangeBox));

    // Relative pitch is measured from the first track, so that track gets neither the switch nor
    // the shift dial.
    if (trackIndex > 0)
    {
        setUpSwitch (relativeModeButton, "Relative Mode", "If active, output pitch of this track will be relative to the track1 pitch",
                     pitchRelativeLook.getObject(), [this] { updatePitchAreaVisibility(); });
        setTrackStyle (relativeModeButton, LvStyleProp::fontsize, 0.7);
        styleRelativeModeButton();

        addAndMakeVisible (pitchShiftKnob);
        pitchShiftKnob.mainKnob.setName ("P-Shift");
        pitchShiftKnob.mainKnob.setTooltip ("Set the shift value, actual pitch value will be track1 pitch + this value");
        pitchShiftKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        pitchShiftKnob.layoutMode = 1;
        styleKnob (pitchShiftKnob, juce::Colour (0xffa0a0a0), juce::Colour (0xff3a3a3a), juce::Colour (0xffa0a0a0));
        pitchShiftKnob.setTrackIndex (trackIndex);
        pitchShiftKnob.attachParameter (state, prefix + "_pshft");

        auto& dial = pitchShiftKnob.mainKnob;
        setTrackStyle (dial, LvStyleProp::bipolar, 1);
        setTrackStyle (dial, "displow", -60);
        setTrackStyle (dial, "disphigh", 60);
        // Positive shifts get a plus sign, and negative ones bring their own minus: 7 reads
        // "+7st", -5 reads "-5st" and 0 reads "0st".
        dial.textFromValueFunction = [] (double v) { return (v > 0.0 ? "+" : "") + juce::String ((int) v) + "st"; };
        dial.updateText();
    }

    rndButton.setParamID ("euclid_rnd" + n);

    // Binding only shows the stored bound: the knob's range (4..32) may not
    // hold it, and what the user did not change must stay as stored.
    const auto storedBound = mainTree.getProperty (StateTreeNames::get().randomRangeMax[(size_t) trackIndex], defaultRandomiseBound);
    rndMaxSizeKnob.setValue ((double) storedBound, juce::dontSendNotification);
    rndMaxSizeKnob.textFromValueFunction = [] (double v) { return juce::String ((int) v); };
    rndMaxSizeKnob.updateText();
    // From here on, a change of the knob is written back through the editor's context.
    rndMaxSizeKnob.onValueChange = [this] { writeRandomiseBound(); };

    // Attaching does not change the panel's size, so JUCE would not ask for a new layout by
    // itself, and the pitch shift controls may just have been added.
    resized();
    updatePowerState();
    updateStepModeVisibility();
    updateSpeedAreaVisibility();

    // The unit can be deleted during the 100 ms wait. The SafePointer then turns null and the
    // callback does nothing, where a captured this would dangle.
    juce::Timer::callAfterDelay (100, [unit = juce::Component::SafePointer<LvQSX2_EuclidMode_TrackPanel> (this)]
    {
        if (unit != nullptr)
            unit->updateControlVisibility();
    });
}

// Gives each dial its text function and the low and high ends of its display, then calls
// updateText so that the new text shows without waiting for a value change.
void LvQSX2_EuclidMode_TrackPanel::setUpKnobTexts()
{
    const auto setText = [] (LvModulatableKnob& knob, double fontSize, std::optional<int> bipolar, int low, int high,
                             std::function<juce::String (double)> text)
    {
        auto& dial = knob.mainKnob;

        // A font size of 0 means that the property is not written; likewise an empty bipolar
        // argument leaves that property as it is.
        if (fontSize > 0.0)
            setTrackStyle (dial, LvStyleProp::fontsize, fontSize);

        if (bipolar.has_value())
            setTrackStyle (dial, LvStyleProp::bipolar, *bipolar);

        setTrackStyle (dial, "displow", low);
        setTrackStyle (dial, "disphigh", high);
        dial.textFromValueFunction = std::move (text);
        dial.updateText();
    };

    // Steps and pulses are stored from zero: a value of 0 reads "1" and 15 reads "16".
    const auto countFromOne = [] (double v) { return juce::String ((int) v + 1); };
    const auto percent = [] (double v) { return trackPercentText (v); };

    setText (knobs[stepsKnob], 0.39, {}, 1, 32, countFromOne);
    setText (knobs[pulseKnob], 0.39, {}, 1, 32, countFromOne);
    setText (knobs[rotateKnob], 0.39, {}, 0, 31, [] (double v) { return juce::String ((int) v); });
    // Captures the panel, because the factor also depends on the range menu. The text therefore
    // goes stale when the menu changes, unless updateText is called as in speedRangeBox.onChange.
    setText (knobs[speedKnob], 0.32, 1, 0, 2, [this] (double v) { return speedText (v); });
    setText (knobs[pitchKnob], 0.0, {}, 0, 127, [this] (double v) { return pitchText (v); });
    // Zero has a text of its own, "--"; other values go to the shared velocity text.
    setText (knobs[veloKnob], 0.0, {}, -1, 127, [] (double v) { return v == 0.0 ? juce::String ("--") : LvQSX2_EuclidMode_CtrlPanel::velocityText (v); });
    // As with velocity, a gate of exactly zero reads "--" and not a percentage.
    setText (knobs[gateKnob], 0.0, {}, 0, 100, [] (double v) { return v == 0.0 ? juce::String ("--") : trackPercentText (v); });
    setText (knobs[probKnob], 0.0, {}, 0, 100, percent);
    setText (slurProbKnob, 0.0, {}, 0, 100, percent);
}

juce::String LvQSX2_EuclidMode_TrackPanel::speedText (double value) const
{
    // With nothing selected the menu's index is -1, which is raised to 0 so that the first range
    // is used. A factor of 0.5 then reads "x0.5".
    const auto range = juce::jmax (0, speedRangeBox.getSelectedItemIndex());
    return "x" + shortNumber (speedTables.getFactor (range, (int) value));
}

juce::String LvQSX2_EuclidMode_TrackPanel::pitchText (double value) const
{
    // Shows the note after it has been fitted to the scale, so the name can differ from the dial's
    // raw value. Without scale data the raw note is named.
    const auto note = (int) value;
    return noteNames->getName (scaleData != nullptr ? scaleData->quantizeNote (note) : note);
}

void LvQSX2_EuclidMode_TrackPanel::writeRandomiseBound()
{
    // The editor is looked up at each change. While the unit has no editor above it nothing is
    // written, and a value of 12.7 is stored as 12.
    if (auto* editor = findParentComponentOfClass<LvEditorServices>())
        editor->getContext().paramBase.setRandomiseBound (trackIndex, (int) rndMaxSizeKnob.getValue());
}

//==============================================================================
void LvQSX2_EuclidMode_TrackPanel::applyDefaultColours()
{
    // Works from the palette alone and needs no editor above the panel, so it can run while the
    // panel is being attached. updateTrackColours later replaces the colours that depend on the
    // track; the fixed greys set here stay.
    const auto t = palette->getTrackColour (trackIndex);
    const auto layer = layerText (t);
    const auto panelColour = palette->getColour (LvQsx2_ColorPalette::panelBackground);

    setTrackStyle (syncButton, LvStyleProp::bglayercolor, layer);
    syncButton.setColour (juce::TextButton::buttonOnColourId, t.darker (0.1f));
    syncButton.setColour (juce::TextButton::buttonColourId, panelColour);
    syncButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    // Black text, because the lit button is filled with the track colour.
    syncButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));

    setTrackStyle (onOffButton, LvStyleProp::bglayercolor, layer);
    onOffButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    onOffButton.setColour (juce::TextButton::buttonColourId, panelColour);
    onOffButton.setColour (juce::TextButton::textColourOffId, t.withAlpha (0.18f));
    onOffButton.setColour (juce::TextButton::textColourOnId, t);

    setTrackStyle (rndButton, LvStyleProp::bglayercolor, layer);
    rndButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
    rndButton.setColour (juce::TextButton::buttonColourId, panelColour);
    rndButton.setColour (juce::TextButton::textColourOffId, t.withAlpha (0.8f));
    rndButton.setColour (juce::TextButton::textColourOnId, t.withAlpha (0.1f));

    setTrackStyle (chordModeButton, LvStyleProp::bglayercolor, layer);
    chordModeButton.setColour (juce::TextButton::buttonOnColourId, t.darker (0.1f).withAlpha (0.5f));
    chordModeButton.setColour (juce::TextButton::buttonColourId, panelColour);
    chordModeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff686868));
    chordModeButton.setColour (juce::TextButton::textColourOnId, t.brighter (0.1f));

    for (auto& knob : knobs)
    {
        knob.setLayerColour (t.withAlpha (0.02f));
        setTrackStyle (knob, LvStyleProp::bglayercolor, layer);
    }

    for (auto* c : std::initializer_list<juce::Component*> { &modRangeLabel, &pitchModRangeBox, &midiChannelBox, &speedRangeLabel })
        setTrackStyle (*c, LvStyleProp::bglayercolor, layer);
}

// Recolours the whole unit. Inside an editor the colour comes from LvTrackColour; without one the
// palette's default is used, and trackColour and the frame's fills keep their previous values.
void LvQSX2_EuclidMode_TrackPanel::updateTrackColours (int colourArgument)
{
    colourArg = colourArgument;
    auto t = palette->getTrackColour (trackIndex);

    if (findParentComponentOfClass<LvEditorServices>() != nullptr)
    {
        t = LvTrackColour::forTrack (*this, trackIndex);
        trackColour = (juce::int64) t.getARGB();
        // Out of 255: the first path gets about 4 % opacity and the second 40 %.
        framePaths[0].setFill (t.withAlpha ((juce::uint8) 10));
        framePaths[1].setFill (t.withAlpha ((juce::uint8) 102));
    }

    // The tag is set before each child's own update, so that the child already holds the new value
    // when it recolours.
    dirButton.colourTag = colourArg;
    dirButton.updateTrackColours();
    syncSpeedPanel.colourTag = colourArg;
    syncSpeedPanel.updateTrackColours();

    const auto layer = layerText (t);

    setTrackStyle (onOffButton, LvStyleProp::bglayercolor, layer);
    // The alphas in this method are the fractions of applyDefaultColours on a scale of 255: 46 is
    // about 0.18, 204 is 0.8, 26 about 0.1 and 128 about 0.5. Change both places together, or the
    // look will shift at the first colour update.
    onOffButton.setColour (juce::TextButton::textColourOffId, t.withAlpha ((juce::uint8) 46));
    onOffButton.setColour (juce::TextButton::textColourOnId, t);

    setTrackStyle (rndButton, LvStyleProp::bglayercolor, layer);
    rndButton.setColour (juce::TextButton::textColourOffId, t.withAlpha ((juce::uint8) 204));
    rndButton.setColour (juce::TextButton::textColourOnId, t.withAlpha ((juce::uint8) 26));

    setTrackStyle (syncButton, LvStyleProp::bglayercolor, layer);
    syncButton.setColour (juce::TextButton::buttonOnColourId, t.darker (0.1f));

    setTrackStyle (chordModeButton, LvStyleProp::bglayercolor, layer);
    chordModeButton.setColour (juce::TextButton::buttonOnColourId, t.darker (0.1f).withAlpha ((juce::uint8) 128));
    chordModeButton.setColour (juce::TextButton::textColourOnId, t.brighter (0.1f));

    for (auto* c : std::initializer_list<juce::Component*> { &modRangeLabel, &pitchModRangeBox, &midiChannelBox, &speedRangeLabel })
        setTrackStyle (*c, LvStyleProp::bglayercolor, layer);

    for (auto& knob : knobs)
        knob.setLayerColour (t.withAlpha (StepColours::layerAlpha));

    muteSoloPanel.updateTrackColours (colourArg);

    for (int row = 0; row < numStepModeRows; ++row)
        knobs[(size_t) (pitchKnob + row)].stepModeButton.setColour (juce::TextButton::textColourOnId, t);

    pitchShiftKnob.stepModeButton.setColour (juce::TextButton::textColourOnId, t);

    for (auto& panel : stepModePanels)
        panel.setTrackColour (t);

    // The first track never sets this switch up, so it has nothing to recolour.
    if (trackIndex > 0)
    {
        setTrackStyle (relativeModeButton, LvStyleProp::bglayercolor, layer);
        relativeModeButton.setColour (juce::TextButton::buttonColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
        relativeModeButton.setColour (juce::TextButton::buttonOnColourId, t);
        relativeModeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
        relativeModeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
    }

    // The note menus take their colour from the chord panel's own lookup, not from t.
    const auto chordColour = chordModePanel.getTrackColour (trackIndex);

    for (int k = 0; k < LvQSX2_EuclidMode_ChordModePanel::numSlots; ++k)
        chordModePanel.getNoteMenu (k).setKeyColour (chordColour);

    // Needed because the layer colours are plain properties, which cause no redraw; repainting the
    // panel redraws its children too.
    repaint();
}

//==============================================================================
void LvQSX2_EuclidMode_TrackPanel::setStepModeToggle (int row, bool on)
{
    // A row outside 0..3 is ignored, which also covers the -1 that a page name lookup gives when
    // it finds no match.
    if (! juce::isPositiveAndBelow (row, numStepModeRows))
        return;

    // The notification matters: the parameter attachment listens for the button's click message,
    // and with a silent change the parameter would keep its old value.
    knobs[(size_t) (pitchKnob + row)].stepModeButton.setToggleState (on, juce::sendNotificationSync);

    // Row 0 has two buttons, one on the pitch knob and one on the pitch shift knob, and both must
    // show the same state.
    if (row == 0)
        pitchShiftKnob.stepModeButton.setToggleState (on, juce::sendNotificationSync);
}

bool LvQSX2_EuclidMode_TrackPanel::isStepModeOn (int row) const
{
    // The range check comes first and stops the expression, so a bad row reads as off and never
    // indexes the array. Row 2, for example, reads the gate knob's button.
    return juce::isPositiveAndBelow (row, numStepModeRows)
        && knobs[(size_t) (pitchKnob + row)].stepModeButton.getToggleState();
}

void LvQSX2_EuclidMode_TrackPanel::setPitchNote (int note)
{
    auto& knob = knobs[pitchKnob];

    // A note that arrives while the pitch knob is disabled is dropped, not kept for later.
    // Otherwise the synchronous notification tells the dial's listeners before this method
    // returns.
    if (knob.isEnabled())
        knob.mainKnob.setValue (note, juce::sendNotificationSync);
}

// Reads the state back from the button and takes no value, so it reports whatever the switch holds
// by then. Outside a main panel it just refreshes the visibility.
void LvQSX2_EuclidMode_TrackPanel::onStepModeClicked (int row)
{
    updateStepModeVisibility();

    // The open step-mode editor of this track follows the switch.
    if (auto* main = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        main->updateStepModeFlag (trackIndex, row, isStepModeOn (row));
}

void LvQSX2_EuclidMode_TrackPanel::onPitchShiftStepModeClicked()
{
    // Passes the shift knob's state on to the pitch knob, whose button is the one attached to the
    // "_stepmode1" parameter. JUCE ignores a toggle state that is already set, so when
    // setStepModeToggle has changed the pitch button first, this call ends there and the two do
    // not keep triggering each other.
    knobs[pitchKnob].stepModeButton.setToggleState (pitchShiftKnob.stepModeButton.getToggleState(), juce::sendNotificationSync);
}
