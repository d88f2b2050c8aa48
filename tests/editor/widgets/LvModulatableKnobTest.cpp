/*
 * Checks a knob that carries two modulation slots, a step mode button and an accent button. The
 * plain tests need no editor: they read the bounds after a layout and the properties written on
 * the child components. The fixture tests place the knob in an editor; where they bind a
 * parameter, a slot reaches its source and depth through that ID plus _modsrc or _moddep and a
 * slot number counted from 1. Clicks and the preset mark arrive through the message loop, so those
 * tests pump messages before they check.
 */
#include "editor/AccCtrlPanel.h"
#include "editor/widgets/LvModulatableKnob.h"
#include "editor/widgets/WidgetFixture.h"
#include "lookandfeel/LvStyleProperties.h"
#include "support/Settled.h"

using ModulatableKnob = WidgetFixture;

namespace
{
    // Reads back what the slots leave in the main knob's property set. JUCE returns a void var for
    // a name that was never set, and that converts to 0 or an empty string.
    juce::var knobProperty (LvModulatableKnob& knob, const juce::String& name)
    {
        return knob.mainKnob.getProperties()[juce::Identifier (name)];
    }
}

TEST (LvModulatableKnobLayout, RowModePutsTheSlotsUnderTheKnob)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> knob, slot1, slot2;
    };

    // At 60 x 100 the knob gets 1.13 × 60 = 67.8, cut to 67 pixels of height. The slots start 4
    // pixels below it, and 2 pixels stay free at the left of the first (x 2) and at the right of
    // the second (33 + 25 = 58 of 60).
    const Case cases[] {
        { 60, 100, { 0, 0, 60, 67 }, { 2, 71, 25, 25 }, { 33, 71, 25, 25 } },
        // 0.99 × H ≤ 1.13 × W: no room under the knob.
        { 60, 68, { 0, 0, 60, 67 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
        // Shorter than 1.13 × W: the knob area ends at the bottom, so the name drawn at its foot shows.
        { 60, 50, { 0, 0, 60, 50 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } },
    };

    for (const auto& c : cases)
    {
        // The layout mode is left at its default, which is therefore the row mode.
        LvModulatableKnob knob;
        knob.setSize (c.width, c.height);
        EXPECT_EQ (knob.mainKnob.getBounds(), c.knob) << c.width << " x " << c.height;
        EXPECT_EQ (knob.slots[0].getBounds().getWidth(), c.slot1.getWidth());

        // When no slot fits, only emptiness counts; the position of an empty slot is not part of
        // the contract.
        if (! c.slot1.isEmpty())
        {
            EXPECT_EQ (knob.slots[0].getBounds(), c.slot1);
            EXPECT_EQ (knob.slots[1].getBounds(), c.slot2);
        }
        else
        {
            EXPECT_TRUE (knob.slots[0].getBounds().isEmpty());
            EXPECT_TRUE (knob.slots[1].getBounds().isEmpty());
        }
    }
}

TEST (LvModulatableKnobLayout, ColumnModeNarrowsForTheStepModeButtonAndStacksTheSlotsAboveIt)
{
    LvModulatableKnob knob;
    // The mode must be set before the size, because the layout runs inside setSize and reads it
    // there.
    knob.layoutMode = 1;
    knob.setSize (100, 60);

    EXPECT_EQ (knob.mainKnob.getBounds(), juce::Rectangle<int> (0, 0, 65, 60));
    // The slots touch: the first ends at 5 + 26 = 31, where the second begins.
    EXPECT_EQ (knob.slots[0].getBounds(), juce::Rectangle<int> (68, 5, 30, 26));
    EXPECT_EQ (knob.slots[1].getBounds(), juce::Rectangle<int> (68, 31, 30, 26));
    EXPECT_FALSE (knob.stepModeButton.isVisible());

    // No resize follows this call, so it has to lay the knob out again by itself. The slots shrink
    // from 26 to 20 pixels in height: the second now ends at 22 + 20 = 42, one pixel above the
    // button at 43.
    knob.enableStepModeButton();
    EXPECT_TRUE (knob.stepModeButton.isVisible());
    EXPECT_EQ (knob.mainKnob.getBounds(), juce::Rectangle<int> (0, 0, 67, 60));
    EXPECT_EQ (knob.stepModeButton.getBounds(), juce::Rectangle<int> (68, 43, 31, 16));
    EXPECT_EQ (knob.slots[0].getBounds(), juce::Rectangle<int> (68, 1, 31, 20));
    EXPECT_EQ (knob.slots[1].getBounds(), juce::Rectangle<int> (68, 22, 31, 20));
    EXPECT_LE (knob.slots[1].getBottom(), knob.stepModeButton.getY());

    // Any other mode places nothing.
    knob.layoutMode = 2;
    // JUCE skips resized() when setSize gets the size a component already has, so the new mode is
    // applied by a direct call.
    knob.resized();
    EXPECT_TRUE (knob.mainKnob.getBounds().isEmpty());
    EXPECT_TRUE (knob.slots[0].getBounds().isEmpty());
}

TEST (LvModulatableKnobStyle, SlotsWriteCurvedDepthsColoursAndPolarityOntoTheMainKnob)
{
    struct Case
    {
        double depth;
        double written;
    };

    // The curve keeps the sign and the points -1, 0 and 1, and pulls values in between towards
    // zero: a depth of 0.5 is written as about 0.406.
    const Case cases[] { { -0.5, -0.4061 }, { 0.0, 0.0 }, { 0.5, 0.4061 }, { 1.0, 1.0 }, { -1.0, -1.0 } };

    LvModulatableKnob knob;

    for (const auto& c : cases)
    {
        knob.setSlotDepth (0, c.depth);
        EXPECT_NEAR ((double) knobProperty (knob, "Mod1"), c.written, 1.0e-3) << c.depth;
    }

    // The slot's own depth knob drives its property.
    knob.slots[1].depthSlider.setValue (-0.5, juce::sendNotificationSync);
    EXPECT_NEAR ((double) knobProperty (knob, "Mod2"), -0.4061, 1.0e-3);

    knob.setSlotSource (0, juce::Colour (0xffc0c0c0), true);
    // Colours are stored as the text of Colour::toString(), ARGB in hex without leading zeros. An
    // opaque grey gives "ffc0c0c0", while the default transparent colour used further down gives
    // just "0".
    EXPECT_EQ (knobProperty (knob, "mod1trkcolor").toString(), juce::String ("ffc0c0c0"));
    EXPECT_EQ ((int) knobProperty (knob, "polindex1"), 1);

    knob.setSlotSource (0, {}, false);
    EXPECT_EQ (knobProperty (knob, "mod1trkcolor").toString(), juce::String ("0"));
    EXPECT_EQ ((int) knobProperty (knob, "polindex1"), 0);

    knob.setLayerColour (juce::Colour (0x05a1d8e6));

    // The layer colour has to reach the child controls as well as the main knob. 0x05a1d8e6 loses
    // its leading zero and reads "5a1d8e6".
    for (auto* c : std::initializer_list<juce::Component*> { &knob.mainKnob, &knob.slots[0].depthSlider, &knob.slots[1].depthSlider,
                                                             &knob.stepModeButton, &knob.accentButton })
        EXPECT_EQ (c->getProperties()["bglayercolor"].toString(), juce::String ("5a1d8e6"));
}

TEST_F (ModulatableKnob, ASourceShowsOnTheMainKnobThroughItsSlot)
{
    LvModulatableKnob knob;
    inEditor (knob, { 10, 10, 60, 100 });
    knob.attachParameter (processor->valueTreeState, "euclid_trk1_gate");

    // Slot indexes start at 0 but the names built from them start at 1, so a drop on slots[1]
    // writes modsrc2, mod2trkcolor and polindex2. The number in "mod6" becomes the parameter value
    // 6.
    knob.slots[1].itemDropped ({ "mod6", nullptr, {} });
    EXPECT_EQ (plainValue ("euclid_trk1_gate_modsrc2"), 6.0f);
    EXPECT_EQ (knobProperty (knob, "mod2trkcolor").toString(), juce::String ("ffc0c0c0"));
    EXPECT_EQ ((int) knobProperty (knob, "polindex2"), 1);
    EXPECT_EQ (knob.mainKnob.getParamID(), juce::String ("euclid_trk1_gate"));
}

TEST_F (ModulatableKnob, SettingAValueClearsEveryModulation)
{
    LvModulatableKnob knob;
    inEditor (knob, { 10, 10, 60, 100 });
    knob.attachParameter (processor->valueTreeState, "euclid_trk1_gate");

    for (int i = 1; i <= 2; ++i)
    {
        // Sources become 4 and 5 and depths -0.25 and -0.5. None of them is zero, so the zeros
        // expected later can only come from the clearing.
        automate ("euclid_trk1_gate_modsrc" + juce::String (i), 3.0f + (float) i);
        automate ("euclid_trk1_gate_moddep" + juce::String (i), -0.25f * (float) i);
    }

    knob.setValueAndClearModulation (0.3f);
    EXPECT_NEAR (plainValue ("euclid_trk1_gate"), 0.3f, 1.0e-6f);

    for (int i = 1; i <= 2; ++i)
    {
        EXPECT_EQ (plainValue ("euclid_trk1_gate_modsrc" + juce::String (i)), 0.0f) << i;
        EXPECT_EQ (plainValue ("euclid_trk1_gate_moddep" + juce::String (i)), 0.0f) << i;
    }
}

TEST_F (ModulatableKnob, OpeningTheEditorLeavesADepthWithoutASourceAlone)
{
    const juce::String sourceID = "euclid_trk1_rot_modsrc1";
    const juce::String depthID = "euclid_trk1_rot_moddep1";
    automate (sourceID, 0.0f);
    automate (depthID, 0.5f);

    // The state so far is the preset's: let the mark of these changes pass first.
    ASSERT_TRUE (MessagePump::until ([&] { return processor->presetNameValue.toString().endsWith ("*"); }));
    // Setting the name drops the "*" of the setup changes, so a later mark must come from
    // something the knob did.
    processor->setPresetName ("Song");

    // Counting starts after the setup, so the automated 0.5 is not included and a single write by
    // the binding would show.
    ChangeCounter depthChanges (parameter (depthID));

    // As the track units bind their knobs when the editor opens.
    LvModulatableKnob knob;
    inEditor (knob, { 10, 10, 60, 100 });
    knob.attachParameter (processor->valueTreeState, "euclid_trk1_rot");

    // A write by the binding would come by the time its slots have connected
    // to the editor, and its mark 300 ms after it.
    MessagePump::drain();
    // A slot connects to the editor only after a delay; checking earlier would pass before the
    // binding had a chance to write.
    ASSERT_TRUE (Settled::delayedCallsRun (FxModKnob::connectDelayMs));
    ASSERT_TRUE (Settled::presetMark (*processor));

    EXPECT_EQ (plainValue (depthID), 0.5f);
    EXPECT_EQ (depthChanges.changes, 0);
    EXPECT_EQ (processor->presetNameValue.toString(), juce::String ("Song"));
    // With no source the slot shows a dash instead of its depth, although the parameter still
    // holds 0.5.
    EXPECT_EQ (knob.slots[0].depthSlider.getProperties()["disptext"].toString(), juce::String ("-"));

    // Automating the source away leaves the depth too.
    automate (sourceID, 4.0f);
    // Going from 4 to 0 is the change that could tempt a slot to reset its depth. It must not: the
    // host may automate the source back and expects the old depth.
    automate (sourceID, 0.0f);
    EXPECT_EQ (knob.slots[0].getSource(), 0);
    EXPECT_EQ (plainValue (depthID), 0.5f);

    // Only the user's "Clear" clears it.
    knob.slots[0].handleSourceMenuResult (FxModKnob::clearItem);
    EXPECT_EQ (plainValue (depthID), 0.0f);
    // The depth is cleared at once, but the mark on the preset name follows later and has to be
    // awaited.
    EXPECT_TRUE (MessagePump::until ([&] { return processor->presetNameValue.toString() == "Song*"; }));
}

TEST_F (ModulatableKnob, DisablingTheKnobDisablesItsSlots)
{
    LvModulatableKnob knob;
    inEditor (knob, { 10, 10, 60, 100 });

    // JUCE reports a child as disabled while its parent is, so the slots follow the knob without a
    // flag of their own. They must then refuse drags as well as their menu.
    knob.setEnabled (false);

    for (auto& slot : knob.slots)
    {
        EXPECT_FALSE (slot.isEnabled());
        EXPECT_FALSE (slot.isInterestedInDragSource ({ "mod1", nullptr, {} }));
        EXPECT_FALSE (slot.showSourceMenu());
    }

    knob.setEnabled (true);

    for (auto& slot : knob.slots)
        EXPECT_TRUE (slot.isInterestedInDragSource ({ "mod1", nullptr, {} }));
}

TEST_F (ModulatableKnob, TheAccentButtonOpensTheAccentPanelOfItsTrack)
{
    LvModulatableKnob knob;
    inEditor (knob, { 10, 10, 60, 100 });
    knob.accentButton.setBounds (0, 0, 12, 12);
    // The track index counts from 0 and the parameter names from 1: index 7 leads to trkaccrot8
    // and trkaccpwr8.
    knob.setTrackIndex (7);

    // triggerClick() only posts the click, so the panel exists once the message loop has run.
    knob.accentButton.triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return openCallOutContent<AccCtrlPanel>() != nullptr; }));

    auto* panel = openCallOutContent<AccCtrlPanel>();
    EXPECT_EQ (panel->getWidth(), 151);
    EXPECT_EQ (panel->getHeight(), 78);

    // Automating the eighth track's parameters proves that the open panel is bound to the track
    // set on the knob, not just that some panel opened.
    automate ("trkaccrot8", 9.0f);
    EXPECT_EQ (panel->knobs[1].getValue(), 9.0);
    automate ("trkaccpwr8", 1.0f);
    EXPECT_TRUE (panel->power.getToggleState());
}

TEST_F (ModulatableKnob, TheStepModeButtonRunsItsOwnersCallback)
{
    LvModulatableKnob knob;
    knob.layoutMode = 1;
    inEditor (knob, { 10, 10, 100, 60 });

    int clicks = 0;
    knob.onStepModeClicked = [&clicks] { ++clicks; };
    knob.enableStepModeButton();

    knob.stepModeButton.triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return clicks == 1; }));
    // The click also switches the button's own toggle state on, besides calling the owner.
    EXPECT_TRUE (knob.stepModeButton.getToggleState());
}
