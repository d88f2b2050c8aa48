/*
 * Keeps radio buttons and a hidden slider in step, the slider being the link to the parameter. A
 * click runs through handleClick to the slider and from there to the attachment. A change from
 * outside reaches the slider first, then sliderValueChanged starts the timer and timerCallback
 * lights the button. Both paths share selectedIndex, which tells them whether there is anything
 * new to do.
 */
#include "editor/widgets/LvSelectorRow.h"

#include "editor/widgets/MappableButton.h"
#include "model/LvClock.h"

LvSelectorRow::LvSelectorRow (juce::Component& owner, Setup setup)
    : look (std::move (setup.look)),
      followPeriodMs (setup.followPeriodMs),
      clickNotification (setup.clickNotification),
      valueSlider (setup.sliderName)
{
    for (int k = 0; k < setup.texts.size(); ++k)
    {
        auto button = setup.makeButton != nullptr ? setup.makeButton (k)
                                                  : std::make_unique<MappableButton>();
        // The result is dereferenced at once, so a custom makeButton must not return null.
        auto& b = *buttons.add (std::move (button));

        owner.addAndMakeVisible (b);
        b.setRadioGroupId (radioGroupId);
        b.setClickingTogglesState (true);
        b.setLookAndFeel (look.get());

        for (const auto& property : setup.properties)
            b.getProperties().set (property.name, property.value);

        // Set after the shared properties, so an "index" among them cannot replace the button's
        // own number, which handleClick reads back.
        b.getProperties().set ("index", k);
        b.setColour (juce::TextButton::buttonOnColourId, setup.onColour);
        b.setColour (juce::TextButton::buttonColourId, setup.offColour);
        b.setColour (juce::TextButton::textColourOffId, setup.textOffColour);
        b.setColour (juce::TextButton::textColourOnId, setup.textOnColour);
        b.setButtonText (setup.texts[k]);
        b.setConnectedEdges (setup.connectedEdges[k]);

        if (! setup.tooltips.isEmpty())
            b.setTooltip (setup.tooltips.size() == 1 ? setup.tooltips[0] : setup.tooltips[k]);

        // The reference stays valid as the array grows, because OwnedArray stores pointers and the
        // buttons themselves do not move.
        b.onClick = [this, &b] { handleClick (b); };
    }

    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    valueSlider.addListener (this);
}

LvSelectorRow::~LvSelectorRow()
{
    stopTimer();
    attachment.reset();
    valueSlider.removeListener (this);

    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void LvSelectorRow::attach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID)
{
    attachment.reset();
    attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterID, valueSlider);

    for (auto* b : buttons)
        if (auto* target = dynamic_cast<LvMidiLearnTarget*> (b))
            target->setParamID (parameterID);

    if (buttons.isEmpty())
        return;

    // The attachment has already given the slider the parameter's value; lighting the button here
    // spares the wait for the timer. With four buttons a value of 6 lights button 3, while the
    // slider keeps 6.
    selectedIndex = juce::jlimit (0, buttons.size() - 1, (int) valueSlider.getValue());
    buttons.getUnchecked (selectedIndex)->setToggleState (true, juce::dontSendNotification);
}

void LvSelectorRow::select (int index, juce::NotificationType notification)
{
    if (buttons.isEmpty())
        return;

    index = juce::jlimit (0, buttons.size() - 1, index);
    buttons.getUnchecked (index)->setToggleState (true, notification);

    // Within the follow period after a value change the lit button still
    // shows the old value, and turning it on again is no click: the value
    // must follow all the same, or a reset right after automation is lost.
    if (notification != juce::dontSendNotification && (int) valueSlider.getValue() != index)
    {
        // With button 2 lit and the slider just moved to 0, select (2) lands here and sets the
        // slider back to 2. onChange gets no Change::clicked for it.
        selectedIndex = index;
        valueSlider.setValue (index, clickNotification);
    }
}

void LvSelectorRow::handleClick (juce::Button& button)
{
    // In a radio group the button being switched off can report a click too; only the one now on
    // counts.
    if (! button.getToggleState())
        return;

    const auto index = (int) button.getProperties()["index"];

    if (index == selectedIndex || index < 0)
        return;

    // Stored before the slider changes, so listeners called synchronously already read the new
    // index and the later timer run finds nothing left to light.
    selectedIndex = index;
    valueSlider.setValue (index, clickNotification);

    if (onChange != nullptr)
        onChange (Change::clicked, index);
}

void LvSelectorRow::sliderValueChanged (juce::Slider*)
{
    lastChangeMs = (juce::uint32) LvClock::nowMs();
    startTimer (followPeriodMs);
}

void LvSelectorRow::timerCallback()
{
    // One run per burst of changes: every change starts the period again,
    // and a timer that kept an older countdown waits out the rest.
    const auto quietMs = (int) ((juce::uint32) LvClock::nowMs() - lastChangeMs);

    if (quietMs < followPeriodMs)
    {
        // With a period of 100 ms and the last change 30 ms ago, the timer waits another 70 ms.
        startTimer (followPeriodMs - quietMs);
        return;
    }

    stopTimer();

    const auto value = (int) valueSlider.getValue();

    // With four buttons a value of 9 leaves the old button lit, and onChange below reports that
    // old index.
    if (value != selectedIndex && juce::isPositiveAndBelow (value, buttons.size()))
    {
        selectedIndex = value;
        buttons.getUnchecked (value)->setToggleState (true, juce::dontSendNotification);
    }

    if (onChange != nullptr)
        onChange (Change::followed, selectedIndex);
}

void LvSelectorRow::layOutInLine (juce::Rectangle<int> ownerBounds, bool vertical, float unitFactor)
{
    const auto w = juce::jmax (0, ownerBounds.getWidth() - 2);
    const auto h = juce::jmax (0, ownerBounds.getHeight() - 2);
    const auto n = buttons.size();

    if (vertical)
    {
        const auto unit = (int) ((float) h * unitFactor);
        const auto y0 = 1 + (h - n * unit) / 2;

        for (int k = 0; k < n; ++k)
            buttons.getUnchecked (k)->setBounds (1, y0 + k * unit, w, unit);
    }
    else
    {
        // A width of 102 gives w = 100; three buttons at factor 0.25 are 25 wide, x0 is 1 + 25 / 2
        // = 13, and the cells start at 13, 38 and 63. If the cells together exceed w, the line
        // stays centred but runs past the margins.
        const auto unit = (int) ((float) w * unitFactor);
        const auto x0 = 1 + (w - n * unit) / 2;

        for (int k = 0; k < n; ++k)
            buttons.getUnchecked (k)->setBounds (x0 + k * unit, 1, unit, h);
    }
}

void LvSelectorRow::setButtonColour (int colourId, juce::Colour colour)
{
    for (auto* b : buttons)
        b->setColour (colourId, colour);
}

// The name must not be "index": every button would then carry the same number and handleClick
// could not tell them apart.
void LvSelectorRow::setButtonProperty (const juce::Identifier& name, const juce::var& value)
{
    for (auto* b : buttons)
        b->getProperties().set (name, value);
}
