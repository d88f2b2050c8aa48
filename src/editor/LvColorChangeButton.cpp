/*
 * Lets the user pick a track's colour from a swatch button. A click builds a colour selector,
 * listens to it and hands it to a call-out box, keeping only a safe pointer. Each change message
 * then comes back to changeListenerCallback, which recolours the swatch and passes the colour to
 * the enclosing editor.
 */
#include "editor/LvColorChangeButton.h"

#include "editor/LvEditorServices.h"
#include "editor/LvPopupKeeper.h"

LvColorChangeButton::LvColorChangeButton (int index)
    : trackIndex (index)
{
}

LvColorChangeButton::~LvColorChangeButton()
{
    if (auto* open = picker.getComponent())
    {
        // dismiss only posts a message to the box, so the picker outlives this destructor and must
        // lose its listener first.
        open->removeChangeListener (this);

        if (auto* box = open->findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    }
}

void LvColorChangeButton::setSwatchColour (juce::Colour colour)
{
    swatchColour = colour;
    setColour (juce::TextButton::buttonOnColourId, colour);
}

void LvColorChangeButton::clicked()
{
    auto selector = std::make_unique<juce::ColourSelector> (juce::ColourSelector::showColourAtTop
                                                            | juce::ColourSelector::editableColour
                                                            | juce::ColourSelector::showSliders
                                                            | juce::ColourSelector::showColourspace);
    selector->setName ("background");
    // Set before the listener is added, so that opening the picker does not count as a colour
    // change.
    selector->setCurrentColour (swatchColour);
    selector->setColour (juce::ColourSelector::backgroundColourId, juce::Colours::transparentBlack);
    selector->setSize (300, 400);
    selector->addChangeListener (this);

    // A second click while a picker is open starts another; only the newest one is followed.
    if (auto* previous = picker.getComponent())
        previous->removeChangeListener (this);

    // Must come before the move below, which leaves selector null.
    picker = selector.get();
    LvPopupKeeper::launchCallOutBox (*this, std::move (selector), getScreenBounds(), nullptr);
}

void LvColorChangeButton::changeListenerCallback (juce::ChangeBroadcaster*)
{
    auto* open = picker.getComponent();

    if (open == nullptr)
        return;

    // The picker has no alpha slider, so what it shows is always opaque.
    const auto colour = open->getCurrentColour().withAlpha ((juce::uint8) 255);
    setSwatchColour (colour);

    if (auto* editor = findParentComponentOfClass<LvEditorServices>())
        editor->setTrackColour (trackIndex, colour);
}
