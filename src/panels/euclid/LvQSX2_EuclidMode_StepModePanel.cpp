/*
 * Connects the two buttons of a step-mode panel to the main panel and the track unit above it. The
 * constructor styles the buttons with the first track's colour, and attachToTrack then supplies
 * the real track index and wires the off button. Both actions look up their ancestors at the
 * moment of the click, so the panel can be built before it has a parent.
 */
#include "panels/euclid/LvQSX2_EuclidMode_StepModePanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"

namespace
{
    // Out of 255, so about 2 % opacity: a faint tint over the background.
    constexpr juce::uint8 tintAlpha = 5;

    /** Each of red, green and blue 255 − (255 − c) / 1.2, truncated; alpha kept. */
    juce::Colour brighterByFifth (juce::Colour c)
    {
        // Black rises from 0 to 42 (255 - 212.5 = 42.5, truncated), while 255 stays 255, so no
        // channel can overflow.
        const auto lift = [] (juce::uint8 v) { return (juce::uint8) (255.0 - (255.0 - v) / 1.2); };
        return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
    }
}

LvQSX2_EuclidMode_StepModePanel::LvQSX2_EuclidMode_StepModePanel (const juce::String& name)
    : pageName (name)
{
    backgroundColour = palette->getColour (LvQsx2_ColorPalette::panelBackground);
    tintColour = palette->getTrackColour (0).withAlpha (tintAlpha);

    const auto layer = LvStyle::colourToText (tintColour);
    editButton.setLookAndFeel (&editLook.getObject());
    stepModeOffButton.setLookAndFeel (&offLook.getObject());
    editButton.setTooltip ("Edit the step values");

    for (auto* button : { &editButton, &stepModeOffButton })
    {
        addAndMakeVisible (*button);
        button->setButtonText (pageName);
        button->getProperties().set (LvStyleProp::bglayercolor, layer);
        button->setColour (juce::TextButton::buttonColourId, backgroundColour);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0c0c0));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc0c0c0));
    }

    editButton.onClick = [this] { openEditor(); };
    stepModeOffButton.setClickingTogglesState (true);
    stepModeOffButton.setToggleState (true, juce::dontSendNotification);
}

LvQSX2_EuclidMode_StepModePanel::~LvQSX2_EuclidMode_StepModePanel()
{
    // A look-and-feel must not be in use when it is deleted, so the buttons let go of it before
    // the shared pointers are released.
    editButton.setLookAndFeel (nullptr);
    stepModeOffButton.setLookAndFeel (nullptr);
}

void LvQSX2_EuclidMode_StepModePanel::attachToTrack (juce::ValueTree, const juce::String&, int track)
{
    trackIndex = juce::jlimit (0, 7, track);
    applyTrackColour (palette->getTrackColour (trackIndex));
    // Until this is set, the off button has no action.
    stepModeOffButton.onClick = [this] { switchStepModeOff(); };
}

void LvQSX2_EuclidMode_StepModePanel::setTrackColour (juce::Colour colour)
{
    applyTrackColour (colour);
    repaint();
}

void LvQSX2_EuclidMode_StepModePanel::applyTrackColour (juce::Colour colour)
{
    tintColour = colour.withAlpha (tintAlpha);
    editButton.getProperties().set (LvStyleProp::outlinecolor, LvStyle::colourToText (brighterByFifth (colour)));
    // Both toggle states get the same colour, so the text looks alike however often the button has
    // been clicked.
    stepModeOffButton.setColour (juce::TextButton::textColourOnId, colour);
    stepModeOffButton.setColour (juce::TextButton::textColourOffId, colour);
}

void LvQSX2_EuclidMode_StepModePanel::openEditor()
{
    auto* main = findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>();
    auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_TrackPanel>();

    if (main == nullptr || unit == nullptr)
        return;

    // A snapshot of the four rows' switches, 1 for on, taken from the track unit when the editor
    // opens.
    std::array<juce::uint8, 4> flags {};

    for (int row = 0; row < (int) flags.size(); ++row)
        flags[(size_t) row] = unit->isStepModeOn (row) ? 1 : 0;

    main->openStepModeEditPanel (flags, trackIndex, getPageIndex());
}

void LvQSX2_EuclidMode_StepModePanel::switchStepModeOff()
{
    if (auto* unit = findParentComponentOfClass<LvQSX2_EuclidMode_TrackPanel>())
        unit->setStepModeToggle (getPageIndex(), false);
}

void LvQSX2_EuclidMode_StepModePanel::paint (juce::Graphics& g)
{
    // The opaque background must come first, because the tint is nearly transparent.
    g.fillAll (backgroundColour);
    g.fillAll (tintColour);
}

void LvQSX2_EuclidMode_StepModePanel::resized()
{
    // At 100 x 60, w is 96 and h is 56; bw truncates to 25 and bh to 39. The off button lands at
    // (73, 41) sized 25 x 17, and the edit button at (3, 3) sized 69 x 54. The jmax calls keep
    // tiny panels from giving negative sizes.
    const auto w = juce::jmax (getWidth() - 4, 0);
    const auto h = juce::jmax (getHeight() - 4, 0);
    const auto bw = juce::jmin (w, (int) (0.27 * w));
    const auto rw = w - bw;
    const auto bh = juce::jmin (h, (int) (0.7 * h));

    stepModeOffButton.setBounds (rw + 2, bh + 2, bw, h - bh);
    editButton.setBounds (3, 3, juce::jmax (rw - 2, 0), juce::jmax (h - 2, 0));
}

void LvQSX2_EuclidMode_StepModePanel::enablementChanged()
{
    repaint();
}
