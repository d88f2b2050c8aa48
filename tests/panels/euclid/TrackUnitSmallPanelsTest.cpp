/*
 * Tests the small panels of a track unit: mute/solo, synced speed, the probability selector and
 * the step-mode buttons. The panels are built on their own, except in the solo test, which adds
 * three units because exclusivity shows only between them. Parameter changes come from automate()
 * and clicks from triggerClick(). Part of the reaction comes later, from posted messages or a
 * timer, so the tests pump messages until the expected state appears.
 */
#include "TrackUnitFixture.h"

#include "support/MessagePump.h"
#include "support/Settled.h"

namespace
{
// Counts the gesture starts and ends that a parameter reports while the counter lives. It removes
// itself as a listener in its destructor, so the parameter must outlive it.
struct GestureCounter : public juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessorParameter& p) : param (p)   { param.addListener (this); }
    ~GestureCounter() override                                                 { param.removeListener (this); }
    void parameterValueChanged (int, float) override {}
    // Both counters are lvalues of the same type, so the conditional picks which of them is
    // incremented.
    void parameterGestureChanged (int, bool starting) override                 { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& param;
    int begins = 0, ends = 0;
};

using Bounds = juce::Rectangle<int>;
} // namespace

class TrackUnitSmallPanels : public TrackUnitFixture {};

// The first sizes are those the unit's layouts give these panels, such as 26 by 33 for mute/solo
// in the row and 55 by 16 in the column.
TEST_F (TrackUnitSmallPanels, Layouts)
{
    EuclidMuteSoloPanel muteSolo;
    muteSolo.setSize (26, 33);
    EXPECT_EQ (muteSolo.getMuteButton().getBounds(), Bounds (1, 2, 24, 12));
    EXPECT_EQ (muteSolo.getSoloButton().getBounds(), Bounds (1, 19, 24, 12));

    // The flag is set before the size: it chooses the split, and the layout pass that setSize()
    // starts has to find it already changed.
    muteSolo.stacked = false;
    muteSolo.setSize (55, 16);
    EXPECT_EQ (muteSolo.getMuteButton().getBounds(), Bounds (1, 1, 25, 14));
    EXPECT_EQ (muteSolo.getSoloButton().getBounds(), Bounds (29, 1, 25, 14));

    SyncSpdKnobPanel sync;
    sync.setSize (68, 39);
    EXPECT_EQ (sync.getSpeedKnob().getBounds(), Bounds (1, 1, 46, 37));
    EXPECT_EQ (sync.getClockTypeButton().getBounds(), Bounds (50, 1, 17, 37));

    ProbSelButton prob;
    prob.setSize (68, 9);
    EXPECT_EQ (prob.getRow().getButton (0).getBounds(), Bounds (1, 1, 33, 7));
    EXPECT_EQ (prob.getRow().getButton (1).getBounds(), Bounds (34, 1, 33, 7));

    // w = 64, h = 26: the small button is 27% wide and 30% high at the bottom right.
    LvQSX2_EuclidMode_StepModePanel stepMode ("Gate");
    // 27% of 64 is 17.28, so 17 wide; 30% of 26 is 7.8, so 8 high. The right and bottom edges fall
    // at 66 and 28, 2 pixels inside the panel, and the edit button stops at 48, one pixel short of
    // the small one.
    stepMode.setSize (68, 30);
    EXPECT_EQ (stepMode.getStepModeOffButton().getBounds(), Bounds (49, 20, 17, 8));
    EXPECT_EQ (stepMode.getEditButton().getBounds(), Bounds (3, 3, 45, 24));

    // Nothing goes negative at the smallest sizes.
    for (auto* c : std::initializer_list<juce::Component*> { &muteSolo, &sync, &prob, &stepMode })
        for (const int side : { 0, 1 })
        {
            // At a side of 0 or 1 the margins are larger than the panel, so a child's size has to
            // stop at 0.
            c->setSize (side, side);

            for (auto* child : c->getChildren())
                EXPECT_GE (juce::jmin (child->getWidth(), child->getHeight()), 0);
        }
}

TEST_F (TrackUnitSmallPanels, ProbabilitySelectorFollowsAutomationAfterItsTimer)
{
    ProbSelButton prob;
    inEditor (prob, { 10, 10, 68, 9 });
    prob.attachParameter (processor->valueTreeState, "euclid_trk2_prbsel");
    auto& row = prob.getRow();
    ASSERT_TRUE (row.getButton (0).getToggleState());

    automate ("euclid_trk2_prbsel", 1.0f);
    EXPECT_TRUE (row.getButton (0).getToggleState());   // follows only after the timer
    ASSERT_TRUE (MessagePump::until ([&] { return row.getButton (1).getToggleState(); }));
    EXPECT_FALSE (row.getButton (0).getToggleState());
    EXPECT_EQ (prob.getCurrentIndex(), 1);

    automate ("euclid_trk2_prbsel", 0.0f);
    ASSERT_TRUE (MessagePump::until ([&] { return row.getButton (0).getToggleState(); }));

    // Clicking the lit button writes nothing.
    ChangeCounter changes (parameter ("euclid_trk2_prbsel"));
    // The click is only posted, so the row has to settle before the count means anything. Read at
    // once, it would be 0 even if a write followed.
    row.getButton (0).triggerClick();
    ASSERT_TRUE (Settled::rowFollowed (row));
    EXPECT_EQ (changes.changes, 0);
    // The second button reports the selector's own ID, so the buttons of the row stand for values
    // of one parameter and not for parameters of their own.
    EXPECT_EQ (dynamic_cast<MappableButton&> (row.getButton (1)).getParamID(), juce::String ("euclid_trk2_prbsel"));
}

TEST_F (TrackUnitSmallPanels, SoloIsExclusiveAcrossTheUnitsAndRecordedAsGestures)
{
    // The references stay valid while more units are added, because the fixture's vector holds
    // pointers and only those move when it grows.
    auto& first = addUnit (0, { 10, 60, 300, 300 });
    auto& third = addUnit (2, { 320, 60, 300, 300 });
    addUnit (4, { 630, 60, 300, 300 });

    // Solo set through automation is not exclusive, so 1 and 5 can both be on here, which gives
    // the click two solos to clear.
    automate ("euclid_solo1", 1.0f);
    automate ("euclid_solo5", 1.0f);
    automate ("euclid_mute1", 1.0f);

    // Watches solo 1, which the click on track 3 switches off. It is made after the set-up, so
    // only the click's gestures count. One begin and one end let the host record the forced change
    // as one complete edit.
    GestureCounter gestures (parameter ("euclid_solo1"));
    third.getMuteSoloPanel().getSoloButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_solo3") == 1.0f; }));

    EXPECT_EQ (plainValue ("euclid_solo1"), 0.0f);
    EXPECT_EQ (plainValue ("euclid_solo5"), 0.0f);
    EXPECT_EQ (plainValue ("euclid_mute1"), 1.0f);   // mutes are independent
    EXPECT_FALSE (first.getMuteSoloPanel().getSoloButton().getToggleState());
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    // A solo the host sets only shows: it switches no other unit.
    automate ("euclid_solo5", 1.0f);
    EXPECT_EQ (plainValue ("euclid_solo3"), 1.0f);
    EXPECT_TRUE (third.getMuteSoloPanel().getSoloButton().getToggleState());

    // Switching solo off changes nothing elsewhere.
    third.getMuteSoloPanel().getSoloButton().triggerClick();
    ASSERT_TRUE (MessagePump::until ([&] { return plainValue ("euclid_solo3") == 0.0f; }));
    EXPECT_EQ (plainValue ("euclid_solo5"), 1.0f);
}

TEST_F (TrackUnitSmallPanels, MuteSoloAndSyncPanelsTakeTheirTracksColours)
{
    EuclidMuteSoloPanel muteSolo;
    inEditor (muteSolo, { 10, 10, 26, 33 });
    muteSolo.attachToTrack (processor->valueTreeState, 2);
    // The property's last six digits are the RGB of the track's colour, as the user colour 123456
    // below shows. Tracks count from 0 here and from 1 in the IDs, so track 2 is bound to
    // euclid_mute3.
    EXPECT_EQ (muteSolo.getMuteButton().getProperties()["bglayercolor"].toString(), "589c997");
    EXPECT_EQ (muteSolo.getMuteButton().getParamID(), juce::String ("euclid_mute3"));

    SyncSpdKnobPanel sync;
    inEditor (sync, { 40, 10, 68, 39 });
    sync.attachToTrack (processor->valueTreeState, 2);
    EXPECT_EQ (sync.getSpeedKnob().getParamID(), juce::String ("euclid_trk3_syncspdval"));

    const juce::Colour user (0xff123456);
    // The user colour is written before the update calls, which then have to pick it up for track
    // index 2 without a new binding.
    processor->trackColours[2] = user.getARGB();
    muteSolo.updateTrackColours (0);
    sync.updateTrackColours();
    EXPECT_EQ (muteSolo.getSoloButton().findColour (juce::TextButton::buttonOnColourId), user);
    EXPECT_EQ (sync.getSpeedKnob().getProperties()["bglayercolor"].toString(), "5123456");
}

// Outside a track unit and a main panel, the step-mode panel's buttons do nothing.
TEST_F (TrackUnitSmallPanels, StepModePanelAloneDoesNothing)
{
    LvQSX2_EuclidMode_StepModePanel panel ("Velo");
    inEditor (panel, { 10, 10, 68, 30 });
    panel.attachToTrack (editor->getContext().getMainTree(), "euclid_trk1_stepmode2", 0);
    // Rows count from 0 as pitch, velo, gate and t-prob, so this panel has index 1 although its
    // parameter ends in 2.
    EXPECT_EQ (panel.getPageIndex(), 1);

    // triggerClick() only posts the click, so the handlers run once messages are pumped.
    panel.getEditButton().triggerClick();
    panel.getStepModeOffButton().triggerClick();

    // The small button is left off, as it is inside a unit.
    EXPECT_TRUE (MessagePump::until ([&] { return ! panel.getStepModeOffButton().getToggleState(); }));
}
