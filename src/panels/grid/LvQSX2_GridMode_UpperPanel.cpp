/*
 * Lays out and drives the strip above the grid. Eight step-slider panels share one area and six
 * set-all boxes share another, and visibility decides which of each is seen. The constructor
 * builds and styles the children, then attachParameters() binds them to the state and installs the
 * box handlers. The field selectedTrack ties the parts together: set-all edits, the randomise and
 * initialise commands and the colours all go to that track. A box edit ends up as a property on
 * the root tree, and the step units read the range and the set-all value back from here when they
 * randomise or clear.
 */
#include "panels/grid/LvQSX2_GridMode_UpperPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GridModeData.h"
#include "model/StateTreeNames.h"
#include "panels/grid/GridColourShades.h"
#include "panels/grid/GridNumberBox.h"

#include <cmath>

namespace
{
    constexpr int darkColour = 2;
    constexpr int rndTextOnColour = 11;

    // The limits of one set-all box, the value a double-click returns it to, and whether its text
    // puts a plus sign before positive values.
    struct SetAllBox
    {
        double minimum, maximum, doubleClickValue;
        bool signedText;
    };

    // Velo, Gate, Ptch, Prob, Shft, Roll.
    constexpr SetAllBox setAllBoxRanges[] {
        { 0.0, 127.0, 100.0, false }, { 0.0, 100.0, 50.0, false }, { -24.0, 24.0, 0.0, true },
        { 0.0, 100.0, 100.0, false }, { -100.0, 100.0, 0.0, true }, { 0.0, 7.0, 0.0, false },
    };

    // Must stay the position of the Roll entry in the table above: the box text and toStepValue()
    // both treat this page differently from the others.
    constexpr int rollPage = 5;

    juce::String roundedDown (double value)
    {
        // Floor also takes negative fractions downwards: 99.7 reads 99 and -3.2 reads -4.
        return juce::String ((juce::int64) std::floor (value));
    }
}

LvQSX2_GridMode_UpperPanel::LvQSX2_GridMode_UpperPanel (const Qsx2GridModeData& records,
                                                        Qsx2GridModeChainerData& chainerData)
    : chainerPanel (&chainerData),
      gridRecords (records)
{
    // The panels are made before anything else because the loop below and getStepSliderPanel()
    // dereference them without a null check.
    for (auto& panel : stepSliderPanels)
        panel = std::make_unique<LvQSX2_GridMode_Upper_StepSliderPanel>();

    setComponentID ("gridupper");

    for (int t = 0; t < numTracks; ++t)
    {
        auto& panel = *stepSliderPanels[(size_t) t];
        addAndMakeVisible (panel);
        panel.setTrack (t);
        // The units keep this pointer, so the records passed to the constructor have to outlive
        // the panel.
        panel.setGridRecords (&gridRecords);
    }

    setUpLabel (labels[0], "SetAll");
    setUpLabel (labels[1], "Rnd Range");
    setUpRandomiseButton();

    for (int p = 0; p < numPages; ++p)
    {
        auto& box = setAllBoxes[(size_t) p];
        setUpBox (box);
        // A placeholder until attachParameters() puts in the stored value, or 0 when there is
        // none.
        box.setValue (1.0, juce::dontSendNotification);
        box.setTooltip ("Sets all step values at once");
        box.setComponentID (StateTreeNames::get().setAllValue[(size_t) p].toString());

        const auto& spec = setAllBoxRanges[p];
        // Replaces the 0 to 1 range given by setUpBox(), so it has to come after that call. The
        // interval of 0 lets the box hold fractions, which the text and toStepValue() drop.
        box.setRange (spec.minimum, spec.maximum, 0.0);
        box.setDoubleClickReturnValue (true, spec.doubleClickValue, juce::ModifierKeys::altModifier);

        // The Roll text agrees with what toStepValue() hands to the steps: a box value of 3.6 is
        // cut to 3 and reads 4, while anything below 1 reads as a dash.
        if (p == rollPage)
            box.textFromValueFunction = [] (double value)
            {
                const auto whole = (juce::int64) value;
                return whole <= 0 ? juce::String ("-") : juce::String (whole + 1);
            };
        else if (spec.signedText)
            box.textFromValueFunction = [] (double value) { return (value > 0.0 ? "+" : "") + roundedDown (value); };
        else
            box.textFromValueFunction = [] (double value) { return roundedDown (value); };
    }

    setUpBox (rangeBox);
    rangeBox.textFromValueFunction = [] (double value) { return roundedDown (value * 100.0) + "%"; };
    rangeBox.setTooltip ("Sets the randomize range");

    addAndMakeVisible (trackSelector);
    addAndMakeVisible (chainerPanel);
}

LvQSX2_GridMode_UpperPanel::~LvQSX2_GridMode_UpperPanel()
{
    // The looks are shared objects that go with their last holder. Letting go of them here keeps
    // the teardown independent of the order in which the members are declared.
    for (auto& label : labels)
        label.setLookAndFeel (nullptr);

    randomiseButton.setLookAndFeel (nullptr);
    rangeBox.setLookAndFeel (nullptr);

    for (auto& box : setAllBoxes)
        box.setLookAndFeel (nullptr);
}

void LvQSX2_GridMode_UpperPanel::setUpLabel (juce::Label& label, const juce::String& text)
{
    const auto dark = palette->getColour (darkColour);

    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setLookAndFeel (&labelLook.getObject());
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::backgroundColourId, dark);
    // While the constructor runs selectedTrack is still 0, so the text starts in the first track's
    // colour until applyTrackColour() replaces it.
    label.setColour (juce::Label::textColourId, GridColourShades::timesRgb (palette->getTrackColour (selectedTrack), 0.8333333f));
    label.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (dark));
    label.getProperties().set (LvStyleProp::fontsize, 0.55);
    label.getProperties().set (LvStyleProp::fontface, "Regular");
}

void LvQSX2_GridMode_UpperPanel::setUpRandomiseButton()
{
    const auto colour = palette->getTrackColour (selectedTrack);

    addAndMakeVisible (randomiseButton);
    randomiseButton.setButtonText ("R");
    randomiseButton.setLookAndFeel (&buttonLook.getObject());
    randomiseButton.setTooltip ("Left click = Randomize the step values, Right click = initialize the step values");
    randomiseButton.getProperties().set (LvStyleProp::reducefactor, 0.06);
    randomiseButton.setColour (juce::TextButton::buttonOnColourId, colour);
    randomiseButton.setColour (juce::TextButton::buttonColourId, palette->getColour (darkColour));
    randomiseButton.setColour (juce::TextButton::textColourOffId, GridColourShades::timesRgb (colour, 0.8333333f));
    randomiseButton.setColour (juce::TextButton::textColourOnId, palette->getColour (rndTextOnColour));
}

void LvQSX2_GridMode_UpperPanel::setUpBox (juce::Slider& box)
{
    const auto dark = palette->getColour (darkColour);

    addAndMakeVisible (box);
    box.setName ({});
    // Clears the tooltip, so a caller has to set its own after this call.
    box.setTooltip ({});
    GridNumberBox::setUp (box, boxLook.getObject(), 0.72, dark, palette->getTrackColour (selectedTrack), knobDragOffset);
    // The randomise range box keeps this range; the set-all boxes are given their own afterwards.
    box.setRange (0.0, 1.0, 0.0);
}

//==============================================================================
double LvQSX2_GridMode_UpperPanel::readRootNumber (const juce::Identifier& name, double fallback) const
{
    // An absent property, an invalid tree and a stored NaN or infinity all lead to the fallback. A
    // caller that passes NaN as the fallback can therefore tell a missing number from a stored
    // one.
    if (const auto* stored = stateTree.getPropertyPointer (name))
        if (const auto number = StateTreeValues::readNumber (*stored); std::isfinite (number))
            return number;

    return fallback;
}

void LvQSX2_GridMode_UpperPanel::attachParameters (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree)
{
    const auto& names = StateTreeNames::get();
    // A ValueTree is a handle, so this shares the caller's data. It is set before the boxes are
    // filled because readRootNumber() reads from it.
    stateTree = mainTree;

    // Bound first, since the selected track and the visible panel below are both taken from its
    // index.
    trackSelector.attach (state);

    // Recolours re-select this track with notification: starting from the
    // stored track, an editor opened on a state leaves its "trksel" as it was.
    selectedTrack = juce::jlimit (0, numTracks - 1, trackSelector.getSelectedIndex());

    // Until the delayed focus shows the "trksel" track, its step sliders alone
    // are shown, so the eight panels never draw over each other.
    for (int t = 0; t < numTracks; ++t)
        stepSliderPanels[(size_t) t]->setVisible (t == trackSelector.getSelectedIndex());

    // The units were given the records in the constructor and read their snapshot from there, so
    // the number passed here is just their fallback.
    for (int t = 0; t < numTracks; ++t)
        stepSliderPanels[(size_t) t]->attachToTree (state, mainTree, juce::jlimit (0, 7, (int) gridRecords.tracks[(size_t) t].snap));

    chainerPanel.attachParameters (state, mainTree);

    for (int p = 0; p < numPages; ++p)
    {
        auto& box = setAllBoxes[(size_t) p];
        // The stored value goes in silently and before the handler is installed. Otherwise opening
        // an editor could overwrite every step of that page in the selected track.
        box.setValue (readRootNumber (names.setAllValue[(size_t) p], 0.0), juce::dontSendNotification);
        box.onValueChange = [this, p] { applySetAll (p); };
    }

    randomiseButton.setParamID ("stepsliderrnd");

    // Installed before the value is set, so that the asynchronous notification finds it. With no
    // range stored, that first call is what puts 1.0 into the tree.
    rangeBox.onValueChange = [this] { writeRange(); };
    rangeBox.setValue (readRootNumber (names.stepSliderRandomRange, 1.0), juce::sendNotificationAsync);

    showStepPage (stepSliderPanels[0]->getPageColumn().getPage());
}

//==============================================================================
void LvQSX2_GridMode_UpperPanel::showTrack (int track, int masterChainer)
{
    // Set before the selector is told, because code that runs on its notification may ask for the
    // selected track. This method does not itself switch the set-all box; showStepPageOfTrack()
    // does that.
    selectedTrack = juce::jlimit (0, numTracks - 1, track);

    for (int t = 0; t < numTracks; ++t)
    {
        stepSliderPanels[(size_t) t]->setVisible (t == selectedTrack);
        stepSliderPanels[(size_t) t]->setEnabled (t == selectedTrack);
    }

    applyTrackColour (getTrackColour (selectedTrack));

    // The notification is synchronous, so listeners run inside this call, when the visible panel
    // and the colours already belong to the new track.
    trackSelector.select (selectedTrack, juce::sendNotificationSync);
    trackSelector.updateTrackColours();

    chainerPanel.selectChainer (juce::jlimit (0, 7, masterChainer));
}

void LvQSX2_GridMode_UpperPanel::applyTrackColour (juce::Colour colour)
{
    for (auto& label : labels)
        label.setColour (juce::Label::textColourId, GridColourShades::timesRgb (colour, 0.7407407f));

    for (auto& box : setAllBoxes)
        box.setColour (juce::Slider::textBoxTextColourId, colour);

    rangeBox.setColour (juce::Slider::textBoxTextColourId, colour);
    randomiseButton.setColour (juce::TextButton::textColourOffId, GridColourShades::timesRgb (colour, 0.8333333f));
}

void LvQSX2_GridMode_UpperPanel::updateTrackColours()
{
    applyTrackColour (getTrackColour (selectedTrack));

    trackSelector.select (selectedTrack, juce::sendNotificationSync);
    trackSelector.updateTrackColours();

    for (auto& panel : stepSliderPanels)
    {
        // The tag is copied before the update because the panel passes its own tag on to its units
        // and page column during that call.
        panel->colourTag = colourTag;
        panel->updateTrackColours();
    }

    chainerPanel.colourTag = colourTag;
    chainerPanel.updateTrackColours();
}

void LvQSX2_GridMode_UpperPanel::showStepPageOfTrack (int track)
{
    if (juce::isPositiveAndBelow (track, numTracks))
        showStepPage (stepSliderPanels[(size_t) track]->getPageColumn().getPage());
}

void LvQSX2_GridMode_UpperPanel::showStepPage (int page)
{
    // A page that matches no box, such as -1, hides and disables all six.
    for (int p = 0; p < numPages; ++p)
    {
        setAllBoxes[(size_t) p].setVisible (p == page);
        setAllBoxes[(size_t) p].setEnabled (p == page);
    }
}

//==============================================================================
void LvQSX2_GridMode_UpperPanel::setStepSliderSnapshot (int track, int snapshot)
{
    if (juce::isPositiveAndBelow (track, numTracks))
        stepSliderPanels[(size_t) track]->setStepSliderSnapshot (snapshot);
}

void LvQSX2_GridMode_UpperPanel::setAllStepValues (int track, int page, int value)
{
    // All eight blocks are written, including the four in the bank that is not shown. An index out
    // of range changes nothing.
    if (juce::isPositiveAndBelow (track, numTracks) && juce::isPositiveAndBelow (page, numPages))
        for (int b = 0; b < LvQSX2_GridMode_Upper_StepSliderPanel::numUnits; ++b)
            stepSliderPanels[(size_t) track]->getUnit (b).getPageRow (page).setAllValues (value);
}

double LvQSX2_GridMode_UpperPanel::toStepValue (int page, double setAllValue)
{
    // Truncation goes toward zero, so -3.7 becomes -3. On the Roll page 0.9 gives 0, 1.0 gives 2
    // and 7.0 gives 8; a step value of 1 never results.
    const auto whole = std::trunc (setAllValue);

    if (page == rollPage)
        return whole < 1.0 ? 0.0 : whole + 1.0;

    return whole;
}

void LvQSX2_GridMode_UpperPanel::applySetAll (int page)
{
    const auto value = setAllBoxes[(size_t) page].getValue();
    setAllStepValues (selectedTrack, page, (int) toStepValue (page, value));

    // The box's own value is stored rather than the converted one, so it can be put straight back
    // into the box on binding: a Roll box at 3.0 stores 3.0 while the steps take 4.
    if (stateTree.isValid())
        stateTree.setProperty (StateTreeNames::get().setAllValue[(size_t) page], value, nullptr);
}

void LvQSX2_GridMode_UpperPanel::writeRange()
{
    const auto value = rangeBox.getValue();
    const auto& name = StateTreeNames::get().stepSliderRandomRange;

    // The box takes the stored range on binding and tells of it: that is no change.
    if (stateTree.isValid() && readRootNumber (name, std::nan ("")) != value)
        stateTree.setProperty (name, value, nullptr);
}

double LvQSX2_GridMode_UpperPanel::getRandomRange() const
{
    return rangeBox.getValue();
}

double LvQSX2_GridMode_UpperPanel::getSetAllValue (int page) const
{
    return juce::isPositiveAndBelow (page, numPages) ? setAllBoxes[(size_t) page].getValue() : 0.0;
}

void LvQSX2_GridMode_UpperPanel::handleCommandMessage (int commandId)
{
    // Both commands take the same path to all eight units of the selected track, the hidden bank
    // included; other ids are dropped.
    if (commandId != LvRndRstButton::randomiseCommand && commandId != LvRndRstButton::initialiseCommand)
        return;

    // Each unit takes the range and its page's set-all value from here.
    for (int b = 0; b < LvQSX2_GridMode_Upper_StepSliderPanel::numUnits; ++b)
        stepSliderPanels[(size_t) selectedTrack]->getUnit (b).randomiseOrClearPage (commandId == LvRndRstButton::initialiseCommand);
}

//==============================================================================
void LvQSX2_GridMode_UpperPanel::resized()
{
    // The cuts are limited to what is left of the rectangle, so a very small panel gives empty
    // areas rather than negative sizes.
    const auto cutLeft = [] (juce::Rectangle<int>& r, int n) { return r.removeFromLeft (juce::jlimit (0, r.getWidth(), n)); };
    const auto cutRight = [] (juce::Rectangle<int>& r, int n) { return r.removeFromRight (juce::jlimit (0, r.getWidth(), n)); };
    const auto cutTop = [] (juce::Rectangle<int>& r, int n) { return r.removeFromTop (juce::jlimit (0, r.getHeight(), n)); };
    const auto part = [] (float factor, int size) { return (int) (factor * (float) size); };

    auto area = getLocalBounds().reduced (1);

    // Each fraction is of the width still left, so the order of the cuts matters. In a panel 1000
    // wide the area is 998, the strip takes 309, and the gap and border leave the chainers 305.
    auto chainerStrip = cutRight (area, part (0.31f, area.getWidth()));
    cutLeft (chainerStrip, 2);
    chainerPanel.setBounds (chainerStrip.reduced (1));

    auto top = cutTop (area, part (0.107f, area.getHeight()));
    const auto h = top.getHeight();

    for (auto& panel : stepSliderPanels)
        panel->setBounds (area.reduced (1));

    auto tools = cutRight (top, part (0.4f, top.getWidth()));
    cutLeft (top, part (0.1f, top.getWidth()));
    trackSelector.setBounds (top.reduced (1));

    cutLeft (tools, part (0.1f, tools.getWidth()));
    auto setAllGroup = cutLeft (tools, part (0.43f, tools.getWidth()));
    cutLeft (tools, 2);
    // Takes its width from the set-all group before the label is cut from that group below; moved
    // after that cut, it would come out too narrow.
    auto rangeGroup = cutLeft (tools, setAllGroup.getWidth());

    const auto placeBox = [] (juce::Slider& box, juce::Rectangle<int> g)
    {
        // A fifth of the group stays free at the right: a group 52 wide gives a box of 50 - 10 =
        // 40.
        box.setBounds (g.getX() + 1, g.getY() + 2, juce::jmax (0, (g.getWidth() - 2) - (int) (0.2f * (float) g.getWidth())),
                       juce::jmax (0, g.getHeight() - 4));
    };

    const auto labelWidth = part (0.48f, setAllGroup.getWidth());
    labels[0].setBounds (cutLeft (setAllGroup, labelWidth).reduced (0, 1));

    for (auto& box : setAllBoxes)
        placeBox (box, setAllGroup);

    labels[1].setBounds (cutLeft (rangeGroup, labelWidth).reduced (0, 1));
    placeBox (rangeBox, rangeGroup);

    cutRight (tools, part (0.19f, tools.getWidth()));
    // A square as high as the tool row, if the width allows. With a height of 40 the inset below
    // is 8 a side, which leaves a button of 24 by 24.
    auto rButton = cutRight (tools, juce::jmin (tools.getWidth(), h));
    rButton.setHeight (h);
    randomiseButton.setBounds (rButton.reduced ((int) (0.21f * (float) h)));
}
