/*
 * Holds the controls of one grid block and carries their changes to the panels above. Setup runs
 * in order: the constructor styles everything for the first track and block, setTrackAndBlock
 * stores the real indices, and attachParameters builds the parameter IDs from them. The size knob
 * reports through notifyBlockSize to the main panel, while the randomise button's commands go to
 * the block panel. Both parents are looked up at the moment of use, so a strip outside the grid
 * view does nothing.
 */
#include "panels/grid/LvQSX2_GridMode_Block_CtrlPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/grid/GridColourShades.h"
#include "panels/grid/LvQSX2_GridMode_MainPanel.h"

namespace
{
    using GridColourShades::timesRgb;

    // Darker by 0.15: the label's and the "R" text's shade of the track colour.
    constexpr float textShade = 0.8695652f;

    // The dark panel background brightened by 0.25.
    constexpr juce::uint32 knobOutline = 0xff414141;

    // Angles in radians, clockwise from the top: 234 and 486 degrees. The knob therefore sweeps
    // 252 degrees, evenly to both sides of the top.
    constexpr double arcStart = 4.0840707;
    constexpr double arcEnd = 8.4823008;

    juce::String sizeText (double value)
    {
        // The knob's value counts from 0, so 3.0 reads "Size 4".
        return "Size " + juce::String ((int) value + 1);
    }
}

LvQSX2_GridMode_Block_CtrlPanel::LvQSX2_GridMode_Block_CtrlPanel()
{
    setUpLabel();
    addAndMakeVisible (directionSelector);
    setUpSizeKnob();
    setUpRandomiseButton();
    addAndMakeVisible (shiftArrows);
}

LvQSX2_GridMode_Block_CtrlPanel::~LvQSX2_GridMode_Block_CtrlPanel()
{
    // The attachment refers to the size knob and listens to it, so it is released before the knob
    // is taken apart.
    sizeAttachment.reset();
    blockLabel.setLookAndFeel (nullptr);
    randomiseButton.setLookAndFeel (nullptr);
    sizeKnob.setLookAndFeel (nullptr);
}

void LvQSX2_GridMode_Block_CtrlPanel::setUpLabel()
{
    const auto trackColour = palette->getTrackColour (track);

    addAndMakeVisible (blockLabel);
    blockLabel.setLookAndFeel (&labelLook.getObject());
    blockLabel.setText (juce::String (block + 1), juce::sendNotification);
    blockLabel.setJustificationType (juce::Justification::centred);
    blockLabel.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (1)));
    blockLabel.getProperties().set (LvStyleProp::fontsize, 0.8);
    blockLabel.getProperties().set (LvStyleProp::fontface, "Regular");
    blockLabel.setColour (juce::Label::backgroundColourId, palette->getColour (11));
    blockLabel.setColour (juce::Label::textColourId, timesRgb (trackColour, textShade));
}

void LvQSX2_GridMode_Block_CtrlPanel::setUpRandomiseButton()
{
    const auto trackColour = palette->getTrackColour (track);

    addAndMakeVisible (randomiseButton);
    randomiseButton.setLookAndFeel (&buttonLook.getObject());
    randomiseButton.setButtonText ("R");
    randomiseButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    randomiseButton.getProperties().set (LvStyleProp::reducefactor, 0.12);
    randomiseButton.setColour (juce::TextButton::buttonOnColourId, trackColour);
    randomiseButton.setColour (juce::TextButton::buttonColourId, palette->getColour (11));
    randomiseButton.setColour (juce::TextButton::textColourOffId, timesRgb (trackColour, textShade));
    randomiseButton.setColour (juce::TextButton::textColourOnId, palette->getColour (11));

    // The press and the menu arrive as command messages; the click only focuses.
    randomiseButton.onClick = [this] { focusTrack(); };
}

void LvQSX2_GridMode_Block_CtrlPanel::setUpSizeKnob()
{
    addAndMakeVisible (sizeKnob);
    sizeKnob.setLookAndFeel (&knobLook.getObject());
    sizeKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    sizeKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    sizeKnob.setRotaryParameters ((float) arcStart, (float) arcEnd, true);
    sizeKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    sizeKnob.setRange (0.0, 7.0, 1.0);
    // The starting value is set silently and before onValueChange is assigned, so building the
    // strip reports no size and moves no focus.
    sizeKnob.setValue (3.0, juce::dontSendNotification);
    sizeKnob.textFromValueFunction = sizeText;
    sizeKnob.setColour (juce::Slider::backgroundColourId, palette->getColour (11));
    sizeKnob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
    sizeKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (knobOutline));
    // This runs for every notified change of value, not only for a drag. A change coming from the
    // bound parameter or from showSnapshot also reports the size and focuses the track.
    sizeKnob.onValueChange = [this]
    {
        notifyBlockSize();
        focusTrack();
    };
}

//==============================================================================
void LvQSX2_GridMode_Block_CtrlPanel::setTrackAndBlock (int newTrack, int newBlock)
{
    // The clamped indices are used from here on for palette lookups, record lookups and parameter
    // IDs, so this has to run before attachParameters. Calling it afterwards would leave the
    // controls bound to the earlier block.
    track = juce::jlimit (0, 7, newTrack);
    block = juce::jlimit (0, 7, newBlock);

    const auto colour = palette->getTrackColour (track);

    blockLabel.setText (juce::String (block + 1), juce::dontSendNotification);
    blockLabel.setColour (juce::Label::textColourId, colour);
    blockLabel.setIndices (track, block);
    directionSelector.setTrackAndBlock (track, block);
    shiftArrows.setTrackAndBlock (track, block);

    randomiseButton.setColour (juce::TextButton::textColourOffId, timesRgb (colour, 0.8333333f));
    sizeKnob.setColour (juce::Slider::backgroundColourId, palette->getColour (11));
    sizeKnob.setColour (juce::Slider::textBoxTextColourId, colour);
    sizeKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (knobOutline));
}

void LvQSX2_GridMode_Block_CtrlPanel::attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree, int newSnapshot)
{
    // IDs count from 1 while the members count from 0. Track 2 and block 0 give "trk3_dir1",
    // "trk3_size1" and "g_t3_b1_rnd".
    const auto t = juce::String (track + 1);
    const auto b = juce::String (block + 1);

    snapshot = newSnapshot;
    stateTree = tree;
    directionSelector.attachParameter (state, "trk" + t + "_dir" + b);

    // The strip may not be inside the grid view yet: the size follows once it is.
    juce::Timer::callAfterDelay (sizeReportDelayMs, [safe = juce::Component::SafePointer<LvQSX2_GridMode_Block_CtrlPanel> (this)]
    {
        // The strip may be deleted during the delay. The SafePointer is null in that case and the
        // report is dropped.
        if (safe != nullptr)
            safe->notifyBlockSize();
    });

    const auto sizeId = "trk" + t + "_size" + b;
    // The old attachment goes first, so that a second call never leaves two of them bound to the
    // knob at once.
    sizeAttachment.reset();
    sizeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, sizeId, sizeKnob);
    sizeKnob.setParamID (sizeId);

    // The attachment installs the parameter's own text; the knob reads 1..8.
    sizeKnob.textFromValueFunction = sizeText;
    randomiseButton.setParamID ("g_t" + t + "_b" + b + "_rnd");
}

void LvQSX2_GridMode_Block_CtrlPanel::showSnapshot (const std::array<GridTrackRecord, 8>& records, int newSnapshot)
{
    // An index out of range is ignored as a whole, so the stored snapshot and the controls keep
    // what they had.
    if (! juce::isPositiveAndBelow (newSnapshot, GridTrackRecord::numSnapshots))
        return;

    snapshot = newSnapshot;
    const auto& record = records[(size_t) track].snapshots[(size_t) snapshot].blocks[(size_t) block];

    directionSelector.setDirection ((float) (int) record.dir);
    // The knob moves now, but its onValueChange follows later from the message loop, so the size
    // report and the focus change come after this method has returned. If the knob already has
    // this value, neither happens.
    sizeKnob.setValue ((double) (int) record.size, juce::sendNotificationAsync);
}

void LvQSX2_GridMode_Block_CtrlPanel::resetControls()
{
    // A value of 3 stands for four steps. The synchronous notification reports the size before the
    // direction is reset, but a knob already at 3 sends nothing.
    sizeKnob.setValue (3.0, juce::sendNotificationSync);
    directionSelector.setDirection (0.0f);
}

int LvQSX2_GridMode_Block_CtrlPanel::getSize() const
{
    // This is the knob's own count from 0, one less than the number of steps that notifyBlockSize
    // passes on.
    return juce::jlimit (0, 7, (int) sizeKnob.getValue());
}

void LvQSX2_GridMode_Block_CtrlPanel::notifyBlockSize()
{
    // The main panel takes a number of steps, so the knob's 0 to 7 becomes 1 to 8. Outside a main
    // panel the report is lost, not queued.
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        main->setBlockSize (track, block, juce::jlimit (1, 8, (int) sizeKnob.getValue() + 1));
}

void LvQSX2_GridMode_Block_CtrlPanel::focusTrack()
{
    if (auto* main = findParentComponentOfClass<LvQSX2_GridMode_MainPanel>())
        main->setFocusedTrack (track);
}

void LvQSX2_GridMode_Block_CtrlPanel::handleCommandMessage (int commandId)
{
    // Command messages carry just a number, so those with another ID are dropped before the block
    // panel is looked up.
    if (commandId != LvRndRstButton::randomiseCommand && commandId != LvRndRstButton::initialiseCommand)
        return;

    // The flag is true for initialising and false for randomising.
    if (auto* blockPanel = findParentComponentOfClass<LvQSX2_GridMode_BlockPanel>())
        blockPanel->randomiseGrid (commandId == LvRndRstButton::initialiseCommand);
}

void LvQSX2_GridMode_Block_CtrlPanel::updateTrackColours()
{
    // Both children need the new tag before they are refreshed, otherwise they would recolour
    // while still holding the old one.
    directionSelector.colourTag = colourTag;
    shiftArrows.colourTag = colourTag;
    directionSelector.updateTrackColours();
    shiftArrows.updateTrackColours();

    const auto colour = getTrackColour (track);
    blockLabel.setColour (juce::Label::textColourId, timesRgb (colour, textShade));
    randomiseButton.setColour (juce::TextButton::buttonOnColourId, colour);
    randomiseButton.setColour (juce::TextButton::textColourOffId, timesRgb (colour, textShade));
    sizeKnob.setColour (juce::Slider::textBoxTextColourId, colour);
}

//==============================================================================
void LvQSX2_GridMode_Block_CtrlPanel::resized()
{
    // Places the controls from left to right, each taking a share of the width still free. For a
    // width of 242 and a height of 22, rest starts at 240 and h is 20. The label gets 20, the
    // direction selector 98 of 219, the size knob 61 of 120, the button 20 and the arrows the last
    // 36, with gaps of 1, 1, 2 and 1 between them.
    const auto h = juce::jmax (0, getHeight() - 2);
    auto rest = juce::jmax (0, getWidth() - 2);
    auto x = 1;

    const auto take = [&rest, &x, h] (juce::Component* child, int width)
    {
        // Clamping to what is left keeps a narrow strip from running over its right edge, and the
        // later controls shrink to zero width instead. A null child only uses up space as a gap.
        width = juce::jlimit (0, rest, width);

        if (child != nullptr)
            child->setBounds (x, 1, width, h);

        x += width;
        rest -= width;
    };

    // The height caps this width, so the label is never wider than it is tall. The randomise
    // button reuses the figure to match it.
    const auto labelWidth = juce::jmin ((int) ((float) rest * 0.098f), h, rest);
    take (&blockLabel, labelWidth);
    take (nullptr, 1);
    directionSelector.setVisible (true);
    take (&directionSelector, (int) ((float) rest * 0.45f));
    take (nullptr, 1);
    take (&sizeKnob, (int) ((float) rest * 0.51f));
    take (nullptr, 2);
    take (&randomiseButton, labelWidth);
    take (nullptr, 1);
    // The arrows take whatever remains, including the pixels lost to truncation in the earlier
    // shares.
    take (&shiftArrows, rest);
}
