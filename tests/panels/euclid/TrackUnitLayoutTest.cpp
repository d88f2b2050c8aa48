/*
 * Checks where a track unit puts its controls in its row modes (0 and 1) and its column mode (2),
 * by comparing bounds with pixel values written out in tables. A test adds a unit through the
 * fixture, lay() gives it a mode and a size, and expectPlacements() compares the table. Controls
 * that share a cell are listed with the same rectangle, because they are placed whether or not
 * they show. Flags and font sizes that depend on the view are checked beside the bounds, and so
 * are the frame and tiny sizes.
 */
#include "TrackUnitFixture.h"

namespace
{
using Unit = LvQSX2_EuclidMode_TrackPanel;
using Rect = juce::Rectangle<int>;

// One row of a table: a control to measure and its expected bounds, in its parent's coordinates.
// The pointer does not own the control, so a table must not outlive its unit.
struct Placement
{
    const char* what;
    juce::Component* component;
    Rect expected;
};

// Gives the unit its mode before its size, so that the pass started by a new size already lays out
// in that mode.
void lay (Unit& unit, int mode, int width, int height)
{
    unit.setDisplayMode (mode);
    unit.setSize (width, height);
    // setSize() calls resized() only when the size changes. Going from mode 0 to mode 1 at 800 by
    // 47 keeps the size, so the pass is run by hand.
    unit.resized();
}

void expectPlacements (const std::vector<Placement>& placements)
{
    // EXPECT_EQ goes on after a mismatch, so one run reports each control that is off, with its
    // name and its real bounds.
    for (const auto& p : placements)
        EXPECT_EQ (p.component->getBounds(), p.expected) << p.what << ": " << p.component->getBounds().toString();
}

// Reads the font size from a property on the depth slider of the knob's first slot. It differs
// between the views: 1.25 in the row, 1.9 in the column.
double slotFontSize (LvModulatableKnob& knob)
{
    return (double) knob.slots[0].depthSlider.getProperties()["fontsize"];
}
} // namespace

class TrackUnitLayout : public TrackUnitFixture {};

TEST_F (TrackUnitLayout, RowLayoutOfAUnit800By47)
{
    auto& unit = addUnit (4);

    // Modes 0 and 1 must give the same row, so both run against one table on the same unit.
    for (const int mode : { 0, 1 })
    {
        lay (unit, mode, 800, 47);

        // Knob cells are 68 wide with a gap of 4, so steps at 99 is followed by pulse at 99 + 68 +
        // 4 = 171. The probability cell is split: the selector ends at 3 + 9 = 12 and the knob
        // runs from 13 to 43, the same bottom edge as the full cells have at 4 + 39.
        expectPlacements ({
            { "mute/solo", &unit.getMuteSoloPanel(), { 6, 7, 26, 33 } },
            { "steps", &unit.getKnob (Unit::stepsKnob), { 99, 4, 68, 39 } },
            { "pulse", &unit.getKnob (Unit::pulseKnob), { 171, 4, 68, 39 } },
            { "rotate", &unit.getKnob (Unit::rotateKnob), { 243, 4, 68, 39 } },
            { "speed", &unit.getKnob (Unit::speedKnob), { 315, 4, 68, 39 } },
            { "synced speed", &unit.getSyncSpeedPanel(), { 315, 4, 68, 39 } },
            { "pitch", &unit.getKnob (Unit::pitchKnob), { 416, 4, 68, 39 } },
            { "pitch shift", &unit.getPitchShiftKnob(), { 416, 4, 68, 39 } },
            { "chord panel", &unit.getChordModePanel(), { 416, 4, 68, 39 } },
            { "pitch steps", &unit.getStepModePanel (0), { 416, 4, 68, 39 } },
            { "velo", &unit.getKnob (Unit::veloKnob), { 547, 4, 68, 39 } },
            { "velo steps", &unit.getStepModePanel (1), { 547, 4, 68, 39 } },
            { "gate", &unit.getKnob (Unit::gateKnob), { 619, 4, 68, 39 } },
            { "selector", &unit.getProbSelButton(), { 691, 3, 68, 9 } },
            { "t-prob", &unit.getKnob (Unit::probKnob), { 691, 13, 68, 30 } },
            { "s-prob", &unit.getSlurProbKnob(), { 691, 13, 68, 30 } },
            { "prob steps", &unit.getStepModePanel (3), { 691, 13, 68, 30 } },
            { "channel label", &unit.getChannelLabel(), { 773, 8, 21, 12 } },
            { "channel menu", &unit.getMidiChannelBox(), { 773, 24, 21, 15 } },
            { "power", &unit.getOnOffButton(), { 39, 6, 21, 9 } },
            { "R", &unit.getRndButton(), { 35, 22, 29, 12 } },
            { "bound", &unit.getRndMaxSizeKnob(), { 39, 36, 21, 8 } },
            { "direction", &unit.getDirButton(), { 67, 4, 23, 39 } },
            { "speed range", &unit.getSpeedRangeBox(), { 387, 6, 23, 11 } },
            { "speed range label", &unit.getSpeedRangeLabel(), { 387, 19, 23, 7 } },
            { "sync", &unit.getSyncButton(), { 387, 32, 23, 10 } },
            { "chord mode", &unit.getChordModeButton(), { 489, 5, 14, 12 } },
            { "relative mode", &unit.getRelativeModeButton(), { 508, 5, 28, 12 } },
            { "mod range label", &unit.getModRangeLabel(), { 489, 18, 47, 8 } },
            { "mod range", &unit.getPitchModRangeBox(), { 490, 28, 45, 13 } },
        });

        // A cell 26 wide and 33 high takes mute above solo, so the panel needs its stacked flag as
        // well as its bounds.
        EXPECT_TRUE (unit.getMuteSoloPanel().stacked);
        EXPECT_TRUE (unit.getDirButton().vertical);
        EXPECT_EQ ((int) unit.getSpeedRangeLabel().getProperties()["arrowflag"], 0);
        EXPECT_EQ (slotFontSize (unit.getKnob (Unit::veloKnob)), 1.25);
        EXPECT_EQ (slotFontSize (unit.getPitchShiftKnob()), 1.25);
    }
}

TEST_F (TrackUnitLayout, ColumnLayoutOfAUnit149By240)
{
    auto& unit = addUnit (4);
    lay (unit, 2, 149, 240);

    // Two columns start at 4 and 78 and are 67 wide, which leaves 4 at the right edge of 149. Rows
    // follow 41 pixels apart: 29, 70, 111, 152 and 193. In the last row the selector's 9 pixels
    // end at 202, where both probability knobs begin.
    expectPlacements ({
        { "power", &unit.getOnOffButton(), { 8, 8, 15, 13 } },
        { "steps", &unit.getKnob (Unit::stepsKnob), { 4, 29, 67, 36 } },
        { "pulse", &unit.getKnob (Unit::pulseKnob), { 78, 29, 67, 36 } },
        { "rotate", &unit.getKnob (Unit::rotateKnob), { 4, 70, 67, 36 } },
        { "speed", &unit.getKnob (Unit::speedKnob), { 78, 70, 67, 36 } },
        { "pitch", &unit.getKnob (Unit::pitchKnob), { 4, 111, 67, 36 } },
        { "chord panel", &unit.getChordModePanel(), { 4, 111, 67, 36 } },
        { "velo", &unit.getKnob (Unit::veloKnob), { 4, 152, 67, 36 } },
        { "gate", &unit.getKnob (Unit::gateKnob), { 78, 152, 67, 36 } },
        { "gate steps", &unit.getStepModePanel (2), { 78, 152, 67, 36 } },
        { "selector", &unit.getProbSelButton(), { 4, 193, 67, 9 } },
        { "t-prob", &unit.getKnob (Unit::probKnob), { 4, 202, 67, 33 } },
        { "s-prob", &unit.getSlurProbKnob(), { 4, 202, 67, 33 } },
        { "mute/solo", &unit.getMuteSoloPanel(), { 84, 214, 55, 16 } },
        { "channel label", &unit.getChannelLabel(), { 84, 196, 24, 13 } },
        { "channel menu", &unit.getMidiChannelBox(), { 112, 196, 25, 13 } },
        { "R", &unit.getRndButton(), { 111, 8, 15, 13 } },
        { "bound", &unit.getRndMaxSizeKnob(), { 128, 9, 11, 11 } },
        { "direction", &unit.getDirButton(), { 27, 8, 80, 14 } },
        { "chord mode", &unit.getChordModeButton(), { 74, 112, 14, 11 } },
        { "relative mode", &unit.getRelativeModeButton(), { 93, 112, 23, 11 } },
        { "mod range label", &unit.getModRangeLabel(), { 74, 124, 42, 8 } },
        { "mod range", &unit.getPitchModRangeBox(), { 75, 134, 40, 11 } },
        { "speed range", &unit.getSpeedRangeBox(), { 124, 124, 18, 11 } },
        { "sync", &unit.getSyncButton(), { 124, 137, 18, 10 } },
        { "speed range label", &unit.getSpeedRangeLabel(), { 125, 108, 16, 20 } },
    });

    EXPECT_FALSE (unit.getMuteSoloPanel().stacked);
    EXPECT_FALSE (unit.getDirButton().vertical);
    EXPECT_EQ ((int) unit.getSpeedRangeLabel().getProperties()["arrowflag"], 1);
    EXPECT_EQ (slotFontSize (unit.getKnob (Unit::probKnob)), 1.9);

    // Back to the row: the flags follow.
    lay (unit, 0, 800, 47);
    // The unit has just been in the column view, so these values show that a later pass sets the
    // flags again.
    EXPECT_TRUE (unit.getMuteSoloPanel().stacked);
    EXPECT_EQ (slotFontSize (unit.getKnob (Unit::probKnob)), 1.25);
}

TEST_F (TrackUnitLayout, FrameIsRebuiltOnEveryPassAndTheBackgroundIsThePanelColour)
{
    auto& unit = addUnit (1);
    lay (unit, 0, 800, 47);

    // The outline's reference is taken once and read again after the second pass, so the component
    // has to stay and only its path may change.
    auto& outline = unit.getFramePath (1);
    EXPECT_EQ (outline.getParentComponent(), unit.getFramePath (0).getParentComponent());
    ASSERT_NE (outline.getParentComponent(), nullptr);
    EXPECT_EQ (unit.getIndexOfChildComponent (outline.getParentComponent()), 0) << "the frame is behind every control";
    // The shape is inset by half a pixel on each side: 800 by 47 gives 799 by 46 from (0.5, 0.5).
    // A 1-pixel stroke centred on it then fills the edge pixels.
    EXPECT_EQ (unit.getFramePath (0).getPath().getBounds(), juce::Rectangle<float> (0.5f, 0.5f, 799.0f, 46.0f));

    lay (unit, 2, 149, 240);
    EXPECT_EQ (unit.getFramePath (0).getPath().getBounds(), juce::Rectangle<float> (0.5f, 0.5f, 148.0f, 239.0f));
    // The stroke adds half a pixel on each side, 148 + 1 = 149. The tolerance allows for float
    // rounding in the stroked path.
    EXPECT_NEAR (outline.getPath().getBounds().getWidth(), 149.0f, 0.01f) << "a 1-pixel stroke round the shape";

    // The pixel at (74, 67) lies between the columns (71 to 78) and between the first two knob
    // rows (65 to 70), so no control from the column table covers it.
    auto image = unit.createComponentSnapshot ({ 74, 67, 1, 1 }, false);
    // The mask keeps the upper four bits of each colour channel, so 0x12 matches values from 0x10
    // to 0x1f and small differences from blending do not count.
    EXPECT_EQ (image.getPixelAt (0, 0).withAlpha (1.0f).getARGB() & 0xf0f0f0u, 0xff121212u & 0xf0f0f0u);
}

// A unit squeezed to nothing lays out without negative sizes.
TEST_F (TrackUnitLayout, TinySizesGiveNoNegativeSizes)
{
    auto& unit = addUnit (3);

    for (const int mode : { 0, 2 })
    {
        // The mixed sizes let one axis run out while the other still has room, as 0 by 47 does
        // with the row's full height.
        for (const auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (1, 0), juce::Point<int> (0, 47) })
        {
            lay (unit, mode, size.x, size.y);

            for (auto* child : unit.getChildren())
            {
                EXPECT_GE (child->getWidth(), 0) << mode << " " << size.toString();
                EXPECT_GE (child->getHeight(), 0) << mode << " " << size.toString();
            }
        }
    }

}
