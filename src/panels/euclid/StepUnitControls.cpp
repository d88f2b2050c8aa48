/*
 * Free functions style the controls of a step-mode page, lay out its rows and link its settings to
 * the state tree. The setup functions add a control to its owner, give it a look and take the
 * colours from the owner's palette; the two colour functions are separate, so a new track colour
 * can be applied later without repeating the setup. Looks are passed by reference and not owned by
 * the controls, so the caller must keep them alive as long as a control uses them. The layout
 * helpers cut pieces off a rectangle in turn, which makes the order of their steps part of the
 * result.
 */
#include "panels/euclid/StepUnitControls.h"

#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/StateTreeNames.h"
#include "panels/euclid/LvQSX2_EuclidMode_MainPanel.h"
#include "panels/euclid/LvQSX2_EuclidMode_TrackPanel.h"
#include "panels/euclid/StepColours.h"

namespace StepUnitControls
{
namespace
{
    constexpr int backgroundEntry = 12;
    constexpr int darkEntry = 11;

    // The palette colour as hex text, the form in which the bgcolor property is stored; the setup
    // functions set the same entry as a real colour too.
    juce::String backgroundHex (const LvQsx2_GuiBase& owner)
    {
        return owner.palette->getColour (backgroundEntry).toString();
    }
}

const juce::StringArray& pageNames()
{
    // Built once and shared by every caller, so the returned reference stays valid; the order is
    // the page index.
    static const juce::StringArray names { "Pitch", "Velo", "Gate", "Prob" };
    return names;
}

int proportion (double p, int n) noexcept
{
    // For example 1.03 of 20 is 20.6 and gives 20, while a negative size gives 0 and never a
    // negative width.
    return juce::jmax (0, (int) ((float) p * (float) n));
}

void setupLabel (LvQsx2_GuiBase& owner, juce::Label& label, juce::LookAndFeel& look, const juce::String& text)
{
    owner.addAndMakeVisible (label);
    label.getProperties().set (LvStyleProp::fontsize, 0.9);
    label.setLookAndFeel (&look);
    label.getProperties().set (LvStyleProp::bgcolor, backgroundHex (owner));
    label.setColour (juce::Label::backgroundColourId, owner.palette->getColour (backgroundEntry));
    label.setColour (juce::Label::textColourId, juce::Colour (0xff656565));
    label.setJustificationType (juce::Justification::centred);
    label.setText (text, juce::dontSendNotification);
}

void colourStepModeButton (juce::Button& button, juce::Colour c)
{
    button.setColour (juce::TextButton::buttonOnColourId, c);
    // Alpha 0x54 is 84 of 255, so the text of a button that is off shows at about a third of full
    // strength.
    button.setColour (juce::TextButton::textColourOffId, c.withAlpha ((juce::uint8) 0x54));
    // The lit text must stand out from a fill of the same colour, so it is lifted a little: a
    // channel of 145 becomes 255 − 110 / 1.1 = 155.
    button.setColour (juce::TextButton::textColourOnId, StepColours::brightened (c, 0.1));
}

void colourRandomButton (juce::Button& button, juce::Colour c)
{
    button.setColour (juce::TextButton::buttonOnColourId, c);
    button.setColour (juce::TextButton::textColourOffId, c);
}

void setupToggleButton (LvQsx2_GuiBase& owner, juce::Button& button, juce::LookAndFeel& look,
                        const juce::String& text, const juce::String& tooltip, juce::Colour trackColour)
{
    owner.addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&look);
    // The button flips its own state on a click; the random button's setup leaves this out, so
    // that one acts as a plain push button.
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    button.getProperties().set (LvStyleProp::bgcolor, backgroundHex (owner));
    button.setColour (juce::TextButton::buttonColourId, owner.palette->getColour (backgroundEntry));
    colourStepModeButton (button, trackColour);
}

void setupRandomButton (LvQsx2_GuiBase& owner, juce::Button& button, juce::LookAndFeel& look,
                        const juce::String& text, const juce::String& tooltip, juce::Colour trackColour)
{
    owner.addAndMakeVisible (button);
    button.setButtonText (text);
    button.setLookAndFeel (&look);
    button.setTooltip (tooltip);
    button.getProperties().set (LvStyleProp::reducefactor, 0.12);
    button.setColour (juce::TextButton::buttonColourId, owner.palette->getColour (darkEntry));
    // When lit, the button is filled with the track colour, so its text switches to the dark
    // entry.
    button.setColour (juce::TextButton::textColourOnId, owner.palette->getColour (darkEntry));
    colourRandomButton (button, trackColour);
}

void setupRotarySlider (LvQsx2_GuiBase& owner, juce::Slider& slider, juce::LookAndFeel& look,
                        const juce::String& name, const juce::String& tooltip)
{
    owner.addAndMakeVisible (slider);
    slider.setLookAndFeel (&look);
    slider.getProperties().set (LvStyleProp::outlinew, 1.0);
    slider.setName (name);
    slider.setTooltip (tooltip);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // Angles run clockwise from the top: 1.3π to 2.7π is a sweep of 252 degrees with its middle,
    // 2π, pointing straight up. The last argument stops a drag at either end instead of letting it
    // wrap round.
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    const auto background = owner.palette->getColour (backgroundEntry);
    slider.setColour (juce::Slider::backgroundColourId, background);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffc5c5c5));
    slider.setColour (juce::Slider::textBoxOutlineColourId, StepColours::brightened (background, 0.15));
    // This sets how velocity dragging behaves without switching it on; holding Ctrl, Alt or
    // Command swaps to it during a drag.
    slider.setVelocityModeParameters (1.0, 1, owner.knobDragOffset, true,
                                      (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier
                                                                   | juce::ModifierKeys::altModifier
                                                                   | juce::ModifierKeys::commandModifier));
    // Values are shown as whole numbers cut toward zero, so 12.9 reads "12".
    slider.textFromValueFunction = [] (double v) { return juce::String ((int) v); };
}

// The slack only makes up for rounding and does not lift a value that is really lower: 0.295 gives
// 29.5001 and reads 29 %, and 0.2899 gives 28.9901 and reads 28 %.
juce::String percentText (double value)
{
    // Taken down with the slack of a float: a typed 29 % is stored as
    // 0.28999999 and must read 29 % again.
    return juce::String ((int) std::floor (value * 100.0 + 1.0e-4)) + "%";
}

void handStepModeToTrackUnit (juce::Component& unit, int trackIndex, int page, bool on)
{
    // The editor sits in the main panel's bottom area; until the main panel
    // holds one, there is no track unit to tell.
    if (auto* main = unit.findParentComponentOfClass<LvQSX2_EuclidMode_MainPanel>())
        if (auto* trackUnit = main->trackUnit (trackIndex))
            trackUnit->setStepModeToggle (page, on);
}

juce::ValueTree findPageNode (const juce::ValueTree& stateTree, int trackIndex, int page)
{
    const auto& names = StateTreeNames::get();
    // A missing child gives an invalid tree, and looking for a child in that gives another, so the
    // chain needs no test at each level. The track and page indices are not checked here and must
    // be in range.
    const auto node = stateTree.getChildWithName (names.stepModeNode)
                          .getChildWithName (names.euclidTrackNode[(size_t) trackIndex])
                          .getChildWithName (names.pageNode[(size_t) page]);
    return node;
}

// The stored callback keeps references to both the slider and the node, so the node must be a
// variable that lives as long as the callback, such as a member of the owner; a temporary would
// leave it dangling.
void bindStoredSetting (juce::Slider& slider, const juce::ValueTree& node, const juce::Identifier& id, double fallback)
{
    slider.setValue (readOr (node, id, fallback), juce::dontSendNotification);
    slider.onValueChange = [&slider, &node, id]
    {
        // A ValueTree is a handle to shared data, so writing through this non-const copy changes
        // the node itself.
        auto target = node;
        target.setProperty (id, slider.getValue(), nullptr);
    };
}

double readOr (const juce::ValueTree& node, const juce::Identifier& id, double fallback)
{
    // Testing for the property, not its value, lets a stored 0 count as a setting instead of
    // giving way to the fallback.
    return node.hasProperty (id) ? (double) node.getProperty (id) : fallback;
}

// The result has `count` rows even when the column is too short, since removeFromTop takes no more
// than is left. A column 50 high with three rows of 20 and a gap of 5 gives heights of 20, 20 and
// 0.
juce::Array<juce::Rectangle<int>> columnRows (juce::Rectangle<int> column, int count, int rowHeight, int gap)
{
    juce::Array<juce::Rectangle<int>> rows;

    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            column.removeFromTop (gap);

        rows.add (column.removeFromTop (rowHeight));
    }

    return rows;
}

void layoutRandomRow (juce::Rectangle<int> row, juce::Component& rButton, juce::Component& rangeLabel,
                      juce::Component& rangeSlider)
{
    // Each share is taken from what the earlier cuts left, so the order matters. A row of 200 by
    // 20 gives a button 20 wide, a gap of 18 from the remaining 180, a label of 81 from the
    // remaining 162, then 2 pixels of space and a slider of 79.
    rButton.setBounds (row.removeFromLeft (proportion (1.03, row.getHeight())));
    row.removeFromLeft (proportion (0.1, row.getWidth()));
    rangeLabel.setBounds (row.removeFromLeft (proportion (0.5, row.getWidth())));
    row.removeFromLeft (2);
    rangeSlider.setBounds (row);
}
} // namespace StepUnitControls
