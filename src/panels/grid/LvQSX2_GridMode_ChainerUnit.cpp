/*
 * Builds and drives the editor of one block chainer. setChainerIndex comes first, because
 * attachParameters makes the "chner<N>" parameter names from the index it stores. After that,
 * edits travel from the widgets to the parameters through the attachments, while
 * refreshFromSnapshot runs the other way, from the stored record into the widgets and so into the
 * parameters. The size knob also decides how many steps the grid panel shows.
 */
#include "panels/grid/LvQSX2_GridMode_ChainerUnit.h"

#include "editor/LvEditorContext.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GridModeChainerData.h"
#include "panels/grid/ChainerColours.h"
#include "panels/grid/LvQSX2_GridMode_ChainerPanel.h"

namespace
{
    // Indexed by the speed knob's value 0..4, so 2 reads "x1". Another entry would need a wider
    // clamp in the speed text, a larger knob maximum and a larger "disphigh".
    const char* const speedTexts[] = { "/4", "/2", "x1", "x2", "x4" };
}

LvQSX2_GridMode_ChainerUnit::LvQSX2_GridMode_ChainerUnit()
    : gridPanel (std::make_unique<LvQSX2_GridMode_ChainerGridPanel>())
{
    addAndMakeVisible (viewport);
    // The false keeps ownership with gridPanel: the viewport must not delete the component it
    // scrolls.
    viewport.setViewedComponent (gridPanel.get(), false);

    addAndMakeVisible (dirButtons);
    addAndMakeVisible (snapButtons);

    const auto track = palette->getTrackColour (chainerIndex);
    addAndMakeVisible (rndButton);
    rndButton.setButtonText ("R");
    rndButton.setLookAndFeel (&rcButtonLook.getObject());
    rndButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    rndButton.getProperties().set (LvStyleProp::reducefactor, 0.12);
    rndButton.setColour (juce::TextButton::buttonOnColourId, track);
    rndButton.setColour (juce::TextButton::textColourOffId, track);
    rndButton.setColour (juce::TextButton::buttonColourId, palette->getColour (11));
    rndButton.setColour (juce::TextButton::textColourOnId, palette->getColour (11));

    setUpKnob (sizeKnob, "StepSize", "Sets the step size of the block chainer", 126.0);
    setUpKnob (speedKnob, "Spd", "Sets the running speed of the block chainer", 4.0);

    // The knob counts from 0 while a chainer has at least 2 steps, so 0..126 becomes 2..128 steps.
    sizeKnob.onValueChange = [this] { gridPanel->setVisibleSteps ((int) sizeKnob.getValue() + 2); };
}

LvQSX2_GridMode_ChainerUnit::~LvQSX2_GridMode_ChainerUnit()
{
    // The viewport only borrows the grid panel, so it lets go before the panel is deleted.
    viewport.setViewedComponent (nullptr, false);
    gridPanel.reset();
    sizeAttachment.reset();
    speedAttachment.reset();
    // The looks are shared objects that can go with their last user, so the widgets drop their
    // pointers to them first.
    rndButton.setLookAndFeel (nullptr);
    sizeKnob.setLookAndFeel (nullptr);
    speedKnob.setLookAndFeel (nullptr);
}

// Gives both knobs the same look and whole-number positions from 0 to maximum; their texts and
// parameters come later, in attachParameters.
void LvQSX2_GridMode_ChainerUnit::setUpKnob (FxKnob& knob, const juce::String& name, const juce::String& tooltip, double maximum)
{
    addAndMakeVisible (knob);
    knob.setName (name);
    knob.setTooltip (tooltip);
    knob.setLookAndFeel (&knobLook.getObject());
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 1.3f, true);
    knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // Holding ctrl, alt or command during a drag swaps between the plain and the velocity-based
    // drag mode; these numbers shape the latter.
    knob.setVelocityModeParameters (1.0, 1, knobDragOffset, true, juce::ModifierKeys::ctrlAltCommandModifiers);
    knob.setColour (juce::Slider::backgroundColourId, palette->getColour (11));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
    knob.setColour (juce::Slider::textBoxOutlineColourId, ChainerColours::brightened (palette->getColour (12), 0.8f));

    // The parameter's range, until the attachment brings it.
    knob.setRange (0.0, maximum, 1.0);
}

//==============================================================================
void LvQSX2_GridMode_ChainerUnit::setChainerIndex (int index)
{
    // The clamped index is used unchecked afterwards, for the palette and the chainer records: 9
    // becomes 7 and -1 becomes 0.
    chainerIndex = juce::jlimit (0, 7, index);
    const auto colour = palette->getTrackColour (chainerIndex);

    gridPanel->setChainer (chainerIndex);
    snapButtons.setChainerIndex (chainerIndex);
    dirButtons.setChainerIndex (chainerIndex);

    auto& dirRow = dirButtons.getRow();
    dirRow.setButtonColour (juce::TextButton::buttonOnColourId, ChainerColours::multiplied (colour, 0.9090909f));
    dirRow.setButtonColour (juce::TextButton::buttonColourId, palette->getColour (11));
    dirRow.setButtonColour (juce::TextButton::textColourOffId, ChainerColours::multiplied (colour, 0.7692308f));
    dirRow.setButtonColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));

    // The bar stays visible even if nothing needs scrolling, which matches resized: it reserves
    // the bar's thickness in any case.
    viewport.getHorizontalScrollBar().setAutoHide (false);
    applyColour (colour);

    // Replaces the background set by setUpKnob. applyColour doesn't touch this colour, so it
    // survives later track colour updates.
    for (auto* knob : { &sizeKnob, &speedKnob })
        knob->setColour (juce::Slider::backgroundColourId, palette->getColour (2));
}

void LvQSX2_GridMode_ChainerUnit::updateTrackColours()
{
    // The children are of different classes, so the casts give the list one element type.
    for (auto* child : { static_cast<LvQsx2_GuiBase*> (&dirButtons), static_cast<LvQsx2_GuiBase*> (&snapButtons),
                         static_cast<LvQsx2_GuiBase*> (gridPanel.get()) })
    {
        // The tag is handed down before the child's own update, which then runs with the new tag
        // in place.
        child->colourTag = colourTag;
        child->updateTrackColours();
    }

    applyColour (getTrackColour (chainerIndex));
}

// Tints the parts that follow the track colour. setChainerIndex passes the palette's colour,
// updateTrackColours the one found by getTrackColour.
void LvQSX2_GridMode_ChainerUnit::applyColour (juce::Colour colour)
{
    rndButton.setColour (juce::TextButton::buttonOnColourId, colour);
    rndButton.setColour (juce::TextButton::textColourOffId, colour);

    auto& bar = viewport.getHorizontalScrollBar();
    // 0xcc is 204 of 255, an 80% opaque thumb. The cast picks the byte overload of withAlpha; a
    // plain int would fit the float one equally well and not compile.
    bar.setColour (juce::ScrollBar::thumbColourId, colour.withAlpha ((juce::uint8) 0xcc));
    bar.setColour (juce::ScrollBar::backgroundColourId, ChainerColours::multiplied (colour, 0.2f));

    for (auto* knob : { &sizeKnob, &speedKnob })
    {
        knob->setColour (juce::Slider::textBoxTextColourId, colour);
        knob->setColour (juce::Slider::textBoxOutlineColourId, ChainerColours::multiplied (colour, 0.4f));
    }
}

//==============================================================================
void LvQSX2_GridMode_ChainerUnit::attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree)
{
    // Parameter names count from 1: index 0 gives "chner1_snap", index 7 "chner8_snap".
    const auto prefix = "chner" + juce::String (chainerIndex + 1);
    setComponentID ("chainer" + juce::String (chainerIndex + 1));

    // Attached before the grid panel gets its snapshot, because the next line reads that number
    // from this row's slider.
    snapButtons.attachParameter (state, prefix + "_snap");
    gridPanel->setTreeAndSnapshot (mainTree, juce::jlimit (0, 7, (int) snapButtons.getRow().getValueSlider().getValue()));
    currentSnapshot = gridPanel->getSnapshot();
    dirButtons.attachParameter (state, prefix + "_dir");

    // The attachment brings the parameter's own texts: ours go on after it.
    sizeAttachment.reset();
    // The old attachment was reset first because make_unique would otherwise build the new one
    // while the old one still listened to the same knob.
    sizeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, prefix + "_size", sizeKnob);
    sizeKnob.setParamID (prefix + "_size");
    // Adds the same 2 as the visible step count: value 14 reads "Size 16".
    sizeKnob.textFromValueFunction = [] (double value) { return "Size " + juce::String ((int) value + 2); };
    sizeKnob.getProperties().set ("displow", 2.0);
    sizeKnob.getProperties().set ("disphigh", 128.0);

    speedAttachment.reset();
    speedAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, prefix + "_spd", speedKnob);
    speedKnob.setParamID (prefix + "_spd");
    speedKnob.textFromValueFunction = [] (double value)
    {
        // The clamp keeps a stray value from reading outside the five texts.
        return "Spd " + juce::String (speedTexts[juce::jlimit (0, 4, (int) value)]);
    };
    speedKnob.getProperties().set ("displow", 0.0);
    speedKnob.getProperties().set ("disphigh", 4.0);

    tree = mainTree;
    rndButton.setParamID (prefix + "_rnd");
    // If the attachment left the knob's value unchanged, onValueChange didn't fire, so the step
    // count is set here explicitly.
    gridPanel->setVisibleSteps ((int) sizeKnob.getValue() + 2);
}

// The snapshot is switched before direction, speed and size are set. Those parameters act on the
// current snapshot, so the reverse order would send this record's values to the previous one.
void LvQSX2_GridMode_ChainerUnit::refreshFromSnapshot (const Qsx2GridModeChainerData& chainerData)
{
    const auto& chainer = chainerData.chainers[(size_t) chainerIndex];
    currentSnapshot = juce::jlimit (0, 7, (int) chainer.snap);
    gridPanel->loadSnapshot (currentSnapshot);

    const auto& record = chainer.snapshots[(size_t) currentSnapshot];
    dirButtons.selectDirection (juce::jlimit (0, 5, (int) record.dir));
    // The synchronous notification carries the stored value into the parameter before the method
    // returns. For the size knob it also updates the visible steps; an unchanged value sends
    // nothing.
    speedKnob.setValue ((double) (int) record.speed, juce::sendNotificationSync);
    sizeKnob.setValue ((double) (int) record.size, juce::sendNotificationSync);
}

void LvQSX2_GridMode_ChainerUnit::refreshFromSnapshot()
{
    if (const auto* context = getContext())
        refreshFromSnapshot (context->chainerData);
}

void LvQSX2_GridMode_ChainerUnit::handleCommandMessage (int commandId)
{
    switch (commandId)
    {
        case reloadCommand:
            if (auto* panel = findParentComponentOfClass<LvQSX2_GridMode_ChainerPanel>())
                if (const auto* data = panel->getChainerData())
                    refreshFromSnapshot (*data);
            break;

        case randomiseCommand:
            gridPanel->randomiseSteps();
            break;

        case initialiseCommand:
            gridPanel->initialiseSteps();
            break;

        default:
            break;
    }
}

//==============================================================================
void LvQSX2_GridMode_ChainerUnit::resized()
{
    // Leaves a 1 pixel border. An inner height of 200 gives a bottom row of 30 and a viewport of
    // 170, whose scroll bar is 6 thick.
    const auto innerW = juce::jmax (getWidth() - 2, 0);
    const auto innerH = juce::jmax (getHeight() - 2, 0);

    const auto bottom = juce::jmin (innerH, (int) ((float) innerH * 0.15f));
    const auto top = innerH - bottom;
    const auto barThickness = juce::jlimit (2, 10, (int) ((float) top * 0.04f));

    viewport.setBounds (1, 1, innerW, top);
    viewport.setScrollBarThickness (barThickness);
    // The panel is wider than the viewport, so it scrolls sideways, and is kept short enough to
    // clear the bar: 170 - 6 - 1 = 163.
    gridPanel->setBounds (1, 1, juce::jmax ((int) ((float) innerW * 3.9f), 0), juce::jmax (top - barThickness - 1, 0));

    const auto gap = juce::jmin (bottom, juce::jmax (2, (int) ((float) bottom * 0.16f)));
    const auto rowTop = 1 + top + gap;
    const auto rowHeight = bottom - gap;

    // "R" takes a square at the right end, as wide as the row is high.
    const auto square = juce::jmin (innerW, rowHeight);
    rndButton.setBounds (innerW - square + 3, rowTop + 2, juce::jmax (square - 4, 0), juce::jmax (rowHeight - 4, 0));

    const auto rest = innerW - square - 1;
    // Of the width left of "R", 39% goes to the directions, 47% of the remainder to the knobs and
    // the rest to the snapshots. With 273 pixels that is 106, 78 and 89 before gaps.
    const auto dirWidth = juce::jmin (rest, (int) ((float) rest * 0.39f));
    dirButtons.setBounds (2, rowTop + 1, juce::jmax (dirWidth - 2, 0), juce::jmax (rowHeight - 2, 0));

    const auto rest2 = rest - dirWidth;
    const auto section = juce::jmin (rest2, (int) ((float) rest2 * 0.47f));
    const auto speedWidth = juce::jmin (section, (int) ((float) section * 0.49f));
    speedKnob.setBounds (dirWidth + 2, rowTop + 2, juce::jmax (speedWidth - 2, 0), juce::jmax (rowHeight - 4, 0));

    const auto sizeWidth = juce::jmin (section - speedWidth, speedWidth);
    // Placed from the right end of the knob section, so pixels lost to rounding fall between the
    // two knobs and not beside the snapshot buttons.
    sizeKnob.setBounds (2 + dirWidth + section - sizeWidth, rowTop + 2, juce::jmax (sizeWidth - 2, 0), juce::jmax (rowHeight - 4, 0));

    const auto snapGap = juce::jmin (2, rest2 - section);
    snapButtons.setBounds (dirWidth + section + snapGap + 2, rowTop + 1,
                           juce::jmax (rest2 - section - snapGap - 2, 0), juce::jmax (rowHeight - 2, 0));
}
