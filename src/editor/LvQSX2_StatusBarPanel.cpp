/*
 * Styles the bottom bar's four children, binds the tick to a parameter and works out where
 * everything goes. The geometry sits in a static function that depends on the size alone, so it
 * can be computed without a panel. On a resize its result reaches the children in two ways: some
 * are placed at once, others through stored areas.
 */
#include "editor/LvQSX2_StatusBarPanel.h"

#include "lookandfeel/LvStyleProperties.h"

LvQSX2_StatusBarPanel::LvQSX2_StatusBarPanel()
{
    addAndMakeVisible (infoIcon);
    infoIcon.setEditable (false, false, false);
    infoIcon.setLookAndFeel (&infoLook.getObject());
    infoIcon.setColour (juce::Label::backgroundColourId, palette->getColour (0));
    infoIcon.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));

    addAndMakeVisible (tooltipDisplay);
    tooltipDisplay.setLookAndFeel (&tooltipLook.getObject());
    tooltipDisplay.setJustificationType (juce::Justification::centredLeft);
    tooltipDisplay.setColour (juce::Label::backgroundColourId, palette->getColour (0));
    tooltipDisplay.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));

    addAndMakeVisible (cornerLabel);
    cornerLabel.setEditable (false, false, false);
    cornerLabel.setLookAndFeel (&cornerLook.getObject());

    addAndMakeVisible (hostSyncButton);
    // The binding passes on the button's toggle state, so a click has to flip that state or the
    // parameter would never change.
    hostSyncButton.setClickingTogglesState (true);
    hostSyncButton.setLookAndFeel (&tickLook.getObject());
    hostSyncButton.getProperties().set (LvStyleProp::fontsize, 0.85);
    hostSyncButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffbbbbbb));
    hostSyncButton.setColour (juce::TextButton::buttonColourId, palette->getColour (LvQsx2_ColorPalette::panelBackground));
    hostSyncButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff909090));
    hostSyncButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
}

LvQSX2_StatusBarPanel::~LvQSX2_StatusBarPanel()
{
    // The binding listens to the button, so it goes before the button is taken apart.
    hostSyncAttachment.reset();
    hostSyncButton.setLookAndFeel (nullptr);
    cornerLabel.setLookAndFeel (nullptr);
    tooltipDisplay.setLookAndFeel (nullptr);
    infoIcon.setLookAndFeel (nullptr);
}

void LvQSX2_StatusBarPanel::attachHostSync (juce::AudioProcessorValueTreeState& parameters)
{
    // The old binding is removed before the new one is built; otherwise both would listen to the
    // same button for a moment.
    hostSyncAttachment.reset();
    hostSyncAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "hostsync",
                                                                                                  hostSyncButton);
}

// Cuts the bar from the left, except for the corner, which is taken from the right end. A bar of
// 1000 by 20 gives a tick 100 wide, a gap of 6, an icon square of 18 at x 106, the corner at 982
// and a tooltip from 124 that is 642 wide.
LvQSX2_StatusBarPanel::Layout LvQSX2_StatusBarPanel::computeLayout (int W, int H)
{
    Layout layout;

    const auto g = juce::jmin ((int) (0.1f * (float) W), W);
    layout.tick = { 0, 2, g, juce::jmax (H - 4, 0) };

    auto rest = W - g;
    const auto gap = juce::jmin ((int) (0.3f * (float) H), rest);
    rest -= gap;
    auto x = g + gap;
    const auto side = juce::jmax (H - 2, 0);

    const auto s = juce::jmin (rest, side);
    layout.iconSquare = { x, 1, s, side };
    const auto d = (int) (0.13f * (float) side);
    // Insets the icon by 13 percent of the square's height on each side. On a narrow bar the
    // square's width may be less than two insets, hence the floor at zero.
    layout.icon = { x + d, 1 + d, juce::jmax (s - 2 * d, 0), juce::jmax (side - 2 * d, 0) };
    rest -= s;
    x += s;

    const auto s2 = juce::jmin (rest, side);
    layout.corner = { x + rest - s2, 1, s2, side };
    rest -= s2;

    // A gap before the corner, and the right-hand quarter left free.
    rest -= juce::jmin ((int) (0.2f * (float) side), rest);
    // The quarter is taken from what is left after the gap: 855 loses 213 in the example above.
    rest -= juce::jmin ((int) (0.25f * (float) rest), rest);

    layout.tooltip = { x, 1, rest, side };
    return layout;
}

// Moves only the tick and the corner itself; the icon and the tooltip line follow when resized
// applies the two stored areas.
void LvQSX2_StatusBarPanel::layoutChildren()
{
    const auto layout = computeLayout (getWidth(), getHeight());

    hostSyncButton.setBounds (layout.tick);
    cornerLabel.setBounds (layout.corner);
    infoIconArea = layout.icon;
    tooltipArea = layout.tooltip;
}

void LvQSX2_StatusBarPanel::resized()
{
    layoutChildren();
    infoIcon.setBounds (infoIconArea);
    tooltipDisplay.setBounds (tooltipArea);
}
